/*
 * Runs an owner-drawn button that shows its states and press animation as frames of one picture,
 * with an optional caption item on or beside it. Create builds the items before the window,
 * because window messages move them and render the text. Input handlers change the pushed state or
 * m_checked; the repaint comes back through DrawItem, which turns the state into frames with
 * ShowFrame and ShowState and paints them directly or through a memory bitmap. Item positions are
 * in the parent's client coordinates and are converted for drawing and hit testing.
 */
#include "uikit/zafBitmapButton.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafMemoryDC.h"
#include "uikit/zafObList.h"
#include "uikit/zafPaletteSelector.h"

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr int kImageLayer = 100;
// Milliseconds per animation step. The steps run inside the drawing call, so 4 frames hold the
// thread for about 40.
constexpr DWORD kFrameTime = 10;
constexpr DWORD kTwoStateFrameTime = 50;

// The button passing a press on to the buttons under it, and whether one of them took it.
zafBitmapButton* s_passingButton = nullptr;
bool s_pressTaken = false;
// While s_passingButton is set, a button that misses a press does not hand it on, so a reset has
// to clear it.
const ResetHook s_resetPassing(ResetStage::Application, [] {
    s_passingButton = nullptr;
    s_pressTaken = false;
});

// A press or release that the keyboard makes: no flags and no point.
bool IsSynthetic(UINT flags, CPoint point) {
    // A mouse press carries MK_LBUTTON, so a real press at (0, 0) still goes through the hit test.
    return flags == 0 && point.x == 0 && point.y == 0;
}

void WaitUntil(DWORD deadline) {
    const DWORD now = GetTickCount();
    // The signed difference survives the wrap of the tick counter: with now 0xFFFFFFFB and
    // deadline 5 it is 10. A deadline already passed gives a negative value, which taken as
    // unsigned would be a wait of weeks.
    if (static_cast<int32_t>(deadline - now) > 0)
        WaitTicks(deadline - now);
}

} // namespace

IMPLEMENT_DYNAMIC(zafBitmapButton, CButton)

