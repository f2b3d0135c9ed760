// Every way a value gets into a cell or out of it.

#include "returndata/zfsForm.h"

#include "foundation/zccDecimal.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFieldChecks.h"

#include <utility>

namespace {

constexpr uint16_t kCalculatedFlags = kCellStoredByCalc | kCellCalculated;
constexpr uint8_t kValueFlagsKeptByRounding = 0xF0;

// Whether a cell holds a value follows from the value, never from the flags a caller gives.
uint16_t MarksOf(uint16_t cellFlags) {
    return cellFlags & static_cast<uint16_t>(~kCellHasValue);
}

// A value arrives rounded to the nearest, with flags that say which way its magnitude went. A field that rounds in
// one direction takes the neighbouring number when that was the other way.
zccStatus RoundInDirection(const zfdFieldRecord& record, zfsValueCell& value);

inline zccStatus ApplyRoundingRule(const zfdFieldRecord& record, zfsValueCell& value) {
    if (!record.Has(zfdFieldRecord::kRoundUp | zfdFieldRecord::kRoundDown) || record.type < kTypeAmount ||
        record.type > kTypeDecimal8 || (value.GetFlags() & kValueRoundingApplied))
        return kStatusOk;
    return RoundInDirection(record, value);
}

zccStatus RoundInDirection(const zfdFieldRecord& record, zfsValueCell& value) {
    const uint8_t flags = value.GetFlags();
    zccDecimal number;
    zccStatus status = value.ToDecimal(number);
    const bool isNegative = number.Mantissa() < 0;
    const bool isBelowExact = flags & (isNegative ? kValueRoundedUp : kValueRoundedDown);
    const bool isAboveExact = flags & (isNegative ? kValueRoundedDown : kValueRoundedUp);
    const int step = record.Has(zfdFieldRecord::kRoundUp) && isBelowExact     ? 1
                     : record.Has(zfdFieldRecord::kRoundDown) && isAboveExact ? -1
                                                                              : 0;
    if (step != 0)
        value.SetDecimal(status, record.type, number.Add(zccDecimal(step, number.Scale())), flags);
    // Also without a step: showing the amount in whole units will leave direction flags of its own on it.
    value.SetFlags((flags & kValueFlagsKeptByRounding) | kValueRoundingApplied);
    return status;
}

bool Differs(const zfsFieldCell* cell, const zfsValueCell* value) {
    const bool hadValue = cell && cell->HasValue();
    if (!hadValue || !value)
        return hadValue || value;
    // Two values without a text are equal in type and payload, as Equals finds them.
    const zfsValueCell& old = cell->GetValue();
    if (!old.IsHeapValue() && !value->IsHeapValue())
        return old.GetType() != value->GetType() || old.GetPayload() != value->GetPayload();
    return !old.Equals(*value);
}

// Only check marks and the heads of their groups have group rules to follow.
bool FollowsGroupRules(uint8_t type) {
    return type == kTypeCheckMark || IsGroupHeadType(type);
}

// Whether the definition's tables are locked already, as a reader or a calculation run keeps them through a form.
bool AreTablesHeld(const zfsForm& form) {
    const zfdFormDef* definition = form.GetDefinition();
    return definition && definition->GetFieldTable().IsLocked() && definition->GetLineTable().IsLocked();
}

} // namespace

zfsFieldCell* zfsForm::StoreCell(zccStatus& status, uint16_t field, uint16_t row, const zfsValueCell& value,
                                 zfsFieldCell* hint, bool withAttribute) {
    const uint8_t attribute = withAttribute ? GetFieldAttribute(status, field) : 0;
    return StoreCellOfKind(status, field, row, value, hint, attribute);
}

[[gnu::always_inline]] inline zfsFieldCell* zfsForm::StoreCellOfKind(zccStatus& status, uint16_t field, uint16_t row,
                                                                     const zfsValueCell& value, zfsFieldCell* hint,
                                                                     uint8_t attribute,
                                                                     const std::string_view* heldText) {
    bool made = false;
    zfsFieldCell* cell = status != kStatusOk ? nullptr
                         : hint              ? hint
                                             : m_cells.FindOrMake(status, field, row, attribute, made);
    return cell && PutValueInCell(status, *cell, value, heldText) == kStatusOk ? cell : nullptr;
}

