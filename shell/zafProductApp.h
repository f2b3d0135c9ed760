#pragma once

#include "returndata/zfdProductEnvironment.h"
#include "shell/zafAppParts.h"
#include "shell/zafDocumentApp.h"

// The layer of the application that knows the product: the environment of the form definitions with its caches
// and recalculation manager, the profile file, the media directory and the main toolbar.
class zafProductApp : public zafDocumentApp {
public:
    explicit zafProductApp(zafAppParts parts = {});
    ~zafProductApp() override;

    // The profile is ZELDOR97.INI in the Windows directory.
    BOOL InitApplication() override;
    // Opens the environment; with `rebuild` every derived cache is made anew.
    zccStatus CheckFormCache(BOOL rebuild) override;
    // Opens a new return, then asks for the return of the command line or of the last session.
    zccStatus StartUp(const zccString* commandLine) override;
    // [Fiscalon] MediaPath, else MEDIA beside the program.
    zccString GetMediaDirectory() override;
    zfsMessageList* GetAlertingErrorList() override { return m_environment.GetAlertingErrorList(); }
    zfsCalcServices* GetRecalcScheduler() override { return m_environment.GetRecalcScheduler(); }
    zfsProductContext* GetProductContext() override { return m_environment.GetProductContext(); }
    CToolBar* GetToolBar() override { return m_toolBar; }
    // Hands a form set of a return to the environment, or takes it back.
    zccStatus AttachReturnData(zfsFormSet* formSet, BOOL attach);
    // The main toolbar of the frame with these buttons (0 leaves a gap); FALSE when it cannot be made.
    BOOL CreateToolBar(CFrameWnd* frame, UINT bitmapId, const std::vector<UINT>& buttons);

    zfdProductEnvironment& GetEnvironment() { return m_environment; }
    const zccString& GetProfilePath() const { return m_profilePath; }

protected:
    zafAppParts m_parts;

private:
    void SetProfilePath(const std::string& path);

    zfdProductEnvironment m_environment;
    zccString m_profilePath;
    zccString m_mediaDirectory;
    CToolBar* m_toolBar = nullptr;
};

zafProductApp* GetProductApp();
