#pragma once

// What a transfer needs of the document's windows and of the layers above the import, given by the layer that makes
// the document.

#include "import/importconstants.h"

#include <string>

class zfsFormSet;

class zimTransferServices {
public:
    virtual ~zimTransferServices() = default;

    // Destroys every window that shows a form of the document.
    virtual void CloseFormWindows() = 0;
    // Opens the document's start form, made when the return has none.
    virtual void OpenStartForm() = 0;
    // Tells every open form view that its form changed, and has it redrawn.
    virtual void RefreshViews() = 0;
    // The frame and its children painted now, before a long piece of work.
    virtual void RedrawMainFrame() = 0;
    // Fills the form set from a prior-year file of the US product (its state return when `stateReturn`); a program
    // without that transfer cannot read such a file.
    virtual zccStatus TransferUsPriorYear(zfsFormSet&, const std::string&, bool /*stateReturn*/) {
        return kStatusNotTransferable;
    }
};
