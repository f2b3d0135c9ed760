/*
 * Holds the product environment for the life of the application and finds the profile file that
 * configures it. InitApplication must run before CheckFormCache, because the engine options are
 * built from the path it sets. CheckFormCache fits the environment out with options, hooks, error
 * list and records, then opens it. The destructor goes the other way: documents, environment,
 * toolbar.
 */
#include "shell/zafProductApp.h"

#include "calc/zCalcRecalcManager.h"
#include "foundation/zccResString.h"
#include "platform/kernel/module.h"
#include "platform/mfc/framewnd.h"
#include "returndata/zfsMessageList.h"
#include "shell/shellconstants.h"
#include "shell/zafDocTarget.h"
#include "shell/zafEnvironmentHooks.h"
#include "shell/zafMainToolBar.h"
#include "uikit/zafProfileValue.h"

#include <strings.h>

// Null when there is no application or when it is of another kind.
zafProductApp* GetProductApp() {
    return dynamic_cast<zafProductApp*>(GetAppBase());
}

zafProductApp::zafProductApp(zafAppParts parts) : m_parts(std::move(parts)) {
    m_environment.SetRecalcManagerFactory(zCalcRecalcManager::CreateForIdleSteps);
}

zafProductApp::~zafProductApp() {
    // Documents still open when the frame went without closing them go now, while the environment they are
    // attached to still exists.
    CloseAllDocuments();
    m_environment.Shutdown();
    delete std::exchange(m_toolBar, nullptr);
}

void zafProductApp::SetProfilePath(const std::string& path) {
    m_profilePath.AssignText(path.c_str());
    m_pszProfileName = path.c_str();
}

BOOL zafProductApp::InitApplication() {
    // A separator is added only when the directory has none at its end, so a root such as "C:\"
    // does not get two.
    std::string path = GetWindowsDirectory();
    if (!path.ends_with('/') && !path.ends_with('\\'))
        path += '/';
    SetProfilePath(path + zccResString(kIdsProfileName).CStr());
    return CWinApp::InitApplication();
}

zccStatus zafProductApp::CheckFormCache(BOOL rebuild) {
    zccStatus status = kStatusOk;
    auto options = std::make_unique<zfdEngineOptions>(status, m_profilePath.CStr());
    m_environment.SetEngineOptions(std::move(options));
    // A missing or read-only profile still leaves usable options, so the fitting out goes on for
    // these two results as it does for success.
    if (status == kStatusOk || status == kStatusProfileNotFound || status == kStatusProfileReadOnly) {
        m_environment.SetHooks(MakeEnvironmentHooks());
        if (m_parts.makeAlertingErrorList) {
            std::unique_ptr<zfsMessageList> list = m_parts.makeAlertingErrorList();
            // A maker that returns nothing ends the start before the environment is opened; having
            // no maker at all is allowed.
            if (!list)
                return kStatusOutOfMemory;
            m_environment.SetAlertingErrorList(std::move(list));
        }
        if (m_parts.makeFormSetRecords)
            m_environment.SetFormSetRecords(m_parts.makeFormSetRecords());
    }
    status = m_environment.PreOpenHook();
    if (status == kStatusOk)
        status = m_environment.Open(nullptr, rebuild != FALSE);
    // A profile that is missing or read-only leaves the environment open and is no reason to stop.
    if (m_environment.IsOpen() && (status == kStatusProfileNotFound || status == kStatusProfileReadOnly))
        status = kStatusOk;
    // The options may name another profile than the one asked for, and the application then
    // follows them. Paths that differ only in case count as the same.
    if (const zfdEngineOptions* engineOptions = m_environment.GetEngineOptions()) {
        const std::string path = engineOptions->GetProfilePath().FullPath().CStr();
        if (!path.empty() && strcasecmp(path.c_str(), m_profilePath.CStr()) != 0)
            SetProfilePath(path);
    } else if (status == kStatusOk) {
        // Reported only when nothing failed before, so that an earlier error keeps its own status.
        return kStatusOutOfMemory;
    }
    return status;
}

zccStatus zafProductApp::StartUp(const zccString*) {
    LoadStdProfileSettings();
    SendCommandToMainWindow(kCmdNewReturn);
    // The mark comes off before the open command is posted, so that the untouched new return does
    // not count as changed.
    if (zafDocTarget* document = FindDocumentTarget())
        document->ClearModified();
    PostCommandToMainWindow(kCmdStartUpOpen);
    return kStatusOk;
}

zccString zafProductApp::GetMediaDirectory() {
    // The first answer is kept, so a later change in the profile has no effect on this run. An
    // empty profile entry counts as a missing one.
    if (m_mediaDirectory.Length() == 0) {
        const zafProfileValue path(zafProfileValue::kProgramProfile, kIdsMediaSection, kIdsMediaKey);
        m_mediaDirectory = path;
    }
    if (m_mediaDirectory.Length() == 0) {
        const std::string directory =
            std::string(GetProgramDirectory().CStr()) + "/" + zccResString(kIdsMediaDirectory).CStr();
        m_mediaDirectory.AssignText(directory.c_str());
    }
    return m_mediaDirectory;
}

zccStatus zafProductApp::AttachReturnData(zfsFormSet* formSet, BOOL attach) {
    if (!formSet)
        return kStatusOk;
    return attach ? m_environment.AttachFormSet(*formSet) : m_environment.DetachFormSet(*formSet);
}

BOOL zafProductApp::CreateToolBar(CFrameWnd* frame, UINT bitmapId, const std::vector<UINT>& buttons) {
    auto* bar = new zafMainToolBar;
    if (!bar->Create(frame, bitmapId, buttons.data(), static_cast<int>(buttons.size()))) {
        delete bar;
        return FALSE;
    }
    // The old bar goes only after the new one exists; when Create fails the frame keeps the old
    // one. The member already points to the new bar while the old one is destroyed.
    delete std::exchange(m_toolBar, bar);
    SetCurrentBar(bar);
    return TRUE;
}
