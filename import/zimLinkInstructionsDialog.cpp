#include "import/zimLinkInstructionsDialog.h"

#include "foundation/zccResString.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"

namespace {

constexpr uint16_t kIdsVersion5Note = 24483;
// The help topic of the version 5 instructions, file 2 of the help.
constexpr DWORD kHelpContext = (2u << 16) | 30141u;
constexpr COLORREF kNoteColour = RGB(255, 0, 0);
constexpr int kNoteWeight = 100;
// The note's font is 8 points: a ninth of the screen's logical inch.
constexpr int kNoteHeightPerInch = 9;

} // namespace

BEGIN_MESSAGE_MAP(zimLinkInstructionsDialog, zafDialog)
    ON_BN_CLICKED(kHelp, OnHelp)
    ON_WM_PAINT()
END_MESSAGE_MAP()

zimLinkInstructionsDialog::zimLinkInstructionsDialog(UINT templateId) : zafDialog(templateId) {}

void zimLinkInstructionsDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}

void zimLinkInstructionsDialog::OnPaint() {
    Default();
    HWND note = ::GetDlgItem(m_hWnd, kNote);
    if (!note)
        return;
    ::UpdateWindow(note);
    HDC dc = ::GetDC(note);
    if (!dc)
        return;
    const int height = ::GetDeviceCaps(dc, LOGPIXELSY) / kNoteHeightPerInch;
    HFONT font = ::CreateFont(-height, 0, 0, 0, kNoteWeight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    const HGDIOBJ previous = font ? ::SelectObject(dc, font) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kNoteColour);
    RECT area{};
    ::GetClientRect(note, &area);
    ::DrawText(dc, zccResString(kIdsVersion5Note).CStr(), -1, &area, DT_WORDBREAK);
    if (previous)
        ::SelectObject(dc, previous);
    if (font)
        ::DeleteObject(font);
    ::ReleaseDC(note, dc);
}

BOOL zimLinkInstructionsDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

bool zimLinkInstructionsDialog::AreSuppressed() {
    const CWinApp* app = AfxGetApp();
    return app && std::string(LPCSTR(app->GetProfileString(kSection, kKey))) == "1";
}

void zimLinkInstructionsDialog::OnOK() {
    if (IsDlgButtonChecked(kDontShowAgain))
        if (const CWinApp* app = AfxGetApp())
            app->WriteProfileString(kSection, kKey, "1");
    EndDialog(1);
}
