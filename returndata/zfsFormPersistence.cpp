// What a form stores beyond the record of its base. In a binary file: the field-name table and, for the return's own
// forms, two blocks of records, the plain and the keyed ones. In a text file: the number of its calculation items in
// its trailer and, behind all forms, its two lists of records and its dependencies.

#include "returndata/zfsForm.h"

#include "formdefs/enginestrings.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsAuxTable.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"
#include "returndata/zfsTextIO.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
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
// so that neither is compared character by character; only a label made for the line alone is. The numbers are packed
// into one key, and an address that is short enough is also kept in a block of fixed size, copied whole.
struct KeptAddress {
    // The field, row, type, display kind, the first label of the line and one (or 0 for a label made for the line
    // alone) and a bit that is set once the address is made.
    static uint64_t KeyOf(uint16_t field, uint16_t row, uint8_t type, uint8_t attribute, int labelLine) {
        return uint64_t{field} | uint64_t{row} << 16 | uint64_t{type} << 32 | uint64_t{attribute} << 40 |
               static_cast<uint64_t>(labelLine) << 48 | uint64_t{1} << 63;
    }
    static constexpr size_t kShort = 32;

    uint64_t key = 0;
    uint32_t nameNumber = 0;
    std::string label;
    std::string address;
    std::array<char, kShort> shortAddress{};
};
constexpr size_t kAddressesKept = 1024;
thread_local std::vector<KeptAddress> t_addresses;
// A name never leaves the table, so that its number never stands for another.
thread_local std::unordered_map<std::string, uint32_t> t_nameNumbers;

// The labels of rows, by the first label of their line and the row; a label is never empty. Rows further down are
// rare enough to be labelled each time.
constexpr uint16_t kRowLabelsKept = 1024;
thread_local std::array<std::vector<std::string>, 256> t_rowLabels;

// Puts the line of a value behind its address, whose first `copied` bytes are copied (they may run past its `size`,
// into the room the value takes), straight into the stream's buffer. False, with nothing put, where the buffer has no
// room for it; a value that would break its line leaves kStatusNoFormat.
[[gnu::always_inline]] inline bool PutValueLine(zccStatus& status, zccStream& stream, const char* address,
                                                size_t copied, size_t size, const zfsValueCell& value,
                                                std::string_view stored, uint16_t flags) {
    char* const room = stream.PutRoom(size + stored.size() + zfdFieldRef::kMostValueMarks + 1);
    if (!room)
        return false;
    std::memcpy(room, address, copied);
    char* at = zfdFieldRef::PutValueText(room + size, value, stored, flags);
    if (!at) {
        status = kStatusNoFormat;
        return true;
    }
    *at++ = '\n';
    stream.TakeRoom(static_cast<size_t>(at - room));
    return true;
}

// What the cell lines of one form share: the name and row labels of each field, found once, and the heap of the last
// stored text.
struct CellLines {
    // The name's text lies in t_nameNumbers, which keeps it.
    struct FieldText {
        bool known = false;
        zccNameKey name;
        std::string_view nameText;
        uint32_t nameNumber = 0;
        zfsForm::RowLabels labels;
        // The first label of the line and one once the labels are made, when the rows are labelled for all forms;
        // else 0.
        int labelLine = 0;
    };
    // The texts of the fields stay with the thread, for the next form; a form's lines are made before its
    // children's.
    explicit CellLines(zfsForm& form) : form(form), fields(FieldsOfThread()) {
        fields.clear();
        if (addresses.empty())
            addresses.resize(kAddressesKept);
    }
    static std::vector<FieldText>& FieldsOfThread() {
        thread_local std::vector<FieldText> t_fields;
        return t_fields;
    }

    // The stored text of a value of a heap.
    std::string_view StoredText(const zfsValueCell& value) {
        if (value.GetHeapId() != heapId) {
            heapId = value.GetHeapId();
            heap = value.GetHeap();
        }
        return heap ? heap->GetData(value.GetHandle()) : "";
    }

    // Puts the line of the cell whatever it holds; a failure leaves the status set. Answers false when it failed
    // before the field's type was asked for, and the walk stops at the cell.
    [[gnu::noinline]] bool PutAnyLine(zccStatus& status, zccStream& stream, const zfsFieldCell& cell);
    [[gnu::noinline]] void KnowField(zccStatus& status, uint16_t field);
    // The field known, and its labels made when the row is labelled.
    [[gnu::noinline]] void Prepare(zccStatus& status, uint16_t field, bool labelled);
    void MakeLabels(FieldText& text, uint16_t field) const;

