#include "platform/win/inputqueue.h"

#include "platform/display/screen.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/win/focus.h"
#include "platform/win/input.h"
#include "platform/win/keyboard.h"
#include "platform/win/menumodel.h"
#include "platform/win/message.h"
#include "platform/win/mouse.h"
#include "platform/win/placement.h"
#include "platform/win/system.h"

#include <cstdlib>

using namespace wm;
using enum InputEvent::Kind;

namespace {

constexpr int kLinesPerNotch = 3;

std::string desktopTitle;
const ResetHook resetTitle(ResetStage::Win, [] { desktopTitle.clear(); });

bool IsMouseEvent(const InputEvent& event) {
    return event.kind == MouseMove || event.kind == ButtonDown || event.kind == ButtonUp;
}

bool IsKeyEvent(const InputEvent& event) {
    return event.kind == KeyDown || event.kind == KeyUp || event.kind == Character;
}

// The lowest of the visible windows that have a caption and no owner.
WindowPtr MainWindow() {
    const std::vector<WindowPtr>& windows = Desktop().children;
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [](const WindowPtr& window) {
        return window->Has(WS_VISIBLE) && window->HasCaption() && !window->owner;
    });
    return found == windows.rend() ? nullptr : *found;
}

void RequestClose() {
    const WindowPtr main = MainWindow();
    if (!main)
        return;
    SendMessage(GetCapture(), WM_CANCELMODE);
    if (!main->Has(WS_DISABLED) && AllowsClosing(*main))
        PostMessage(main->handle, WM_SYSCOMMAND, SC_CLOSE);
    else
        MessageBeep(MB_OK);
}

// The wheel works the arrows of the nearest vertical scroll bar around the pointer.
void RollWheel(const InputEvent& event) {
    const MouseTarget target = FindMouseTarget(event.point);
    if (target.hit == HTERROR || event.notches == 0)
        return;
    WindowPtr window = Find(target.window);
    while (window && !window->Has(WS_VSCROLL) && !GetCapture())
        window = window->parent ? window->parent->shared_from_this() : nullptr;
    const bool up = event.notches > 0;
    if (!window || !window->Has(WS_VSCROLL) ||
        (window->scroll[SB_VERT].disabledArrows & (up ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)))
        return;
    for (int line = 0; line < std::abs(event.notches) * kLinesPerNotch; ++line)
        PostMessage(window->handle, WM_VSCROLL, up ? SB_LINEUP : SB_LINEDOWN);
    PostMessage(window->handle, WM_VSCROLL, SB_ENDSCROLL);
}

void HandleDesktopEvent(const InputEvent& event) {
    switch (event.kind) {
    case Wheel:
        return RollWheel(event);
    case DropFiles:
        return DeliverDroppedFiles(event.point, event.files);
    case Resize:
        return ResizeScreen({event.point.x, event.point.y});
    case FocusGained:
        return SetProgramActive(true);
    case FocusLost:
        return SetProgramActive(false);
    case CloseRequest:
        return RequestClose();
    default:
        return;
    }
}

} // namespace

std::optional<MSG> wm::NextInputMessage(const MessageFilter& filter, bool remove) {
    Backend().Poll();
    std::deque<InputEvent>& events = PendingInput();
    for (size_t index = 0; index < events.size();) {
        const InputEvent event = events[index];
        MouseTarget target;
        std::optional<MSG> message;
        if (IsMouseEvent(event)) {
            target = FindMouseTarget(event.point);
            message = MouseMessage(event, target);
        } else if (IsKeyEvent(event)) {
            // A dialog that ends before it enables its owner leaves no window active, yet the user types here.
            if (event.kind == KeyDown && index == 0)
                SetProgramActive(true);
            message = KeyMessage(event);
        }
        // An event without a message is dealt with in its turn only; those before it may yet give it a window.
        if (message ? !filter.Accepts(message->hwnd, message->message) : index != 0) {
            ++index;
            continue;
        }
        if (message && !remove)
            return message;

        if (index < events.size())
            events.erase(events.begin() + static_cast<ptrdiff_t>(index));
        index = 0;
        NoteKeyEvent(event);
        HandleDesktopEvent(event);
        const bool wanted = !IsMouseEvent(event) || AnnounceMouseEvent(event, target);
        if (message && wanted && IsWindow(message->hwnd))
            return message;
        // What the event has posted comes before the next event.
        if (!IsMouseEvent(event) && !IsKeyEvent(event) && HasPostedMessage(filter))
            break;
    }
    return std::nullopt;
}

namespace {

// While the program shows no main window yet, its desktop window is named after the dialog it shows.
WindowPtr TitleWindow() {
    if (WindowPtr main = MainWindow())
        return main;
    const std::vector<WindowPtr>& windows = Desktop().children;
    const auto found = std::find_if(windows.rbegin(), windows.rend(), [](const WindowPtr& window) {
        return window->Has(WS_VISIBLE) && window->HasCaption();
    });
    return found == windows.rend() ? nullptr : *found;
}

} // namespace

void wm::UpdateDesktopTitle() {
    const WindowPtr main = TitleWindow();
    if (!main || main->text + main->captionSuffix == desktopTitle)
        return;
    desktopTitle = main->text + main->captionSuffix;
    Backend().SetTitle(AnsiToUtf8(desktopTitle));
}

BOOL GetInputState() {
    Backend().Poll();
    return std::ranges::any_of(PendingInput(), [](const InputEvent& event) {
        return IsKeyEvent(event) || event.kind == ButtonDown || event.kind == ButtonUp;
    });
}
