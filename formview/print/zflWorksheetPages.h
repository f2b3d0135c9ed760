#pragma once

// Worksheet parts (the collapsible sections of a layout) take no room on their forms' pages. Each printed copy
// collects them from all forms of the list and prints them one below the other on shared pages, each under a title
// line, at most 20 to a page and only parts of one layout key on a page, with a header and a footer on every page.
//
// Page geometry in form units: the height H is the printable height, raised to the first part's height when that is
// taller; the gap G is 10 points, at least one unit. The first part starts at y = 2; each advances y by its height and
// two gaps; a later part goes on the page while y + G + its height stays within H - 2.

#include "formview/print/zCalcRefStack.h"

#include <cstddef>

class zflFormPrintRun;

// Where the fill of a page stands: the form and the section to look at next.
struct zflWorksheetCursor {
    size_t form = 0;
    uint16_t section = 0;
};

zccStatus FillWorksheetPage(zCalcRefStack& stack, zflWorksheetCursor& cursor, int& height, int& gap,
                            zflFormPrintRun& run);
zccStatus PrintWorksheetPage(const zCalcRefStack& stack, int height, zflFormPrintRun& run);
zccStatus PrintWorksheetParts(bool forward, zflFormPrintRun& run);
