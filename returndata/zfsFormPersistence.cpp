// What a form stores beyond the record of its base. In a binary file: the field-name table and, for the return's own
// forms, two blocks of records, the plain and the keyed ones. In a text file: the number of its calculation items in
// its trailer and, behind all forms, its two lists of records and its dependencies.

#include "returndata/zfsForm.h"

#include "formdefs/enginestrings.h"
#include "returndata/zfsAuxTable.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"
#include "returndata/zfsTextIO.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Whether the field-name table of a file of that version has an entry for the cell.
bool IsNamed(const zfsFieldCell& cell, uint16_t fileVersion) {
    return cell.HasValue() || (fileVersion >= zfsSince::kOverriddenNames && cell.HasFlags(kCellOverridden));
}

// The address of a cell line made last at each place of a small table, by field and row, with all it was made of.
// The forms of one definition have the same addresses, and each is made once for all of them. The name is known by
// its number among the names seen (t_nameNumbers), and a label kept for all forms by the first label of its line,
// so that neither is compared character by character; only a label made for the line alone is.
struct KeptAddress {
    bool made = false;
    uint16_t field = 0;
    uint16_t row = 0;
    uint8_t type = 0;
    uint8_t attribute = 0;
    uint32_t nameNumber = 0;
    int labelLine = 0; // the first label of the line and one, or 0 for a label made for the line alone
    std::string label;
    std::string address;
};
constexpr size_t kAddressesKept = 1024;
thread_local std::vector<KeptAddress> t_addresses;
// A name never leaves the table, so that its number never stands for another.
thread_local std::unordered_map<std::string, uint32_t> t_nameNumbers;

// The labels of rows, by the first label of their line and the row; a label is never empty. Rows further down are
// rare enough to be labelled each time.
constexpr uint16_t kRowLabelsKept = 1024;
thread_local std::array<std::vector<std::string>, 256> t_rowLabels;

bool NamesEveryValue(const zfsAuxTable& names, const zfsFieldCellTable& cells, uint16_t fileVersion) {
    size_t entries = 0;
    for (size_t number = 0; const zfsFieldCell* cell = cells.CellAt(number); ++number) {
        entries += IsNamed(*cell, fileVersion);
        if (cell->HasValue() && entries > names.GetCount())
            return false;
    }
    return true;
}

// Gives a value another type by way of its text.
zccStatus ConvertValue(zfsValueCell& value, uint8_t type, int16_t heapId) {
    zccString text;
    if (const zccStatus status = value.Format(text, kFormatPlain))
        return status;
    const zccStatus status = value.ParseValueText(type, text, false, false, heapId);
    // A text that is no date stays in its date field, where the check will point it out.
    return status == kStatusInvalid ? kStatusOk : status;
}

zccStatus ReadBothRecordLists(zccStream& stream, zccFormOwner* form) {
    zccStatus status = kStatusOk;
    const std::string plainTitle = LoadMarker(status, zfdStringId::kMarkerFormObjectCount);
    const std::string keyedTitle = LoadMarker(status, zfdStringId::kMarkerFormValueObjectCount);
    if (status == kStatusOk)
        status = ReadRecordListText(stream, plainTitle, {.form = form});
    return status != kStatusOk ? status : ReadRecordListText(stream, keyedTitle, {.form = form, .keyed = true});
}

// A form that was not being calculated has no dependency text. Its first line is empty or ends with a blank, which
// the lines that may stand in its place never do.
bool DependenciesFollow(zccStatus& status, zccStream& stream) {
    const std::string line = PeekTextLine(status, stream);
    return status == kStatusOk && !IsAtEnd(stream) && (line.empty() || line.back() == ' ');
}

} // namespace

zccStatus zfsForm::Save(zccStream& stream, uint16_t kindClass) {
    zccStatus status = zfsFormBase::Save(stream, kindClass);
    if (status == kStatusOk)
        status = WriteFieldNameTable(stream);
    return status == kStatusOk && kindClass == kKindClassOwn ? WriteRecords(stream) : status;
}