[[gnu::always_inline]] inline zccStatus zfsForm::PutValueInCell(zccStatus& status, zfsFieldCell& cell,
                                                                const zfsValueCell& value,
                                                                const std::string_view* heldText) {
    // As the table stores a value: a heap value holds one when it names a text, or an empty text. The form's own id
    // names its own heap.
    const int16_t heapId = value.IsHeapValue() ? m_heapId : kNoHeapId;
    zfsValueCell& stored = cell.GetValue();
    if (heldText) {
        stored.AssignHeld(status, value, *heldText, heapId, heapId != kNoHeapId ? &m_heap : nullptr);
        cell.SetFlags(status == kStatusOk && stored.GetPayload() != 0 ? kCellHasValue : 0);
    } else {
        stored.Assign(status, value, heapId);
        cell.SetFlags(status == kStatusOk && zfsFieldCellTable::IsPresent(stored) ? kCellHasValue : 0);
    }
    if (status == kStatusOk) {
        status = cell.HasValue() ? m_members.NoteValueInRow(cell.GetFieldIndex(), cell.GetRow())
                                 : m_members.NoteRow(cell.GetFieldIndex(), cell.GetRow());
    }
    return status;
}

// The new cell holds no value, so the tables have nothing to note.
zfsFieldCell* zfsForm::MakeEmptyCell(zccStatus& status, uint16_t field, uint16_t row, const zfdFieldRecord& record) {
    bool made = false;
    zfsFieldCell* cell = status == kStatusOk ? m_cells.FindOrMake(status, field, row, record.attribute, made) : nullptr;
    if (cell)
        cell->GetValue().Init(status, record.type);
    return cell;
}

// The field's record is at hand, under the lock of the store; a held text is the cell's text. A field that the
// definition's limits say nothing of passes the length check whatever it holds, which the facts kept of it for a
// reader may tell, and one without a list of choices the choice check. The date check is made for every date: the
// reader takes any text that ends with a digit for one.
inline zccStatus zfsForm::CheckCellValue(zfsFieldCell& cell, const zfdFieldRecord& record,
                                         const std::string_view* heldText, bool unlimited) {
    zccStatus code = unlimited ? kStatusOk : CheckFieldLength(m_definition, cell);
    if (code == kStatusOk && IsDateType(cell.GetValue().GetType()))
        code = heldText ? CheckFieldDate(cell, *heldText) : CheckFieldDate(cell);
    if (code == kStatusOk && record.Has(zfdFieldRecord::kHasChoiceList))
        code = CheckFieldChoice(*m_definition, record, cell);
    return code == kStatusOk && !(cell.GetValue().GetFlags() & kValueEstimated) ? kStatusOk
                                                                                : ReportCheckedValue(cell, code);
}

// Inline into the stores of this file, where the most of what it is given is known.
[[gnu::always_inline]] inline zccStatus zfsForm::WriteCell(uint16_t field, uint16_t row, const zfdFieldRecord& record,
                                                           zfsValueCell& value, uint16_t cellFlags, bool check,
                                                           zfsFieldCell* hint, const std::string_view* heldText) {
    zccStatus status = ApplyRoundingRule(record, value);
    zfsFieldCell* cell = StoreCellOfKind(status, field, row, value, hint, record.attribute, heldText);
    if (!cell)
        return status;
    cell->AddFlags(MarksOf(cellFlags));
    // A held text is now the cell's own, as it stands.
    return check ? CheckCellValue(*cell, record, heldText) : kStatusOk;
}

zccStatus zfsForm::EmptyCell(uint16_t field, uint16_t row, uint16_t cellFlags) {
    zfsFieldCell* cell = FindCell(field, row, true);
    if (!cell)
        return kStatusOk;
    cell->SetFlags(MarksOf(cellFlags));
    cell->GetValue().SetFlags(0);
    return m_members.NoteRow(field, row);
}

