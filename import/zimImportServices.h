#pragma once

// What the import needs of the document that holds the return, given by the layer that makes the document: which
// forms must stay, how a form is removed with everything that hangs on it, and how the views learn of the change.

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

class CWnd;
class zafNumberedListBox;
class zfsForm;

class zimImportServices {
public:
    virtual ~zimImportServices() = default;

    // The form the document opens first; it stays when imported data goes.
    virtual zfsForm* GetStartForm() = 0;
    virtual bool IsNavigatorActive() = 0;
    // Removes the form and its dependent forms without a question.
    virtual zccStatus DeleteForm(zfsForm& form) = 0;
    // Finishes the recalculation that the change queued, with the busy window.
    virtual void RunPendingRecalc() = 0;
    // The form on view shows the return as it is now.
    virtual void UpdateFormView() = 0;
    // Tells the user, with the information icon, the string of that id.
    virtual void Inform(UINT textId) = 0;
    // Prints the lines of the list under the title string, named as the document.
    virtual zccStatus PrintList(zafNumberedListBox& list, UINT title, const char* documentName, CWnd* parent) = 0;
};
