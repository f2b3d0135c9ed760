/*
 * Turns a line of menu text into a picture with choice buttons, and a click on a button into a
 * playing clip. Load parses the text, places the buttons, loads the picture, fits the owner and
 * the panel to it and composes the background that OnPaint copies to the screen. Clicks arrive in
 * OnCommand, and OnChoice hands the item name to the owner. Create has to come before Load, which
 * skips buttons that have no window.
 */
#include "helptools/media/zmvMenuPanel.h"

#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvMediaWindow.h"
#include "helptools/media/zmvPictureDC.h"
#include "platform/mfc/wndmessages.h"
#include "uikit/zafDib.h"
#include "uikit/zafPaletteSelector.h"

namespace {

constexpr char kFieldSeparator = ';';
// Places at creation. Load moves only the first two, so three choices stand at y 17, 54 and 91, 37
// pixels apart.
constexpr CPoint kChoicePlaces[] = {{17, 17}, {17, 80}, {17, 91}};
constexpr CPoint kTwoChoicePlaces[] = {{17, 26}, {17, 80}};
constexpr CPoint kThreeChoicePlaces[] = {{17, 17}, {17, 54}};
constexpr UINT kChoiceIds[] = {kIdcChoice1, kIdcChoice2, kIdcChoice3};
// The picture's margin within the menu: 12 pixels wider and 22 higher than the picture.
constexpr int kExtraWidth = 12;
constexpr int kExtraHeight = 22;

} // namespace

BEGIN_MESSAGE_MAP(zmvMenuPanel, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

zmvMenuPanel::zmvMenuPanel(zmvMediaWindow* owner) : m_owner(owner) {}

zmvMenuPanel::~zmvMenuPanel() {
    for (zafBitmapButton& button : m_choices)
        if (button.GetSafeHwnd())
            button.DestroyWindow();
    m_picture.reset();
    m_background.reset();
}

// The panel covers the owner's client area and stays hidden until Load shows it.
zccStatus zmvMenuPanel::Create(DWORD style, UINT id) {
    CRect client;
    m_owner->GetClientRect(&client);
    if (!CWnd::Create(nullptr, "", style, client, m_owner, id))
        return kStatusOutOfMemory;
    zafPalette* palette = m_owner->GetPalette();
    for (size_t i = 0; i < kMaxItems; ++i) {
        const CPoint at = kChoicePlaces[i];
        m_choices[i].Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(at.x, at.y, at.x, at.y), this, kChoiceIds[i],
                            kIdbChoice, false, false, palette != nullptr, palette, false, kMediaKeyColor, nullptr, 0);
    }
    ShowWindow(SW_HIDE);
    return kStatusOk;
}

// The first field is the picture, then come pairs of label and name: "a.bmp;One;x;Two;y" stores
// a.bmp, x and y and returns 2. Empty text still holds one empty field, so it gives an empty
// picture path and 0. An empty name counts as an item, and pairs after the third are not read.
int zmvMenuPanel::ParseMenuText(std::string_view text) {
    m_picturePath.clear();
    for (std::string& item : m_items)
        item.clear();
    size_t start = 0;
    // The next field, or false when the text has no more.
    const auto next = [&](std::string_view& field) {
        if (start > text.size())
            return false;
        const size_t end = std::min(text.find(kFieldSeparator, start), text.size());
        field = text.substr(start, end - start);
        // After the last field, end is the text's size, so start lands one past it and the next
        // call reports the end.
        start = end + 1;
        return true;
    };
    std::string_view field;
    if (!next(field))
        return 0;
    m_picturePath.assign(field);
    int count = 0;
    while (count < static_cast<int>(kMaxItems)) {
        // The label is read into field and overwritten by the name; a label without a name ends
        // the list uncounted.
        if (!next(field) || !next(field))
            break;
        m_items[static_cast<size_t>(count++)].assign(field);
    }
    return count;
}