zccStatus zfsForm::SetFieldValue(uint16_t field, uint16_t row, zfsValuePtr value, zfsStoreOptions options) {
    return StoreValue(field, row, value.get(), options.queueChange, options.cellFlags, options.groupRules,
                      options.countChange);
}

zccStatus zfsForm::StoreValue(uint16_t field, uint16_t row, zfsValueCell* value, bool queueChange, uint16_t cellFlags,
                              bool groupRules, bool countChange, const std::string_view* heldText) {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this, !AreTablesHeld(*this));
    if (status != kStatusOk)
        return status;
    // The tables are locked: the record stays in place until the lock goes.
    const zfdFieldRecord* record = m_definition->GetFieldRecord(field);
    if (!record)
        return kStatusNameNotFound;

    // The cell found, with a value or without, is the one the table would find again.
    zfsFieldCell* old = m_cells.Find(field, row);
    if (old)
        WithdrawCellMessages(*old);
    else if (!value && MarksOf(cellFlags) != 0)
        MakeEmptyCell(status, field, row, *record);
    const bool check = !(cellFlags & kCellCalculated) || (cellFlags & kCellOverridden);
    if (status == kStatusOk) {
        status = value ? WriteCell(field, row, *record, *value, cellFlags, check, old, heldText)
                       : EmptyCell(field, row, cellFlags);
    }

    uint16_t fieldToQueue = field;
    if (status == kStatusOk && groupRules && FollowsGroupRules(value ? value->GetType() : record->type))
        status = ApplyGroupRules(field, row, record->type, value, cellFlags, fieldToQueue, false);
    if (status == kStatusOk && queueChange)
        status = QueueChange(fieldToQueue);
    if (status == kStatusOk && countChange)
        CountChange();
    return status == kStatusOk && HasChildForms() ? RefreshTitlesAfter(field) : status;
}

bool zfsForm::SetFieldValueFromCalc(zccStatus& status, bool skipEmpty, uint16_t field, uint16_t row,
                                    zfsValueCell* value, bool asDefault, const zfdFieldRecord* fieldRecord,
                                    zfsFieldCell* cell) {
    // A run of calculations holds the tables locked already.
    const zfsDefinitionLock lock(status, *this, !AreTablesHeld(*this));
    zfdFieldRecord copy;
    const zfdFieldRecord* found = fieldRecord && status == kStatusOk ? fieldRecord : GetFieldDefIn(status, field, copy);
    if (status != kStatusOk || (skipEmpty && !value))
        return false;
    const zfdFieldRecord& record = *found;
    zfsFieldCell* old = cell ? cell : FindCell(field, row, true);
    if (old && (old->HasFlags(kCellOverridden) || (asDefault && old->HasValue())))
        return false;

    if (old && (old->GetValue().GetFlags() & kValueInError))
        WithdrawCellMessages(*old);
    if (value && (status = ApplyRoundingRule(record, *value)) != kStatusOk)
        return false;
    const bool differs = Differs(old, value);
    const uint16_t cellFlags = value && !asDefault ? kCalculatedFlags : kCellStoredByCalc;
    // What WriteCell does unchecked, without rounding again what is rounded.
    if (!value) {
        status = EmptyCell(field, row, cellFlags);
    } else if (old && IsNumberType(value->GetType()) && !old->GetValue().IsHeapValue()) {
        status = PutNumberInCell(*old, *value, MarksOf(cellFlags));
    } else if (zfsFieldCell* stored = StoreCellOfKind(status, field, row, *value, old, record.attribute)) {
        stored->AddFlags(MarksOf(cellFlags));
    }

    // Only check boxes and the heads of their groups have rules to follow.
    const uint8_t type = value ? value->GetType() : record.type;
    uint16_t head = field;
    if (status == kStatusOk && (type == kTypeCheckMark || IsGroupHeadType(type)))
        status = ApplyGroupRules(field, row, record.type, value, cellFlags, head, !asDefault);
    // Only the titles of child forms can follow a field.
    if (status == kStatusOk && HasChildForms())
        status = RefreshTitlesAfter(field);
    // A cell, once there, stays.
    return differs && (old || FindCell(field, row, true));
}

