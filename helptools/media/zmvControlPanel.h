#pragma once

// The strip under a media window's picture: Start, Pause and Stop, a knob that follows the clip and seeks when
// dragged, and the three hot keys. It paints nothing itself; the media window's background shows around its
// buttons.
//
//     stopped  Start enabled, Pause and Stop disabled (after a reset the knob cannot be dragged)
//     playing  Start disabled, Pause and Stop enabled, the knob can be dragged
//     paused   Start and Stop enabled, Pause disabled

#include "shell/zafDibDragOwner.h"
#include "shell/zafDibDragWnd.h"
#include "uikit/zafBitmapButton.h"

#include <array>
#include <memory>

class zmvMediaWindow;

class zmvControlPanel : public CWnd, public zafDibDragOwner {
public:
    explicit zmvControlPanel(zmvMediaWindow* owner);
    ~zmvControlPanel() override;

    BOOL Create(const CRect& rect, DWORD style, UINT id);

    void OnStart();
    void OnStop();
    void OnPause();
    void Reset();
    // A WM_CHAR whose character is one of the hot keys of an enabled button runs that button's command.
    bool HandleHotKey(const MSG& message);

    void SetLength(DWORD length) { m_mediaLength = length; }
    void SetContentWidth(int width);
    void SetKnobFromMedia(DWORD position);
    void OnKnobMoved(int position, bool seek);

    CWnd* GetOwnerWindow() override { return this; }
    const zafPalette* GetPalette() override;
    void ScrollTo(int offset, BOOL dragging) override { OnKnobMoved(offset, dragging != FALSE); }

    int KnobPosition() const { return m_knobPosition; }
    int TrackLength() const { return m_trackLength; }
    DWORD MediaLength() const { return m_mediaLength; }
    zafDibDragWnd* Knob() const { return m_knob.get(); }
    zafBitmapButton& StartButton() { return m_start; }
    zafBitmapButton& PauseButton() { return m_pause; }
    zafBitmapButton& StopButton() { return m_stop; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* previous);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT, CPoint) {}
    DECLARE_MESSAGE_MAP()

private:
    void Enable(bool start, bool pause, bool stop);

    zmvMediaWindow* m_owner;
    zafBitmapButton m_start;
    zafBitmapButton m_pause;
    zafBitmapButton m_stop;
    std::array<char, 3> m_hotKeys{};
    std::unique_ptr<zafDibDragWnd> m_knob;
    int m_knobPosition = 0;
    int m_trackLength = 0;
    DWORD m_mediaLength = 0;
};
