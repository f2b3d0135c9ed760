#pragma once

#include "platform/mfc/propertysheet.h"

// A page of the program's sheets and assistants: list-box keys reach the list object, and the main frame's idle
// notice reaches OnDialogIdle.
class zafPropertyPage : public CPropertyPage {
public:
    explicit zafPropertyPage(UINT templateId, UINT captionId = 0) : CPropertyPage(templateId, captionId) {}

    virtual void OnDialogIdle() {}

protected:
    int OnVKeyToItem(UINT key, CWnd* list, UINT caret);
    LRESULT OnDialogIdleMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
