#include "platform/display/sdlbackend.h"

#include "platform/display/screen.h"
#include "platform/display/sdlkeys.h"
#include "platform/display/virtualkeys.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <numbers>
#include <unistd.h>
#include <utility>

namespace {

using enum InputEvent::Kind;

constexpr SIZE kMinWindowSize{320, 240};

template <typename T>
using SdlPtr = std::unique_ptr<T, void (*)(T*)>;

std::string TakeSdlText(char* text) {
    const std::unique_ptr<char, void (*)(void*)> owner(text, SDL_free);
    return text ? text : "";
}

// SDL only reads the pixels of the surfaces made here.
SdlPtr<SDL_Surface> WrapPixels(const uint32_t* pixels, int width, int height, Uint32 format) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32,
                                               width * static_cast<int>(sizeof(uint32_t)), format),
            SDL_FreeSurface};
}

SDL_SystemCursor SystemCursor(PointerShape shape) {
    switch (shape) {
    case PointerShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case PointerShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case PointerShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case PointerShape::Move:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case PointerShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case PointerShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case PointerShape::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case PointerShape::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

UINT ButtonKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return VK_LBUTTON;
    case SDL_BUTTON_RIGHT:
        return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE:
        return VK_MBUTTON;
    default:
        return 0;
    }
}

// SDL reports the text of a key as an event of its own, right behind the key's.
std::string TakeTextOfKey() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) != 1 || next.type != SDL_TEXTINPUT)
        return {};
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return Utf8ToAnsiExact(next.text.text).value_or("");
}

void InjectText(std::string_view ansi) {
    for (char character : ansi)
        InjectInput({.kind = Character, .character = character});
}

void InjectKeyDown(const SDL_Keysym& symbol) {
    const UINT key = VirtualKeyFromSdl(symbol);
    std::string text = TakeTextOfKey();
    if (key != 0) {
        InputEvent event{.kind = KeyDown, .key = key};
        // The desktop's own layout decides what a key types, but it reports no text for control characters.
        const bool isControl = key < VK_SPACE || (symbol.mod & (KMOD_CTRL | KMOD_LALT));
        if (!isControl)
            event.character = text.empty() ? '\0' : text.front();
        InjectInput(std::move(event));
        text.erase(0, 1);
    }
    InjectText(text);
}

// A short tone that fades out.
std::vector<int16_t> BeepSamples(int rate) {
    constexpr double kPitch = 750;
    constexpr double kLoudness = 5000;
    std::vector<int16_t> samples(rate / 12);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double fade = 1 - static_cast<double>(i) / samples.size();
        samples[i] = static_cast<int16_t>(kLoudness * fade * std::sin(2 * std::numbers::pi * kPitch * i / rate));
    }
    return samples;
}