zccStatus zfsForm::StoreItemizationTotal(uint16_t field, uint16_t row, zfsValuePtr value) {
    zccStatus status = kStatusOk;
    const zfdFieldRecord record = GetFieldDef(status, field);
    zfsFieldCell* old = FindCell(field, row);
    const bool hasOwnValue = old && !old->HasFlags(kCellItemized);
    if (status != kStatusOk || (hasOwnValue && (old->IsPurelyCalculated() || !value)))
        return status;

    if (!value)
        value = MakeValue(record.type);
    if (old && (old->GetValue().GetFlags() & kValueInError))
        WithdrawCellMessages(*old);
    const uint16_t overridden = old ? old->GetFlags() & kCellOverridden : 0;
    return WriteCell(field, row, record, *value, kCalculatedFlags | kCellItemized | overridden, true);
}

zccStatus zfsForm::StoreFieldReference(const zfdFieldRef& reference) {
    if (!m_formSet.IsUpToDate())
        return StoreOutdatedReference(reference) == kStatusOk ? kStatusOk : kStatusNameNotFound;
    return StoreCurrentReference(reference, nullptr);
}

zccStatus zfsForm::StoreCurrentReference(const zfdFieldRef& reference, const std::string_view* heldText) {
    const uint16_t field = reference.GetFieldIndex();
    const uint16_t row = reference.GetRowIndex();
    zccStatus status = kStatusOk;
    zfsFieldCell* cell = StoreCellOfKind(status, field, row, reference.GetValueCell(), nullptr, 0, heldText);
    if (!cell)
        return status;
    cell->AddFlags(reference.GetFlags());
    cell->SetKind(reference.GetAttribute());
    if (!reference.HasValue())
        return EmptyCell(field, row, cell->GetFlags());
    const bool wasInError = cell->GetValue().GetFlags() & kValueInError;
    return wasInError && !cell->HasFlags(kCellCalculated) ? CheckCellValue(*cell) : kStatusOk;
}

// Row number and attribute are those of other definitions; only the row's label still means the same.
zccStatus zfsForm::StoreOutdatedReference(const zfdFieldRef& reference, zfdFieldRef* taken) {
    const uint16_t field = reference.GetFieldIndex();
    zccStatus status = kStatusOk;
    const uint16_t row = GetRowOfLabel(status, field, reference.GetText());
    if (status != kStatusOk || !reference.HasValue())
        return status == kStatusOk ? StoreValue(field, row, nullptr, false, reference.GetFlags(), true, true) : status;
    if (taken)
        return StoreValue(field, row, &taken->GetValueCell(), false, reference.GetFlags(), true, true);
    zfsValuePtr value = CopyValue(status, reference.GetValueCell());
    return status == kStatusOk ? StoreValue(field, row, value.get(), false, reference.GetFlags(), true, true) : status;
}

// Whether the form set is up to date stays so while a reader reads the lines of a form: it holds the cells.
[[gnu::always_inline]] inline bool zfsForm::IsReadUpToDate() {
    if (!AreCellsLocked())
        return m_formSet.IsUpToDate();
    if (m_readUpToDate == kReadStateUnknown) {
        m_readUpToDate = m_formSet.IsUpToDate() ? kReadUpToDate : kReadOutdated;
        m_keepsReadFields = true;
    }
    return m_readUpToDate == kReadUpToDate;
}