zccStatus zfsForm::Load(zccArchive& archive, zfsFormSetBase& formSet, zfsRecordBounds bounds) {
    zccStatus status = zfsFormBase::Load(archive, formSet, bounds);
    if (status == kStatusOk && GetReadContext().GetDefinitionsChanged())
        status = RefreshItemizationTitles();
    if (status != kStatusOk)
        return status;
    // Shared forms are stored without records.
    return archive.Tell() < bounds.end ? ReadRecords(archive) : kStatusOk;
}

zccStatus zfsForm::AdoptLoadedCells(zccArchive& archive) {
    if (!GetReadContext().GetDefinitionsChanged())
        return zfsAuxTable::Skip(archive);
    const zccStatus status = ReadFieldNameTable(archive);
    return status != kStatusOk ? status : ResolveParentField();
}

// The names go straight into one block, which stays with the thread: a save writes this table for every form. The
// block holds eight-byte words, whose stores the compiler knows to leave the cells and the definition alone, so that
// it need not read them again for every cell.
zccStatus zfsForm::WriteFieldNameTable(zccStream& stream) const {
    static_assert(zccNameKey::kSize == sizeof(uint64_t));
    zccStatus status = kStatusOk;
    FailIf(status, !m_definition, kStatusNoObject);
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return status;
    thread_local std::vector<uint64_t> t_names;
    const auto word = [](const zccNameKey& name) {
        uint64_t bytes = 0;
        name.Copy(&bytes);
        return bytes;
    };
    const uint64_t noFieldName = word(zccNameKey());
    const zfdFormDef& definition = *m_definition;
    t_names.resize(m_cells.GetCount());
    uint64_t* at = t_names.data();
    m_cells.ForEachCell([&](const zfsFieldCell& cell) {
        // A cell without a field still gets an entry, or all later names would go to the wrong cells.
        if (IsNamed(cell, zfsFileHeader::kCurrentVersion)) {
            const zfdFieldRecord* field = definition.GetFieldRecord(cell.GetFieldIndex());
            *at++ = field ? word(field->name) : noFieldName;
        }
    });
    const auto* names = reinterpret_cast<const uint8_t*>(t_names.data());
    return zfsAuxTable::WriteNames(stream, {names, static_cast<size_t>(at - t_names.data()) * sizeof(uint64_t)});
}

zccStatus zfsForm::ReadFieldNameTable(zccArchive& archive) {
    zfsAuxTable names;
    const zccStatus status = names.Read(archive);
    if (status == kStatusOk)
        return RemapCells(names);
    m_cells.FreeBlocks();
    return status;
}

zccStatus zfsForm::RemapCells(const zfsAuxTable& names) {
    zfsFieldCellTable stored;
    stored.CopyFrom(m_cells);
    m_cells.FreeBlocks();
    // No more cells than were stored are placed again.
    m_cells.Reserve(stored.GetCount());
    m_markerField = 0;
    m_titleField.reset();
    zccStatus status = m_definition ? kStatusOk : kStatusNoObject;
    const zfsDefinitionLock lock(status, *this);

    // When names are missing there is no telling which, and so which cell any of the others belongs to.
    const zfsFileVersion& context = GetReadContext();
    const bool aligned = status == kStatusOk && NamesEveryValue(names, stored, context.Get());
    if (!aligned)
        m_formSet.RecordLoadError(kStatusNameNotFound, m_name);

    size_t entry = 0;
    for (size_t number = 0; zfsFieldCell* cell = stored.CellAt(number); ++number) {
        if (aligned && IsNamed(*cell, context.Get()) && entry < names.GetCount()) {
            const zccNameKey name = names.At(status, entry++);
            const bool recalculated = (cell->GetFlags() & (kCellCalculated | kCellOverridden)) == kCellCalculated;
            if (!recalculated || context.GetLoadMode() == kLoadModeKeepCalculated)
                PlaceStoredCell(*cell, name);
        }
        ReleaseFieldValue(*cell);
    }
    if (status == kStatusOk)
        status = CheckRemappedCells();
    return status != kStatusOk ? status : SetDefaultTitle(true);
}

