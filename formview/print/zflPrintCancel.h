#pragma once

// The one print-cancel flag of the program: a print run clears it when it starts, the progress dialog's Cancel sets it,
// the abort procedure and the printer device read it. One print run at a time.

#include "platform/gdi/printer.h"

#include <cstdint>

uint16_t GetPrintCancelFlag();
void SetPrintCancelFlag(uint16_t value);

// The abort procedure of every print job: lets the program handle its waiting messages while the pages spool, and
// answers FALSE once the flag is set (or the program is ending), which fails the page.
BOOL zflPrintAbortProc(HDC dc, int code);
