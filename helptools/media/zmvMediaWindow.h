#pragma once

// A child window that shows one media item at a time: a video clip with its poster, a sound, or a picture menu of
// clips. It draws its frame from a bitmap into an off-screen background, carries the control panel under the
// picture, and zooms between a picture menu and a clip.
//
// Geometry: made 172 x 170; content of w x h makes the window (w + 13) x (h + 39), the content at (5, 7), the panel
// at (0, h + 16), 24 high and 480 wide (clipped by the window).

#include "platform/mfc/wnd.h"
#include "uikit/zafMemoryDC.h"

#include <memory>
#include <optional>
#include <string>

class zafDib;
class zafPalette;
class zmvControlPanel;
class zmvMciWindow;
class zmvMenuPanel;

class zmvMediaWindow : public CWnd {
public:
    zmvMediaWindow(CWnd* owner, zafPalette* palette);
    ~zmvMediaWindow() override;

    zccStatus Create(int x, int y, DWORD style, UINT id);
    zccStatus LoadMedia(const char* name);
    zccStatus CloseMedia();
    bool HandleHotKey(const MSG& message);

    zccStatus Play();
    zccStatus Stop();
    zccStatus Pause();
    zccStatus SeekTo(DWORD position);
    void StartFromPanel();

    // The palette on a screen of 256 colours or more, else none.
    zafPalette* GetPalette() const;
    void RepaintStrip(int x, int width, int height);
    void ZoomTransition(bool toMenu);
    zccStatus BuildBackground(int width, int height);

    uint16_t Kind() const { return m_kind; }
    int PanelTop() const { return m_panelTop; }
    bool IsOpened() const { return m_opened; }
    bool IsFromMenu() const { return m_fromMenu; }
    bool IsHalted() const { return m_halted; }
    const std::optional<std::string>& MediaPath() const { return m_mediaPath; }
    zmvMciWindow* MciWindow() const { return m_mci.get(); }
    zmvControlPanel* ControlPanel() const { return m_panel.get(); }
    zmvMenuPanel* MenuPanel() const { return m_menu.get(); }
    zafMemoryDC* Background() const { return m_background.get(); }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT id);
    void OnSetFocus(CWnd* previous);
    LRESULT OnNotifyMode(WPARAM, LPARAM mode);
    LRESULT OnNotifyPosition(WPARAM, LPARAM position);
    DECLARE_MESSAGE_MAP()

private:
    zccStatus ShowPoster(const std::string& path);
    zccStatus SizeForSound(int width, int height);
    void ShowSized(int width, int height);
    void PlacePanel(int top);
    zccStatus OpenClip(const std::string& path);
    bool PositionVideo();
    void ShowMciError();
    void DrawAnimationFrame(CDC* dc);

    bool m_opened = false;
    bool m_fromMenu = false;
    bool m_halted = false;
    uint16_t m_kind;
    int m_panelTop;
    CWnd* m_owner;
    zafPalette* m_palette;
    std::unique_ptr<zafDib> m_animation;
    int m_frameWidth = 0;
    std::optional<std::string> m_mediaPath;
    std::unique_ptr<zmvMciWindow> m_mci;
    std::unique_ptr<zmvControlPanel> m_panel;
    std::unique_ptr<zmvMenuPanel> m_menu;
    std::unique_ptr<zafMemoryDC> m_background;
};
