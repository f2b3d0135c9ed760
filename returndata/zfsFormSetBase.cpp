/*
 * Holds the change counters, modified marks, first load error and kept field facts of a form set.
 * A changed display setting marks the set and its file through SetModified; IncrementSetting
 * leaves both marks alone.
 */
#include "returndata/zfsFormSetBase.h"

#include "returndata/zfsFormSetFile.h"

#include <utility>

uint32_t zfsFormSetBase::GetSetting(uint16_t kindClass) const {
    return kindClass < kKindClassCount ? m_changeCounts[kindClass] : 0;
}

bool zfsFormSetBase::GetFlagSetting(uint16_t kindClass) const {
    // The bounds test must come before the array is indexed.
    return kindClass == kKindClassOwn || kindClass >= kKindClassCount || m_changedSinceRead[kindClass];
}

void zfsFormSetBase::IncrementSetting(uint16_t kindClass, uint32_t times) {
    if (kindClass >= kKindClassCount)
        return;
    m_changeCounts[kindClass] += times;
    m_changedSinceRead[kindClass] = true;
}

void* zfsFormSetBase::KeptFieldFacts(const void* key, std::shared_ptr<void> (*make)()) {
    if (!m_readingFormsText || !key)
        return nullptr;
    // There is one slot: keys A, A, B, A call `make` three times, so a returned pointer must not
    // be used after a call with another key.
    if (key != m_fieldFactsKey || !m_fieldFacts) {
        m_fieldFacts = make();
        m_fieldFactsKey = key;
    }
    return m_fieldFacts.get();
}

void zfsFormSetBase::SetModified() {
    m_modified = true;
    if (zfsFormSetFile* file = GetReturnFile())
        file->SetModified();
}

zfsProgramMadeScope::zfsProgramMadeScope(zfsFormSetBase& formSet)
    : m_formSet(formSet), m_setUnchanged(!formSet.IsModified()) {
    const zfsFormSetFile* file = formSet.GetReturnFile();
    m_fileUnchanged = file && !file->IsModified();
}

zfsProgramMadeScope::~zfsProgramMadeScope() {
    // Set and file are restored separately: a clean set in an already modified file loses only its
    // own mark.
    if (m_setUnchanged)
        m_formSet.ClearModified();
    if (zfsFormSetFile* file = m_formSet.GetReturnFile(); file && m_fileUnchanged)
        file->ClearModified();
}

void zfsFormSetBase::ChangeSetting(bool& setting, bool value) {
    // The exchange yields the old value, so storing true over true marks nothing.
    if (std::exchange(setting, value) != value)
        SetModified();
}

void zfsFormSetBase::RecordLoadError(zccStatus code, const zccNameKey& formName) {
    if (m_loadError != kStatusOk)
        return;
    m_loadError = code;
    m_loadErrorForm = formName;
}

void zfsFormSetBase::GetLoadError(zccStatus& code, zccNameKey& formName) const {
    code = m_loadError;
    formName = m_loadErrorForm;
}

void zfsFormSetBase::ClearLoadError() {
    // RecordLoadError tests only this code, so resetting it lets the next error be kept.
    m_loadError = kStatusOk;
    m_loadErrorForm = {};
}
