#pragma once

// The video device's window for one media window: the library that makes it is loaded on the first Open and kept,
// the window is made once and reopened for each further file. "Open" below means that both the device id and the
// window are there; an operation of a holder that is not open fails at once, except IsPlaying and IsAtEnd, which
// ask the device only.

#include "foundation/zccLibrary.h"
#include "foundation/zccString.h"
#include "platform/mfc/wnd.h"

#include <memory>

class CPalette;

class zmvMciWindow {
public:
    explicit zmvMciWindow(CWnd* owner) : m_owner(owner) {}
    zmvMciWindow(const zmvMciWindow&) = delete;
    zmvMciWindow& operator=(const zmvMciWindow&) = delete;
    ~zmvMciWindow();

    bool Open(const char* path, DWORD style);
    // With destroy the window goes; without, only the file is closed.
    bool Close(bool destroy);
    bool Play(WORD unused, bool fromStart);
    bool Stop(bool byWindow);
    bool Pause();
    bool Seek(DWORD position);
    bool SeekToStart();
    bool Cue();
    DWORD GetLength() const;
    bool SetPalette(const CPalette* palette);
    bool IsPlaying() const;
    bool IsAtEnd() const;
    bool GetSourceSize(int& width, int& height) const;
    LRESULT GetErrorText(zccString& text) const;

    bool IsOpen() const { return m_device != 0 && m_window != nullptr; }
    HWND Window() const { return m_window; }
    UINT Device() const { return m_device; }

private:
    bool LoadVideoLibrary();
    bool QueryStatus(DWORD item, DWORD& value) const;
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::unique_ptr<zccLibrary> m_library;
    UINT m_device = 0;
    CWnd* m_owner;
    HWND m_window = nullptr;
};
