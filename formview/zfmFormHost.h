#pragma once

#include "foundation/status.h"
#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <memory>

class zfsCopyChooser;
class zfsForm;
class zfsFormSet;

// What the form commands need of the document and its form windows: the return, the form of the current form
// window, opening a form, closing the window that shows one, and telling the notification windows. The document's
// form windows provide it; tests provide their own.
class zfmFormHost {
public:
    virtual ~zfmFormHost() = default;

    virtual zfsFormSet* GetReturnData() = 0;
    // The form of the document's current form window, or null.
    virtual zfsForm* GetCurrentForm() = 0;
    // Brings the form's window to the top, or makes one, at the field and row (0: where the form last stood).
    virtual bool OpenForm(zfsForm& form, uint16_t field = 0, uint16_t row = 0) = 0;
    // Destroys the window that shows the form, when there is one.
    virtual void CloseWindowOf(zfsForm& form) = 0;
    // Runs the itemization window over the form until the user closes it.
    virtual void ShowItemization(zfsForm& itemization) = 0;
    // Sends, or posts, a notice with the form to the notification windows.
    virtual void Notify(UINT message, zfsForm* form, bool post) = 0;
    // The document's copy chooser: it asks the user, where there is something to choose, when it is applied.
    virtual std::unique_ptr<zfsCopyChooser> MakeCopyChooser() = 0;
    // Hands the work-list setting to every open form view of the document, the current form window's last.
    virtual void ShowWorkLists(bool show) = 0;
    // Shows a message box and gives the button chosen. A null caption is the program's title.
    virtual int Ask(const char* text, const char* caption, UINT style) = 0;
};

// What the form commands need of a form editor window.
class zfmFormEditor {
public:
    virtual ~zfmFormEditor() = default;

    // Moves to the next field the form marks as missing or incomplete; kStatusNoNextField when there is none.
    virtual zccStatus GoToNextErrorField(bool backwards) = 0;
    // Goes to the field and row, scrolling it into view.
    virtual zccStatus GoToField(uint16_t field, uint16_t row) = 0;
    // The form the window shows.
    virtual zfsForm* GetForm() = 0;
};
