// Copy numbers. The copies of a form are numbered from 1 without gaps, top-level forms within the form set and
// children within their parent. The exception is a form that follows a master: its copy number is a row of a table
// in the master form.

#include "returndata/zfsForm.h"

#include "returndata/zfsCalcServices.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A name as one number in the order of its bytes, which is the order of names: the forms of a form set are searched
// by name for nearly every value that a formula reads from another form.
uint64_t OrderOf(const zccNameKey& name) {
    uint64_t number = 0;
    static_assert(sizeof(number) == zccNameKey::kSize);
    std::memcpy(&number, name.Bytes(), sizeof(number));
    if constexpr (std::endian::native == std::endian::little)
        number = __builtin_bswap64(number);
    return number;
}

zccNameKey HeaderName(const zfdFormDef& definition, uint16_t headerString) {
    return zccNameKey(definition.GetHeaderString(headerString));
}

} // namespace

std::span<zfsForm* const> FormsNamedIn(const zccObjectArray<zfsForm>& forms, const zccNameKey& name) {
    const uint64_t wanted = OrderOf(name);
    const auto orderOf = [](const zfsForm* form) { return OrderOf(form->GetNameKey()); };
    const auto first = std::ranges::lower_bound(forms, wanted, {}, orderOf);
    return {first, std::ranges::upper_bound(first, forms.end(), wanted, {}, orderOf)};
}

zfsForm* FindCopy(std::span<zfsForm* const> copies, uint16_t copyNumber) {
    const auto found = std::ranges::lower_bound(copies, copyNumber, {}, &zfsForm::GetCopyNumber);
    return found != copies.end() && (*found)->GetCopyNumber() == copyNumber ? *found : nullptr;
}

uint16_t HighestCopyNumberOf(std::span<zfsForm* const> copies) {
    const bool areNumbered = !copies.empty() && copies.back()->GetCopyNumber() != 0;
    return areNumbered ? copies.back()->GetCopyNumber() : static_cast<uint16_t>(copies.size());
}

uint16_t zfsForm::HighestSiblingCopyNumber() const {
    return m_parent ? m_parent->GetHighestChildCopyNumber(m_name) : m_formSet.GetHighestCopyNumber(m_name);
}

uint16_t zfsForm::NextCopyNumber(zccStatus& status) {
    if (m_parent ? m_definition->GetMaxCopies() == 1 : m_kind == zfdFormKind::kMain)
        return 0;
    if (HasDefinitionFlag(zfdFormFlag::kFollowsMasterRows))
        return NextMasterRowCopy(status);
    return HighestSiblingCopyNumber() + 1;
}

uint16_t zfsForm::NextMasterRowCopy(zccStatus& status) {
    const zfsForm* master = FindMaster();
    if (!master)
        return HighestSiblingCopyNumber() + 1;
    const zfdTableLock lock(*master->m_definition);
    if (lock.GetStatus() != kStatusOk) {
        status = kStatusMasterNotLockable;
        return 0;
    }

    const bool masterIsAbove = m_parent && m_parent->FindInParentChain(master->m_name);
    const auto copies = masterIsAbove ? FormsNamedIn(m_parent->m_children, m_name) : m_formSet.FormsNamed(m_name);
    const zfdLineRecord* table =
        master->m_definition->FindLineRecordByName(HeaderName(*m_definition, zfdFormHeader::kMasterLine));
    for (unsigned row = 1; table && row <= table->rowCount; ++row) {
        if (!FindCopy(copies, row) && !master->RowHoldsFlags(*table, row, kCellHasValue))
            return static_cast<uint16_t>(row);
    }
    status = kStatusCopyLimit;
    return 0;
}

zccStatus zfsForm::CreateLowerCopies(uint16_t copyNumber) {
    const uint16_t limit = m_definition->GetMaxCopies();
    if (limit != 0 && copyNumber > limit)
        return kStatusCopyLimit;
    if (HasDefinitionFlag(zfdFormFlag::kFollowsMasterRows))
        return kStatusOk;
    zccStatus status = kStatusOk;
    for (uint16_t next = NextCopyNumber(status); next != 0 && next < copyNumber && status == kStatusOk; ++next)
        CreateCopy(status, m_formSet, m_parent, m_definition, 0, true);
    return status;
}

zfsForm* zfsForm::FindMaster() {
    const zccNameKey name = HeaderName(*m_definition, zfdFormHeader::kMasterForm);
    if (name.IsBlank())
        return nullptr;
    zfsForm* master = FindInParentChain(name);
    return master ? master : m_formSet.FindForm(name, 0);
}

zccStatus zfsForm::NoteMasterRow() {
    zfsForm* master = m_definition && m_copyNumber != 0 ? FindMaster() : nullptr;
    return master ? master->m_members.NoteLineRow(HeaderName(*m_definition, zfdFormHeader::kMasterLine), m_copyNumber)
                  : kStatusOk;
}

zccStatus zfsForm::SetCopyNumber(uint16_t copyNumber) {
    if (std::exchange(m_copyNumber, copyNumber) != copyNumber) {
        m_formSet.Reposition(*this);
        if (m_parent && m_parent->m_children.RemovePtr(this))
            m_parent->AddChild(*this);
    }
    return NoteMasterRow();
}

zccStatus zfsForm::CloseCopyGap(std::span<zfsForm* const> copies) const {
    if (m_copyNumber == 0 || HasDefinitionFlag(zfdFormFlag::kFollowsMasterRows) || m_formSet.IsClosing())
        return kStatusOk;
    // Renumbering rearranges the list that the span looks into.
    const std::vector<zfsForm*> later(std::ranges::upper_bound(copies, m_copyNumber, {}, &zfsForm::GetCopyNumber),
                                      copies.end());
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    zccStatus firstFailure = kStatusOk;
    for (zfsForm* copy : later) {
        zccStatus status = copy->SetCopyNumber(copy->m_copyNumber - 1);
        if (status == kStatusOk)
            status = copy->RestoreLinks();
        if (status == kStatusOk && calc)
            status = calc->CalcQueueFormItems(*copy, true);
        if (firstFailure == kStatusOk)
            firstFailure = status;
    }
    return firstFailure;
}
