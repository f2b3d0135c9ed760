/*
 * Sizes and fills an empty dialog from the values of a message box. OnInitDialog measures the
 * characters, the text and icon and the button row, derives the window size from them, and creates
 * the controls once the window has that size. A button click reaches OnCommand, which ends the
 * dialog with that button's answer; Esc reaches OnCancel, which does the same for the escape
 * button if there is one. The icon is not a control, so OnPaint draws it.
 */
#include "uikit/zafMessageBoxDialog.h"

#include "uikit/uikitconstants.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>

namespace {

// A client context of the window with nothing selected in it.
class ClientDC {
public:
    explicit ClientDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    ~ClientDC() { ::ReleaseDC(m_window, m_dc); }

    HDC Get() const { return m_dc; }
    CSize Extent(const zccString& text) const {
        SIZE size{};
        ::GetTextExtentPoint(m_dc, text.CStr(), static_cast<int>(text.Length()), &size);
        return size;
    }

private:
    HWND m_window;
    HDC m_dc;
};

} // namespace

BEGIN_MESSAGE_MAP(zafMessageBoxDialog, zafDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

zafMessageBoxDialog::zafMessageBoxDialog(zafMessageBox& box, CWnd* parent)
    : zafDialog(kIddMessageBox, parent), m_box(box) {}

// The margins and the gap derive from the average character width w of the dialog's font. With w =
// 6 the side margin is 18, the gap 12 and the margin 18 * 6 / 4 = 27.
void zafMessageBoxDialog::ComputeMetrics() {
    const ClientDC dc(m_hWnd);
    TEXTMETRIC metrics{};
    {
        const ScopedSelection font(dc.Get(), SafeHandle(GetFont()));
        ::GetTextMetrics(dc.Get(), &metrics);
    }
    m_lineHeight = metrics.tmHeight;
    const int w = metrics.tmAveCharWidth;
    m_sideMargin = 3 * w;
    m_bottomMargin = 3 * w;
    m_buttonGap = 2 * w;
    m_margin = 18 * w / 4;
    CRect button(0, 0, 40, 14);
    MapDialogRect(&button);
    m_buttonWidth = button.Width();
    m_buttonHeight = button.Height();
    m_maxTextWidth = kMaxTextWidth;
}

BOOL zafMessageBoxDialog::OnInitDialog() {
    ComputeMetrics();
    const ClientDC dc(m_hWnd);

    const int captionWidth = dc.Extent(m_box.Caption()).cx;
    const HICON icon = m_box.Icon();
    const CSize iconBlock =
        icon ? CSize(GetSystemMetrics(SM_CXICON) + m_margin, GetSystemMetrics(SM_CYICON)) : CSize(0, 0);
    // The icon and its margin come off the text's width: a 32 pixel icon with margin 27 leaves 591
    // - 59 = 532.
    const int maxTextWidth = m_maxTextWidth - iconBlock.cx;
    CRect wrapped(0, 0, std::min<int>(dc.Extent(m_box.Text()).cx, maxTextWidth), 0);
    ::DrawText(dc.Get(), m_box.Text().CStr(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    const CSize textBlock(2 * m_margin + wrapped.Width(), wrapped.Height());
    const int checkBoxWidth = m_box.Flag() ? dc.Extent(m_box.CheckBoxText()).cx : 0;

    const int count = m_box.ButtonCount();
    int widths[zafMessageBox::kButtons] = {};
    int rowWidth = 2 * m_sideMargin + (count - 1) * m_buttonGap;
    for (int i = 0; i < count; ++i) {
        widths[i] = std::max<int>(m_buttonWidth, dc.Extent(m_box.ButtonText(i)).cx);
        rowWidth += widths[i];
    }

    const int tallest = std::max(iconBlock.cy, textBlock.cy);
    const int width =
        std::max({2 * m_margin + captionWidth, iconBlock.cx + textBlock.cx, rowWidth, 2 * m_margin + checkBoxWidth});
    int height = 3 * m_lineHeight + m_bottomMargin + tallest + m_buttonHeight;
    if (textBlock.cy > iconBlock.cy)
        height += m_lineHeight;
    if (m_box.Flag())
        height += 2 * m_lineHeight;
    // A negative difference shrinks the window. The halves are cut to whole pixels: from 200 to
    // 301 each side moves 50, giving 300.
    CRect window;
    GetWindowRect(&window);
    // Each edge moves by half the difference.
    window.InflateRect((width - window.Width()) / 2, (height - window.Height()) / 2);
    MoveWindow(&window, FALSE);

    // The window must have moved already, because its screen coordinates are turned into client
    // ones at its new position.
    CreateButtons(window, rowWidth, widths);
    if (m_box.Flag()) {
        m_checkBox.Create(m_box.CheckBoxText().CStr(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                          CRect(m_margin, tallest + 26, m_margin + checkBoxWidth, tallest + 42), this, kCheckBoxId);
        m_checkBox.SetFont(GetFont());
    }
    m_text.Create(m_box.Text().CStr(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  CRect(m_margin + iconBlock.cx, m_lineHeight, iconBlock.cx + textBlock.cx - m_margin,
                        m_lineHeight + textBlock.cy),
                  this, kTextId);
    SetWindowText(m_box.Caption().CStr());

    zafDialog::OnInitDialog();
    if (m_box.PlacementMode() || m_box.PlacementReference())
        Place(m_box.PlacementMode(), m_box.PlacementReference());
    MessageBeep(m_box.Style());
    return FALSE;
}

void zafMessageBoxDialog::CreateButtons(const CRect& window, int rowWidth, const int widths[]) {
    // rowWidth counts both side margins, which are taken out again: a row of 188 with margins of
    // 18 starts 76 left of the centre, half of its remaining 152 pixels.
    POINT at{window.left + window.Width() / 2 + (2 * m_sideMargin - rowWidth) / 2, window.bottom - m_bottomMargin};
    ScreenToClient(&at);
    int left = at.x;
    const int bottom = at.y;
    for (int i = 0; i < m_box.ButtonCount(); ++i) {
        const bool isDefault = i == m_box.DefaultButton();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        m_buttons[i].Create(m_box.ButtonText(i).CStr(), style,
                            CRect(left, bottom - m_buttonHeight, left + widths[i], bottom), this,
                            kFirstButtonId + static_cast<UINT>(i));
        m_buttons[i].SetFont(GetFont());
        // The default id makes Enter work while the check box has the focus. OnInitDialog returns
        // FALSE so that the focus set here stays.
        if (isDefault) {
            SetDefID(kFirstButtonId + static_cast<UINT>(i));
            m_buttons[i].SetFocus();
        }
        left += widths[i] + m_buttonGap;
    }
}

BOOL zafMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Button ids are not answers: the offset from the first selects one, so id 1003 ends the
    // dialog with ButtonResult(1). A command without a control has a zero lParam and goes to the
    // base class.
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        if (id >= kFirstButtonId && id < kFirstButtonId + static_cast<UINT>(m_box.ButtonCount())) {
            EndDialog(m_box.ButtonResult(static_cast<int>(id - kFirstButtonId)));
            return TRUE;
        }
        if (id == kCheckBoxId) {
            OnDontShowAgain();
            return TRUE;
        }
    }
    return zafDialog::OnCommand(wParam, lParam);
}

void zafMessageBoxDialog::OnDontShowAgain() {
    // The flag changes through the caller's pointer at each click, whichever button closes the box
    // later; a second click restores it.
    if (uint16_t* flag = m_box.Flag())
        *flag ^= 1;
}

// Without an escape button the base class is not called either, so the box stays open.
void zafMessageBoxDialog::OnCancel() {
    const int escape = m_box.EscapeButton();
    if (escape >= 1 && escape <= m_box.ButtonCount())
        EndDialog(m_box.ButtonResult(escape - 1));
}

void zafMessageBoxDialog::OnPaint() {
    PAINTSTRUCT paint;
    // BeginPaint runs even without an icon, because it validates the area; otherwise WM_PAINT
    // would keep coming.
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (m_box.Icon())
        ::DrawIcon(dc, m_margin, m_lineHeight, m_box.Icon());
    ::EndPaint(m_hWnd, &paint);
}