// The stored cell's text passes to the new cell.
void zfsForm::PlaceStoredCell(zfsFieldCell& cell, const zccNameKey& fieldName) {
    const uint16_t field = fieldName.IsBlank() ? 0 : m_definition->FindField(fieldName);
    if (field == 0)
        return;
    zfsValueCell& value = cell.GetValue();
    const uint8_t type = m_definition->GetFieldRecord(field)->type;
    zccStatus status = kStatusOk;
    if (value.GetType() != type && cell.HasValue())
        status = ConvertValue(value, type, m_heapId);
    zfsFieldCell* placed = m_cells.Store(status, field, cell.GetRow(), nullptr, cell.GetKind(), nullptr, m_heapId);
    if (!placed) {
        m_formSet.RecordLoadError(kStatusNameNotFound, fieldName);
        return;
    }
    std::swap(placed->GetValue(), value);
    placed->SetFlags(cell.GetFlags());
    if (fieldName == kMarkerFieldName)
        m_markerField = field;
}

zccStatus zfsForm::CheckRemappedCells() {
    zccStatus status = kStatusOk;
    for (size_t number = 0, count = m_cells.GetCount(); number < count && status == kStatusOk; ++number) {
        zfsFieldCell& cell = *m_cells.CellAt(number);
        WithdrawCellMessages(cell);
        cell.GetValue().ClearFlags(kValueInError);
        if (cell.HasValue())
            status = CheckCellValue(cell);
    }
    return status;
}

zccStatus zfsForm::ResolveParentField() {
    if (m_parentFieldName.IsBlank())
        return kStatusOk;
    if (!m_parent)
        return kStatusParentFieldWithoutParent;
    zccStatus status = kStatusOk;
    m_parentField = m_parent->FindFieldByName(status, m_parentFieldName);
    return status;
}

zccStatus zfsForm::WriteRecords(zccStream& stream) {
    const zccStatus status = WriteRecordBlock(stream, {.form = this});
    return status != kStatusOk ? status : WriteRecordBlock(stream, {.form = this, .keyed = true});
}

zccStatus zfsForm::ReadRecords(zccArchive& archive) {
    const zccStatus status = ReadRecordBlock(archive, {.form = this});
    return status != kStatusOk ? status : ReadRecordBlock(archive, {.form = this, .keyed = true});
}

zfsFormCalcState* zfsForm::ActiveCalcState() const {
    return m_formSet.IsLoading() ? nullptr : m_calcState.get();
}

