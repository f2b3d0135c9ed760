/*
 * Shows a small window during long work and repaints it without help from the message loop. The
 * notice creates the dialog in its constructor, and the dialog's OnInitDialog reads text, flags
 * and icon id back from the notice, sizes itself to them and makes the child controls. Later calls
 * pass through the notice to those controls. When the dialog cannot be created, m_dialog is null
 * and the calls do nothing.
 */
#include "shell/zafProgressNotice.h"

#include "foundation/zccResString.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/winapp.h"
#include "shell/shellconstants.h"

#include <algorithm>

namespace {

constexpr int kMaxTextWidth = 591;
constexpr int kBarHeight = 23;
constexpr int kBlockGap = 2;

} // namespace

BEGIN_MESSAGE_MAP(zafProgressBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void zafProgressBar::SetRange(uint16_t maximum, COLORREF background, COLORREF blocks) {
    // Neither repaints nor clamps the position, so it belongs before SetPos, which clamps to the
    // maximum then in force: with the default 100, a position of 150 is stored as 100.
    m_maximum = maximum;
    m_background = background;
    m_blocks = blocks;
}

void zafProgressBar::SetPos(uint16_t position) {
    m_position = std::min(position, m_maximum);
    // No erase is asked for, since OnPaint fills the whole client area itself; this avoids
    // flicker.
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void zafProgressBar::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    COLORREF background = m_background;
    COLORREF blocks = m_blocks;
    // Equal colours would make the blocks invisible, so a pair of system colours takes their
    // place.
    if (blocks == background) {
        blocks = GetSysColor(COLOR_BTNFACE);
        background = GetSysColor(COLOR_BTNTEXT);
    }
    const int height = client.Height();
    // Blocks are two thirds as wide as the bar is high, at least 3 pixels. At height 23 that is
    // 15, and with the gap a block starts every 17 pixels.
    const int blockWidth = std::max(2 * height / 3, 3);
    // A maximum of 0 gives an empty bar instead of a division by zero. Position 50 of 100 on 200
    // pixels gives 100, so blocks start at 1, 18, 35, 52, 69 and 86; the last is drawn whole and
    // ends just past the mark.
    const int filled = m_maximum ? static_cast<int>(static_cast<double>(m_position) / m_maximum * client.Width()) : 0;
    FillSolidRect(dc.GetSafeHandle(), client, background);
    for (int x = 1; x < filled && filled >= 2; x += blockWidth + kBlockGap)
        FillSolidRect(dc.GetSafeHandle(), CRect(x, 1, x + blockWidth, height - 1), blocks);
}

BOOL zafProgressNoticeDialog::OnInitDialog() {
    CClientDC dc(this);
    // The text must be measured in the dialog's font, as a fresh device context holds the system
    // font.
    CFont* previous = dc.SelectObject(GetFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const CSize extent = dc.GetTextExtent(m_notice.GetText().CStr());
    dc.SelectObject(previous);
    const int w = metrics.tmAveCharWidth;
    const int margin = 9 * w / 4;
    const int bottomMargin = 6 * w / 4;
    const int line = metrics.tmHeight;
    const CSize iconBlock =
        m_notice.HasIcon() ? CSize(GetSystemMetrics(SM_CXICON) + margin, GetSystemMetrics(SM_CYICON)) : CSize(0, 0);
    const CSize textBlock(2 * margin + std::min<int>(extent.cx, kMaxTextWidth - iconBlock.cx), extent.cy);
    const int width = iconBlock.cx + textBlock.cx;
    // Example without an icon: average width 8, line height 16 and a text of 200 by 16 give
    // margins of 18 and 12, hence a client area of 236 by 76. A bar adds 16 + 23 and makes it 115
    // high.
    int height = 3 * line + bottomMargin + std::max(iconBlock.cy, textBlock.cy);
    if (m_notice.HasBar())
        height += line + kBarHeight;
    CRect client(0, 0, width, height);
    // From here on the rectangle is the outer window with its border and caption, which is what
    // MoveWindow expects. The new size is laid around the centre of the old window.
    AdjustWindowRect(&client, GetStyle(), FALSE);
    CRect window = GetWindowRect();
    const CPoint centre((window.left + window.right) / 2, (window.top + window.bottom) / 2);
    window = CRect(centre.x - client.Width() / 2, centre.y - client.Height() / 2,
                   centre.x - client.Width() / 2 + client.Width(), centre.y - client.Height() / 2 + client.Height());
    MoveWindow(&window, FALSE);

    m_text.Create(m_notice.GetText().CStr(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  CRect(margin + iconBlock.cx, line, iconBlock.cx + textBlock.cx - margin, line + textBlock.cy), this,
                  kTextId);
    m_text.SetFont(GetFont());
    if (m_notice.HasBar()) {
        const int top = 2 * line + std::max(iconBlock.cy, textBlock.cy);
        m_bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(margin, top, width - margin, top + kBarHeight), this,
                     m_notice.IconId());
    }
    if (m_notice.HasIcon()) {
        m_icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON,
                      CRect(margin, line, margin + iconBlock.cx, line + iconBlock.cy), this, m_notice.IconId());
    }
    // Over the main window.
    zafDialog::OnInitDialog();
    SetWindowText(AfxGetApp() ? AfxGetApp()->m_pszAppName : "");
    return TRUE;
}

zafProgressNotice::zafProgressNotice(uint16_t textOrTemplateId, uint16_t flags, uint16_t, uint16_t iconId)
    : m_iconId(flags & kStandardTemplate ? kStandardIconId : iconId), m_flags(flags) {
    const UINT templateId = flags & kStandardTemplate ? kIdsTemplate : textOrTemplateId;
    // The text has to be in place before Create, because OnInitDialog runs inside it and measures
    // the text.
    if (flags & kStandardTemplate)
        m_text = zccResString(textOrTemplateId);
    m_dialog = new zafProgressNoticeDialog(*this, templateId);
    if (!m_dialog->Create(templateId, nullptr)) {
        delete std::exchange(m_dialog, nullptr);
        return;
    }
    m_dialog->ShowWindow(SW_SHOW);
    // Paints the notice now, since the caller may not return to the message loop for some time.
    m_dialog->UpdateWindow();
}

zafProgressNotice::~zafProgressNotice() {
    if (m_dialog) {
        if (m_dialog->m_shownIcon)
            DestroyIcon(m_dialog->m_shownIcon);
        m_dialog->DestroyWindow();
        delete m_dialog;
    }
}

void zafProgressNotice::SetRange(uint16_t maximum, COLORREF background, COLORREF blocks) {
    if (m_dialog)
        m_dialog->m_bar.SetRange(maximum, background, blocks);
}

void zafProgressNotice::SetPos(uint16_t position) {
    if (!m_dialog)
        return;
    m_dialog->m_bar.SetPos(position);
    m_dialog->UpdateWindow();
    // The bar is a window of its own, and updating the dialog does not paint it. Without kWithBar
    // it was never created and has no handle.
    if (m_dialog->m_bar.GetSafeHwnd())
        m_dialog->m_bar.UpdateWindow();
}

void zafProgressNotice::SetIcon(uint16_t iconId) {
    // The icon control exists only with kWithIcon; otherwise the call has no effect.
    if (!m_dialog || !m_dialog->m_icon.GetSafeHwnd())
        return;
    const HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId));
    const auto before =
        reinterpret_cast<HICON>(m_dialog->m_icon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    if (before && before != icon)
        DestroyIcon(before);
    m_dialog->m_shownIcon = icon;
}
