/*
 * Shows one media item in a framed dialog with a Close button and offers typed characters to the
 * media window. OnInitDialog loads the pictures, creates the children, loads the item, then sizes
 * and places the dialog around it; OnPaint draws bevels and tiles around the children. A message
 * filter hook, shared by the whole program and serving one window at a time, catches the
 * characters before the focused control gets them. OnDestroy removes the hook, and the destructor
 * gives it back to the window that had it before.
 */
#include "helptools/media/zmvPresentationDialog.h"

#include "foundation/zccResString.h"
#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvMediaWindow.h"
#include "helptools/media/zmvPictureDC.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/wndmessages.h"
#include "shell/zafAppBase.h"
#include "uikit/zafContainerWnd.h"
#include "uikit/zafDib.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"

#include <algorithm>

namespace {

// Only a starting place; Layout moves the button beside the media window.
constexpr CPoint kCloseOrigin{160, 120};
constexpr int kShadowWidth = 6;
constexpr COLORREF kShadowColor = 0x808080;
// The dialog is 8 pixels larger than its pieces need, each way.
constexpr int kSlack = 8;

// The program-wide hook: its handle and the dialog window it serves.
HHOOK s_hook = nullptr;
HWND s_hookWindow = nullptr;

zafPalette* AppPalette() {
    return GetAppBase() ? dynamic_cast<zafPalette*>(GetAppBase()->GetPalette()) : nullptr;
}

} // namespace

HHOOK MediaKeyHook() {
    return s_hook;
}

// A hook already in place is removed and its window stored in saved, which lets a second dialog
// hand the hook back when it goes. Without one, saved is left as it was.
HHOOK InstallMediaKeyHook(HWND window, HWND* saved) {
    if (s_hook)
        RemoveMediaKeyHook(saved);
    s_hookWindow = window;
    s_hook = SetWindowsHookEx(WH_MSGFILTER, MediaKeyFilterProc);
    return s_hook;
}

void RemoveMediaKeyHook(HWND* saved) {
    if (saved)
        *saved = s_hookWindow;
    if (s_hook)
        UnhookWindowsHookEx(s_hook);
    s_hook = nullptr;
}

LRESULT MediaKeyFilterProc(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    auto* dialog = dynamic_cast<zmvPresentationDialog*>(CWnd::FromHandlePermanent(s_hookWindow));
    if (code == MSGF_DIALOGBOX && dialog && message && message->hwnd) {
        // GetParent returns the owner for a popup window, so the WS_CHILD test keeps popups owned
        // by the dialog out. The second test reaches one level deeper, to windows inside the media
        // window.
        const HWND parent = ::GetParent(message->hwnd);
        const bool child = (GetWindowLong(message->hwnd, GWL_STYLE) & WS_CHILD) != 0;
        const bool inDialog = (child && parent == s_hookWindow) || (parent && ::GetParent(parent) == s_hookWindow);
        if (inDialog && message->message == WM_CHAR && dialog->HandleKey(*message))
            return 1;
    }
    return CallNextHookEx(s_hook, code, wParam, lParam);
}

