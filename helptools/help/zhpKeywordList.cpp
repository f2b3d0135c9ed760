#include "helptools/help/zhpKeywordList.h"

#include "helptools/help/helpconstants.h"
#include "platform/kernel/bytes.h"

namespace {

bool ReadText(ByteReader& reader, std::string& text, uint16_t& value, zccStatus& status) {
    const uint8_t length = reader.U8();
    if (reader.Ok() && length > kMaxKeywordLength) {
        status = kStatusBadFileFormat;
        return false;
    }
    text = reader.Text(length);
    value = reader.U16();
    if (!reader.Ok())
        status = kStatusEndOfData;
    return reader.Ok();
}

} // namespace

zccStatus zhpKeywordList::Read(ByteReader& reader) {
    zccStatus status = kStatusOk;
    const uint16_t count = reader.U16();
    if (!reader.Ok())
        return kStatusEndOfData;
    size_t from = 0;
    for (uint16_t i = 0; i < count; ++i) {
        auto keyword = std::make_unique<zhpKeywordText>();
        if (!ReadText(reader, keyword->text, keyword->value, status))
            return status;
        bool found = false;
        const size_t position = Find(keyword->text, from, Count(), found);
        if (!found)
            InsertAt(position, std::move(keyword));
        zhpKeywordText& target = At(position);
        from = position + 1;
        const uint16_t entries = reader.U16();
        if (!reader.Ok())
            return kStatusEndOfData;
        size_t entryFrom = 0;
        for (uint16_t j = 0; j < entries; ++j) {
            auto entry = std::make_unique<zhpKeywordEntry>();
            if (!ReadText(reader, entry->text, entry->value, status))
                return status;
            bool entryFound = false;
            const size_t at = target.subEntries.Find(entry->text, entryFrom, target.subEntries.Count(), entryFound);
            target.subEntries.InsertAt(at, std::move(entry));
            entryFrom = at + 1;
        }
    }
    return kStatusOk;
}
