#include "returndata/zfsProductContext.h"

#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdProductFiles.h"
#include "returndata/zfsFileCaches.h"
#include "returndata/zfsReturnFile.h"

#include <algorithm>

zfsProductContext::zfsProductContext(zccStatus& status, const zccString& pattern,
                                     const std::vector<zccPath>& directories, bool rebuild,
                                     std::optional<zccPath> sharedPath)
    : m_catalog(status, pattern, directories, rebuild), m_fileCaches(std::make_unique<zfsFileCaches>()) {
    if (status == kStatusOk)
        status = m_catalog.ScanAll();
    if (status != kStatusOk)
        return;

    m_sharedPath = std::move(sharedPath);
    if (m_sharedPath || !HasSharedForms())
        return;
    const zccString fileName = LoadEngineString(zfdStringId::kSharedFileName);
    if (fileName.IsEmpty())
        status = kStatusOutOfMemory;
    else
        m_sharedPath = FileInDirectory(GetProgramDirectoryPath(), fileName);
}

zfsProductContext::~zfsProductContext() {
    while (!m_returns.empty()) {
        zfsReturnFile* file = m_returns.back();
        UnregisterReturn(file);
        delete file;
    }
}

bool zfsProductContext::HasSharedForms() const {
    return std::ranges::any_of(m_catalog.GetFormSetDefs(), [](const zfdFormSetDef* formSet) {
        return std::ranges::any_of(formSet->GetFormDefs(), [](const zfdFormDef* form) {
            return form->TestFlags(0, zfdFormFlag::kSharedByFormSet | zfdFormFlag::kSharedByAll);
        });
    });
}

zfsReturnFile* zfsProductContext::GetReturnFile(zccStatus& status, size_t index) const {
    if (status == kStatusOk && index >= m_returns.size())
        status = kStatusBadIndex;
    return status == kStatusOk ? m_returns[index] : nullptr;
}

zccStatus zfsProductContext::RegisterReturn(zfsReturnFile* file) {
    m_returns.push_back(file);
    return kStatusOk;
}

zccStatus zfsProductContext::UnregisterReturn(zfsReturnFile* file) {
    std::erase(m_returns, file);
    if (m_activeReturn == file)
        m_activeReturn = nullptr;
    return kStatusOk;
}

zccStatus zfsProductContext::LockReturnList() {
    ++m_lockCount;
    return kStatusOk;
}

zccStatus zfsProductContext::UnlockReturnList() {
    if (m_lockCount > 0)
        --m_lockCount;
    return kStatusOk;
}