BEGIN_MESSAGE_MAP(zafBitmapButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(kMsgSetState, OnSetCheck)
    ON_MESSAGE(kMsgGetState, OnGetCheck)
END_MESSAGE_MAP()

zafBitmapButton::~zafBitmapButton() {
    // Items that the button does not own are let go here, before the unique_ptr members would
    // delete them.
    if (!m_ownsItems) {
        (void)m_image.release();
        (void)m_caption.release();
    }
    // The window is destroyed while the members still exist, since its last messages can still
    // reach the handlers of this class.
    if (m_hWnd)
        DestroyWindow();
}

zccStatus zafBitmapButton::Create(const char* caption, DWORD style, const CRect& rect, CWnd* parent, UINT id,
                                  UINT bitmapId, bool focusImages, bool disabledImage, bool isDib, zafPalette* palette,
                                  bool transparent, COLORREF keyColor, HINSTANCE module, int frameCount) {
    m_transparent = transparent;
    m_focusImages = focusImages;
    m_disabledImage = disabledImage;
    m_frameCount = std::max(frameCount, 0);
    m_lastPressed = false;
    if (isDib) {
        if (!palette || !palette->GetSafeHandle())
            return kStatusBadPicture;
        m_palette = palette;
        // A DIB compares palette indices, so the key colour becomes the index of its nearest
        // entry, held in the low byte of the COLORREF.
        keyColor = PALETTEINDEX(palette->GetNearestPaletteIndex(keyColor));
    }
    // The low byte carries the button type plus two private flags, which are taken out before the
    // type is read. Example: 0x29 is a caption (0x20) on 0x09, the automatic radio button, and
    // gives kRadio; 0x03, the automatic check box, gives kCheckBox.
    DWORD low = style & 0xFF;
    m_hasCaption = low & kHasCaption;
    m_noFocusOnClick = low & kNoFocusOnClick;
    low &= ~(kHasCaption | kNoFocusOnClick);
    if ((low & 0x04) || (low & 0x09) == 0x09) {
        m_kind = kRadio;
        low &= ~0x0Du;
    } else if (low & 0x02) {
        m_kind = kCheckBox;
        low &= ~0x02u;
    } else {
        m_kind = static_cast<int>(low);
    }

    // The first two columns hold the still looks and the rest the animation. With 4 frames and
    // focus images there are 2 rows and 4 / 2 + 2 = 4 columns.
    const int rows = focusImages || disabledImage ? 2 : 1;
    const int columns = m_frameCount / rows + 2;
    zccStatus status = kStatusOk;
    m_image = std::make_unique<zafGraphicItem>(status, bitmapId, isDib, rows, columns, keyColor, module);
    if (status != kStatusOk)
        return status;
    if (m_hasCaption)
        m_caption = std::make_unique<zafTextItem>();
    if ((status = PrepareImage(rect)) != kStatusOk)
        return status;
    // The window can receive WM_SIZE and WM_MOVE while it is being created, and OnMove uses
    // m_image without a check, so the picture has to exist by now. BS_OWNERDRAW replaces the low
    // byte, which leaves m_kind as the record of what kind of button this is.
    if (!CButton::Create(caption, (style & ~0xFFu) | BS_OWNERDRAW | WS_CHILD, rect, parent, id))
        return kStatusBadPicture;
    if ((status = FitToImage()) != kStatusOk)
        return status;
    // A size message may already have set the rectangle through OnSize; this covers the case that
    // none did.
    if (m_captionRect.IsRectEmpty())
        GetClientRect(&m_captionRect);
    SetLayer(kImageLayer, FALSE);
    return kStatusOk;
}

// The caption of a toggle stands to the right of the picture, so a 16-pixel frame in a 120-pixel
// window keeps the 120. The height always becomes that of the frame.
zccStatus zafBitmapButton::FitToImage() {
    int width = m_image->FrameWidth();
    if (IsToggle() && m_hasCaption) {
        CRect window;
        GetWindowRect(&window);
        width = std::max(width, window.Width());
    }
    return ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, m_image->FrameHeight(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE)
               ? kStatusOk
               : kStatusBadPicture;
}

zccStatus zafBitmapButton::PrepareImage(const CRect& rect) {
    if (m_image->NeedsColorRealisation()) {
        if (m_transparent || m_hasCaption) {
            CDC screen;
            if (!screen.CreateCompatibleDC(nullptr))
                return kStatusNotCreated;
            if (const zccStatus status = m_image->RealizeColor(&screen, m_palette); status != kStatusOk)
                return status;
        } else {
            m_image->MapToPalette(m_palette);
        }
    }
    // The position is in the parent's client coordinates, as in OnMove.
    m_image->MoveTo(rect.left, rect.top, FALSE);
    return kStatusOk;
}

void zafBitmapButton::SetLayer(int layer, BOOL notify) {
    if (m_caption)
        m_caption->SetLayer(layer + 1, notify);
    m_image->SetLayer(layer, notify);
}

// Returns the column in x and the row in y, while SetFrame takes the row first. Steps count from
// 1. With two rows, steps 1 and 2 share column 2 (rows 0 and 1), and step 3 starts column 3.
CPoint zafBitmapButton::AnimationFrame(int n) const {
    if (m_image->Rows() == 1)
        return {n + 1, 0};
    return {(n + 1) / 2 + 1, n % 2 ? 0 : 1};
}

// The states are tested by rank: selected, then focus, then disabled, then normal. Where the
// picture has no focus images, the caption shows the focus by its row 1 instead.
void zafBitmapButton::ShowState(UINT state) {
    const bool toggle = IsToggle();
    const bool focused = ::GetFocus() == m_hWnd;
    const int focusRow = m_focusImages ? 0 : 1;
    auto caption = [&](int row, COLORREF text, COLORREF shadow, CPoint resetFrame) {
        if (!m_caption)
            return;
        // The caption is changed without notice. If it did change, the image is put silently on a
        // frame other than the one about to be shown, so that the last SetFrame is a real change
        // and gives its notice even when the image would have stayed the same.
        const bool frameChanged = m_caption->SetFrame(row, 0, FALSE);
        const bool colorsChanged = m_caption->SetColors(text, shadow, toggle);
        if (frameChanged || colorsChanged)
            m_image->SetFrame(resetFrame.y, resetFrame.x, FALSE);
    };
    CPoint frame(0, 0);
    if (state & ODS_SELECTED) {
        if (focused)
            caption(focusRow, m_focusColor, m_shadowColor, {0, 0});
        else
            caption(0, m_normalColor, m_shadowColor, {0, 0});
        frame = {1, 0};
    } else if (state & ODS_FOCUS) {
        caption(focusRow, m_focusColor, m_shadowColor, {1, 0});
        frame = m_focusImages ? CPoint(0, 1) : CPoint(0, 0);
    } else if (state & ODS_DISABLED) {
        caption(0, m_disabledColor, m_disabledColor, {1, 0});
        frame = m_disabledImage ? CPoint(1, 1) : CPoint(0, 0);
    } else {
        caption(0, m_normalColor, m_shadowColor, {1, 0});
    }
    m_image->SetFrame(frame.y, frame.x, TRUE);
}

void zafBitmapButton::ShowFrame(int n) {
    const CPoint frame = AnimationFrame(n);
    m_image->SetFrame(frame.y, frame.x, TRUE);
}

// RDW_UPDATENOW paints before the call returns, so a whole animation may run inside it.
void zafBitmapButton::Redraw() const {
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, kRedrawNow);
}

