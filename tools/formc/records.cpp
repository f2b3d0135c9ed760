#include "tools/formc/records.h"

namespace formc {
namespace {

constexpr size_t kLongTextMark = 255;
constexpr size_t kNameSize = 8;

} // namespace

Bytes CountedText(std::string_view text) {
    ByteWriter counted;
    if (text.size() < kLongTextMark)
        counted.U8(static_cast<uint32_t>(text.size()));
    else
        counted.U8(kLongTextMark).U16(static_cast<uint32_t>(text.size()));
    return counted.Text(text).Data();
}

std::string PaddedName(std::string_view name) {
    std::string padded(name);
    padded.resize(kNameSize, ' ');
    return padded;
}

Bytes RecordList(const std::vector<Bytes>& records) {
    ByteWriter list;
    list.U16(static_cast<uint32_t>(records.size()));
    for (const Bytes& record : records)
        list.Append(record);
    return list.Data();
}

Bytes IndexedRecordList(const std::vector<Bytes>& records) {
    return PartsAtOffsets(records, Words({records.size()}));
}

Bytes Words(std::initializer_list<size_t> words) {
    ByteWriter record;
    for (const size_t word : words)
        record.U16(static_cast<uint32_t>(word));
    return record.Data();
}

Bytes PartsAtOffsets(const std::vector<Bytes>& parts, ByteSpan prefix) {
    ByteWriter block;
    block.Append(prefix).Zeros(2 * parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        block.PatchU16(prefix.size() + 2 * i, static_cast<uint32_t>(block.Size()));
        block.Append(parts[i]);
    }
    return block.Data();
}

Bytes TextList(const std::vector<std::string>& texts) {
    std::vector<Bytes> records;
    for (const std::string& text : texts)
        records.push_back(CountedText(text));
    return RecordList(records);
}

} // namespace formc
