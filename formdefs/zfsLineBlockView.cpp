#include "formdefs/zfsLineBlockView.h"

#include <array>

namespace {

constexpr size_t kHeaderSize = 12;

// A record of kWords numbers, of which the first kKeys are its key.
template <size_t kWords, size_t kKeys>
class WordsRecord : public zfdFixedRecord {
public:
    explicit WordsRecord(std::array<uint16_t, kWords> words = {}) : m_words(words) {}

    size_t Size() const override { return sizeof(m_words); }
    uint16_t operator[](size_t i) const { return m_words[i]; }

    int Compare(const zccObject* other) const override {
        const auto& words = static_cast<const WordsRecord*>(other)->m_words;
        for (size_t i = 0; i < kKeys; ++i) {
            if (m_words[i] != words[i])
                return ThreeWay(m_words[i], words[i]);
        }
        return 0;
    }

protected:
    void Read(ByteReader& reader) override {
        for (uint16_t& word : m_words)
            word = reader.U16();
    }

private:
    std::array<uint16_t, kWords> m_words;
};

using EntryRecord = WordsRecord<2, 0>;
using FieldRecord = WordsRecord<2, 1>;
using FieldRowRecord = WordsRecord<3, 2>;
using ColumnRecord = WordsRecord<3, 1>;

EntryRecord ReadEntry(const zfdFixedRecordArray& entries, uint16_t index) {
    EntryRecord entry;
    entries.ReadRecord(index, entry);
    return entry;
}

} // namespace

void zfsLineGroupRecord::Read(ByteReader& reader) {
    m_line = reader.U16();
    m_fields.ReadFrom(reader);
}

zccStatus zfsLineBlockView::Load() {
    if (const zccStatus status = LoadAtLeast(kHeaderSize))
        return status;
    ByteReader header(GetData());
    if (header.U16() != kFormatWord)
        return FailLoad(kStatusDefinitionVersion);

    const auto attachNextPart = [&](auto& part, auto record) {
        return part.ReadFrom(ByteReader(GetData()).Seek(header.U16()), record);
    };
    const bool intact = attachNextPart(m_entries, EntryRecord()) && attachNextPart(m_groups, zfsLineGroupRecord()) &&
                        attachNextPart(m_entryOfField, FieldRecord()) &&
                        attachNextPart(m_entryOfFieldRow, FieldRowRecord()) &&
                        attachNextPart(m_columnOfField, ColumnRecord());
    return intact ? kStatusOk : FailLoad(kStatusNoDataToAttach);
}

zccStatus zfsLineBlockView::Unload() {
    for (zfdFixedRecordArray* part : {&m_entries, &m_entryOfField, &m_entryOfFieldRow, &m_columnOfField})
        part->Attach({});
    m_groups.Attach({});
    return zccResourceHandle::Unload();
}

bool zfsLineBlockView::IsSingle(uint16_t entry) const {
    return ReadEntry(m_entries, entry)[0] != kGroupMarker;
}

void zfsLineBlockView::GetSingle(uint16_t entry, uint16_t& field, uint16_t& row) const {
    const EntryRecord record = ReadEntry(m_entries, entry);
    field = record[0];
    row = record[1];
}

bool zfsLineBlockView::GetGroup(uint16_t entry, zfsLineGroupRecord& group) const {
    const EntryRecord record = ReadEntry(m_entries, entry);
    return m_groups.Locate(record[0] == kGroupMarker ? record[1] : SIZE_MAX, group);
}

uint16_t zfsLineBlockView::FindLineEntry(uint16_t field, uint16_t row, uint16_t& column) const {
    column = 0;
    if (row == 0) {
        FieldRecord plain;
        return m_entryOfField.Find(FieldRecord({field}), plain) ? plain[1] : 0;
    }
    if (FieldRowRecord single; m_entryOfFieldRow.Find(FieldRowRecord({field, row}), single))
        return single[2];
    ColumnRecord grouped;
    if (!m_columnOfField.Find(ColumnRecord({field}), grouped))
        return 0;
    column = grouped[2];
    return grouped[1];
}
