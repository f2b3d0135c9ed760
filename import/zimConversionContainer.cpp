#include "import/zimConversionContainer.h"

#include "formdefs/zfdFormSetDef.h"
#include "import/zimConversionForm.h"
#include "import/zimConversionSourceFile.h"

#include <algorithm>
#include <memory>

zimConversionContainer::zimConversionContainer(zccStatus& status, zfdFormSetDef* targetDefinition, uint16_t entryIndex,
                                               zimConversionSourceFile& file)
    : m_file(file), m_table(targetDefinition, entryIndex, zfdPairedTable::kSourceMap) {
    if (status != kStatusOk)
        return;
    if (!targetDefinition) {
        status = kStatusItemMissing;
        return;
    }
    m_table.SetTypeB(zfdBlockType::kConversionParameters);
    status = m_table.Load();
    m_loaded = status == kStatusOk;
}

zimConversionContainer::~zimConversionContainer() {
    m_destroying = true;
    for (zimConversionForm* form : m_topForms)
        delete form;
    if (m_loaded)
        m_table.Release();
}

zccStatus zimConversionContainer::SetName(zccTextView name) {
    m_name = zccString(std::string_view(name));
    return kStatusOk;
}

zfsFormSetFile* zimConversionContainer::GetReturnFile() const {
    return &m_file;
}

uint16_t zimConversionContainer::GetHighestCopy(uint16_t nameIndex) const {
    uint16_t highest = 0;
    for (const zimConversionForm* form : m_topForms) {
        if (form->GetNameIndex() == nameIndex)
            highest = std::max(highest, form->GetCopyNumber());
    }
    return highest;
}

void zimConversionContainer::AddForm(zimConversionForm& form, bool topLevel) {
    m_forms.push_back(&form);
    if (topLevel)
        m_topForms.push_back(&form);
}

void zimConversionContainer::RemoveForm(zimConversionForm& form) {
    std::erase(m_forms, &form);
    std::erase(m_topForms, &form);
}

bool zimConversionContainer::HasTopLevelForm(const zccNameKey& name, uint16_t copyNumber) const {
    return std::any_of(m_topForms.begin(), m_topForms.end(), [&](const zimConversionForm* form) {
        return form->GetNameKey() == name && form->GetCopyNumber() == copyNumber;
    });
}

zfsFormBase* zimConversionContainer::NewForm(zccStatus& status) {
    auto form = std::make_unique<zimConversionForm>(status, *this);
    return status == kStatusOk ? form.release() : nullptr;
}

zfsFormBase* zimConversionContainer::FormBaseAt(size_t index) const {
    return index < m_forms.size() ? m_forms[index] : nullptr;
}

zfsFormBase* zimConversionContainer::FindFormBase(const zccNameKey& name, uint32_t formId) const {
    for (zimConversionForm* form : m_forms) {
        if (form->GetNameKey() == name && (formId == 0 || form->GetFormId() == formId))
            return form;
    }
    return nullptr;
}
