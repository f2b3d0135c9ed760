/*
 * Plays the columns of a picture strip in a dialog, stepped by a timer or by PlayOnce.
 * OnInitDialog puts the animation where the placeholder control sits. NextFrame only selects a
 * column and invalidates its rectangle; OnPaint then draws it through an off-screen image. Without
 * the placeholder or a usable strip there is no animation, and stepping and painting draw nothing.
 */
#include "shell/zafTimedDialog.h"

#include "platform/kernel/clock.h"
#include "platform/mfc/dc.h"
#include "shell/shellconstants.h"
#include "uikit/zafContainerWnd.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafGraphicItem.h"
#include "uikit/zafMemoryDC.h"

#include <utility>

namespace {

constexpr UINT kTimerId = 1;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

} // namespace

BEGIN_MESSAGE_MAP(zafTimedDialog, zafDialog)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

zafTimedDialog::zafTimedDialog(UINT templateId, UINT stripId, uint16_t frameCount, CWnd* parent, BOOL animated)
    : zafDialog(templateId, parent), m_stripId(stripId), m_frameCount(frameCount), m_animated(animated) {}

zafTimedDialog::~zafTimedDialog() {
    if (m_timerRunning && m_hWnd)
        KillTimer(kTimerId);
}

int zafTimedDialog::CurrentFrame() const {
    return m_animation ? m_animation->Column() : -1;
}

BOOL zafTimedDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    if (CMenu* system = GetSystemMenu(FALSE))
        system->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    if (CWnd* placeholder = GetDlgItem(kIdcFrame)) {
        placeholder->ShowWindow(SW_HIDE);
        m_border = new zafBorderedWnd(nullptr, true);
        // A border whose window was not made has no window to go with, so it is deleted here and
        // the pointer cleared.
        if (!m_border->Create(this, WS_CHILD | WS_VISIBLE, GetClientRect(), kIdcFrame))
            delete std::exchange(m_border, nullptr);
    }
    if (CWnd* placeholder = GetDlgItem(kIdcAnimation)) {
        CRect place = placeholder->GetWindowRect();
        // The placeholder's rectangle is in screen coordinates, the animation's in those of the
        // client area.
        ScreenToClient(&place);
        zccStatus status = kStatusOk;
        // One row with a column per frame. A count of 0 is taken as 1 here and in NextFrame, where
        // it would otherwise divide by zero.
        m_animation = std::make_unique<zafGraphicItem>(status, m_stripId, false, 1, std::max<int>(m_frameCount, 1),
                                                       kTransparent, AfxGetResourceHandle());
        if (status != kStatusOk)
            m_animation.reset();
        else
            m_animation->MoveTo(place.left, place.top, FALSE);
        placeholder->ShowWindow(SW_HIDE);
        if (m_animated)
            m_timerRunning = SetTimer(kTimerId, kTimerPeriod, nullptr) != 0;
    } else {
        m_animated = false;
    }
    CenterWindow();
    return TRUE;
}

void zafTimedDialog::NextFrame() {
    if (!m_animation)
        return;
    const int next = (m_animation->Column() + 1) % std::max<int>(m_frameCount, 1);
    m_animation->SetFrame(0, next, FALSE);
    const CRect rect = m_animation->GetRect();
    // No erasing, since OnPaint covers the whole rectangle itself; erasing first would flicker.
    InvalidateRect(&rect, FALSE);
}

void zafTimedDialog::PlayOnce(DWORD milliseconds) {
    if (!m_animation)
        return;
    // Starting on the last frame makes the first step wrap round to 0: with 4 frames it shows 0,
    // 1, 2, 3.
    m_animation->SetFrame(0, std::max<int>(m_frameCount, 1) - 1, FALSE);
    for (int i = 0; i < m_frameCount; ++i) {
        NextFrame();
        // The loop handles no messages, so each frame has to be painted directly.
        UpdateWindow();
        for (const DWORD start = GetTickCount(); GetTickCount() - start < milliseconds;)
            WaitTicks(milliseconds - (GetTickCount() - start));
    }
}

void zafTimedDialog::OnPaint() {
    // Made before the return below, because it validates the window; without it Windows would keep
    // sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_animation)
        return;
    const CRect rect = m_animation->GetRect();
    CRect clip;
    dc.GetClipBox(&clip);
    CRect meets;
    if (!meets.IntersectRect(&rect, &clip))
        return;
    // Made at the first paint and kept. After a failure it stays null, and the next paint tries
    // again.
    if (!m_image) {
        zccStatus status = kStatusOk;
        auto image = std::make_unique<zafMemoryDC>(status, &dc, rect.Width(), rect.Height());
        if (status != kStatusOk)
            return;
        m_image = std::move(image);
    }
    const CRect frame(0, 0, rect.Width(), rect.Height());
    ::FillRect(m_image->GetSafeHandle(), &frame, SafeHandle(&zafDrawingResources::ButtonFaceBrush()));
    // The shift by the negated corner brings an animation at (20, 30) in the dialog to (0, 0) in
    // the image.
    m_animation->Draw(m_image.get(), rect, FALSE, TRUE, CPoint(-rect.left, -rect.top));
    m_image->CopyTo(&dc, rect, frame);
}

void zafTimedDialog::OnTimer(UINT) {
    NextFrame();
}
