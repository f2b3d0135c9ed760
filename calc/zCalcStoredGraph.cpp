#include "calc/zCalcStoredGraph.h"

#include "calc/zCalcItemTables.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr uint8_t kVersionWithoutWidth = 2;
constexpr uint8_t kVersionWithWordItems = 3;
constexpr uint8_t kVersionWithByteItems = 4;

enum class Width : uint8_t { Long = 0, Word = 1, Byte = 2 };

constexpr std::string_view kEndOfIds = "*";
constexpr std::string_view kEndOfItems = "**";
// Room for as many readers as a count can hold.
constexpr size_t kMaxLineLength = size_t{UINT16_MAX} * 18;

Width ItemWidthOf(uint8_t version) {
    return version == kVersionWithByteItems ? Width::Byte : Width::Word;
}

void PutNumber(zccStream& stream, Width width, uint32_t number) {
    if (width == Width::Byte)
        stream.PutUChar(static_cast<uint8_t>(number));
    else if (width == Width::Word)
        stream.PutUShort(static_cast<uint16_t>(number));
    else
        stream.PutULong(number);
}

void PutCount(zccStream& stream, size_t count) {
    if (count > UINT16_MAX)
        stream.Fail(kStatusDoesNotFit);
    stream.PutUShort(static_cast<uint16_t>(count));
}

// 0 after a failure.
uint32_t ReadNumber(zccArchive& archive, Width width) {
    uint8_t byte = 0;
    uint16_t word = 0;
    uint32_t number = 0;
    if (width == Width::Byte)
        archive.ReadUChar(byte);
    else if (width == Width::Word)
        archive.ReadUShort(word);
    else
        archive.ReadULong(number);
    return number | word | byte;
}

// The list grows only by what has really been read, whatever the count claims.
template <typename ReadElement>
auto ReadCounted(zccArchive& archive, ReadElement read) {
    std::vector<decltype(read())> elements;
    for (uint32_t left = ReadNumber(archive, Width::Word); left > 0 && archive.ReadStatus() == kStatusOk; --left)
        elements.push_back(read());
    return elements;
}

// Takes numbers and their separators off a line.
class LineParser {
public:
    LineParser(zccStatus& status, zccStream& stream) : m_status(status), m_line(stream.ReadLine(kMaxLineLength)) {
        if (status == kStatusOk)
            status = stream.ReadStatus();
    }

    bool Is(std::string_view marker) const { return m_line == marker; }

    bool HasMore() {
        m_position = std::min(m_line.find_first_not_of(' ', m_position), m_line.size());
        return m_status == kStatusOk && m_position < m_line.size();
    }

    // The end of the line does for a blank.
    template <typename Number>
    Number Take(char separator = ' ') {
        Number number = 0;
        const auto [end, error] = std::from_chars(m_line.data() + m_position, m_line.data() + m_line.size(), number);
        m_position = static_cast<size_t>(end - m_line.data());
        const char next = m_position < m_line.size() ? m_line[m_position++] : ' ';
        if (m_status == kStatusOk && (error != std::errc() || next != separator))
            m_status = kStatusTagMismatch;
        return number;
    }

private:
    zccStatus& m_status;
    std::string m_line;
    size_t m_position = 0;
};

zCalcStoredGraph::Readers ReadReaderLines(zccStatus& status, zccStream& stream) {
    zCalcStoredGraph::Readers readers;
    for (LineParser line(status, stream); line.HasMore();)
        readers.sameForm.push_back(line.Take<uint16_t>());
    for (LineParser line(status, stream); line.HasMore();)
        readers.otherForms.push_back({line.Take<uint32_t>('-'), line.Take<uint16_t>()});
    return readers;
}

} // namespace