    zfsForm& form;
    std::vector<FieldText>& fields;
    std::vector<KeptAddress>& addresses = t_addresses;
    int16_t heapId = kNoHeapId;
    const zfsValueHeap* heap = nullptr;
    std::string line;
    zccString label;
};

// The text and number of names met before, by a hash of the name's bytes, each place holding the last name that came
// to it.
struct KnownName {
    uint64_t bytes = 0;
    bool known = false;
    uint32_t number = 0;
    std::string_view text; // in t_nameNumbers
};
constexpr size_t kNamesKept = 256;
thread_local std::array<KnownName, kNamesKept> t_knownNames;

void CellLines::KnowField(zccStatus& status, uint16_t field) {
    if (fields.size() <= field)
        fields.resize(field + size_t{1});
    FieldText& text = fields[field];
    if (text.known)
        return;
    text.known = (status = form.GetFieldName(field, text.name)) == kStatusOk;
    uint64_t bytes = 0;
    text.name.Copy(&bytes);
    KnownName& known = t_knownNames[(bytes * 0x9E3779B97F4A7C15ull) >> 56];
    if (!known.known || known.bytes != bytes) {
        known.known = true;
        known.bytes = bytes;
        const auto& [name, number] =
            *t_nameNumbers.try_emplace(text.name.ToText(), static_cast<uint32_t>(t_nameNumbers.size())).first;
        known.text = name;
        known.number = number;
    }
    text.nameText = known.text;
    text.nameNumber = known.number;
}

void CellLines::Prepare(zccStatus& status, uint16_t field, bool labelled) {
    KnowField(status, field);
    FieldText& text = fields[field];
    if (status == kStatusOk && labelled && (text.labels.field == 0 || text.labels.status != kStatusOk))
        MakeLabels(text, field);
}

void CellLines::MakeLabels(FieldText& text, uint16_t field) const {
    text.labels = zfsForm::DescribeRowLabels(field, form.GetDefinition());
    text.labelLine =
        text.labels.status == kStatusOk && text.labels.onLine ? static_cast<uint8_t>(text.labels.firstRowLabel) + 1 : 0;
}

bool CellLines::PutAnyLine(zccStatus& status, zccStream& stream, const zfsFieldCell& cell) {
    const uint16_t flags = cell.GetFlags();
    uint16_t field = cell.GetFieldIndex();
    KnowField(status, field);
    if (status != kStatusOk)
        return false;
    FieldText& text = fields[field];
    const uint16_t row = cell.GetRow();
    std::string_view rowLabel;
    int labelLine = 0;
    if (row != 0) {
        if (text.labels.field == 0 || text.labels.status != kStatusOk)
            MakeLabels(text, field);
        // A row's label follows from the first label of its line alone, so each is made once for all forms, when
        // an address needs it.
        if (text.labelLine != 0 && row < kRowLabelsKept) {
            labelLine = text.labelLine;
        } else {
            // A field off any line has no label.
            label.AssignText("");
            if ((status = zfsForm::FormatRowLabel(text.labels, row, label)) != kStatusOk)
                return false;
            rowLabel = label.View();
        }
    }
    if (field == 0)
        field = form.FindFieldByName(status, text.name);
    const zfsValueCell& value = cell.GetValue();
    const uint8_t type = flags & kCellHasValue ? value.GetType() : form.GetFieldType(status, field);
    const uint8_t attribute = cell.GetKind();
    KeptAddress& kept = addresses[(field * size_t{31} + row) % kAddressesKept];
    const uint64_t key = KeptAddress::KeyOf(field, row, type, attribute, labelLine);
    if (kept.key != key || kept.nameNumber != text.nameNumber || (labelLine == 0 && kept.label != rowLabel)) {
        if (labelLine != 0) {
            std::vector<std::string>& made = t_rowLabels[static_cast<uint8_t>(text.labels.firstRowLabel)];
            if (made.size() <= row)
                made.resize(row + size_t{1});
            if (made[row].empty()) {
                // A failure here comes before any of the field's type.
                if (const zccStatus formatted = zfsForm::FormatRowLabel(text.labels, row, label);
                    formatted != kStatusOk) {
                    status = formatted;
                    return false;
                }
                made[row] = label.ToStdString();
            }
            rowLabel = made[row];
        }
        kept.key = key;
        kept.nameNumber = text.nameNumber;
        kept.label = rowLabel;
        kept.address.clear();
        zfsFormBase::AppendCellAddress(kept.address, text.nameText, field, rowLabel, row, type, attribute);
        std::copy_n(kept.address.begin(), std::min(kept.address.size(), KeptAddress::kShort),
                    kept.shortAddress.begin());
    }
    if (status != kStatusOk)
        return true;
    if (zfdFieldRef::IsPutAsStored(value, flags)) {
        const std::string_view stored =
            flags & kCellHasValue && value.IsHeapValue() ? StoredText(value) : std::string_view();
        const std::string_view address = kept.address;
        if (PutValueLine(status, stream, address.data(), address.size(), address.size(), value, stored, flags))
            return true;
    }
    line = kept.address;
    KeepFirstFailure(status, zfsFormBase::AppendCellValue(line, value, flags));
    // The line and its end in one piece.
    line += '\n';
    if (status == kStatusOk)
        status = stream.PutString(line).Status();
    return true;
}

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