zccStatus zmvMenuPanel::Load(const char* menuText) {
    const int count = ParseMenuText(menuText ? menuText : "");
    for (size_t i = 0; i < 2; ++i)
        if (m_choices[i].GetSafeHwnd())
            m_choices[i].ShowWindow(SW_SHOW);
    if (count <= 1)
        return kStatusMediaFailed;
    const CPoint* places = count == 2 ? kTwoChoicePlaces : kThreeChoicePlaces;
    for (size_t i = 0; i < 2; ++i)
        if (m_choices[i].GetSafeHwnd())
            m_choices[i].SetWindowPos(nullptr, places[i].x, places[i].y, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_choices[2].GetSafeHwnd())
        m_choices[2].ShowWindow(count == 3 ? SW_SHOW : SW_HIDE);

    zafPalette* palette = m_owner->GetPalette();
    zccStatus status = kStatusOk;
    std::unique_ptr<zafDib> picture = zafDib::zafDibFromFile(status, m_picturePath.c_str(), palette);
    // An unreadable picture file does not fail the load: a built-in picture takes its place and
    // the buttons are hidden. The ShowWindow calls above undo this on the next load.
    if (status != kStatusOk || !picture) {
        status = kStatusOk;
        picture = std::make_unique<zafDib>(status, kIdbMissingPicture, palette, nullptr);
        if (status != kStatusOk)
            return kStatusMediaFailed;
        for (zafBitmapButton& button : m_choices)
            if (button.GetSafeHwnd())
                button.ShowWindow(SW_HIDE);
    }
    m_picture = std::move(picture);
    // A picture of 160 x 120 makes both windows 172 x 142.
    const int width = m_picture->Width() + kExtraWidth;
    const int height = m_picture->Height() + kExtraHeight;
    m_owner->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((status = BuildBackground(*m_picture, width, height)) != kStatusOk)
        return status;
    ShowWindow(SW_SHOWNORMAL);
    return kStatusOk;
}

zccStatus zmvMenuPanel::BuildBackground(zafDib& picture, int width, int height) {
    auto background = std::make_unique<zafMemoryDC>();
    if (background->Create(nullptr, width, height) != kStatusOk)
        return kStatusOutOfMemory;
    const zafPalette* palette = m_owner->GetPalette();
    zccStatus status = kStatusOk;
    zafDib tile(status, kIdbMenuTile, palette, nullptr);
    zmvPictureDC tiles;
    zmvPictureDC shown;
    if (status != kStatusOk || tiles.Create(background.get(), tile, palette) != kStatusOk ||
        shown.Create(background.get(), picture, palette) != kStatusOk)
        return kStatusOutOfMemory;
    // The tiles go first, over the full area; the picture then leaves them visible only in the
    // right and bottom margins.
    TilePiece(*background, CRect(0, 0, width, height), tiles, tile.GetRect());
    CopyPiece(*background, 0, 0, shown, picture.GetRect());
    m_background = std::move(background);
    return kStatusOk;
}

BOOL zmvMenuPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        for (size_t i = 0; i < kMaxItems; ++i)
            if (LOWORD(wParam) == kChoiceIds[i]) {
                OnChoice(static_cast<int>(i));
                return TRUE;
            }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void zmvMenuPanel::OnChoice(int index) {
    if (index < 0 || index >= static_cast<int>(kMaxItems))
        return;
    // The name is copied: loading it replaces this panel's strings when it is another menu.
    const std::string item = m_items[static_cast<size_t>(index)];
    BeginWaitCursor();
    // Redraw is off while the menu hides and the item loads, so the half-changed window is not
    // seen. It has to be on again before the zoom draws, and since WM_SETREDRAW repaints nothing
    // itself, RedrawWindow follows.
    m_owner->SetRedraw(FALSE);
    ShowWindow(SW_HIDE);
    m_owner->LoadMedia(item.c_str());
    m_owner->SetRedraw(TRUE);
    m_owner->ZoomTransition(false);
    m_owner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_owner->StartFromPanel();
    m_owner->Invalidate(FALSE);
    EndWaitCursor();
}

void zmvMenuPanel::OnPaint() {
    CPaintDC dc(this);
    // CPaintDC has validated the window by now, so leaving without drawing does not bring an
    // endless run of WM_PAINT.
    if (!m_background)
        return;
    const zafPaletteSelector selection(&dc, m_owner->GetPalette());
    dc.BitBlt(0, 0, m_background->GetWidth(), m_background->GetHeight(), m_background.get(), 0, 0, SRCCOPY);
}
