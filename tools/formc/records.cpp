#include "tools/formc/records.h"

#include "foundation/zccNameKey.h"

namespace formc {
namespace {

constexpr size_t kLongTextMark = 255;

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
    return std::string(zccNameKey(name).Padded());
}

std::string PaddedNames(std::string_view form, std::string_view field) {
    return PaddedName(form) + PaddedName(field);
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

} // namespace formc