[[gnu::always_inline]] inline zccStatus zfsForm::StoreReadEntry(zfdFieldRef& reference, bool rowOfLabel,
                                                                const std::string_view* heldText) {
    // The text goes straight into this form's heap, unless the row is still to be found from the label here: then it
    // is put into the shared heap first, as the value's parsing would have done.
    if (IsReadUpToDate())
        return StoreCurrentReference(reference, heldText);
    if (heldText && !rowOfLabel) {
        zccStatus status = kStatusOk;
        reference.GetValueCell().StoreText(status, *heldText);
        if (status != kStatusOk)
            return status;
        heldText = nullptr;
    }
    if (!rowOfLabel)
        return StoreOutdatedReference(reference, &reference) == kStatusOk ? kStatusOk : kStatusNameNotFound;
    // The reader has found the row from the label already; the value is the reader's own.
    zfsValueCell* value = reference.HasValue() ? &reference.GetValueCell() : nullptr;
    const zccStatus status = StoreReadValue(reference.GetFieldIndex(), reference.GetRowIndex(), value,
                                            reference.GetFlags(), value ? heldText : nullptr);
    return status == kStatusOk ? kStatusOk : kStatusNameNotFound;
}

// What StoreValue(field, row, value, false, cellFlags, true, true, heldText) does, with what depends on the field alone
// kept from its first line. A field with a rounding rule, an entry without a value and a store outside the reader's
// locks take StoreValue itself.
[[gnu::always_inline]] inline zccStatus zfsForm::StoreReadValue(uint16_t field, uint16_t row, zfsValueCell* value,
                                                                uint16_t cellFlags, const std::string_view* heldText) {
    // Under the tables' lock the record stays in place until the lock goes; it is looked up for each entry, as the
    // reader's lock of them may have been taken anew since the facts were kept, which stay true of the definition.
    const zfdFieldRecord* found =
        value && AreCellsLocked() && AreTablesHeld(*this) ? m_definition->GetFieldRecord(field) : nullptr;
    const ReadField* kept = found ? &ReadFieldOf(field, *found) : nullptr;
    if (!kept || !kept->plain)
        return StoreValue(field, row, value, false, cellFlags, true, true, heldText);
    const zfdFieldRecord& record = *found;

    // The cell is found or made in one look-up; with no rounding to fail before, it is the cell StoreValue makes.
    zccStatus status = kStatusOk;
    bool made = false;
    zfsFieldCell* cell = m_cells.FindOrMake(status, field, row, record.attribute, made);
    if (!cell)
        return status;
    if (!made)
        WithdrawCellMessages(*cell);
    if (PutValueInCell(status, *cell, *value, heldText) != kStatusOk)
        return status;
    cell->AddFlags(MarksOf(cellFlags));
    const bool check = !(cellFlags & kCellCalculated) || (cellFlags & kCellOverridden);
    if (check && (status = CheckCellValue(*cell, record, heldText, kept->unlimited)) != kStatusOk)
        return status;

    uint16_t fieldToQueue = field;
    if (FollowsGroupRules(value->GetType()) &&
        (status = ApplyGroupRules(field, row, record.type, value, cellFlags, fieldToQueue, false)) != kStatusOk)
        return status;
    CountChange();
    return HasChildForms() ? RefreshTitlesAfter(field) : kStatusOk;
}

[[gnu::always_inline]] inline const zfsForm::ReadField& zfsForm::ReadFieldOf(uint16_t field,
                                                                             const zfdFieldRecord& record) {
    ReadField& kept = m_readFields[field % m_readFields.size()];
    return kept.definition == m_definition && kept.field == field ? kept : KeepReadField(kept, field, record);
}

