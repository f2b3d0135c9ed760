// The class "STATIC": labels, icons, frames and plain rectangles.

#include "platform/kernel/module.h"
#include "platform/win/control.h"
#include "platform/win/ctl3d.h"
#include "platform/win/look.h"
#include "platform/win/win.h"

#include <cstdlib>
#include <utility>

namespace {

class Static : public Control {
public:
    using Control::Control;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_CREATE:
            if (Kind() == SS_ICON)
                LoadNamedIcon(reinterpret_cast<const CREATESTRUCT*>(lParam)->hInstance);
            return 0;
        case STM_SETICON:
            return static_cast<LRESULT>(HandleNumber(SetIcon(HandleFromNumber<HICON>(wParam))));
        case STM_GETICON:
            return static_cast<LRESULT>(HandleNumber(m_icon));
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        default:
            return Control::HandleMessage(message, wParam, lParam);
        }
    }

private:
    DWORD Kind() const { return GetWindowStyle(m_window) & 0x0F; }

    void LoadNamedIcon(HINSTANCE module) {
        const std::string name = GetWindowText(m_window);
        const int id = name.starts_with('#') ? std::atoi(&name[1]) : 0;
        const HINSTANCE source = module ? module : GetProgramInstance();
        const HICON icon = id != 0 ? LoadIcon(source, id) : LoadIcon(source, name.c_str());
        SetIcon(icon || id == 0 ? icon : LoadIcon(nullptr, id));
    }

    HICON SetIcon(HICON icon) {
        if (Kind() != SS_ICON)
            return nullptr;
        SetWindowPos(m_window, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate();
        return std::exchange(m_icon, icon);
    }

    void Paint(HDC dc) override {
        const RECT client = GetClientRect(m_window);
        const HBRUSH background = PrepareColors(dc, CTLCOLOR_STATIC);
        if (Kind() >= SS_BLACKRECT && Kind() <= SS_WHITEFRAME)
            return PaintBox(dc, client);
        FillRect(dc, &client, background);
        if (Kind() == SS_ICON)
            DrawIcon(dc, 0, 0, m_icon);
        else
            DrawLabel(dc, GetWindowText(m_window), client, TextFormat() | (HasStyle(SS_NOPREFIX) ? DT_NOPREFIX : 0));
    }

    UINT TextFormat() const {
        switch (Kind()) {
        case SS_CENTER:
            return DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
        case SS_RIGHT:
            return DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
        case SS_SIMPLE:
            return DT_SINGLELINE;
        case SS_LEFTNOWORDWRAP:
            return DT_EXPANDTABS;
        default:
            return DT_WORDBREAK | DT_EXPANDTABS;
        }
    }

    // Rectangles and frames come in black, grey and white; in three dimensions these are sunken, etched and raised.
    void PaintBox(HDC dc, const RECT& client) const {
        enum Shade { Black, Gray, White };
        constexpr int kColors[] = {COLOR_WINDOWFRAME, COLOR_BACKGROUND, COLOR_WINDOW};
        const DWORD shade = (Kind() - SS_BLACKRECT) % std::size(kColors);
        const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const bool isRule = RectWidth(client) < 2 || RectHeight(client) < 2;
        if (!Has3dLook(m_window))
            (Kind() >= SS_BLACKFRAME ? FrameSysColor : FillSysColor)(dc, client, kColors[shade]);
        else if (isRule)
            FillSolidRect(dc, client, shade == White ? light : dark);
        else if (shade == Gray)
            DrawEtchedFrame(dc, client);
        else
            DrawBevel(dc, client, shade == Black ? dark : light, shade == Black ? light : dark);
    }

    HICON m_icon = nullptr;
};

} // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<Static>(window, message, wParam, lParam);
}
