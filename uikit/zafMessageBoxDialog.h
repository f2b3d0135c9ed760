#pragma once

#include "platform/mfc/controls.h"
#include "uikit/zafDialog.h"

class zafMessageBox;

// Lays a message box out on the empty template 8000: the icon at the top left, the text beside it wrapped to at
// most 591 pixels, the check box under them, and the row of buttons centred at the bottom.
class zafMessageBoxDialog : public zafDialog {
public:
    static constexpr int kMaxTextWidth = 591;
    static constexpr UINT kTextId = 1000;
    static constexpr UINT kFirstButtonId = 1002;
    static constexpr UINT kCheckBoxId = 1006;

    zafMessageBoxDialog(zafMessageBox& box, CWnd* parent);

    BOOL OnInitDialog() override;

    // The layout numbers, for those who check them.
    int LineHeight() const { return m_lineHeight; }
    int SideMargin() const { return m_sideMargin; }
    int BottomMargin() const { return m_bottomMargin; }
    int ButtonGap() const { return m_buttonGap; }
    int Margin() const { return m_margin; }
    CSize ButtonSize() const { return {m_buttonWidth, m_buttonHeight}; }

protected:
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void ComputeMetrics();
    void CreateButtons(const CRect& window, int rowWidth, const int widths[]);
    void OnDontShowAgain();

    zafMessageBox& m_box;
    CButton m_buttons[4];
    CButton m_checkBox;
    CStatic m_text;
    int m_maxTextWidth = kMaxTextWidth;
    int m_sideMargin = 0;
    int m_bottomMargin = 0;
    int m_buttonGap = 0;
    int m_margin = 0;
    int m_lineHeight = 0;
    int m_buttonHeight = 0;
    int m_buttonWidth = 0;
};