BEGIN_MESSAGE_MAP(zmvPresentationDialog, zafDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

zmvPresentationDialog::zmvPresentationDialog(UINT templateId, CWnd* parent, const char* mediaName, const char* caption,
                                             const RECT& anchor, bool centred)
    : zafDialog(templateId, nullptr),
      m_parent(parent),
      m_mediaName(mediaName),
      m_caption(caption),
      m_anchor(anchor),
      m_centred(centred) {
    m_palette = AppPalette();
    // Without a zafPalette in the application, one is set from a resource, and m_paletteMade tells
    // the destructor to set it to none again.
    if (!m_palette && GetAppBase()) {
        if (GetAppBase()->SetPaletteFromResource(kIdbPaletteSource, nullptr, false) == kStatusOk)
            m_palette = AppPalette();
        m_paletteMade = true;
    }
}

zmvPresentationDialog::~zmvPresentationDialog() {
    if (m_savedHookWindow) {
        HWND ignored = nullptr;
        InstallMediaKeyHook(m_savedHookWindow, &ignored);
        m_savedHookWindow = nullptr;
    }
    // The media window was given the palette, so it goes before the application's palette is set
    // to none.
    m_media.reset();
    m_framePicture.reset();
    m_tilePicture.reset();
    if (m_paletteMade && GetAppBase())
        GetAppBase()->SetPalette(nullptr);
    if (m_close.GetSafeHwnd())
        m_close.DestroyWindow();
}

zccStatus zmvPresentationDialog::LoadPictures() {
    const zafPalette* palette = m_palette;
    zccStatus status = kStatusOk;
    auto frame = std::make_unique<zafDib>(status, kIdbDialogFrame, palette, nullptr);
    if (status != kStatusOk)
        return status == kStatusOutOfMemory ? status : kStatusPictureLoadError;
    auto tile = std::make_unique<zafDib>(status, kIdbDialogTile, palette, nullptr);
    if (status != kStatusOk)
        return status == kStatusOutOfMemory ? status : kStatusPictureLoadError;
    m_framePicture = std::move(frame);
    m_tilePicture = std::move(tile);
    return kStatusOk;
}

BOOL zmvPresentationDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    InstallMediaKeyHook(m_hWnd, &m_savedHookWindow);
    SetSkipDibColorMapping(true);
    const auto fail = [this] {
        EndDialog(-1);
        return FALSE;
    };
    if (LoadPictures() != kStatusOk)
        return fail();
    const zccResString closeCaption(static_cast<uint16_t>(kIdsClose));
    m_close.Create(closeCaption.CStr(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                   CRect(kCloseOrigin.x, kCloseOrigin.y, kCloseOrigin.x, kCloseOrigin.y), this, kIdcClose,
                   kIdbCloseButton, true, true, m_palette != nullptr, m_palette, false, kMediaKeyColor, nullptr, 0);
    SetWindowText(m_caption ? m_caption : "");
    m_media = std::make_unique<zmvMediaWindow>(this, m_palette);
    if (m_media->Create(0, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, kIdcNone) != kStatusOk)
        return fail();
    // The order counts: loading gives the media window its size, Layout reads it to size the
    // dialog, PlaceDialog needs that size, and the border takes the final client area.
    m_media->LoadMedia(m_mediaName);
    Layout();
    PlaceDialog();
    CRect client;
    GetClientRect(&client);
    m_border = new zafFramedWnd(nullptr, kShadowWidth, kShadowColor, true);
    if (!m_border->Create(this, WS_CHILD | WS_VISIBLE, client, kIdcNone)) {
        delete m_border;
        m_border = nullptr;
    }
    return TRUE;
}

// With both border sizes 4 and a media window of 172 x 170, that window goes to (13, 13) and ends
// at (185, 183). The button starts at x 189; if 20 wide it ends at 209, and the dialog becomes 225
// wide and 211 high.
void zmvPresentationDialog::Layout() {
    const int w = m_borderWidth;
    const int h = m_borderHeight;
    m_media->SetWindowPos(nullptr, 3 * w + 1, 3 * h + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect media;
    m_media->GetWindowRect(&media);
    ScreenToClient(&media);
    CRect button;
    if (m_close.GetSafeHwnd()) {
        m_close.SetWindowPos(nullptr, w + media.right, media.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_close.GetWindowRect(&button);
        ScreenToClient(&button);
    }
    SetWindowPos(nullptr, 0, 0, 2 * w + button.right + kSlack, 5 * h + media.bottom + kSlack,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint zmvPresentationDialog::Placement(const RECT& anchor, bool centred, int cx, int cy, const RECT& work,
                                        const RECT& parent) {
    const CPoint centre((anchor.left + anchor.right) / 2, (anchor.top + anchor.bottom) / 2);
    if (centred)
        return {centre.x - cx / 2, centre.y - cy / 2};
    int x = centre.x;
    int y = centre.y;
    // Past the right edge the dialog flips to the left of the point: at x 700, 300 wide, in a work
    // area of 0 to 800, it goes to 400. If that crosses the left edge, it is set against the right
    // edge instead, but not beyond the left.
    if (x + cx > work.right) {
        x -= cx;
        if (x < work.left)
            x = std::max<int>(work.left, work.right - cx);
    }
    // The parent's bottom also triggers the upward flip. With no room above, crossing only the
    // parent's bottom leaves y alone: y 150, 200 high, with the parent ending at 300 and a work
    // area of 0 to 768, stays 150.
    if (y + cy > parent.bottom || y + cy > work.bottom) {
        if (y - cy >= work.top)
            y -= cy;
        else if (y + cy > work.bottom)
            y = std::max<int>(work.top, work.bottom - cy);
    }
    return {x, y};
}

void zmvPresentationDialog::PlaceDialog() {
    CRect window;
    GetWindowRect(&window);
    RECT work{};
    GetScreenWorkArea(work);
    // Without a parent window only the work area limits the dialog.
    RECT parent = work;
    if (m_parent && m_parent->GetSafeHwnd())
        m_parent->GetWindowRect(&parent);
    const CPoint at = Placement(m_anchor, m_centred, window.Width(), window.Height(), work, parent);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The bands lie outside r, so the caller leaves w and h free around it. The last w columns of the
// picture hold the four sunken corners, stacked from the top. With pw 20, ph 16, and w and h 4,
// the raised right edge is x 12 to 16 and the sunken corners start at (16, 0), (16, 4), (16, 8)
// and (16, 12).
void DrawPictureBevel(const CDC& target, const CRect& r, const CDC& picture, int pw, int ph, int w, int h,
                      bool raised) {
    if (r.IsRectEmpty())
        return;
    const CRect top(w, 0, pw - 2 * w, h);
    const CRect left(0, h, w, ph - h);
    const CRect bottom(w, ph - h, pw - 2 * w, ph);
    const CRect right(pw - 2 * w, h, pw - w, ph - h);
    const CRect topBand(r.left, r.top - h, r.right, r.top);
    const CRect bottomBand(r.left, r.bottom, r.right, r.bottom + h);
    const CRect leftBand(r.left - w, r.top, r.left, r.bottom);
    const CRect rightBand(r.right, r.top, r.right + w, r.bottom);
    // Sunken edges reuse the raised ones from the opposite side.
    TilePiece(target, topBand, picture, raised ? top : bottom);
    TilePiece(target, bottomBand, picture, raised ? bottom : top);
    TilePiece(target, leftBand, picture, raised ? left : right);
    TilePiece(target, rightBand, picture, raised ? right : left);
    const CPoint corners[] = {
        {r.left - w, r.top - h}, {r.right, r.top - h}, {r.left - w, r.bottom}, {r.right, r.bottom}};
    const CPoint raisedSources[] = {{0, 0}, {pw - 2 * w, 0}, {0, ph - h}, {pw - 2 * w, ph - h}};
    for (int i = 0; i < 4; ++i) {
        const CPoint from = raised ? raisedSources[i] : CPoint(pw - w, i * h);
        CopyPiece(target, corners[i].x, corners[i].y, picture, CRect(from.x, from.y, from.x + w, from.y + h));
    }
}

void zmvPresentationDialog::OnPaint() {
    CPaintDC dc(this);
    if (!m_framePicture || !m_tilePicture)
        return;
    const zafPaletteSelector selection(&dc, m_palette);
    const int w = m_borderWidth;
    const int h = m_borderHeight;
    CRect r;
    GetClientRect(&r);
    if (m_border)
        m_border->CalcBorder(r);
    r.InflateRect(-w, -h);
    zmvPictureDC frame;
    zmvPictureDC tile;
    if (frame.Create(&dc, *m_framePicture, m_palette) != kStatusOk ||
        tile.Create(&dc, *m_tilePicture, m_palette) != kStatusOk)
        return;
    const int pw = m_framePicture->Width();
    const int ph = m_framePicture->Height();
    DrawPictureBevel(dc, r, frame, pw, ph, w, h, false);
    CRect r2 = r;
    r2.InflateRect(-w, -h);
    // Lifting the inner rectangle makes room for a flat strip below: with h 4 and r.bottom 200,
    // r2.bottom is 188, the raised edge fills 188 to 192 and the strip 192 to 200.
    r2.bottom -= 2 * h;
    DrawPictureBevel(dc, r2, frame, pw, ph, w, h, true);
    TilePiece(dc, CRect(r.left, r2.bottom + h, r.right, r.bottom), frame, CRect(w, h, pw - 2 * w, ph - h));

    CRgn clip;
    clip.CreateRectRgnIndirect(&r2);
    // The children are cut out of the clip region, so the tiles are not painted over them.
    for (const CWnd* child : {static_cast<const CWnd*>(m_media.get()), static_cast<const CWnd*>(&m_close)}) {
        if (!child || !child->GetSafeHwnd())
            continue;
        CRect place;
        child->GetWindowRect(&place);
        ScreenToClient(&place);
        CRgn hole;
        hole.CreateRectRgnIndirect(&place);
        clip.CombineRgn(&clip, &hole, RGN_DIFF);
    }
    dc.SelectClipRgn(&clip);
    TilePiece(dc, r2, tile, m_tilePicture->GetRect());
    dc.SelectClipRgn(nullptr);
}

void zmvPresentationDialog::OnDestroy() {
    // Nothing is saved here: the earlier window is already in m_savedHookWindow for the
    // destructor.
    RemoveMediaKeyHook(nullptr);
    zafDialog::OnDestroy();
}

// True makes the hook swallow the character. It comes only when the media window took the key, and
// the focus then moves to the Close button.
bool zmvPresentationDialog::HandleKey(const MSG& message) {
    if (!m_media || !m_media->GetSafeHwnd() || !m_media->IsWindowVisible() || message.message != WM_CHAR ||
        !m_media->HandleHotKey(message))
        return false;
    if (CWnd* close = GetDlgItem(kIdcClose))
        close->SetFocus();
    return true;
}
