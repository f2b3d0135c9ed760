#pragma once

// Writes the help file, the index file and the context map that the program's help viewer reads (their layouts
// are at the head of helptools/help/zhpHelpFile.h and zhpHelpIndex.h). Texts are in code page 1252 and in the
// markup of the page views. A fault throws std::invalid_argument.

#include "platform/kernel/bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace helpc {

// A part of a page; an anchor names the field whose help starts with it.
struct Chunk {
    std::string anchor;
    std::string text;
};

struct Page {
    int16_t context = 0;
    std::vector<Chunk> chunks;
};

struct Keyword {
    std::string text;
    uint16_t value = 0;
    std::vector<std::pair<std::string, uint16_t>> subEntries;
};

enum class RecordType : uint8_t { MenuEntry = 1, FormTopics = 2, FieldTopics = 3 };

struct IndexRecord {
    std::string name;
    RecordType type = RecordType::MenuEntry;
    uint16_t topic = 0;                                  // of a menu entry
    std::vector<std::pair<std::string, uint16_t>> forms; // of a topic table: form name, topic
};

struct Index {
    std::string title;
    uint16_t number = 1;
    std::string helpFileName;
    std::vector<IndexRecord> records;
    std::vector<Keyword> keywords;
};

// The pages are compressed with byte and phrase leaves; the phrases are the words that save the most. A run of five
// blanks has a leaf of its own, so the text must not hold "~".
Bytes WriteHelpFile(std::vector<Page> pages, const std::vector<Keyword>& keywords, size_t maxPhrases = 200);
Bytes WriteIndexFile(const Index& index);
// "0x00020000 8600": one line per context, the context in hex and its page.
std::string WriteContextMap(const std::map<uint32_t, uint16_t>& contexts);

} // namespace helpc
