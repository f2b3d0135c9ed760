#include "returndata/zfsReturnFile.h"

#include "returndata/zfsFormSet.h"
#include "returndata/zfsProductContext.h"

zfsReturnFile::zfsReturnFile(zccStatus& status, zfsProductContext& context)
    : m_context(context), m_catalogue(*context.GetCatalogue()), m_sharedPath(context.CopySharedPath()) {
    if (status == kStatusOk)
        status = m_context.RegisterReturn(this);
}

zfsReturnFile::~zfsReturnFile() {
    m_formSets.DeleteAll();
    m_context.UnregisterReturn(this);
    Records().DeleteAll();
}

zfsFormSet* zfsReturnFile::FindFormSetByName(zccTextView name) const {
    for (zfsFormSet* formSet : m_formSets) {
        if (formSet->GetName().EqualsText(name))
            return formSet;
    }
    return nullptr;
}

zfsFormSetBase* zfsReturnFile::FormSetBaseAt(size_t index) const {
    return FormSetAt(index);
}

zfsFormSetBase* zfsReturnFile::NewFormSet(zccStatus& status) {
    return status == kStatusOk ? new zfsFormSet(status, *this) : nullptr;
}

zccStatus zfsReturnFile::AddFormSet(zfsFormSet& formSet, bool loadShared) {
    const bool isListed = std::find(m_formSets.begin(), m_formSets.end(), &formSet) != m_formSets.end();
    const zccStatus status = isListed ? kStatusOk : m_formSets.Append(&formSet);
    if (status == kStatusOk && loadShared)
        LoadSharedPart(formSet.GetName());
    return status;
}

void zfsReturnFile::RemoveFormSet(zfsFormSet& formSet) {
    if (m_activeFormSet == &formSet)
        m_activeFormSet = nullptr;
    m_formSets.RemovePtr(&formSet);
}

zfsCurrentPosition zfsReturnFile::GetCurrentPosition() const {
    zfsCurrentPosition position{m_activeFormSet};
    if (m_activeFormSet)
        m_activeFormSet->GetCurrentFormAndCursor(position.form, position.field, position.row);
    return position;
}
