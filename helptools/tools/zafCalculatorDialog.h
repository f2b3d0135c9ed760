#pragma once

#include "helptools/tools/zafCalculatorEngine.h"
#include "platform/mfc/gdiobjects.h"
#include "uikit/zafDialog.h"

#include <memory>

class zafCalculator;
class zafTargetWnd;

// "Rechner": the pocket calculator, modeless beside the main window (dialog 8001). Keys typed while it is active
// work as its buttons; "Einfügen" hands the shown number to the field being edited in the active form window.
class zafCalculatorDialog : public zafDialog {
public:
    explicit zafCalculatorDialog(zafCalculator* owner);

    zafCalculatorEngine& GetEngine() { return m_engine; }
    // The window that "Einfügen" would give the number to, or null.
    static zafTargetWnd* FindInsertWindow();
    void Insert();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnButton(UINT id);
    void OnOK() override;
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void ShowDisplay();
    void RefreshInsertButton();
    void PlaceBesideMainWindow();

    zafCalculator* m_owner;
    zafCalculatorEngine m_engine;
    CBrush m_dialogBrush;
    CBrush m_displayBrush;
};