const zfsForm::ReadField& zfsForm::KeepReadField(ReadField& kept, uint16_t field, const zfdFieldRecord& record) {
    const bool rounds = record.Has(zfdFieldRecord::kRoundUp | zfdFieldRecord::kRoundDown) &&
                        record.type >= kTypeAmount && record.type <= kTypeDecimal8;
    const uint8_t type = record.type;
    kept.definition = m_definition;
    // The tables of the form are made when it takes its definition, which no store does.
    kept.member = m_members.FindByField(field);
    kept.field = field;
    kept.attribute = record.attribute;
    kept.plain = !rounds;
    kept.unlimited = HasNoFieldLimits(*m_definition, field);
    kept.tableHasFields = kept.member && kept.member->tableHasFields;
    const bool quick =
        !rounds && type != kTypeNone && !record.Has(zfdFieldRecord::kHasChoiceList) && !FollowsGroupRules(type);
    // Of the types kept in a heap, a text and a date come held; the others come in the shared heap, and take the
    // long way.
    const bool held = type == kTypeText || IsDateType(type);
    kept.quick = !quick || (IsHeapValueType(type) && !held) ? kNotQuick : uint16_t{type} | (held ? kQuickHeld : 0);
    kept.checks = static_cast<uint8_t>((kept.unlimited ? 0 : kCheckLength) | (type == kTypeDate ? kCheckFullDate : 0) |
                                       (IsDateType(type) && type != kTypeDate ? kCheckOtherDate : 0));
    m_keepsReadFields = true;
    return kept;
}

// CheckCellValue's length check where the limits say something of the field, and its date check, for a full date
// inline where its text is of the file's shape.
[[gnu::always_inline]] inline zccStatus zfsForm::CheckKeptField(const ReadField& kept, zfsFieldCell& cell,
                                                                const std::string_view* heldText) {
    zccStatus code = kept.checks & kCheckLength ? CheckFieldLength(m_definition, cell) : kStatusOk;
    if (code == kStatusOk && (kept.checks & (kCheckFullDate | kCheckOtherDate)) &&
        !((kept.checks & kCheckFullDate) && IsSurelyValidFullDate(*heldText)))
        code = CheckFieldDate(cell, *heldText);
    return code;
}

// What StoreReadValue does with a value of the field's own type in a new cell, for a field that is stored the plain
// way without a list of choices or group rules, in a form without child forms, whose changes are kept: none of these
// has anything to do. A new cell has no messages to withdraw and no text to release; a number goes in as it is, and
// a held text goes into the form's heap.
[[gnu::always_inline]] inline zccStatus zfsForm::StoreInNewCell(const ReadField& kept, zfsFieldCell& cell,
                                                                const zfsValueCell& value, uint16_t cellFlags,
                                                                const std::string_view* heldText) {
    zfsValueCell& stored = cell.GetValue();
    if (heldText) {
        zccStatus status = kStatusOk;
        stored.InitHeld(status, value, *heldText, m_heapId, m_heapId != kNoHeapId ? &m_heap : nullptr);
        if (status != kStatusOk)
            return status;
        // The payload of the first text of a heap of id 0 is 0, which counts as no value, as the table has it.
        if (stored.GetPayload() == 0) {
            if ((status = m_members.NoteRow(kept.field, cell.GetRow())) != kStatusOk)
                return status;
            cell.AddFlags(MarksOf(cellFlags));
            return ReportKeptEntry(kept, cell, cellFlags, heldText);
        }
    } else {
        // A number over a cell that holds none: no text to copy or release.
        stored.InitNumber(value.GetType(), value.GetPayload(), value.GetFlags());
    }
    cell.SetFlags(kCellHasValue);
    // NoteValueInRow, with the field's table at hand: a row at or above those used of a table that has all the fields
    // of its line is in use; row 0 changes nothing.
    const uint16_t row = cell.GetRow();
    if (zfsMember* const member = kept.member; member && row >= member->usedRows) {
        if (kept.tableHasFields) {
            member->usedRows = row;
        } else if (const zccStatus status = m_members.NoteValueInRow(kept.field, row); status != kStatusOk) {
            return status;
        }
    }
    cell.AddFlags(MarksOf(cellFlags));
    return ReportKeptEntry(kept, cell, cellFlags, heldText);
}

