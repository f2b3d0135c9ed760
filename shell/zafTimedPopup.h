#pragma once

// A picture in a borderless modeless window, up for at least its display time and until its owner lets it go; the
// splash window of the start is one, with a sound. And the check that a file of the program's disc is at hand.

#include "foundation/status.h"
#include "uikit/zafDialog.h"

#include <string>
#include <utility>

class zafTimedPictureDialog : public zafDialog {
public:
    zafTimedPictureDialog(UINT pictureId, DWORD displayTime, UINT pictureKind, UINT templateId);
    ~zafTimedPictureDialog() override;

    // The owner lets the window go; it closes once its display time is over.
    void Release() { m_released = true; }
    HBITMAP GetPicture() const { return m_picture; }

    // The one picture window that is open, or null.
    static zafTimedPictureDialog* Current() { return static_cast<zafTimedPictureDialog*>(s_current); }

protected:
    virtual HBITMAP CreatePicture(zccStatus& status, UINT pictureId, UINT pictureKind);
    BOOL OnInitDialog() override;

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnTimer(UINT id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    friend class zafTimedPopup;
    // Registered as the modeless instance, so that the window's end clears it and deletes the dialog.
    static zafDialog* s_current;

    UINT m_pictureId;
    UINT m_pictureKind;
    bool m_released = false;
    DWORD m_endTime;
    UINT m_timer = 0;
    HBITMAP m_picture = nullptr;
};

class zafTimedPopup {
public:
    zafTimedPopup(UINT pictureId, DWORD displayTime, UINT pictureKind, UINT templateId);
    // Lets the window go.
    virtual ~zafTimedPopup();

    // Shows the window at once, or brings the open one to the top.
    virtual zccStatus Show();
    void Hide();

protected:
    virtual zafTimedPictureDialog* CreateDialog(zccStatus& status);

    UINT m_pictureId;
    DWORD m_displayTime;
    UINT m_pictureKind;
    UINT m_templateId;
};

// The splash dialog plays the start-up sound while it is up.
class zafSplashDialog : public zafTimedPictureDialog {
public:
    zafSplashDialog(UINT pictureId, const char* text, DWORD displayTime, UINT templateId);
    ~zafSplashDialog() override;

protected:
    BOOL OnInitDialog() override;

private:
    std::string m_text;
    bool m_playing = false;
};

class zafSplashWnd : public zafTimedPopup {
public:
    zafSplashWnd(UINT pictureId, const char* text, DWORD displayTime, UINT templateId);

protected:
    zafTimedPictureDialog* CreateDialog(zccStatus& status) override;

private:
    std::string m_text;
};

// While the file cannot be found, dialog `templateId` asks for the disc of its drive; leaving it without OK gives
// kStatusDiskPromptLeft. Nothing happens while the status is set or without a path.
const std::string& zafWaitForFile(zccStatus& status, const char* path, UINT templateId, std::string& drive);