void zafBitmapButton::SetStyle(int kind, BOOL redraw) {
    m_kind = kind;
    if (redraw)
        Redraw();
}

void zafBitmapButton::SetChecked(bool checked) {
    if (!IsToggle() || checked == m_checked)
        return;
    m_checked = checked;
    Redraw();
}

void zafBitmapButton::SetPressed(bool pressed) {
    // The caption moves first, because BM_SETSTATE can redraw the button at once and would show it
    // in its old place.
    PositionCaption(pressed, FALSE);
    SendMessage(BM_SETSTATE, pressed);
}

void zafBitmapButton::SetColors(COLORREF normal, COLORREF focus, COLORREF disabled, COLORREF shadow, BOOL redraw) {
    m_normalColor = normal;
    m_focusColor = focus;
    m_disabledColor = disabled;
    m_shadowColor = shadow;
    if (m_caption) {
        if (IsWindowEnabled())
            m_caption->SetColors(normal, shadow, FALSE);
        else
            m_caption->SetColors(disabled, disabled, FALSE);
    }
    if (redraw)
        Redraw();
}

void zafBitmapButton::SetCaptionRect(const CRect& rect, BOOL redraw) {
    m_captionRect = rect;
    PositionCaption(false, FALSE);
    if (redraw)
        Redraw();
}

BOOL zafBitmapButton::HitTest(CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return FALSE;
    // A shaped button asks the picture for the pixel, in the parent's coordinates: with the image
    // at (100, 50), point (5, 3) becomes (105, 53). A toggle with a caption takes its whole client
    // area, since its text lies outside the picture.
    if (m_transparent && !(IsToggle() && m_hasCaption))
        return m_image->HitTest({point.x + m_image->X(), point.y + m_image->Y()}, 0, 0);
    return TRUE;
}

// For a toggle the text starts 3 pixels right of the picture; otherwise it is centred across the
// caption rectangle. Example: 80 wide with a 30-wide caption leaves 50 spare and moves it by 25.
// Text too large for the rectangle stays at its left or top edge.
void zafBitmapButton::PositionCaption(bool pressed, BOOL notify) {
    if (!m_caption)
        return;
    const CRect& r = m_captionRect;
    const zafGraphicItem& image = *m_image;
    int x = 0, y = image.Y() + r.top;
    if (IsToggle()) {
        x = image.X() + image.FrameWidth() + r.left + 3;
    } else {
        x = image.X() + r.left;
        const int spare = r.right - m_caption->FrameWidth() - r.left;
        if (spare > 1)
            x += spare / 2;
    }
    const int spareY = r.bottom - m_caption->FrameHeight() - r.top;
    if (m_caption->FrameHeight() > 0 && spareY > 1)
        y += spareY / 2;
    // A pressed caption sits one pixel right and down. The place is worked out afresh on each
    // call, so the shift does not add up.
    if (pressed) {
        ++x;
        ++y;
    }
    m_caption->MoveTo(x, y, notify);
}

