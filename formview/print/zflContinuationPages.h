#pragma once

// Continuation pages: plain pages on which each continued table prints as a block with rules, the line's title and
// name, "Fortsetzung" when it goes on from the page before, the column heading band repeated from the form, the row
// grid, the values and, after its last row, the sums of its summable columns.
//
// Placement: the blocks of all pending tables are stacked in order. A table goes below the block before it when that
// block's form has the same layout key and its heading and one row still fit; otherwise it starts a new page. A table
// whose heading and one row do not fit even a fresh page ends the run with kStatusNoPlacement rather than placing
// empty blocks for ever.

#include "formview/print/zflContinuationScan.h"

#include <array>
#include <string>

class zflFormPrintRun;

// What decides whether two forms' tables may share a page: resolution across and down, value width, page width and
// text mode of their layouts.
using zflLayoutKey = std::array<uint16_t, 5>;
zflLayoutKey GetLayoutKey(const zflPrintLayout& layout);

struct zflContinuationBlock {
    zfsForm* form = nullptr;
    size_t section = 0;
    uint16_t line = 0;
    uint16_t page = 0; // from 0 within one call
    zflLayoutKey key{};
    int printableHeight = 0;
    int top = 0;
    int bottom = 0;
    bool continued = false;
    uint16_t firstRow = 0;
    uint16_t rows = 0;
    uint16_t tableFirstRow = 0;
    uint16_t sumRow = 0; // 0, or the row after the last when this block carries the sums
};

// Prints the continuation pages of the forms; 0 or a status, 10261 on cancel.
zccStatus PrintContinuations(std::span<zfsForm* const> forms, bool forward, zflContinuationVariant variant,
                             uint16_t filter, zflFormPrintRun& run);
// The blocks of all continuation pages, in page order.
zccStatus PlaceContinuationBlocks(zflContinuationScan& scan, int reservedLines, zflFormPrintRun& run,
                                  std::vector<zflContinuationBlock>& blocks);
// The texts of the head and foot of printed pages: the value of the header field the form set names, and the footer.
zccStatus GetPageHeaderTexts(const zfsForm& form, std::string& header, std::string& footer);
