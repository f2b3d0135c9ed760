// What a form stores beyond the record of its base. In a binary file: the field-name table and, for the return's own
// forms, two blocks of records, the plain and the keyed ones. In a text file: the number of its calculation items in
// its trailer and, behind all forms, its two lists of records and its dependencies.

#include "returndata/zfsForm.h"

#include "formdefs/enginestrings.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsAuxTable.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFileCaches.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"
#include "returndata/zfsReturnFile.h"
#include "returndata/zfsTextIO.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Whether the field-name table of a file of that version has an entry for the cell.
bool IsNamed(const zfsFieldCell& cell, uint16_t fileVersion) {
    return cell.HasValue() || (fileVersion >= zfsSince::kOverriddenNames && cell.HasFlags(kCellOverridden));
}

using LineHead = zfsFileCaches::LineHead;
using FieldHeads = zfsFileCaches::FieldHeads;

// What the text save that runs keeps of the fields, for the next forms.
zfsFileCaches::TextSave& TextSaveOf(const zfsForm& form) {
    return form.GetFormSet()->GetReturnFile()->GetProductContext().GetFileCaches().GetTextSave();
}

bool IsRowLabelKept(const zfsFileCaches::TextSave& kept, uint8_t firstRowLabel, uint16_t row) {
    const std::vector<std::string>& labels = kept.rowLabels[firstRowLabel];
    return row < labels.size() && !labels[row].empty();
}

// Puts the line of a value behind its head, whose first `copied` bytes are copied (they may run past its `size`,
// into the room the value takes), straight into the stream's buffer. False, with nothing put, where the buffer has no
// room for it; a value that would break its line leaves kStatusNoFormat.
[[gnu::always_inline]] inline bool PutValueLine(zccStatus& status, zccStream& stream, const char* head, size_t copied,
                                                size_t size, const zfsValueCell& value, std::string_view stored,
                                                uint16_t flags) {
    char* const room = stream.PutRoom(size + stored.size() + zfdFieldRef::kMostValueMarks + 1);
    if (!room)
        return false;
    std::memcpy(room, head, copied);
    char* at = zfdFieldRef::PutValueText(room + size, value, stored, flags);
    if (!at) {
        status = kStatusNoFormat;
        return true;
    }
    *at++ = '\n';
    stream.TakeRoom(static_cast<size_t>(at - room));
    return true;
}

// The room that the walk of the cell lines puts lines into, taken from the stream's buffer for several lines at a time:
// from `m_room`, put up to `at`, free up to `m_end`. It is passed on to the stream before anything else puts into it,
// and taken again when a line needs more than is left.
class LineRoom {
public:
    // The room for a line whose value is a number, and beside the stored text of a text or a date. A head is copied
    // whole, as the value's marks take more.
    static_assert(LineHead::kShort <= zfdFieldRef::kMostValueMarks);
    static constexpr size_t kLineOfNumber = LineHead::kShort + zfdFieldRef::kMostValueMarks + 1;

    explicit LineRoom(zccStream& stream) : m_stream(stream) {}
    LineRoom(const LineRoom&) = delete;
    LineRoom& operator=(const LineRoom&) = delete;
    ~LineRoom() { PassOn(); }

    // Whether `size` bytes are free at `at`, taking new room where they are not.
    [[gnu::always_inline]] bool Has(size_t size) { return size <= static_cast<size_t>(m_end - at) || Take(size); }
    // Copies the head at `at`; answers where its value goes.
    [[gnu::always_inline]] char* PutHead(const LineHead& head) const {
        std::memcpy(at, head.text.data(), LineHead::kShort);
        return at + head.size;
    }
    void PassOn() {
        m_stream.TakeRoom(static_cast<size_t>(at - m_room));
        m_room = at = nullptr;
        m_end = nullptr;
    }

    char* at = nullptr;

private:
    static constexpr size_t kTaken = 512;

    [[gnu::noinline]] bool Take(size_t size) {
        PassOn();
        const size_t taken = std::max(size, kTaken);
        m_room = m_stream.PutRoom(taken);
        m_end = m_room ? m_room + taken : nullptr;
        if (!m_room && size < taken) {
            m_room = m_stream.PutRoom(size);
            m_end = m_room ? m_room + size : nullptr;
        }
        at = m_room;
        return m_room != nullptr;
    }

    zccStream& m_stream;
    char* m_room = nullptr;
    const char* m_end = nullptr;
};

// What the cell lines of one form share: the name, row labels and kept heads of each field, found once, and the heap
// of the last stored text.
struct CellLines {
    using FieldText = zfsFileCaches::FieldText;

