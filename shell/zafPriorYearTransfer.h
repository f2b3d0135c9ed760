#pragma once

// The transfer of last year's return into a document's return, as the file menu's "Import von Fiscalon '96" starts
// it. The import layer registers the document's target of this name; the shell only finds it.

#include "foundation/status.h"

class zafPriorYearTransfer {
public:
    static constexpr char kName[] = "zimTransfer";

    virtual ~zafPriorYearTransfer() = default;

    // With the menu's file filter and last year's installation directory; `update` for a secondary form set, which
    // is updated from the main one.
    virtual zccStatus RunFromMenu(bool update) = 0;
    // After a switch to another form set: the transfer its set offers from a file of last year, when there is one.
    virtual void RunAfterSwitch() = 0;
};
