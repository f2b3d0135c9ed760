#pragma once

// How a print run's status reaches the user: one message box with the exclamation icon. Every status but success,
// the user's own cancel and a run the pre-check already refused with its own message is reported; statuses without a
// message of their own get the general printing error.

#include "foundation/status.h"

class CWnd;

// The string of the message, or 0 for none.
unsigned PrintStatusMessage(zccStatus status);
void ReportPrintStatus(zccStatus status, CWnd* parent);
