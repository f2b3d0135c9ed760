#include "platform/win/tracking.h"

#include "platform/win/frame.h"
#include "platform/win/icon.h"
#include "platform/win/input.h"
#include "platform/win/message.h"
#include "platform/win/mouse.h"
#include "platform/win/paint.h"
#include "platform/win/placement.h"

#include <utility>

namespace wm {
namespace {

constexpr int kKeyStep = 8;

// Which edge of each axis moves: -1 the left or top one, 1 the other, 0 neither.
POINT EdgesOf(int grip) {
    const bool left = grip == HTLEFT || grip == HTTOPLEFT || grip == HTBOTTOMLEFT;
    const bool right = grip == HTRIGHT || grip == HTTOPRIGHT || grip == HTBOTTOMRIGHT;
    const bool top = grip == HTTOP || grip == HTTOPLEFT || grip == HTTOPRIGHT;
    const bool bottom = grip == HTBOTTOM || grip == HTBOTTOMLEFT || grip == HTBOTTOMRIGHT;
    return {right - left, bottom - top};
}

// The window follows at once, with its contents.
class Drag {
public:
    Drag(Window& window, bool sizing) : m_window(window), m_start(window.rect), m_sizing(sizing) {}

    void Follow(POINT edges, POINT shift) {
        RECT rect = Moved(m_start, shift);
        if (m_sizing) {
            const SIZE size =
                LimitSize(m_window, {RectWidth(m_start) + edges.x * shift.x, RectHeight(m_start) + edges.y * shift.y});
            rect = MakeRect(edges.x < 0 ? m_start.right - size.cx : m_start.left,
                            edges.y < 0 ? m_start.bottom - size.cy : m_start.top, size.cx, size.cy);
        }
        if (rect == m_window.rect)
            return;
        SetWindowRect(m_window.handle, rect);
        // Input comes before painting, so a fast mouse would otherwise leave the screen behind.
        RedrawWindow(nullptr, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    // Whether the message is the key that calls the drag off.
    bool Cancels(const MSG& message) {
        if (!IsKeyDown(message, VK_ESCAPE))
            return false;
        SetWindowRect(m_window.handle, m_start);
        return true;
    }

    static bool IsKeyDown(const MSG& message, UINT key) {
        return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && message.wParam == key;
    }

private:
    Window& m_window;
    const RECT m_start;
    const bool m_sizing;
};

} // namespace

void TrackInput(HWND window, int loop, const std::function<bool(const MSG&)>& follow,
                const std::function<HWND()>& idle) {
    SetCapture(window);
    const auto captureLost = [&] { return !GetCapture() || GetCapture() != window; };
    MSG message;
    bool goesOn = true;
    while (goesOn && GetModalMessage(&message, loop, idle ? window : nullptr, idle ? idle() : nullptr, captureLost)) {
        goesOn = follow(message);
        if (!IsMouseMessage(message.message) && !IsKeyMessage(message.message))
            DispatchMessage(&message);
    }
    if (!captureLost())
        ReleaseCapture();
}

bool TrackCaptionButton(Window& window, int button) {
    const auto press = [&](bool down) {
        const int pressed = down ? button : HTNOWHERE;
        if (std::exchange(window.pressedButton, pressed) != pressed)
            DrawFrame(window);
    };
    bool clicked = false;
    press(true);
    TrackInput(window.handle, MSGF_MOVE, [&](const MSG& message) {
        if (IsMouseMessage(message.message))
            press(HitTestFrame(window, message.pt) == button);
        if (message.message != WM_LBUTTONUP)
            return true;
        clicked = window.pressedButton == button;
        return false;
    });
    press(false);
    return clicked;
}

void DragWithMouse(Window& window, int grip, POINT start) {
    if (GetKeyState(VK_LBUTTON) >= 0)
        return;
    Drag drag(window, grip != HTCAPTION);
    TrackInput(window.handle, grip == HTCAPTION ? MSGF_MOVE : MSGF_SIZE, [&](const MSG& message) {
        if (IsMouseMessage(message.message) && window.alive) {
            // The grip stays inside the parent, so that the window cannot get lost.
            const RECT bounds = window.parent->ScreenClientRect();
            const POINT pointer{std::max(std::min(message.pt.x, bounds.right - 1), bounds.left),
                                std::max(std::min(message.pt.y, bounds.bottom - 1), bounds.top)};
            drag.Follow(EdgesOf(grip), Difference(pointer, start));
        }
        return message.message != WM_LBUTTONUP && !drag.Cancels(message);
    });
}

void DragWithKeys(Window& window, bool sizing) {
    Drag drag(window, sizing);
    POINT edges, shift;
    const HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_SIZE));
    TrackInput(window.handle, sizing ? MSGF_SIZE : MSGF_MOVE, [&](const MSG& message) {
        const POINT step{Drag::IsKeyDown(message, VK_RIGHT) - Drag::IsKeyDown(message, VK_LEFT),
                         Drag::IsKeyDown(message, VK_DOWN) - Drag::IsKeyDown(message, VK_UP)};
        if (step != POINT{}) {
            // The first key of each axis chooses the edge.
            edges = {edges.x != 0 ? edges.x : step.x, edges.y != 0 ? edges.y : step.y};
            shift = {shift.x + step.x * kKeyStep, shift.y + step.y * kKeyStep};
            drag.Follow(edges, shift);
        }
        return message.message != WM_LBUTTONDOWN && !Drag::IsKeyDown(message, VK_RETURN) && !drag.Cancels(message);
    });
    SetCursor(cursor);
}

} // namespace wm