class SdlBackend : public DisplayBackend {
public:
    explicit SdlBackend(SDL_Window* window) : m_window(window) {
        SDL_SetWindowMinimumSize(m_window, kMinWindowSize.cx, kMinWindowSize.cy);
        SDL_StartTextInput();
        ConnectDesktopClipboard({[] { return TakeSdlText(SDL_GetClipboardText()); },
                                 [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    }

    // At the program's end the clipboard may be gone before this object, so it is left connected; without video
    // SDL's clipboard calls do nothing.
    ~SdlBackend() override {
        if (m_audio != 0)
            SDL_CloseAudioDevice(m_audio);
        m_cursor.reset();
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool HasUser() const override { return true; }

    void Poll() override {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
            Handle(event);
    }

    void Wait(std::optional<DWORD> milliseconds) override {
        SDL_WaitEventTimeout(nullptr, milliseconds ? static_cast<int>(*milliseconds) : -1);
        Poll();
    }

    void Present(const Surface& screen, const RECT& changed) override {
        SDL_Surface* target = SDL_GetWindowSurface(m_window);
        const auto source = WrapPixels(screen.Row(0), screen.Width(), screen.Height(), SDL_PIXELFORMAT_XRGB8888);
        if (!target || !source)
            return;
        const SDL_Rect from{changed.left, changed.top, RectWidth(changed), RectHeight(changed)};
        SDL_Rect to = from;
        if (SDL_BlitSurface(source.get(), &from, target, &to) == 0)
            SDL_UpdateWindowSurfaceRects(m_window, &to, 1);
    }

    void SetTitle(const std::string& utf8) override { SDL_SetWindowTitle(m_window, utf8.c_str()); }

    void SetPointer(PointerShape shape) override {
        if (shape == PointerShape::Hidden)
            SDL_ShowCursor(SDL_DISABLE);
        else
            UseCursor(SDL_CreateSystemCursor(SystemCursor(shape)));
    }

    void SetPointer(const IconImage& picture) override {
        if (const auto image =
                WrapPixels(picture.pixels.data(), picture.width, picture.height, SDL_PIXELFORMAT_ARGB8888))
            UseCursor(SDL_CreateColorCursor(image.get(), picture.hotSpot.x, picture.hotSpot.y));
    }

    void Beep() override {
        constexpr int kRate = 22050;
        if (!std::exchange(m_triedAudio, true) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec format{};
            format.freq = kRate;
            format.format = AUDIO_S16SYS;
            format.channels = 1;
            m_audio = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        }
        if (m_audio == 0 || SDL_GetQueuedAudioSize(m_audio) != 0)
            return;
        const std::vector<int16_t> samples = BeepSamples(kRate);
        SDL_QueueAudio(m_audio, samples.data(), samples.size() * sizeof(int16_t));
        SDL_PauseAudioDevice(m_audio, 0);
    }

private:
    void UseCursor(SDL_Cursor* cursor) {
        if (cursor) {
            SDL_SetCursor(cursor);
            m_cursor.reset(cursor);
        }
        SDL_ShowCursor(SDL_ENABLE);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            InjectInput({.kind = MouseMove, .point = {event.motion.x, event.motion.y}});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const UINT button = ButtonKey(event.button.button)) {
                InjectInput({.kind = event.type == SDL_MOUSEBUTTONDOWN ? ButtonDown : ButtonUp,
                             .point = {event.button.x, event.button.y},
                             .key = button});
            }
            break;
        case SDL_MOUSEWHEEL:
            InjectInput({.kind = Wheel, .point = PointerPosition(), .notches = event.wheel.y});
            break;
        case SDL_KEYDOWN:
            InjectKeyDown(event.key.keysym);
            break;
        case SDL_KEYUP:
            if (const UINT key = VirtualKeyFromSdl(event.key.keysym))
                InjectInput({.kind = KeyUp, .key = key});
            break;
        case SDL_TEXTINPUT:
            InjectText(Utf8ToAnsiExact(event.text.text).value_or(""));
            break;
        case SDL_DROPFILE:
            m_droppedFiles.push_back(TakeSdlText(event.drop.file));
            break;
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);
            break;
        case SDL_DROPCOMPLETE:
            if (!m_droppedFiles.empty())
                InjectInput({.kind = DropFiles, .point = DropPoint(), .files = std::exchange(m_droppedFiles, {})});
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_QUIT:
            InjectInput({.kind = CloseRequest});
            break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            InjectInput({.kind = Resize, .point = {event.data1, event.data2}});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ScreenSurface().MarkDirty(ScreenSurface().Bounds());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            InjectInput({.kind = FocusGained});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            InjectInput({.kind = FocusLost});
            break;
        }
    }

    // The window is told of no pointer moves while something is dragged over it.
    POINT DropPoint() const {
        POINT pointer, origin;
        SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
        SDL_GetWindowPosition(m_window, &origin.x, &origin.y);
        return {pointer.x - origin.x, pointer.y - origin.y};
    }

    SDL_Window* m_window;
    SdlPtr<SDL_Cursor> m_cursor{nullptr, SDL_FreeCursor};
    std::vector<std::string> m_droppedFiles;
    SDL_AudioDeviceID m_audio = 0;
    bool m_triedAudio = false;
};

// When the connection to the X server breaks, Xlib calls exit(); the destructors that run then wait on the dead
// connection for ever. Nobody can reach the program any longer, so it ends at once, as a program does whose session
// ends.
constexpr int kDisplayLostExitCode = 3;

int EndWithoutDisplay(void* /* display */) {
    std::fputs("The connection to the display is lost.\n", stderr);
    std::fflush(nullptr);
    _exit(kDisplayLostExitCode);
}

void EndWhenTheDisplayGoes() {
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    // SDL has loaded Xlib for itself; the library stays loaded while its video runs.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return;
    if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler")))
        setHandler(EndWithoutDisplay);
    dlclose(xlib);
}

// When the input method opens, the X library reads the locale's whole table of compose sequences, 10 to 15 ms of every
// start, unless it finds its own cache of the parsed table: in the directory that XCOMPOSECACHE names, or in
// ~/.compose-cache when that exists. Without either, the program offers it a directory of its own under the user's
// cache directory; the X library fills it on the first start and keeps it up to date (never for the superuser).
void OfferComposeCache() {
    namespace fs = std::filesystem;
    const char* home = std::getenv("HOME");
    const char* named = std::getenv("XCOMPOSECACHE");
    std::error_code error;
    if ((named && *named) || !home || *home != '/' || fs::is_directory(fs::path(home) / ".compose-cache", error))
        return;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const fs::path directory =
        (cache && *cache == '/' ? fs::path(cache) : fs::path(home) / ".cache") / "taldor97" / "compose";
    fs::create_directories(directory, error);
    if (!error)
        setenv("XCOMPOSECACHE", directory.c_str(), 0);
}

// SDL falls back on drivers that show nothing; a program on one of them would wait for its user for ever.
bool IsVisibleDriver(std::string_view driver) {
    return driver != "offscreen" && driver != "dummy";
}

} // namespace

std::unique_ptr<DisplayBackend> OpenSdlBackend(SIZE size) {
    // Copying a few changed pixels needs neither a graphics card nor its frame rate.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    OfferComposeCache();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!IsVisibleDriver(SDL_GetCurrentVideoDriver()))
            SDL_SetError("no desktop answers");
        else if (SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.cx,
                                                       size.cy, SDL_WINDOW_RESIZABLE)) {
            if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
                EndWhenTheDisplayGoes();
            return std::make_unique<SdlBackend>(window);
        }
    }
    std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}