    // The texts of the fields stay with the save, for the next form of the same definition; a form's lines are
    // made before its children's.
    CellLines(zfsForm& form, zfsFileCaches::TextSave& kept)
        : form(form), kept(kept), fields(kept.FieldsOf(form.GetDefinition())) {}

    // The stored text of a value of a heap.
    std::string_view StoredText(const zfsValueCell& value) {
        if (value.GetHeapId() != heapId) {
            heapId = value.GetHeapId();
            heap = value.GetHeap();
        }
        return heap ? heap->GetData(value.GetHandle()) : "";
    }

    // Puts the line of the cell whatever it holds, and keeps its head where the field's rows have one; a failure
    // leaves the status set. Answers false when it failed before the field's type was asked for, and the walk stops
    // at the cell.
    [[gnu::noinline]] bool PutAnyLine(zccStatus& status, zccStream& stream, const zfsFieldCell& cell);
    // Knows the field and, for a row other than 0, its labels, and finds its heads up to the row where the row has
    // one; false, with the status set, where the field's name could not be had.
    [[gnu::noinline]] bool Prepare(zccStatus& status, uint16_t field, uint16_t row);
    void KnowField(zccStatus& status, uint16_t field);
    void MakeLabels(FieldText& text, uint16_t field) const;
    // The kept head of the row of a field that has a number, in row 0 or in a row labelled for all forms.
    LineHead& HeadOf(FieldText& text, uint16_t field, uint16_t row);

    zfsForm& form;
    zfsFileCaches::TextSave& kept;
    std::vector<FieldText>& fields;
    int16_t heapId = kNoHeapId;
    const zfsValueHeap* heap = nullptr;
    std::string address;
    std::string line;
    zccString label;
};

void CellLines::KnowField(zccStatus& status, uint16_t field) {
    if (fields.size() <= field)
        fields.resize(field + size_t{1});
    FieldText& text = fields[field];
    if (text.known)
        return;
    text.known = (status = form.GetFieldName(field, text.name)) == kStatusOk;
    uint64_t bytes = 0;
    text.name.Copy(&bytes);
    zfsFileCaches::KnownName& known = kept.knownNames[(bytes * 0x9E3779B97F4A7C15ull) >> 56];
    if (!known.known || known.bytes != bytes) {
        known.known = true;
        known.bytes = bytes;
        const auto& [name, number] =
            *kept.nameNumbers.try_emplace(text.name.ToText(), static_cast<uint32_t>(kept.nameNumbers.size())).first;
        known.text = name;
        known.number = number;
    }
    text.nameText = known.text;
    text.nameNumber = known.number;
}

void CellLines::MakeLabels(FieldText& text, uint16_t field) const {
    text.labels = zfsForm::DescribeRowLabels(field, form.GetDefinition());
    text.labelLine =
        text.labels.status == kStatusOk && text.labels.onLine ? static_cast<uint8_t>(text.labels.firstRowLabel) + 1 : 0;
}

LineHead& CellLines::HeadOf(FieldText& text, uint16_t field, uint16_t row) {
    if (!text.heads || text.headsLine != text.labelLine) {
        const uint64_t key = FieldHeads::KeyOf(text.nameNumber, field, text.labelLine) | uint64_t{1} << 63;
        zfsFileCaches::FoundHeads& found = kept.foundHeads[(key * 0x9E3779B97F4A7C15ull) >> 56];
        if (found.key != key)
            found = {key, &kept.fieldHeads[key]};
        text.heads = found.heads;
        text.headsLine = text.labelLine;
    }
    std::vector<LineHead>& rows = text.heads->rows;
    if (rows.size() <= row) {
        rows.resize(row + size_t{1});
        ++kept.headsGrown;
    }
    text.rows = rows.data();
    text.rowCount = rows.size();
    return rows[row];
}