// The rest of CheckCellValue, and the change counted.
[[gnu::always_inline]] inline zccStatus zfsForm::ReportKeptEntry(const ReadField& kept, zfsFieldCell& cell,
                                                                 uint16_t cellFlags, const std::string_view* heldText) {
    if (!(cellFlags & kCellCalculated) || (cellFlags & kCellOverridden)) {
        const zccStatus code = kept.checks ? CheckKeptField(kept, cell, heldText) : kStatusOk;
        if (code != kStatusOk || (cell.GetValue().GetFlags() & kValueEstimated)) {
            if (const zccStatus status = ReportReadCheck(cell, code); status != kStatusOk)
                return status;
        }
    }
    ++m_keptChanges;
    return kStatusOk;
}

zccStatus zfsForm::ReportReadCheck(zfsFieldCell& cell, zccStatus code) {
    const bool keptChanges = std::exchange(m_keepsChanges, true);
    const zccStatus status = ReportCheckedValue(cell, code);
    m_keepsChanges = keptChanges;
    return status;
}

// The short way takes the most entries of a text file, which always says that its definitions may have changed: each
// with a value, in a row the reader has found from its label, of a field whose facts are kept from its first line,
// into a new cell that sorts above all the table holds. The state of the read and the facts are kept only while the
// reader holds the cells, so a known state says that it holds them; the tables of the definition are looked at for
// each entry, as StoreValue would lock them where they are not.
zccStatus zfsForm::StoreReadReference(zfdFieldRef& reference, bool rowOfLabel, const std::string_view* heldText) {
    if (m_readUpToDate == kReadOutdated && rowOfLabel && reference.HasValue()) {
        const uint16_t field = reference.GetFieldIndex();
        const ReadField* kept = &m_readFields[field % m_readFields.size()];
        if (kept->field != field || kept->definition != m_definition)
            kept = KeepFieldOfEntry(field);
        const zfsValueCell& value = reference.GetValueCell();
        const uint16_t entry = value.GetType() | (heldText ? kQuickHeld : 0);
        if (kept && kept->quick == entry && !HasChildForms() && AreTablesHeld(*this)) {
            if (zfsFieldCell* cell = m_cells.MakeAbove(field, reference.GetRowIndex(), kept->attribute))
                return StoreInNewCell(*kept, *cell, value, reference.GetFlags(), heldText) == kStatusOk
                           ? kStatusOk
                           : kStatusNameNotFound;
        }
    }
    return StoreReadReferenceInFull(reference, rowOfLabel, heldText);
}

// The facts of a field met for the first time, as StoreReadValue keeps them; null where it keeps none.
[[gnu::noinline]] const zfsForm::ReadField* zfsForm::KeepFieldOfEntry(uint16_t field) {
    const zfdFieldRecord* record = AreTablesHeld(*this) ? m_definition->GetFieldRecord(field) : nullptr;
    return record ? &KeepReadField(m_readFields[field % m_readFields.size()], field, *record) : nullptr;
}

[[gnu::noinline]] zccStatus zfsForm::StoreReadReferenceInFull(zfdFieldRef& reference, bool rowOfLabel,
                                                              const std::string_view* heldText) {
    // Under the reader's lock of the cells the changes are counted all at once when it goes.
    const bool keptChanges = std::exchange(m_keepsChanges, AreCellsLocked());
    const zccStatus status = StoreReadEntry(reference, rowOfLabel, heldText);
    m_keepsChanges = keptChanges;
    return status;
}

zccStatus zfsForm::RemoveOverride(uint16_t field, uint16_t row) {
    zfsFieldCell* cell = FindCell(field, row, true);
    if (!cell)
        return kStatusOk;
    zccStatus status = kStatusOk;
    // In a field that is not for entry the user's value must pass for an old result, which the item drops before it
    // runs; as an entry it would outlive a formula that stores nothing.
    const bool dropsValue = cell->HasFlags(kCellOverridden) && !GetFieldDef(status, field).Has(zfdFieldRecord::kInput);
    const auto restore = [dropsValue](zfsFieldCell& restored) {
        restored.ClearFlags(kCellOverridden);
        restored.AddFlags(dropsValue ? kCellCalculated : 0);
    };
    restore(*cell);
    if (cell->GetValue().GetType() == kTypeCheckMark) {
        if (zfsFieldCell* head = FindCell(FindGroupHead(status, field), row, true))
            restore(*head);
    }
    CountChange();
    return status == kStatusOk ? QueueComputingItem(field) : status;
}

