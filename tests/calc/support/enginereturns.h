#pragma once

// Returns that give the recalculation real work, for tests, benchmarks and fuzz targets.

#include "tests/calc/support/scriptedreturn.h"

// A cover form MAIN whose TOTAL adds up any number of PART forms of 30 items each, which in turn read MAIN.RATE.
std::string LargeSetDefinitions();
// Brings such a return to that many forms, each PART with a filled table.
void EnterLargeReturn(ScriptedReturn& taxReturn, uint16_t formCount);

// Every link of the set, as "FORM[copy].ITEM > FORM[copy].ITEM", and every dependency, as "FORM > FORM"; sorted.
std::vector<std::string> DescribeGraph(const zfsFormSet& formSet);
