#include "platform/services/mci.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "platform/kernel/rect.h"
#include "platform/services/sound.h"
#include "platform/win/win.h"
#include "platform/win/windowobject.h"

namespace {

constexpr char kClassName[] = "MCIWndClass";
constexpr UINT kTimer = 1;
constexpr UINT kTimerInterval = 50;
constexpr int kMaxZoom = 800;

const BuiltInLibrary videoLibrary("MSVIDEO.DLL", {{"_MCIWndCreate", reinterpret_cast<FARPROC>(MCIWndCreate)}});

const char* ErrorText(DWORD error) {
    switch (error) {
    case 0:
        return "";
    case MCIERR_INVALID_DEVICE_ID:
        return "Es ist keine Mediendatei geöffnet."_ansi;
    case MCIERR_FILE_NOT_FOUND:
        return "Die Mediendatei wurde nicht gefunden.";
    case MCIERR_OUTOFRANGE:
        return "Der Wert liegt außerhalb des gültigen Bereichs."_ansi;
    case MCIERR_INVALID_FILE:
        return "Die Mediendatei ist beschädigt oder hat ein unbekanntes Format."_ansi;
    default:
        return "Der Befehl wird nicht unterstützt."_ansi;
    }
}

// The window and its device are one object: the id of the device is the number of the window.
class MciWindow : public WindowObject {
public:
    using WindowObject::WindowObject;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case MCI_OPEN:
            return m_error = Open(reinterpret_cast<LPCSTR>(lParam));
        case MCI_SEEK:
            return m_error = Seek(static_cast<DWORD>(lParam));
        case MCI_CLOSE:
        case MCI_PLAY:
        case MCI_STOP:
        case MCI_PAUSE:
            return Command(message, 0, 0);
        case MCIWNDM_GETDEVICEID:
            return m_clip ? static_cast<LRESULT>(HandleNumber(m_window)) : 0;
        case MCIWNDM_GETLENGTH:
            return m_clip ? m_clip->length : 0;
        case MCIWNDM_SETZOOM:
            m_zoom = static_cast<int>(std::clamp<LPARAM>(lParam, 1, kMaxZoom));
            FitToClip();
            return 0;
        case MCIWNDM_SETPALETTE: // the screen shows every colour
            return 0;
        case MCIWNDM_GETERROR:
            CopyToBuffer(ErrorText(m_error), reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
            return m_error;
        case MCIWNDM_GET_SOURCE:
            if (!m_clip)
                return m_error = MCIERR_INVALID_DEVICE_ID;
            *reinterpret_cast<RECT*>(lParam) = {0, 0, m_clip->size.cx, m_clip->size.cy};
            return 0;
        case WM_TIMER:
            Advance();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DESTROY:
            Halt();
            return 0;
        default:
            return DefWindowProc(m_window, message, wParam, lParam);
        }
    }

    DWORD Command(UINT command, DWORD flags, LPARAM parameters) {
        return m_error = m_clip ? Run(command, flags, parameters) : MCIERR_INVALID_DEVICE_ID;
    }

private:
    DWORD Run(UINT command, DWORD flags, LPARAM parameters) {
        switch (command) {
        case MCI_CLOSE:
            Close();
            return 0;
        case MCI_PLAY:
            Play();
            return 0;
        case MCI_STOP:
        case MCI_PAUSE:
        case MCI_CUE:
            Halt();
            SetMode(command == MCI_STOP ? MCI_MODE_STOP : MCI_MODE_PAUSE);
            return 0;
        case MCI_SEEK:
            return flags & MCI_SEEK_TO_START ? Seek(0) : MCIERR_UNSUPPORTED_FUNCTION;
        case MCI_STATUS:
            return parameters ? Status(*reinterpret_cast<MCI_STATUS_PARMS*>(parameters)) : MCIERR_UNSUPPORTED_FUNCTION;
        default:
            return MCIERR_UNSUPPORTED_FUNCTION;
        }
    }

    DWORD Status(MCI_STATUS_PARMS& status) const {
        if (status.dwItem == MCI_STATUS_LENGTH)
            status.dwReturn = m_clip->length;
        else if (status.dwItem == MCI_STATUS_POSITION)
            status.dwReturn = Position();
        else if (status.dwItem == MCI_STATUS_MODE)
            status.dwReturn = m_mode;
        else
            return MCIERR_UNSUPPORTED_FUNCTION;
        return 0;
    }

    DWORD Open(LPCSTR path) {
        Close();
        const auto file = ReadNativeFile(NativePath(path ? path : ""));
        if (!file)
            return MCIERR_FILE_NOT_FOUND;
        m_clip = MediaClip::Parse(*file);
        if (!m_clip)
            return MCIERR_INVALID_FILE;
        FitToClip();
        SetMode(MCI_MODE_STOP);
        return 0;
    }

