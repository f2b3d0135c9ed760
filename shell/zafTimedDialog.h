#pragma once

// The base of the dialogs that show a small animation while the program works or waits. The template marks with
// control 1000 where the animation goes and with control 1001 where a bordered frame goes. The dialog cannot be
// closed from its system menu; the animation advances every 300 ms, or once through on request.

#include "uikit/zafDialog.h"

#include <memory>

class zafBorderedWnd;
class zafGraphicItem;
class zafMemoryDC;

class zafTimedDialog : public zafDialog {
public:
    static constexpr UINT kTimerPeriod = 300;

    zafTimedDialog(UINT templateId, UINT stripId, uint16_t frameCount, CWnd* parent, BOOL animated);
    ~zafTimedDialog() override;

    // The next frame, or the first after the last.
    virtual void NextFrame();
    // Every frame once, starting with the first, `milliseconds` each; ends on the last.
    virtual void PlayOnce(DWORD milliseconds);

    int CurrentFrame() const;
    bool IsAnimated() const { return m_animated; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnTimer(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    UINT m_stripId;
    uint16_t m_frameCount;
    std::unique_ptr<zafGraphicItem> m_animation;
    std::unique_ptr<zafMemoryDC> m_image;
    zafBorderedWnd* m_border = nullptr; // a child that goes with the dialog's window
    bool m_animated;
    bool m_timerRunning = false;
};
