#pragma once

// The building blocks of definition data. All numbers are little-endian.

#include "platform/kernel/bytes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace formc {

// A length byte, or 255 and a 16-bit length, then the characters.
Bytes CountedText(std::string_view text);
// Eight characters, padded with blanks; compares as the program compares names.
std::string PaddedName(std::string_view name);
// Two padded names.
std::string PaddedNames(std::string_view form, std::string_view field);

// A 16-bit count, then the records: a fixed-record array, or a variable-record list without offset table.
Bytes RecordList(const std::vector<Bytes>& records);
// A 16-bit count, a 16-bit offset from the count for each record, then the records.
Bytes IndexedRecordList(const std::vector<Bytes>& records);

Bytes Words(std::initializer_list<size_t> words);
// The prefix, a 16-bit offset from the start of the prefix for each part, then the parts.
Bytes PartsAtOffsets(const std::vector<Bytes>& parts, ByteSpan prefix = {});

// A record list of what `encode` makes of each item.
template <typename Items, typename Encode>
Bytes ListOf(const Items& items, Encode encode) {
    std::vector<Bytes> records;
    for (const auto& item : items)
        records.push_back(encode(item));
    return RecordList(records);
}

// A record list of padded names, or of pairs of them.
template <typename Names>
Bytes NameList(const Names& paddedNames) {
    return ListOf(paddedNames, [](const std::string& name) { return ByteWriter().Text(name).Data(); });
}

template <typename Key>
std::vector<Bytes> InKeyOrder(const std::map<Key, Bytes>& records) {
    std::vector<Bytes> list;
    for (const auto& [key, record] : records)
        list.push_back(record);
    return list;
}

template <typename Key>
Bytes SortedList(const std::map<Key, Bytes>& records) {
    return RecordList(InKeyOrder(records));
}

// A record list of 16-bit numbers.
template <typename Numbers>
Bytes NumberList(const Numbers& numbers) {
    return ListOf(numbers, [](uint16_t number) { return Words({number}); });
}

} // namespace formc