bool CellLines::Prepare(zccStatus& status, uint16_t field, uint16_t row) {
    KnowField(status, field);
    if (status != kStatusOk)
        return false;
    FieldText& text = fields[field];
    if (row != 0 && (text.labels.field == 0 || text.labels.status != kStatusOk))
        MakeLabels(text, field);
    if (field != 0 && row < zfsFileCaches::kRowLabelsKept && (row == 0 || text.labelLine != 0))
        HeadOf(text, field, row);
    return true;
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
        // a head needs it.
        if (text.labelLine != 0 && row < zfsFileCaches::kRowLabelsKept) {
            labelLine = text.labelLine;
        } else {
            // A field off any line has no label.
            label.AssignText("");
            if ((status = zfsForm::FormatRowLabel(text.labels, row, label)) != kStatusOk)
                return false;
            rowLabel = label.View();
        }
    }
    LineHead* const head = field != 0 && (row == 0 || labelLine != 0) ? &HeadOf(text, field, row) : nullptr;
    if (field == 0)
        field = form.FindFieldByName(status, text.name);
    const zfsValueCell& value = cell.GetValue();
    const uint8_t type = flags & kCellHasValue ? value.GetType() : form.GetFieldType(status, field);
    const uint8_t attribute = cell.GetKind();
    const uint32_t key = LineHead::KeyOf(type, attribute);
    std::string_view made;
    if (head && head->key == key) {
        made = {head->text.data(), head->size};
    } else {
        if (labelLine != 0) {
            std::vector<std::string>& labels = kept.rowLabels[static_cast<uint8_t>(text.labels.firstRowLabel)];
            if (labels.size() <= row)
                labels.resize(row + size_t{1});
            if (labels[row].empty()) {
                // A failure here comes before any of the field's type.
                if (const zccStatus formatted = zfsForm::FormatRowLabel(text.labels, row, label);
                    formatted != kStatusOk) {
                    status = formatted;
                    return false;
                }
                labels[row] = label.ToStdString();
            }
            rowLabel = labels[row];
        }
        address.clear();
        zfsFormBase::AppendCellAddress(address, text.nameText, field, rowLabel, row, type, attribute);
        if (head && address.size() <= LineHead::kShort) {
            std::copy(address.begin(), address.end(), head->text.begin());
            head->size = static_cast<uint8_t>(address.size());
            head->key = key;
            head->shape = zfdFieldRef::ShapeOf(type);
        }
        made = address;
    }
    if (status != kStatusOk)
        return true;
    if (zfdFieldRef::IsPutAsStored(value, flags)) {
        const std::string_view stored =
            flags & kCellHasValue && value.IsHeapValue() ? StoredText(value) : std::string_view();
        if (PutValueLine(status, stream, made.data(), made.size(), made.size(), value, stored, flags))
            return true;
    }
    line = made;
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
    if (!GetReadContext().GetDefinitionsChanged()) {
        DropCellsWithoutField();
        return zfsAuxTable::Skip(archive);
    }
    const zccStatus status = ReadFieldNameTable(archive);
    return status != kStatusOk ? status : ResolveParentField();
}

void zfsForm::DropCellsWithoutField() {
    zccStatus status = m_definition ? kStatusOk : kStatusNoObject;
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return;
    const uint16_t fieldCount = m_definition->GetFieldCount();
    bool dropped = false;
    m_cells.ForEachCell([&](zfsFieldCell& cell) {
        if (cell.GetFieldIndex() <= fieldCount)
            return;
        dropped = dropped || cell.HasValue();
        ReleaseFieldValue(cell);
        cell.SetFlags(0);
        cell.GetValue().SetFlags(0);
    });
    if (dropped)
        m_formSet.RecordLoadError(kStatusNameNotFound, m_name);
}