zccStatus zCalcStoredGraph::Write(zccStream& stream, uint32_t idCounter) const {
    // Shared forms have ids far above the counter.
    uint32_t highestId = idCounter;
    size_t highestItem = items.size();
    for (const uint32_t id : dependencies)
        highestId = std::max(highestId, id);
    for (const Readers& readers : items) {
        for (const OtherReader& reader : readers.otherForms) {
            highestId = std::max(highestId, reader.formId);
            highestItem = std::max<size_t>(highestItem, reader.item);
        }
    }
    const Width idWidth = highestId < UINT8_MAX ? Width::Byte : highestId < UINT16_MAX ? Width::Word : Width::Long;
    const uint8_t version = highestItem <= UINT8_MAX ? kVersionWithByteItems : kVersionWithWordItems;
    stream.PutUChar(version).PutUChar(static_cast<uint8_t>(idWidth));

    PutCount(stream, formKinds.size() * sizeof(uint16_t));
    for (const uint16_t kind : formKinds)
        stream.PutBlock(ByteWriter().U16(kind).Data());
    PutCount(stream, dependencies.size());
    for (const uint32_t id : dependencies)
        PutNumber(stream, idWidth, id);
    PutCount(stream, items.size());
    for (const Readers& readers : items) {
        PutCount(stream, readers.sameForm.size());
        for (const uint16_t item : readers.sameForm)
            PutNumber(stream, ItemWidthOf(version), item);
        PutCount(stream, readers.otherForms.size());
        for (const OtherReader& reader : readers.otherForms) {
            PutNumber(stream, idWidth, reader.formId);
            PutNumber(stream, ItemWidthOf(version), reader.item);
        }
    }
    return stream.Status();
}

zccStatus zCalcStoredGraph::Read(zccArchive& archive) {
    const auto version = static_cast<uint8_t>(ReadNumber(archive, Width::Byte));
    if (archive.ReadStatus() == kStatusOk && (version < kVersionWithoutWidth || version > kVersionWithByteItems))
        return kStatusMarkerMissing;
    const auto idWidth = version == kVersionWithoutWidth ? Width::Long : Width(ReadNumber(archive, Width::Byte));
    const Bytes kinds = ReadCounted(archive, [&] { return static_cast<uint8_t>(ReadNumber(archive, Width::Byte)); });
    if (archive.ReadStatus() == kStatusOk && (idWidth > Width::Byte || kinds.size() % sizeof(uint16_t) != 0))
        return kStatusBadRecord;
    formKinds.clear();
    for (ByteReader reader(kinds, OrderOf(archive.IsSwapping())); reader.Remaining() > 0;)
        formKinds.push_back(reader.U16());

    const auto readId = [&] { return ReadNumber(archive, idWidth); };
    const auto readItem = [&] { return static_cast<uint16_t>(ReadNumber(archive, ItemWidthOf(version))); };
    const auto readOther = [&] { return OtherReader{readId(), readItem()}; };
    dependencies = ReadCounted(archive, readId);
    items = ReadCounted(archive, [&] {
        return Readers{ReadCounted(archive, readItem), ReadCounted(archive, readOther)};
    });
    return archive.ReadStatus();
}

zccStatus zCalcStoredGraph::WriteText(zccStream& stream) const {
    for (const uint32_t id : dependencies)
        stream.PutULong(id).PutChar(' ');
    stream.PutChar('\n').PutString(kEndOfIds).PutChar('\n');
    uint16_t number = 0;
    for (const Readers& readers : items) {
        ++number;
        if (readers == Readers())
            continue;
        stream.PutUShort(number).PutChar('\n');
        for (const uint16_t item : readers.sameForm)
            stream.PutUShort(item).PutChar(' ');
        stream.PutChar('\n');
        for (const OtherReader& reader : readers.otherForms)
            stream.PutULong(reader.formId).PutChar('-').PutUShort(reader.item).PutChar(' ');
        stream.PutChar('\n');
    }
    return stream.PutString(kEndOfItems).PutChar('\n').Status();
}

zccStatus zCalcStoredGraph::ReadText(zccStream& stream) {
    *this = {};
    zccStatus status = kStatusOk;
    for (LineParser line(status, stream); line.HasMore();)
        dependencies.push_back(line.Take<uint32_t>());
    if (!LineParser(status, stream).Is(kEndOfIds) && status == kStatusOk)
        return kStatusBadRecord;
    while (status == kStatusOk) {
        LineParser line(status, stream);
        if (line.Is(kEndOfItems))
            break;
        const auto number = line.Take<uint16_t>();
        if (status != kStatusOk)
            break;
        if (number == 0 || number > zCalcItemTables::kMaxItems)
            return kStatusBadRecord;
        items.resize(std::max<size_t>(items.size(), number));
        items[number - 1u] = ReadReaderLines(status, stream);
    }
    return status;
}
