// A check-box group is a head field followed by its check marks. The head of a one-choice group holds the position
// of the mark that is set, the head of a several-choices group the number of marks set. Formulas depend on the head.

#include "returndata/zfsForm.h"

#include "returndata/zfsCalcServices.h"

uint16_t zfsForm::FindGroupHead(zccStatus& status, uint16_t field) const {
    const zfsDefinitionLock lock(status, *this);
    for (; field != 0 && status == kStatusOk; --field) {
        const uint8_t type = GetFieldType(status, field);
        if (type != kTypeCheckMark)
            return IsGroupHeadType(type) ? field : 0;
    }
    return 0;
}

// The head itself when no check mark follows it.
uint16_t zfsForm::LastGroupMember(uint16_t head) const {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    uint16_t last = head;
    while (GetFieldType(status, last + 1) == kTypeCheckMark)
        ++last;
    return last;
}

int32_t zfsForm::CountSetMembers(uint16_t head, uint16_t row, bool& allCalculated) const {
    int32_t count = 0;
    for (uint16_t member = LastGroupMember(head); member > head; --member) {
        const zfsFieldCell* cell = FindCell(member, row);
        if (!cell || cell->GetValue().GetPayload() == 0)
            continue;
        ++count;
        allCalculated = allCalculated && cell->HasFlags(kCellCalculated);
    }
    return count;
}

zccStatus zfsForm::EmptyQuietly(uint16_t field, uint16_t row) {
    return SetFieldValue(field, row, nullptr, {.queueChange = false, .groupRules = false, .countChange = false});
}

zccStatus zfsForm::ApplyGroupRules(uint16_t field, uint16_t row, uint8_t fieldType, const zfsValueCell* value,
                                   uint16_t cellFlags, uint16_t& fieldToQueue, bool calculated) {
    const uint8_t type = value ? value->GetType() : fieldType;
    // Only check marks and the heads of their groups have anything to bring into line.
    if (!IsGroupHeadType(type) && type != kTypeCheckMark)
        return m_definition ? kStatusOk : kStatusNoObject;
    const auto payload = static_cast<uint16_t>(value ? value->GetPayload() : 0);
    const zccStatus status = ApplyChoiceGroup(field, row, type, payload, fieldToQueue, calculated);
    return status == kStatusOk ? PropagateGroupFlags(field, row, type, value ? value->GetFlags() : 0, cellFlags)
                               : status;
}

zccStatus zfsForm::ApplyChoiceGroup(uint16_t field, uint16_t row, uint8_t type, uint16_t payload,
                                    uint16_t& fieldToQueue, bool calculated) {
    zccStatus status = kStatusOk;
    const uint16_t head = type == kTypeCheckMark ? FindGroupHead(status, field) : 0;
    if (head == 0)
        return status;
    fieldToQueue = head;

    const uint8_t headType = GetFieldType(status, head);
    int32_t headValue = 0;
    if (headType == kTypeMultiChoiceGroup) {
        headValue = CountSetMembers(head, row, calculated);
    } else if (payload != 0) {
        headValue = field - head;
        for (uint16_t member = LastGroupMember(head); member > head && status == kStatusOk; --member)
            status = member == field ? kStatusOk : EmptyQuietly(member, row);
    } else if (const zfsFieldCell* cell = FindCell(head, row); cell && cell->GetValue().GetPayload() != field - head) {
        return status;
    }

    const uint16_t headFlags = calculated ? kCellStoredByCalc | kCellCalculated : 0;
    if (status == kStatusOk) {
        status = headValue == 0
                     ? EmptyQuietly(head, row)
                     : SetFieldValue(
                           head, row, MakeValue(headType, headValue),
                           {.queueChange = false, .cellFlags = headFlags, .groupRules = false, .countChange = false});
    }
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    return status == kStatusOk && calculated && calc ? calc->NoteFieldEntered(*this, head) : status;
}

zccStatus zfsForm::PropagateGroupFlags(uint16_t field, uint16_t row, uint8_t type, uint8_t valueFlags,
                                       uint16_t cellFlags) {
    zccStatus status = m_definition ? kStatusOk : kStatusNoObject;
    if (IsGroupHeadType(type)) {
        // So emptying the head empties the group.
        const uint16_t hasValue = FindCell(field, row) ? kCellHasValue : 0;
        for (uint16_t member = LastGroupMember(field); member > field; --member) {
            if (zfsFieldCell* cell = FindCell(member, row)) {
                cell->SetFlags((cellFlags & ~kCellHasValue) | hasValue);
                cell->GetValue().SetFlags(valueFlags);
            }
        }
        if (status == kStatusOk && !hasValue)
            status = m_members.NoteRow(field, row);
    } else if (type == kTypeCheckMark && (cellFlags != 0 || valueFlags != 0)) {
        if (zfsFieldCell* head = FindCell(FindGroupHead(status, field), row)) {
            head->AddFlags(cellFlags);
            head->GetValue().AddFlags(valueFlags);
        }
    }
    return status;
}

zccStatus zfsForm::ClearGroupMembers(uint16_t head, uint16_t row, uint16_t cellFlags) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    for (uint16_t member = LastGroupMember(head); member > head && status == kStatusOk; --member) {
        const zfsFieldCell* cell = FindCell(member, row);
        if (cell && cell->HasFlags(cellFlags) && !cell->HasFlags(kCellOverridden))
            status = EmptyQuietly(member, row);
    }
    return status;
}
