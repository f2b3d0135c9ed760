#include "helptools/media/zmvControlPanel.h"

#include "foundation/zccResString.h"
#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvMediaWindow.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/wndmessages.h"
#include "shell/shellconstants.h"

namespace {

constexpr int kKnobX = 98;
constexpr int kKnobY = 1;
constexpr int kInitialTrack = 60;
// The part of the content width that the buttons and the knob's own width take.
constexpr int kTrackMargin = 114;

struct ButtonPlace {
    UINT caption;
    UINT id;
    UINT bitmap;
    int x;
};
constexpr ButtonPlace kButtons[] = {
    {kIdsStart, kIdcStart, kIdbStart, 2},
    {kIdsPause, kIdcPause, kIdbPause, 33},
    {kIdsStop, kIdcStop, kIdbStop, 65},
};

} // namespace

BEGIN_MESSAGE_MAP(zmvControlPanel, CWnd)
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

zmvControlPanel::zmvControlPanel(zmvMediaWindow* owner) : m_owner(owner) {
    const zccResString keys(static_cast<uint16_t>(kIdsHotKeys));
    const char* text = keys.CStr();
    for (size_t i = 0; i < m_hotKeys.size() && text[i]; ++i)
        m_hotKeys[i] = text[i];
}

zmvControlPanel::~zmvControlPanel() {
    m_knob.reset();
    for (zafBitmapButton* button : {&m_start, &m_pause, &m_stop})
        if (button->GetSafeHwnd())
            button->DestroyWindow();
}

const zafPalette* zmvControlPanel::GetPalette() {
    return m_owner->GetPalette();
}

BOOL zmvControlPanel::Create(const CRect& rect, DWORD style, UINT id) {
    if (!CWnd::Create(nullptr, "", style, rect, m_owner, id))
        return FALSE;
    zafPalette* palette = m_owner->GetPalette();
    zafBitmapButton* const buttons[] = {&m_start, &m_pause, &m_stop};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonPlace& place = kButtons[i];
        const zccResString caption(static_cast<uint16_t>(place.caption));
        buttons[i]->Create(caption.CStr(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(place.x, 0, place.x, 0), this,
                           place.id, place.bitmap, true, true, palette != nullptr, palette, false, kMediaKeyColor,
                           nullptr, 0);
    }
    m_knob = std::make_unique<zafDibDragWnd>(this);
    if (m_knob->Create(kKnobX, kKnobY, kInitialTrack, kIdbKnob, WS_CHILD | WS_VISIBLE, kIdcNone) != kStatusOk)
        m_knob.reset();
    m_knobPosition = 0;
    m_trackLength = kInitialTrack;
    if (m_knob)
        m_knob->ShowWindow(SW_SHOW);
    Enable(true, false, false);
    return TRUE;
}

BOOL zmvControlPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The knob announces a drag with the same command number as Pause; only the buttons' clicks count.
    if (m_knob && LOWORD(wParam) == kCmdThumbPressed && LOWORD(lParam) == HandleNumber(m_knob->GetSafeHwnd()))
        return TRUE;
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kIdcStart:
            OnStart();
            return TRUE;
        case kIdcPause:
            OnPause();
            return TRUE;
        case kIdcStop:
            OnStop();
            return TRUE;
        default:
            break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void zmvControlPanel::Enable(bool start, bool pause, bool stop) {
    if (m_start.GetSafeHwnd())
        m_start.EnableWindow(start);
    if (m_pause.GetSafeHwnd())
        m_pause.EnableWindow(pause);
    if (m_stop.GetSafeHwnd())
        m_stop.EnableWindow(stop);
}

void zmvControlPanel::OnStart() {
    Enable(false, true, true);
    m_stop.SetFocus();
    if (m_knob)
        m_knob->EndDrag(TRUE);
    BeginWaitCursor();
    m_owner->Play();
    EndWaitCursor();
}

void zmvControlPanel::OnStop() {
    Enable(true, false, false);
    m_start.SetFocus();
    BeginWaitCursor();
    m_owner->Stop();
    EndWaitCursor();
}

void zmvControlPanel::OnPause() {
    Enable(true, false, true);
    m_start.SetFocus();
    if (m_owner->Pause() != kStatusOk) {
        Enable(false, true, true);
        m_pause.SetFocus();
    }
}

void zmvControlPanel::Reset() {
    Enable(true, false, false);
    if (m_knob)
        m_knob->EndDrag(FALSE);
}

bool zmvControlPanel::HandleHotKey(const MSG& message) {
    if (message.message != WM_CHAR)
        return false;
    const char key = AnsiUpperChar(static_cast<char>(message.wParam));
    const auto enabled = [](const zafBitmapButton& button) { return button.GetSafeHwnd() && button.IsWindowEnabled(); };
    if (key == m_hotKeys[0] && enabled(m_start)) {
        OnStart();
        return true;
    }
    if (key == m_hotKeys[2] && enabled(m_stop)) {
        OnStop();
        return true;
    }
    if (key == m_hotKeys[1] && enabled(m_pause)) {
        OnPause();
        return true;
    }
    return false;
}

void zmvControlPanel::SetContentWidth(int width) {
    m_trackLength = width - kTrackMargin;
    if (m_knob)
        m_knob->SetLimit(width);
}

void zmvControlPanel::SetKnobFromMedia(DWORD position) {
    if (m_mediaLength == 0 || !m_knob)
        return;
    m_knob->MoveTo(static_cast<int>(static_cast<uint32_t>(position) * static_cast<uint32_t>(m_trackLength) /
                                    static_cast<uint32_t>(m_mediaLength)));
}

void zmvControlPanel::OnKnobMoved(int position, bool seek) {
    if (position == m_knobPosition)
        return;
    if (m_knob) {
        CRect knob;
        m_knob->GetClientRect(&knob);
        const int width = knob.Width();
        const int old = m_knobPosition;
        if (position > old && position - old < width)
            m_owner->RepaintStrip(old + kKnobX, position - old, knob.Height());
        else if (position < old && old - position < width)
            m_owner->RepaintStrip(position + width + kKnobX, old - position, knob.Height());
        else
            m_owner->RepaintStrip(old + kKnobX, width, knob.Height());
    }
    m_knobPosition = position;
    if (seek && m_mediaLength > 0 && m_trackLength > 0)
        m_owner->SeekTo(static_cast<uint32_t>(position) * static_cast<uint32_t>(m_mediaLength) /
                        static_cast<uint32_t>(m_trackLength));
}

void zmvControlPanel::OnSetFocus(CWnd*) {
    if (m_start.GetSafeHwnd() && m_start.IsWindowEnabled())
        m_start.SetFocus();
    else if (m_stop.GetSafeHwnd() && m_stop.IsWindowEnabled())
        m_stop.SetFocus();
    else if (m_pause.GetSafeHwnd())
        m_pause.SetFocus();
}
