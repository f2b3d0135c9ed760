#include "formdefs/zfdFormSetDef.h"

#include <algorithm>

zfdFormSetDef::zfdFormSetDef(zccStatus& status, ByteSpan header, uint16_t headerType) : zfdDefinition({}) {
    const bool ownHeader = zfdBlockType::IsFormSetHeader(headerType);
    ReadIdentity(status, header, headerType, ownHeader ? zfdFormSetHeader::kName : zfdFormHeader::kFormSetName,
                 kMaxNameLength, ownHeader ? zfdFormSetHeader::kRevision : zfdFormHeader::kFormSetRevision,
                 !zfdBlockType::IsStoredFormHeader(headerType));
}

void zfdFormSetDef::ReleaseUnused() const {
    for (const zfdFormDef* form : m_forms)
        form->ReleaseUnused();
    zfdDefinition::ReleaseUnused();
}

zccStatus zfdFormSetDef::LoadHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType) {
    bool isFull = false;
    return MergeHeader(header, ref, headerType, zfdFormSetHeader::kFlags, zfdFormSetHeader::kFormatVersion, isFull);
}

std::vector<zfdFormDef*>::const_iterator zfdFormSetDef::LowerBound(const zccNameKey& name) const {
    return std::ranges::lower_bound(m_forms, name, {}, &zfdFormDef::GetName);
}

zfdFormDef* zfdFormSetDef::FindFormDef(const zccNameKey& name) const {
    const auto form = LowerBound(name);
    return form != m_forms.end() && (*form)->GetName() == name ? *form : nullptr;
}

zfdFormDef& zfdFormSetDef::AddFormDef(std::unique_ptr<zfdFormDef> form) {
    if (const zfdFormDef* replaced = FindFormDef(form->GetName())) {
        std::erase(m_forms, replaced);
        std::erase_if(m_ownedForms, [replaced](const auto& owned) { return owned.get() == replaced; });
    }
    ShareFormDef(*form);
    return *m_ownedForms.emplace_back(std::move(form));
}

void zfdFormSetDef::ShareFormDef(zfdFormDef& form) {
    if (!FindFormDef(form.GetName()))
        m_forms.insert(LowerBound(form.GetName()), &form);
}