zccStatus zafBitmapButton::SetCaption(const char* text) {
    if (!m_caption)
        return kStatusOk;
    UINT format = DT_WORDBREAK;
    CRect layout = m_captionRect;
    // The text of a toggle gets what the picture leaves: a 16-wide frame in a 120-wide rectangle
    // gives 19 to 120. When nothing is left the old caption is kept and a status is returned.
    if (IsToggle())
        layout = CRect(m_image->FrameWidth() + 3, 0, m_captionRect.Width(), m_captionRect.Height());
    else
        format |= DT_CENTER;
    if (layout.Width() <= 0)
        return kStatusBadPicture;
    // Rendering can change the size of the caption, so its area is invalidated both before and
    // after. The new size is also why it is positioned again below.
    m_caption->Invalidate(FALSE);
    const zccStatus status = m_caption->RenderText(text, CFont::FromHandle(m_font), layout, format, !m_focusImages);
    m_caption->Invalidate(FALSE);
    PositionCaption(false, FALSE);
    SetLayer(m_image->Layer(), FALSE);
    return status;
}

void zafBitmapButton::RenderCaptionFromText() {
    // Without a font nothing is rendered, so the caption first appears after WM_SETFONT.
    if (m_caption && m_font)
        SetCaption(GetWindowText());
}

void zafBitmapButton::NotifyParent() const {
    // Posted, not sent: the parent reacts after the current handler has finished with the button.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessage(parent, kMsgButtonPressed, 0, 0);
}

void zafBitmapButton::PostClicked() const {
    // BN_CLICKED is 0, so the control ID alone in wParam reads as a click. lParam holds just the
    // low word of the handle number and is no window handle.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()),
                      MAKELONG(LOWORD(HandleNumber(m_hWnd)), BN_CLICKED));
}

void zafBitmapButton::MoveWindowAndRepaint(const CRect& rect, BOOL repaint) {
    MoveWindow(&rect, repaint);
    // The button erases no background of its own, so the parent has to paint the area under the
    // new place.
    if (repaint)
        if (HWND parent = ::GetParent(m_hWnd))
            ::InvalidateRect(parent, &rect, TRUE);
}

void zafBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
    UINT state = item->itemState;
    if (IsToggle())
        state = m_checked ? ODS_SELECTED : state & ~ODS_SELECTED;
    // For a checked toggle the state is now ODS_SELECTED alone, which drops focus and disabled;
    // the pushed bit of an unchecked one is ignored.
    CDC* dc = CDC::FromHandle(item->hDC);
    const zafPaletteSelector palette(dc, m_palette);
    const bool pressed = state & ODS_SELECTED;
    // On a selection change, passes n = m_frameCount to 1 show the animation and pass 0 the final
    // look. With 4 frames a press shows 4, 3, 2, 1 and a release 1, 2, 3, 4. Any other action
    // draws the state once and leaves.
    for (int n = m_frameCount; n >= 0; --n) {
        const DWORD deadline = GetTickCount() + kFrameTime;
        if ((item->itemAction & ODA_SELECT) && n > 0)
            ShowFrame(pressed ? n : m_frameCount - n + 1);
        else
            ShowState(state);
        // A shaped picture needs the background under it, and a caption on a push button lies over
        // the picture, so both are composed in memory first. The caption of a toggle lies beside
        // the picture and can be drawn straight.
        if (m_transparent || (HasPushKind() && m_caption)) {
            DrawOffscreen(dc);
        } else {
            const CRect rect = m_image->GetRect();
            m_image->Draw(dc, rect, TRUE, FALSE, CPoint(-m_image->X(), -m_image->Y()));
            if (IsToggle() && m_caption)
                DrawCaption(dc);
        }
        if (!(item->itemAction & ODA_SELECT) || n < 1)
            break;
        WaitUntil(deadline);
    }
}

