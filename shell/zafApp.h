#pragma once

#include "shell/zafProductApp.h"

class zafSplashWnd;

// The program's application object. Its InitInstance is the start order: "/BUILDCACHE", the colour check, the media
// disc, the splash window, the main frame, the caches, the first return, and (as the loop's first message) the fonts.
class zafApp : public zafProductApp {
public:
    explicit zafApp(zafAppParts parts = {});
    ~zafApp() override;

    BOOL InitInstance() override;
    CFrameWnd* CreateMainFrame() override;
    zafStatusBar* GetStatusBar() override { return m_statusBar; }
    void OnMainFrameCreated() override;
    // InitInstance shows the main window itself, at the very end.
    void ShowMainWindow() override {}
    zafDocTarget* NewReturn(zccStatus& status, const char* path, const zfdFormSetDef* definition) override;
    zafDocTarget* OpenReturn(zccStatus& status, const char* path, zccStream* source) override;

protected:
    // The screen shows 16 colours or fewer: dialog 30003 asks whether to go on.
    virtual BOOL CheckColours();
    // Asks for the media disc while its start-up picture cannot be found.
    virtual void CheckMediaDisc();

private:
    zafStatusBar* m_statusBar = nullptr;
    zafSplashWnd* m_splash = nullptr;
};

// The form-set definition the user chose for a new return, or null when cancelled. With one "Federal" definition
// it is chosen at once, without a dialog.
const zfdFormSetDef* RunStartDialog(const zfdFormSetDef* current);

// The command target of the font check, which runs as soon as the message loop starts.
class zafFontsInstalledTarget : public zafCmdTarget {
public:
    explicit zafFontsInstalledTarget(std::function<bool()> fontsInstalled);

    void OnFontCheck();

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::function<bool()> m_fontsInstalled;
};
