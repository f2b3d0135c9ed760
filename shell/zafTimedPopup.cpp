/*
 * Shows a picture in a modeless dialog that can outlive the object that asked for it, and prompts
 * for a disc until a file is found. s_current holds the one picture dialog: Show makes or reuses
 * it, Hide only hides it, and the popup's destructor calls Release on it. The dialog's timer
 * destroys the window once m_released is set and the display time is over. zafSplashWnd supplies a
 * dialog that also plays a sound.
 */
#include "shell/zafTimedPopup.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/kernel/system.h"
#include "platform/mfc/dc.h"
#include "platform/services/sound.h"
#include "shell/shellconstants.h"
#include "uikit/zafDialog.h"

namespace {

constexpr UINT kTimerId = 1;
// The end time is checked at this interval, so a window can stay about a quarter of a second
// longer than asked.
constexpr UINT kTimerPeriod = 250;

// The prompt for the disc, which shows the drive it waits for.
class zafInsertDiskDialog : public zafDialog {
public:
    zafInsertDiskDialog(UINT templateId, const std::string& drive) : zafDialog(templateId), m_drive(drive) {}

protected:
    BOOL OnInitDialog() override {
        zafDialog::OnInitDialog();
        SetDlgItemText(kIdcDrive, m_drive.c_str());
        return TRUE;
    }

private:
    std::string m_drive;
};

} // namespace

zafDialog* zafTimedPictureDialog::s_current = nullptr;

BEGIN_MESSAGE_MAP(zafTimedPictureDialog, zafDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

zafTimedPictureDialog::zafTimedPictureDialog(UINT pictureId, DWORD displayTime, UINT pictureKind, UINT templateId)
    : zafDialog(templateId), m_pictureId(pictureId), m_pictureKind(pictureKind), m_endTime(displayTime) {}

zafTimedPictureDialog::~zafTimedPictureDialog() {
    if (m_picture)
        DeleteObject(m_picture);
    // Cleared only if it still names this dialog, so that a later one is not lost.
    if (s_current == this)
        s_current = nullptr;
}

HBITMAP zafTimedPictureDialog::CreatePicture(zccStatus& status, UINT pictureId, UINT) {
    const HBITMAP picture = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(pictureId));
    if (!picture)
        status = kStatusResourceNotFound;
    return picture;
}

BOOL zafTimedPictureDialog::OnInitDialog() {
    // Painting is held back until the window has its final size and place, so it is not seen
    // jumping.
    SendMessage(WM_SETREDRAW, FALSE);
    zccStatus status = kStatusOk;
    m_picture = CreatePicture(status, m_pictureId, m_pictureKind);
    if (!m_picture)
        return TRUE;
    BITMAP size{};
    GetObject(m_picture, sizeof size, &size);
    // The size has to be set before the base's initialisation, which places the window.
    SetWindowPos(nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    // Over the main window.
    zafDialog::OnInitDialog();
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
    // Until here m_endTime held a duration, from now on a point in time: 3000 at tick 10000
    // becomes 13000.
    m_endTime += GetTickCount();
    m_timer = SetTimer(kTimerId, kTimerPeriod, nullptr);
    // OnTimer is what ends the window, so without a timer it is destroyed at once. Show notices
    // this because s_current no longer names the dialog.
    if (!m_timer)
        DestroyWindow();
    return TRUE;
}

void zafTimedPictureDialog::OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (m_picture) {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, m_picture);
        BITMAP size{};
        GetObject(m_picture, sizeof size, &size);
        BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        // The picture must be out of the device context before the destructor can delete it.
        SelectObject(source, previous);
        DeleteDC(source);
    }
    EndPaint(m_hWnd, &paint);
}

void zafTimedPictureDialog::OnTimer(UINT) {
    // The signed difference stays right when the tick count wraps: with an end of 0x10 and a
    // present tick of 0xFFFFFFF0 it is -32, so the window stays.
    if (m_released && static_cast<int32_t>(GetTickCount() - m_endTime) >= 0)
        DestroyWindow();
}

void zafTimedPictureDialog::OnDestroy() {
    if (m_timer)
        KillTimer(std::exchange(m_timer, 0));
    Default();
}

zafTimedPopup::zafTimedPopup(UINT pictureId, DWORD displayTime, UINT pictureKind, UINT templateId)
    : m_pictureId(pictureId), m_displayTime(displayTime), m_pictureKind(pictureKind), m_templateId(templateId) {}

