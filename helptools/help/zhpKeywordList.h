#pragma once

// The keywords of a help file and an index file, with their sub-entries. On disk, numbers little-endian:
//
//     count (2); per keyword: length (1, at most 199), text, value (2),
//                sub-entry count (2); per sub-entry: length (1, at most 199), text, value (2)

#include "foundation/status.h"
#include "helptools/help/zhpNameIndex.h"

#include <cstdint>

class ByteReader;

struct zhpKeywordEntry {
    std::string text;
    uint16_t value = 0;
};

struct zhpKeywordText {
    std::string text;
    uint16_t value = 0;
    zhpNameIndex<zhpKeywordEntry> subEntries;
};

class zhpKeywordList : public zhpNameIndex<zhpKeywordText> {
public:
    // Merges the list at the reader's position. Each keyword is looked for after the one before it, so a list in
    // order merges in one pass; one already there keeps its value and gains the sub-entries. Sub-entries are always
    // added, equal ones side by side. kStatusEndOfData when the bytes end early, kStatusBadFileFormat for a text
    // longer than the format allows.
    zccStatus Read(ByteReader& reader);
};
