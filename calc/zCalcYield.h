#pragma once

// How a long calculation learns that the application wants control back.

// True when the work should stop. Once true it stays so, without asking the application again, until the latch is
// cleared. Never true during a step that must not be interrupted.
bool CalcYield();
void CalcClearInterruptLatch();

// Set once the running item has shown an alert: starting the item again would show the alert again.
void CalcSetNoYield(bool noYield);