void zafBitmapButton::DrawCaption(CDC* dc) {
    if (m_caption)
        m_caption->Draw(dc, m_caption->GetRect(), TRUE, TRUE, CPoint(-m_image->X(), -m_image->Y()));
}

zccStatus zafBitmapButton::DrawOffscreen(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    zccStatus status = kStatusOk;
    zafMemoryDC memory(status, dc, client.Width(), client.Height());
    if (status != kStatusOk)
        return status;
    const zafPaletteSelector palette(&memory, m_palette);
    // The present background goes in first, because the transparent pixels of the picture leave it
    // as it is.
    if (m_transparent)
        memory.CopyFrom(dc, client, client);
    // Moves the items from the parent's coordinates to a bitmap whose (0, 0) is the button's
    // corner.
    const CPoint origin(-m_image->X(), -m_image->Y());
    CRect everything(-0x4000, -0x4000, 0x4000, 0x4000);
    m_image->Draw(&memory, everything, FALSE, m_transparent, origin);
    if (m_caption)
        m_caption->Draw(&memory, everything, TRUE, TRUE, origin);
    memory.CopyTo(dc, client, client);
    return kStatusOk;
}

void zafBitmapButton::OnMove(int, int) {
    Default();
    CRect window;
    GetWindowRect(&window);
    if (HWND parent = ::GetParent(m_hWnd))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    m_image->MoveTo(window.left, window.top, FALSE);
    PositionCaption(false, FALSE);
}

void zafBitmapButton::OnSize(UINT, int, int) {
    Default();
    // A resize replaces a rectangle given to SetCaptionRect by the whole client area, so a caller
    // that needs its own must set it again.
    GetClientRect(&m_captionRect);
    RenderCaptionFromText();
}

void zafBitmapButton::OnLButtonDown(UINT flags, CPoint point) {
    if (!IsSynthetic(flags, point) && !HitTest(point)) {
        // This button was itself offered the press by another and misses too. Returning here keeps
        // the two from sending it back and forth without end.
        if (s_passingButton)
            return;
        s_passingButton = this;
        CPoint screen = point;
        ClientToScreen(&screen);
        CRect own;
        GetWindowRect(&own);
        // The walk starts at the top of the z-order. SendMessage runs the sibling's handler at
        // once, and a button that takes the press sets s_pressTaken there, which ends the loop.
        for (HWND sibling = ::GetWindow(::GetParent(m_hWnd), GW_CHILD); sibling && !s_pressTaken;
             sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
            if (sibling == m_hWnd || !::IsWindowEnabled(sibling) || !::IsWindowVisible(sibling))
                continue;
            if (!dynamic_cast<zafBitmapButton*>(CWnd::FromHandlePermanent(sibling)))
                continue;
            CRect other, overlap;
            ::GetWindowRect(sibling, &other);
            if (!overlap.IntersectRect(&own, &other) || !other.PtInRect(screen))
                continue;
            CPoint local = screen;
            ::ScreenToClient(sibling, &local);
            ::SendMessage(sibling, WM_LBUTTONDOWN, flags, MAKELONG(local.x, local.y));
        }
        s_passingButton = nullptr;
        s_pressTaken = false;
        return;
    }
    // The capture brings the release here even when it happens outside. A toggle does nothing more
    // yet; its check changes in OnLButtonUp.
    SetCapture();
    s_pressTaken = true;
    if (HasPushKind()) {
        // Focus comes before the press, so that ShowState finds it and draws the pressed look in
        // the focus colours.
        if (!m_noFocusOnClick)
            SetFocus();
        SetPressed(true);
    }
    NotifyParent();
}

void zafBitmapButton::OnMouseMove(UINT, CPoint point) {
    // With the space bar down the press belongs to the keyboard, and the pointer must not undo it.
    if (::GetCapture() != m_hWnd || IsToggle() || (::GetKeyState(VK_SPACE) & 0x8000))
        return;
    const bool on = HitTest(point);
    if (IsPushed() && !on) {
        SetPressed(false);
    } else if (!IsPushed() && on) {
        // Coming back onto the button counts as a new press, so the parent can get several press
        // messages for one click.
        SetPressed(true);
        NotifyParent();
    }
}