// The names go straight into one block of eight-byte words, whose stores the compiler knows to leave the cells and the
// definition alone. The field records lie in one array while the tables are locked (the table keeps them in one), so
// each cell's record is found by its index from the first record, with no look at the lock for every cell.
zccStatus zfsForm::WriteFieldNameTable(zccStream& stream) const {
    static_assert(zccNameKey::kSize == sizeof(uint64_t));
    zccStatus status = kStatusOk;
    FailIf(status, !m_definition, kStatusNoObject);
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return status;
    const auto word = [](const zccNameKey& name) {
        uint64_t bytes = 0;
        name.Copy(&bytes);
        return bytes;
    };
    const uint64_t noFieldName = word(zccNameKey());
    const zfdFormDef& definition = *m_definition;
    const uint16_t fieldCount = definition.GetFieldCount();
    const zfdFieldRecord* const records = fieldCount > 0 ? definition.GetFieldRecord(1) : nullptr;
    // Not filled first: every entry up to `at` is put.
    const auto names = std::make_unique_for_overwrite<uint64_t[]>(m_cells.GetCount());
    uint64_t* at = names.get();
    // A cell without a field still gets an entry, or all later names would go to the wrong cells.
    m_cells.ForEachCell([&](const zfsFieldCell& cell) {
        if (IsNamed(cell, zfsFileHeader::kCurrentVersion)) {
            const unsigned number = cell.GetFieldIndex() - 1u;
            *at++ = number < fieldCount ? word(records[number].name) : noFieldName;
        }
    });
    return zfsAuxTable::WriteNames(stream, {reinterpret_cast<const uint8_t*>(names.get()),
                                            static_cast<size_t>(at - names.get()) * sizeof(uint64_t)});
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
// cells as they stand, run by run of their memory, with the names and row labels of each field found once, and put
// straight into the stream's buffer, into room taken for several lines at a time. The walk takes the lines whose head
// is kept for the cell's field, row, type and kind, which also says how the value is put, and whose value is a number,
// a text or a date, once the field's name, labels and heads are found (CellLines::Prepare, once a form for each field);
// CellLines::PutAnyLine the others.
zccStatus zfsForm::WriteCellLines(zccStream& stream) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *this);
    CellLines lines(*this, TextSaveOf(*this));
    RewindCells();
    // The cell lock keeps the table as it is while the lines are made. A line that fails is counted as walked,
    // unless it fails before its field's type is known; the cells behind it are passed over.
    size_t walk = 0;
    bool stopped = status != kStatusOk;
    const CellLines::FieldText* fields = lines.fields.data();
    size_t fieldCount = 0;
    LineRoom room(stream);
    m_cells.ForEachCell([&](const zfsFieldCell& cell) {
        if (stopped)
            return;
        const uint16_t flags = cell.GetFlags();
        if (!(flags & (kCellHasValue | kCellOverridden))) {
            ++walk;
            return;
        }
        // A field without a number has no rows with heads, and only a cell with a value is put by its head.
        const uint16_t field = cell.GetFieldIndex();
        const uint16_t row = cell.GetRow();
        const zfsValueCell& value = cell.GetValue();
        if (flags & kCellHasValue) {
            if (field >= fieldCount || row >= fields[field].rowCount) {
                if (!lines.Prepare(status, field, row)) {
                    stopped = true;
                    return;
                }
                fields = lines.fields.data();
                fieldCount = lines.fields.size();
            }
            if (row < fields[field].rowCount) {
                const LineHead& head = fields[field].rows[row];
                char* put = nullptr;
                if (head.key == LineHead::KeyOf(value.GetType(), cell.GetKind())) {
                    using Shape = zfdFieldRef::Shape;
                    switch (head.shape) {
                    case Shape::kText:
                    case Shape::kDate:
                        if (const std::string_view text = lines.StoredText(value);
                            room.Has(LineRoom::kLineOfNumber + text.size())) {
                            put = zfdFieldRef::PutStoredValue(room.PutHead(head), value, text);
                            if (!put) {
                                ++walk;
                                status = kStatusNoFormat;
                                stopped = true;
                                return;
                            }
                        }
                        break;
                    case Shape::kAmount:
                        if (room.Has(LineRoom::kLineOfNumber))
                            put = zfsValueCell::PutMarkers(
                                PutGroupedFixedPoint(room.PutHead(head), value.GetPayload(), true), value.GetFlags());
                        break;
                    case Shape::kWhole:
                        if (room.Has(LineRoom::kLineOfNumber))
                            put = zfsValueCell::PutMarkers(
                                PutGroupedFixedPoint(room.PutHead(head), value.GetPayload(), false), value.GetFlags());
                        break;
                    case Shape::kNumber:
                        if (room.Has(LineRoom::kLineOfNumber))
                            put = value.PutNumberForFile(room.PutHead(head));
                        break;
                    case Shape::kShaped:
                        break;
                    }
                }
                if (put) {
                    put = zfdFieldRef::PutFlagLetters(put, flags);
                    *put++ = '\n';
                    room.at = put;
                    ++walk;
                    return;
                }
            }
        }
        room.PassOn();
        if (!lines.PutAnyLine(status, stream, cell)) {
            stopped = true;
            return;
        }
        ++walk;
        stopped = status != kStatusOk;
        fields = lines.fields.data();
        fieldCount = lines.fields.size();
    });
    room.PassOn();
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
    if (const uint16_t row = cell->GetRow(); row != 0) {
        const RowLabels labels = DescribeRowLabels(cell->GetFieldIndex(), m_definition);
        // A label kept for all forms was made before, from the same first label, and would be made again.
        const bool kept = labels.status == kStatusOk && labels.onLine && row < zfsFileCaches::kRowLabelsKept &&
                          IsRowLabelKept(TextSaveOf(*this), static_cast<uint8_t>(labels.firstRowLabel), row);
        if (!kept) {
            zccString rowLabel;
            status = FormatRowLabel(labels, row, rowLabel);
        }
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
