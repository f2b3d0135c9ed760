#pragma once

#include "formview/zfmFormHost.h"
#include "uikit/zafCmdTarget.h"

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

// Gives a form window the commands on its form and current field: the itemized amount's dialog, zoom, select a line,
// the next field with an error, itemize, the source jump, the field link and the copies. Without the document's form
// host only zoom.
void RegisterFormWindowCommands(zweFormEditorWnd& window, zafDocTarget& document);