// The window is not destroyed here but left to its timer, so the picture gets its full display
// time even if the popup goes early.
zafTimedPopup::~zafTimedPopup() {
    if (zafTimedPictureDialog* dialog = zafTimedPictureDialog::Current())
        dialog->Release();
}

zafTimedPictureDialog* zafTimedPopup::CreateDialog(zccStatus&) {
    return new zafTimedPictureDialog(m_pictureId, m_displayTime, m_pictureKind, m_templateId);
}

zccStatus zafTimedPopup::Show() {
    zafTimedPictureDialog* dialog = zafTimedPictureDialog::Current();
    // A dialog that exists already is shown again as it is, with its own picture and end time,
    // even if another popup made it.
    if (!dialog) {
        zccStatus status = kStatusOk;
        dialog = CreateDialog(status);
        if (!dialog)
            return status;
        const BOOL created = dialog->CreateModeless(&zafTimedPictureDialog::s_current, nullptr);
        // A window that ended during its initialisation has deleted its dialog already.
        if (zafTimedPictureDialog::s_current != dialog)
            return created ? kStatusOk : kStatusModelessFailed;
        // s_current still names the dialog, so it has not deleted itself and has to be deleted
        // here, after the shared pointer is cleared.
        if (!created || !dialog->GetSafeHwnd()) {
            zafTimedPictureDialog::s_current = nullptr;
            delete dialog;
            return kStatusModelessFailed;
        }
    }
    dialog->ShowWindow(SW_SHOW);
    dialog->BringWindowToTop();
    // Paints at once, so that the picture appears even if the caller goes on working without
    // handling messages.
    dialog->UpdateWindow();
    return kStatusOk;
}

void zafTimedPopup::Hide() {
    // The timer runs on, so a hidden window can still reach its end.
    if (zafTimedPictureDialog* dialog = zafTimedPictureDialog::Current())
        dialog->ShowWindow(SW_HIDE);
}

zafSplashDialog::zafSplashDialog(UINT pictureId, const char* text, DWORD displayTime, UINT templateId)
    : zafTimedPictureDialog(pictureId, displayTime, 1, templateId), m_text(text ? text : "") {}

zafSplashDialog::~zafSplashDialog() {
    // A null sound stops the one that is playing, but only if this dialog started one.
    if (m_playing)
        sndPlaySound(nullptr, 0);
}

BOOL zafSplashDialog::OnInitDialog() {
    const HRSRC found = FindResource(GetProgramInstance(), MAKEINTRESOURCE(kIdStartSound), kSoundResourceType);
    const HGLOBAL loaded = found ? LoadResource(GetProgramInstance(), found) : nullptr;
    // The sound plays from the resource's memory while the program goes on; that memory stays
    // valid as long as the module is loaded. If the resource is missing or cannot be played, the
    // splash is silent, without the system's default sound.
    if (const void* sound = loaded ? LockResource(loaded) : nullptr)
        m_playing = sndPlaySound(static_cast<LPCSTR>(sound), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
    return zafTimedPictureDialog::OnInitDialog();
}

zafSplashWnd::zafSplashWnd(UINT pictureId, const char* text, DWORD displayTime, UINT templateId)
    : zafTimedPopup(pictureId, displayTime, 1, templateId), m_text(text ? text : "") {}

zafTimedPictureDialog* zafSplashWnd::CreateDialog(zccStatus&) {
    return new zafSplashDialog(m_pictureId, m_text.c_str(), m_displayTime, m_templateId);
}

// Checks that the file exists and asks for the disc until it does or the user gives up. It returns
// the caller's own string, which stays unchanged if the status is already bad or the path is null.
const std::string& zafWaitForFile(zccStatus& status, const char* path, UINT templateId, std::string& drive) {
    if (status != kStatusOk || !path)
        return drive;
    // "D:\data\a.dat" gives "D:", "/opt/data/a.dat" gives "/opt/data", and a name without a
    // separator is taken whole.
    const std::string text = path;
    // A path of the program has no drive on this system; the prompt then names the directory.
    drive = text.size() > 1 && text[1] == ':' ? text.substr(0, 2) : text.substr(0, text.find_last_of("\\/"));
    OFSTRUCT found{};
    // OF_EXIST opens the file and closes it again, so no handle is left to release; a negative
    // result means it was not found.
    while (OpenFile(path, &found, OF_EXIST) < 0) {
        zafInsertDiskDialog prompt(templateId, drive);
        // OK tries the file again. Any other result, a dialog that could not be shown included,
        // ends the wait with an error status.
        if (prompt.DoModal() != IDOK) {
            status = kStatusDiskPromptLeft;
            break;
        }
    }
    return drive;
}
