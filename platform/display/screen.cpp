#include "platform/display/screen.h"

#include "platform/display/headlessbackend.h"
#include "platform/display/sdlbackend.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/rect.h"
#include "platform/kernel/reset.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

constexpr SIZE kDefaultSize{1024, 768};
constexpr int kMinSide = 200;
constexpr int kMaxSide = 8192;

struct Screen {
    Surface surface;
    std::unique_ptr<DisplayBackend> backend;
    std::deque<InputEvent> input;
    POINT pointer;
    std::bitset<256> heldKeys;
    std::vector<RECT> inverted;
} screen;

const ResetHook resetScreen(ResetStage::Display, [] { screen = {}; });

std::string_view Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

SIZE ConfiguredSize() {
    SIZE size;
    if (std::sscanf(Setting("TALDOR_SCREEN").data(), "%5dx%5d", &size.cx, &size.cy) != 2)
        return kDefaultSize;
    return {std::clamp(size.cx, kMinSide, kMaxSide), std::clamp(size.cy, kMinSide, kMaxSide)};
}

bool WantsWindow() {
    const std::string_view choice = Setting("TALDOR_DISPLAY");
    if (choice == "headless" || choice == "sdl")
        return choice == "sdl";
    return !Setting("DISPLAY").empty() || !Setting("WAYLAND_DISPLAY").empty();
}

void ToggleInvertedArea() {
    const RECT bounds = ScreenSurface().Bounds();
    for (RECT rect : screen.inverted) {
        IntersectRect(&rect, &rect, &bounds);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                screen.surface.Row(y)[x] ^= Surface::kColorBits;
        }
    }
}

} // namespace

Surface& ScreenSurface() {
    if (screen.surface.Width() == 0) {
        const SIZE size = ConfiguredSize();
        screen.surface.Resize(size.cx, size.cy);
    }
    return screen.surface;
}

DisplayBackend& Backend() {
    if (!screen.backend && WantsWindow())
        screen.backend = OpenSdlBackend({ScreenSurface().Width(), ScreenSurface().Height()});
    if (!screen.backend)
        screen.backend = std::make_unique<HeadlessBackend>();
    return *screen.backend;
}

void SetInvertedArea(std::vector<RECT> rects) {
    if (rects == screen.inverted)
        return;
    screen.inverted.swap(rects);
    for (const RECT& rect : rects)
        screen.surface.MarkDirty(rect);
    for (const RECT& rect : screen.inverted)
        screen.surface.MarkDirty(rect);
}

Surface ScreenAsShown(const RECT& area) {
    ToggleInvertedArea();
    Surface shown = screen.surface.Crop(area);
    ToggleInvertedArea();
    return shown;
}

void PresentScreen() {
    const RECT changed = ScreenSurface().TakeDirty();
    if (IsRectEmpty(&changed))
        return;
    ToggleInvertedArea();
    Backend().Present(screen.surface, changed);
    ToggleInvertedArea();
}

void InjectInput(InputEvent event) {
    using enum InputEvent::Kind;
    const InputEvent::Kind kind = event.kind;
    event.time = GetTickCount();
    event.key %= screen.heldKeys.size();
    if (kind == MouseMove || kind == ButtonDown || kind == ButtonUp || kind == Wheel || kind == DropFiles)
        screen.pointer = event.point;
    else if (kind != Resize)
        event.point = screen.pointer;
    if (kind == ButtonDown || kind == ButtonUp || kind == KeyDown || kind == KeyUp)
        screen.heldKeys[event.key] = kind == ButtonDown || kind == KeyDown;

    // Of a run of moves or new sizes only the last one matters.
    if ((kind == MouseMove || kind == Resize) && !screen.input.empty() && screen.input.back().kind == kind)
        screen.input.pop_back();
    screen.input.push_back(std::move(event));
}

std::deque<InputEvent>& PendingInput() {
    return screen.input;
}

POINT PointerPosition() {
    return screen.pointer;
}

bool IsKeyHeld(UINT key) {
    return key < screen.heldKeys.size() && screen.heldKeys[key];
}