zccStatus zfsForm::EnsureCell(bool markError, uint16_t field, uint16_t row) {
    zccStatus status = kStatusOk;
    zfsFieldCell* cell = FindCell(field, row, true);
    if (!cell) {
        const zfdFieldRecord record = GetFieldDef(status, field);
        cell = MakeEmptyCell(status, field, row, record);
        uint16_t head = field;
        if (status == kStatusOk)
            status = ApplyGroupRules(field, row, record.type, nullptr, 0, head, false);
    }
    // The head of a group is not on the page; its first check box shows the mark.
    if (status == kStatusOk && IsGroupHeadType(cell->GetValue().GetType()) && LastGroupMember(field) > field)
        status = EnsureCell(markError, field + 1, row);
    if (status != kStatusOk)
        return status;
    if (markError)
        cell->GetValue().AddFlags(kValueInError);
    else
        cell->GetValue().ClearFlags(kValueInError);
    return kStatusOk;
}

zccStatus zfsForm::CheckCellValue(zfsFieldCell& cell) {
    zccStatus code = CheckFieldLength(m_definition, cell);
    if (code == kStatusOk)
        code = CheckFieldDate(cell);
    if (code == kStatusOk)
        code = CheckFieldChoice(m_definition, cell);
    return ReportCheckedValue(cell, code);
}

zccStatus zfsForm::ReportCheckedValue(zfsFieldCell& cell, zccStatus code) {
    if (code == kStatusOk) {
        if (!(cell.GetValue().GetFlags() & kValueEstimated))
            return kStatusOk;
        cell.GetValue().AddFlags(kValueInError);
        code = cell.HasFlags(kCellOverridden) ? kStatusProvisionalOverride : kStatusProvisionalValue;
    }
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    if (!calc)
        return kStatusOk;
    const zccStatus answer =
        calc->CalcClampValue(*this, 0, cell.GetFieldIndex(), cell.GetRow(), &cell.GetValue(), code);
    return answer == kStatusMessageNotAdded ? kStatusOk : answer;
}

void zfsForm::WithdrawCellMessages(zfsFieldCell& cell) {
    // Only a value in error or provisional can have messages.
    if (!(cell.GetValue().GetFlags() & (kValueInError | kValueEstimated)))
        return;
    if (zfsCalcServices* calc = m_formSet.GetCalcServices())
        calc->CalcRemoveFieldMessages(*this, cell.GetFieldIndex(), cell.GetRow());
}

zccStatus zfsForm::ClearCell(uint16_t field, uint16_t row, bool deleteChild) {
    zfsFieldCell* cell = FindCell(field, row, true);
    const zccStatus status = cell ? ReleaseCell(*cell, true) : kStatusNoCell;
    if (deleteChild)
        DeleteChildAtField(field, row);
    return status;
}

zccStatus zfsForm::ReleaseCell(zfsFieldCell& cell, bool noteMember) {
    if (cell.HasValue() && cell.GetValue().GetType() == kTypeLink)
        DeleteLinkRecords(cell.GetFieldIndex(), cell.GetRow());
    WithdrawCellMessages(cell);
    ReleaseFieldValue(cell);
    cell.SetFlags(0);
    cell.GetValue().SetFlags(0);
    return noteMember ? m_members.NoteRow(cell.GetFieldIndex(), cell.GetRow()) : kStatusOk;
}

zccStatus zfsForm::ReleaseAllCells(bool deleteChildren) {
    zccStatus status = kStatusOk;
    for (uint16_t number = 0; number < m_cells.GetCount() && status == kStatusOk; ++number) {
        zfsFieldCell& cell = *m_cells.CellAt(number);
        status = ReleaseCell(cell, false);
        if (deleteChildren)
            DeleteChildAtField(cell.GetFieldIndex(), cell.GetRow());
    }
    return status;
}