void zafBitmapButton::Select() {
    if (m_kind == kRadio)
        MoveFocusInGroup(true);
    // OnLButtonUp calls this for a radio button that is not checked, so the flip checks it. It has
    // to precede SetFocus: OnSetFocus sends the focus of an unchecked radio button on to a checked
    // one of the group.
    m_checked = !m_checked;
    SetFocus();
    Redraw();
}

void zafBitmapButton::OnLButtonUp(UINT flags, CPoint point) {
    const bool selection =
        (m_kind == kCheckBox || (m_kind == kRadio && !m_checked)) && (IsSynthetic(flags, point) || HitTest(point));
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    bool clicked = false;
    if (selection) {
        Select();
        clicked = true;
    } else if (IsPushed()) {
        // A push button dragged off was already released by OnMouseMove, so it is no longer pushed
        // here and no click follows.
        SetPressed(false);
        clicked = true;
    }
    if (clicked)
        PostClicked();
}

// Goes round the dialog group until it is back at this button. With uncheck it clears the other
// checked radio buttons; without, it gives the focus to the first one found and stops.
void zafBitmapButton::MoveFocusInGroup(bool uncheck) {
    HWND dialog = ::GetParent(m_hWnd);
    for (HWND next = ::GetNextDlgGroupItem(dialog, m_hWnd, FALSE); next && next != m_hWnd;
         next = ::GetNextDlgGroupItem(dialog, next, FALSE)) {
        auto* other = dynamic_cast<zafBitmapButton*>(CWnd::FromHandlePermanent(next));
        if (!other || other->m_kind != kRadio || !other->m_checked)
            continue;
        if (uncheck) {
            other->m_checked = false;
            other->Redraw();
        } else {
            ::SetFocus(next);
            return;
        }
    }
}

void zafBitmapButton::TabOutOfGroup(bool backward) {
    HWND dialog = ::GetParent(m_hWnd);
    auto hasGroup = [](HWND window) { return (GetWindowStyle(window) & WS_GROUP) != 0; };
    // Forward, the next tab stop with WS_GROUP is taken, which skips the remaining buttons of this
    // group.
    if (!backward) {
        for (HWND next = ::GetNextDlgTabItem(dialog, m_hWnd, FALSE); next && next != m_hWnd;
             next = ::GetNextDlgTabItem(dialog, next, FALSE)) {
            if (hasGroup(next)) {
                ::SetFocus(next);
                return;
            }
        }
        return;
    }
    if (hasGroup(m_hWnd)) {
        HWND previous = ::GetNextDlgTabItem(dialog, m_hWnd, TRUE);
        if (previous && previous != m_hWnd)
            ::SetFocus(previous);
        return;
    }
    // Backward from inside a group, the walk finds the group's first button and then takes the tab
    // stop before it. Example: with stops A (group), R1 (group), R2, R3, going back from R3 passes
    // R2, finds R1 and lands on A.
    for (HWND previous = ::GetNextDlgTabItem(dialog, m_hWnd, TRUE); previous && previous != m_hWnd;
         previous = ::GetNextDlgTabItem(dialog, previous, TRUE)) {
        if (hasGroup(previous)) {
            HWND target = ::GetNextDlgTabItem(dialog, previous, TRUE);
            if (target && target != m_hWnd)
                ::SetFocus(target);
            return;
        }
    }
}

