#pragma once

#include "app/uikit/zafCmdTarget.h"
#include "formview/zfmFormHost.h"

class zafDocTarget;
class zweFormEditorWnd;

// The form commands of one form editor window, as the window offers itself to them. Registered first in the
// window's target list, so that it lives as long as the commands that use it.
class zfmFormWindowCommands : public zafCmdTarget, public zfmFormEditor {
public:
    static constexpr char kName[] = "zfmFormWindowCommands";

    explicit zfmFormWindowCommands(zweFormEditorWnd& window) : zafCmdTarget(kName), m_window(window) {}

    zccStatus GoToNextErrorField(bool backwards) override;
    zccStatus GoToField(uint16_t field, uint16_t row) override;
    zfsForm* GetForm() override;

private:
    zweFormEditorWnd& m_window;
};

// Gives a form window the commands on its form and current field: itemize, the copies, the source jump, the field
// link, select a line, the next field with an error and the itemized amount's dialog. Nothing without the document's
// form host.
void RegisterFormWindowCommands(zweFormEditorWnd& window, zafDocTarget& document);