    void Close() {
        Halt();
        m_clip.reset();
        m_position = 0;
        InvalidateRect(m_window, nullptr, FALSE);
        SetMode(MCI_MODE_NOT_READY);
    }

    void Play() {
        Halt();
        m_startedAt = GetTickCount();
        if (m_clip->channels > 0)
            StartSound(*m_clip, m_position);
        SetTimer(m_window, kTimer, kTimerInterval, nullptr);
        SetMode(MCI_MODE_PLAY);
    }

    void Halt() {
        if (!m_startedAt)
            return;
        m_position = Position();
        m_startedAt.reset();
        KillTimer(m_window, kTimer);
        if (m_clip->channels > 0)
            StopSound();
    }

    DWORD Seek(DWORD position) {
        if (!m_clip)
            return MCIERR_INVALID_DEVICE_ID;
        if (position > m_clip->length)
            return MCIERR_OUTOFRANGE;
        Halt();
        m_position = position;
        SetMode(MCI_MODE_STOP);
        ShowPosition();
        return 0;
    }

    void Advance() {
        ShowPosition();
        // The parent may have stopped or closed the clip while it heard of the position.
        if (m_startedAt && Position() == m_clip->length)
            Run(MCI_STOP, 0, 0);
    }

    DWORD Position() const {
        return m_startedAt ? m_position + std::min(GetTickCount() - *m_startedAt, m_clip->length - m_position)
                           : m_position;
    }

    bool HasStyle(DWORD style) const { return GetWindowStyle(m_window) & style; }

    void Notify(DWORD style, UINT message, DWORD value) const {
        if (HasStyle(style))
            SendMessage(GetParent(m_window), message, HandleNumber(m_window), value);
    }

    void ShowPosition() const {
        InvalidateRect(m_window, nullptr, FALSE);
        Notify(MCIWNDF_NOTIFYPOS, MCIWNDM_NOTIFYPOS, Position());
    }

    void SetMode(DWORD mode) {
        if (m_mode == mode)
            return;
        m_mode = mode;
        Notify(MCIWNDF_NOTIFYMODE, MCIWNDM_NOTIFYMODE, mode);
    }

    SIZE ZoomedSize() const { return {MulDiv(m_clip->size.cx, m_zoom, 100), MulDiv(m_clip->size.cy, m_zoom, 100)}; }

    void FitToClip() const {
        if (m_clip && !HasStyle(MCIWNDF_NOAUTOSIZEWINDOW))
            SetWindowPos(m_window, nullptr, 0, 0, ZoomedSize().cx, ZoomedSize().cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(m_window, nullptr, FALSE);
    }

    void Paint() const {
        const ScopedPaint dc(m_window);
        const RECT client = GetClientRect(m_window);
        FillRect(dc, &client, GetStockBrush(GRAY_BRUSH));
        if (!m_clip || m_clip->pictures.empty())
            return;
        const size_t count = m_clip->pictures.size();
        const size_t index = std::min(count * Position() / std::max<DWORD>(m_clip->length, 1), count - 1);
        const HBITMAP picture = CreateBitmapFromPackedDib(m_clip->pictures[index]);
        if (!picture)
            return;
        const SIZE shown = HasStyle(MCIWNDF_NOAUTOSIZEMOVIE) ? ZoomedSize() : SIZE{client.right, client.bottom};
        const HDC source = CreateCompatibleDC(dc);
        SelectObject(source, picture);
        StretchBlt(dc, 0, 0, shown.cx, shown.cy, source, 0, 0, m_clip->size.cx, m_clip->size.cy, SRCCOPY);
        DeleteDC(source);
        DeleteObject(picture);
    }

    std::optional<MediaClip> m_clip;
    DWORD m_mode = MCI_MODE_NOT_READY;
    DWORD m_position = 0;             // while playing: where it started
    std::optional<DWORD> m_startedAt; // while playing: the tick count then
    DWORD m_error = 0;
    int m_zoom = 100;
};

} // namespace

HWND MCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file) {
    if (WNDCLASS windowClass; !GetClassInfo(instance, kClassName, &windowClass)) {
        windowClass = {.lpfnWndProc = WindowObjectProc<MciWindow>, .lpszClassName = kClassName};
        RegisterClass(&windowClass);
    }
    const HWND window = CreateWindow(kClassName, "", style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
    if (file)
        SendMessage(window, MCI_OPEN, 0, reinterpret_cast<LPARAM>(file));
    return window;
}

DWORD mciSendCommand(UINT device, UINT command, DWORD flags, LPARAM parameters) {
    const auto window = std::dynamic_pointer_cast<MciWindow>(GetWindowObject(HandleFromNumber<HWND>(device)));
    return window ? window->Command(command, flags, parameters) : MCIERR_INVALID_DEVICE_ID;
}