// Most forms have no records: both lists are then passed over as one known text.
zccStatus ReadBothRecordLists(zccStream& stream, zccFormOwner* form, const zfsForm::RecordTitles& titles) {
    zccStatus status = titles.status;
    if (status != kStatusOk || stream.SkipBufferedText(titles.emptyLists))
        return status;
    status = ReadRecordListText(stream, titles.plain, {.form = form});
    return status != kStatusOk ? status : ReadRecordListText(stream, titles.keyed, {.form = form, .keyed = true});
}

// A form that was not being calculated has no dependency text. Its first line is empty or ends with a blank, which
// the lines that may stand in its place never do. The line is mostly seen where it lies in the buffer.
bool DependenciesFollow(zccStatus& status, zccStream& stream) {
    if (std::string_view line; status == kStatusOk && stream.PeekBufferedLine(line, kMaxTextLineLength))
        return line.empty() || line.back() == ' ';
    const std::string line = PeekTextLine(status, stream);
    return status == kStatusOk && !IsAtEnd(stream) && (line.empty() || line.back() == ' ');
}

// The lines of a text that a reader of lines takes as they are written: none may hold a line end of its own.
bool AreWholeLines(std::initializer_list<std::string_view> lines) {
    return std::ranges::none_of(lines, [](std::string_view line) { return line.find_first_of("\r\n") != line.npos; });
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
// block holds eight-byte words, whose stores the compiler knows to leave the cells and the definition alone. The
// field records lie in one array while the tables are locked (the table keeps them in one), so each cell's record is
// found by its index from the first record, with no look at the lock for every cell.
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
    const uint16_t fieldCount = definition.GetFieldCount();
    const zfdFieldRecord* const records = fieldCount > 0 ? definition.GetFieldRecord(1) : nullptr;
    // Grown only, so that no form fills it first.
    if (t_names.size() < m_cells.GetCount())
        t_names.resize(m_cells.GetCount());
    uint64_t* at = t_names.data();
    // A cell without a field still gets an entry, or all later names would go to the wrong cells.
    m_cells.ForEachCell([&](const zfsFieldCell& cell) {
        if (IsNamed(cell, zfsFileHeader::kCurrentVersion)) {
            const unsigned number = cell.GetFieldIndex() - 1u;
            *at++ = number < fieldCount ? word(records[number].name) : noFieldName;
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
// cells as they stand, with the names and row labels of each field found once, and put straight into the stream's
// buffer. The loop takes the lines of a field and row whose address is kept and whose value is a number, a text or a
// date; CellLines::PutAnyLine the others.
zccStatus zfsForm::WriteCellLines(zccStream& stream) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *this);
    CellLines lines(*this);
    RewindCells();
    // The cell lock keeps the table as it is while the lines are made. A line that fails is counted as walked,
    // unless it fails before its field's type is known.
    size_t walk = 0;
    const KeptAddress* const addresses = lines.addresses.data();
    const CellLines::FieldText* fields = lines.fields.data();
    size_t fieldCount = 0;
    for (const size_t count = m_cells.GetCount(); status == kStatusOk && walk < count; ++walk) {
        const zfsFieldCell& cell = *m_cells.CellAt(walk);
        const uint16_t flags = cell.GetFlags();
        if (!(flags & (kCellHasValue | kCellOverridden)))
            continue;
        const uint16_t field = cell.GetFieldIndex();
        const uint16_t row = cell.GetRow();
        if (field >= fieldCount || !fields[field].known || (row != 0 && fields[field].labels.field == 0)) {
            lines.Prepare(status, field, row != 0);
            if (status != kStatusOk)
                break;
            fields = lines.fields.data();
            fieldCount = lines.fields.size();
        }
        const CellLines::FieldText& text = fields[field];
        // A kept address has a name, and a row's label is kept for all forms; the address of row 0 has no label.
        const int labelLine = row == 0 ? 0 : row < kRowLabelsKept ? text.labelLine : 0;
        const zfsValueCell& value = cell.GetValue();
        const KeptAddress& kept = addresses[(field * size_t{31} + row) % kAddressesKept];
        if (field != 0 && (row == 0 || labelLine != 0) && flags & kCellHasValue &&
            kept.key == KeptAddress::KeyOf(field, row, value.GetType(), cell.GetKind(), labelLine) &&
            kept.nameNumber == text.nameNumber && kept.address.size() <= KeptAddress::kShort &&
            zfdFieldRef::IsPutAsStored(value, flags)) {
            const std::string_view stored = value.IsHeapValue() ? lines.StoredText(value) : std::string_view();
            // The room takes a short address copied whole, as the value's marks take more.
            static_assert(KeptAddress::kShort <= zfdFieldRef::kMostValueMarks);
            if (PutValueLine(status, stream, kept.shortAddress.data(), KeptAddress::kShort, kept.address.size(), value,
                             stored, flags))
                continue;
        }
        if (!lines.PutAnyLine(status, stream, cell))
            break;
    }
    m_cellWalk = static_cast<uint16_t>(walk);
    return status;
}

// NextFieldReference's first answer without the reference it fills: the walk, the field names and the row label are
// the same, and the value is copied as there, into a value that frees the copy again, as the copy may fail.
bool zfsForm::HasCellToWrite(zccStatus& status) {
    RewindCells();
    zccNameKey name;
    const zfsFieldCell* cell = NextCellToWrite(status, name);
    if (!cell)
        return false;
    if (cell->GetRow() != 0) {
        zccString rowLabel;
        status = FormatRowLabel(DescribeRowLabels(cell->GetFieldIndex(), m_definition), cell->GetRow(), rowLabel);
    }
    if (cell->HasValue()) {
        zfsScopedValue copy;
        copy.Assign(status, cell->GetValue());
    }
    return status == kStatusOk;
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

// An empty list is its title, a count of 0 and the separator; an empty dependency text is an empty line and the end of
// its head, up to the separator. Neither text is made when the separator could not be loaded or is one of the lines
// before it: the lines would then not be read as the text reads them.
zfsForm::RecordTitles zfsForm::LoadRecordTitles() {
    RecordTitles titles;
    titles.plain = LoadMarker(titles.status, zfdStringId::kMarkerFormObjectCount);
    titles.keyed = LoadMarker(titles.status, zfdStringId::kMarkerFormValueObjectCount);
    zccStatus separatorStatus = titles.status;
    const std::string separator = LoadSeparator(separatorStatus);
    if (separatorStatus != kStatusOk || !AreWholeLines({titles.plain, titles.keyed, separator}) || separator.empty() ||
        separator == kEndOfHeadLine)
        return titles;
    const std::string emptyEnd = "\n0\n" + separator + '\n';
    titles.emptyLists = titles.plain + emptyEnd + titles.keyed + emptyEnd;
    titles.emptyDependencies = std::string("\n").append(kEndOfHeadLine).append("\n").append(separator).append("\n");
    return titles;
}

zccStatus zfsForm::WriteRecordsText(zccStream& stream, const RecordTitles& titles) {
    zccStatus status = titles.status;
    if (status == kStatusOk)
        status = WriteRecordListText(stream, titles.plain, {.form = this});
    if (status == kStatusOk)
        status = WriteRecordListText(stream, titles.keyed, {.form = this, .keyed = true});
    return status == kStatusOk && ActiveCalcState() ? m_calcState->DumpText(stream) : status;
}

zccStatus zfsForm::ReadRecordsText(zccStream& stream, const RecordTitles& titles) {
    zccStatus status = ReadBothRecordLists(stream, this, titles);
    if (!m_formSet.HasRecentTextLayout() || !DependenciesFollow(status, stream))
        return status;
    // Under other definitions the items have other numbers, and the state has found its dependencies itself.
    if (m_formSet.IsUpToDate() && ActiveCalcState())
        return m_calcState->ReadDependencies(stream);
    if (!stream.SkipBufferedText(titles.emptyDependencies))
        SkipToSeparator(status, stream, kStatusMarkerMissing);
    return status;
}

zccStatus zfsForm::SkipRecordsText(zccStream& stream, const RecordTitles& titles) {
    zccStatus status = ReadBothRecordLists(stream, nullptr, titles);
    if (DependenciesFollow(status, stream) && !stream.SkipBufferedText(titles.emptyDependencies))
        SkipToSeparator(status, stream, kStatusMarkerMissing);
    return status;
}
