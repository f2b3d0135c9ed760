#pragma once

#include "foundation/zccArchive.h"

#include <vector>

// One form's part of the dependency graph as a return file holds it: forms by id, items by number.
//
// Binary form, most significant byte first. An id takes 4, 2 or 1 bytes for the width codes 0, 1 and 2; an item
// number takes 1 byte in version 4 and 2 bytes before.
//
//     1    version: 2, 3 or 4
//     1    width code; version 2 has none, and 4-byte ids
//     2+n  size and bytes of the kinds of the forms that the code names, as little-endian words
//     2+n  count and ids of the forms this one depends on
//     2    number of items, then for each item:
//     2+n      count and numbers of its readers in the same form
//     2+n      count of its readers in other forms, and for each the form's id and the item's number
//
// Text form; every number but the item's own is followed by a blank:
//
//     the ids of the forms this one depends on
//     *
//     for each item that has readers, three lines: its number; its readers in the same form; the others as id-number
//     **
struct zCalcStoredGraph {
    struct OtherReader {
        uint32_t formId = 0;
        uint16_t item = 0;
        bool operator==(const OtherReader&) const = default;
    };
    struct Readers {
        std::vector<uint16_t> sameForm;
        std::vector<OtherReader> otherForms;
        bool operator==(const Readers&) const = default;
    };

    bool operator==(const zCalcStoredGraph&) const = default;

    // Takes the narrowest numbers that hold everything, the form set's id counter included.
    zccStatus Write(zccStream& stream, uint32_t idCounter) const;
    zccStatus Read(zccArchive& archive);
    zccStatus WriteText(zccStream& stream) const;
    zccStatus ReadText(zccStream& stream);

    std::vector<uint16_t> formKinds; // not in the text form
    std::vector<uint32_t> dependencies;
    std::vector<Readers> items; // item n at index n - 1; the text form leaves out those at the end without readers
};
