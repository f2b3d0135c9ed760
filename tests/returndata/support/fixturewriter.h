#pragma once

// Writes binary return files without the program's own writer: in either byte order, in older versions, or wrong.

#include "platform/kernel/bytes.h"

#include <string>
#include <variant>
#include <vector>

struct FixtureCell {
    std::string name; // empty: left out of the field-name table
    uint16_t field = 0;
    uint8_t type = 0;
    std::variant<int32_t, std::string> value;
    uint16_t row = 0;
    uint16_t flags = 1;
};

struct FixtureLink {
    std::string form;
    uint32_t formId = 0;
    std::string field;
};

struct FixtureForm {
    std::string name;
    uint32_t id = 0;
    uint16_t copy = 0;
    std::vector<FixtureCell> cells = {};
    std::vector<FixtureForm> children = {};
    std::vector<FixtureLink> links = {};
    int16_t heapId = 2;
};

struct FixtureFormSet {
    std::string name;
    std::vector<FixtureForm> forms;
};

struct FixtureFile {
    std::vector<FixtureFormSet> formSets;
    uint32_t checksum = 0;
    uint8_t kind = 1;
    uint8_t version = 10;
    uint8_t settingsTag = 0xDA;
    bool shared = false; // the shared file has no records

    std::string Write() const;
};