BOOL zafBitmapButton::PreTranslateMessage(MSG* message) {
    if (message->message != WM_KEYDOWN || message->hwnd != m_hWnd)
        return FALSE;
    const UINT key = static_cast<UINT>(message->wParam);
    if (HasPushKind()) {
        if (key != VK_RETURN)
            return FALSE;
        // Enter plays a full click with zero flags and point, which the handlers accept without a
        // hit test.
        SendMessage(WM_LBUTTONDOWN, 0, 0);
        SendMessage(WM_LBUTTONUP, 0, 0);
        return TRUE;
    }
    HWND dialog = ::GetParent(m_hWnd);
    switch (key) {
    case VK_TAB:
        if (m_kind != kRadio)
            return FALSE;
        TabOutOfGroup(::GetKeyState(VK_SHIFT) & 0x8000);
        return TRUE;
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT: {
        const BOOL previous = key == VK_UP || key == VK_LEFT;
        HWND next = ::GetNextDlgGroupItem(dialog, m_hWnd, previous);
        if (!next || next == m_hWnd)
            return FALSE;
        // Arrows only move the focus between check boxes, but in a radio group they also select:
        // the press and release sent to the neighbour make it check itself and take the focus.
        if (m_kind == kCheckBox) {
            ::SetFocus(next);
        } else {
            ::SendMessage(next, WM_LBUTTONDOWN, 0, 0);
            ::SendMessage(next, WM_LBUTTONUP, 0, 0);
        }
        return TRUE;
    }
    case VK_SPACE:
        if (m_kind == kCheckBox) {
            m_checked = !m_checked;
            Redraw();
        } else if (!m_checked) {
            MoveFocusInGroup(true);
            m_checked = true;
            Redraw();
        } else {
            // The key is swallowed: a checked radio button stays checked and reports no click.
            return TRUE;
        }
        PostClicked();
        return TRUE;
    default:
        return FALSE;
    }
}

void zafBitmapButton::OnSetFocus(CWnd*) {
    if (HWND parent = ::GetParent(m_hWnd))
        ::UpdateWindow(parent);
    // The focus entering a radio group goes on to its checked button. If it moved, the default
    // handling is left out, since this button no longer has it. With none checked the focus stays.
    if (m_kind == kRadio && !m_checked) {
        const HWND before = ::GetFocus();
        MoveFocusInGroup(false);
        if (::GetFocus() != before)
            return;
    }
    Default();
}

LRESULT zafBitmapButton::OnSetText(WPARAM, LPARAM) {
    // Drawing is off while the default procedure stores the text, so the old caption is not
    // painted in between; the new one is rendered and then drawn once.
    SendMessage(WM_SETREDRAW, FALSE);
    const LRESULT result = Default();
    SendMessage(WM_SETREDRAW, TRUE);
    if (m_caption && m_font) {
        RenderCaptionFromText();
        Redraw();
    }
    return result;
}

LRESULT zafBitmapButton::OnSetFont(WPARAM font, LPARAM) {
    // The handle is kept but not deleted here, so the font must outlive its use by the button.
    m_font = HandleFromNumber<HFONT>(font);
    RenderCaptionFromText();
    return 0;
}

LRESULT zafBitmapButton::OnSetCheck(WPARAM checked, LPARAM) {
    SetChecked(checked != 0);
    return 0;
}

zccStatus zafTwoStateBitmapButton::PrepareImage(const CRect& rect) {
    if (m_image->NeedsColorRealisation())
        m_image->MapToPalette(m_palette);
    m_image->MoveTo(rect.left, rect.top, FALSE);
    return kStatusOk;
}

// Nothing is painted here: the frame changes give notice and the host of the item list draws them.
// The animation starts when the pressed state differs from the last one seen, not by itemAction,
// and runs opposite to the base class: with 4 frames a press shows 1, 2, 3, 4.
void zafTwoStateBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
    UINT state = item->itemState;
    if (IsToggle())
        state = m_checked ? ODS_SELECTED : state & ~ODS_SELECTED;
    const bool pressed = state & ODS_SELECTED;
    if (pressed != m_lastPressed) {
        m_lastPressed = pressed;
        for (int n = m_frameCount; n >= 1; --n) {
            const DWORD deadline = GetTickCount() + kTwoStateFrameTime;
            ShowFrame(pressed ? m_frameCount - n + 1 : n);
            WaitUntil(deadline);
        }
    }
    ShowState(state);
}

BOOL zafTwoStateBitmapButton::AddToItemList(zafObList& list) {
    BOOL result = TRUE;
    // The list gets plain pointers while the button goes on owning the items, so they are gone
    // once the button is destroyed.
    m_ownsItems = true;
    if (m_image)
        result = list.InsertSorted(m_image.get());
    if (m_caption)
        result = list.InsertSorted(m_caption.get());
    return result;
}