// The walk of NextFieldReference, without the copy of every value and label it hands out: the lines are made of the
// cells as they stand, with the names and row labels of each field found once.
zccStatus zfsForm::WriteCellLines(zccStream& stream) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *this);
    struct FieldText {
        bool known = false;
        zccNameKey name;
        std::string nameText;
        uint32_t nameNumber = 0;
        RowLabels labels;
    };
    std::vector<FieldText> fields;
    std::string line;
    zccString label;
    std::vector<KeptAddress>& addresses = t_addresses;
    if (addresses.empty())
        addresses.resize(kAddressesKept);
    RewindCells();
    // The cell lock keeps the table as it is while the lines are made.
    for (const size_t count = m_cells.GetCount(); status == kStatusOk && m_cellWalk < count; ++m_cellWalk) {
        const zfsFieldCell& cell = *m_cells.CellAt(m_cellWalk);
        if (!cell.HasValue() && !cell.HasFlags(kCellOverridden))
            continue;
        uint16_t field = cell.GetFieldIndex();
        if (fields.size() <= field)
            fields.resize(field + size_t{1});
        FieldText& text = fields[field];
        if (!text.known) {
            text.known = (status = GetFieldName(field, text.name)) == kStatusOk;
            text.nameText = text.name.ToText();
            text.nameNumber =
                t_nameNumbers.try_emplace(text.nameText, static_cast<uint32_t>(t_nameNumbers.size())).first->second;
        }
        if (status != kStatusOk)
            break;
        std::string_view rowLabel;
        int labelLine = 0;
        if (const uint16_t row = cell.GetRow(); row != 0) {
            if (text.labels.field == 0 || text.labels.status != kStatusOk)
                text.labels = DescribeRowLabels(field, m_definition);
            // A row's label follows from the first label of its line alone, so each is made once for all forms.
            if (text.labels.status == kStatusOk && text.labels.onLine && row < kRowLabelsKept) {
                std::vector<std::string>& made = t_rowLabels[static_cast<uint8_t>(text.labels.firstRowLabel)];
                if (made.size() <= row)
                    made.resize(row + size_t{1});
                if (made[row].empty()) {
                    if ((status = FormatRowLabel(text.labels, row, label)) != kStatusOk)
                        break;
                    made[row] = label.ToStdString();
                }
                rowLabel = made[row];
                labelLine = static_cast<uint8_t>(text.labels.firstRowLabel) + 1;
            } else {
                // A field off any line has no label.
                label.AssignText("");
                if ((status = FormatRowLabel(text.labels, row, label)) != kStatusOk)
                    break;
                rowLabel = label.View();
            }
        }
        if (field == 0)
            field = FindFieldByName(status, text.name);
        const uint8_t type = cell.HasValue() ? cell.GetValue().GetType() : GetFieldType(status, field);
        const uint16_t row = cell.GetRow();
        const uint8_t attribute = cell.GetKind();
        KeptAddress& kept = addresses[(field * size_t{31} + row) % kAddressesKept];
        if (!kept.made || kept.field != field || kept.row != row || kept.type != type || kept.attribute != attribute ||
            kept.nameNumber != text.nameNumber || kept.labelLine != labelLine ||
            (labelLine == 0 && kept.label != rowLabel)) {
            kept = {.made = true,
                    .field = field,
                    .row = row,
                    .type = type,
                    .attribute = attribute,
                    .nameNumber = text.nameNumber,
                    .labelLine = labelLine,
                    .label = std::string(rowLabel),
                    .address = {}};
            AppendCellAddress(kept.address, text.nameText, field, rowLabel, row, type, attribute);
        }
        line = kept.address;
        KeepFirstFailure(status, AppendCellValue(line, cell.GetValue(), cell.GetFlags()));
        // The line and its end in one piece.
        line += '\n';
        if (status == kStatusOk)
            status = stream.PutString(line).Status();
    }
    return status;
}

zccStatus zfsForm::WriteText(zccStream& stream) {
    const zccStatus status = zfsFormBase::WriteText(stream);
    return status == kStatusOk && ActiveCalcState() ? m_calcState->WriteItemCount(stream) : status;
}

zccStatus zfsForm::ReadText(zccStream& stream) {
    const bool hasItemCount = CharIs(static_cast<char>(stream.PeekByte()), kCharDigit);
    const zccStatus status =
        hasItemCount && m_formSet.IsUpToDate() && ActiveCalcState() ? m_calcState->ReadItemCount(stream) : kStatusOk;
    return status != kStatusOk ? status : zfsFormBase::ReadText(stream);
}

zccStatus zfsForm::WriteRecordsText(zccStream& stream) {
    zccStatus status = kStatusOk;
    const std::string plainTitle = LoadMarker(status, zfdStringId::kMarkerFormObjectCount);
    const std::string keyedTitle = LoadMarker(status, zfdStringId::kMarkerFormValueObjectCount);
    if (status == kStatusOk)
        status = WriteRecordListText(stream, plainTitle, {.form = this});
    if (status == kStatusOk)
        status = WriteRecordListText(stream, keyedTitle, {.form = this, .keyed = true});
    return status == kStatusOk && ActiveCalcState() ? m_calcState->DumpText(stream) : status;
}

zccStatus zfsForm::ReadRecordsText(zccStream& stream) {
    zccStatus status = ReadBothRecordLists(stream, this);
    if (!m_formSet.HasRecentTextLayout() || !DependenciesFollow(status, stream))
        return status;
    // Under other definitions the items have other numbers, and the state has found its dependencies itself.
    if (m_formSet.IsUpToDate() && ActiveCalcState())
        return m_calcState->ReadDependencies(stream);
    SkipToSeparator(status, stream, kStatusMarkerMissing);
    return status;
}

zccStatus zfsForm::SkipRecordsText(zccStream& stream) {
    zccStatus status = ReadBothRecordLists(stream, nullptr);
    if (DependenciesFollow(status, stream))
        SkipToSeparator(status, stream, kStatusMarkerMissing);
    return status;
}
