#include "auditor/zrvCmd.h"

#include "auditor/auditorconstants.h"
#include "auditor/zrvAuditorWnd.h"
#include "auditor/zrvHelpTextView.h"
#include "auditor/zrvOptionsDlg.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/zfmFormHost.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafControlBar.h"
#include "shell/zafDocTarget.h"
#include "shell/zafNavigatorState.h"

namespace {

constexpr UINT kDockBarId = static_cast<UINT>(-1);

zfsMessageList* ProgramMessageList() {
    const zfdProductEnvironment* environment = GetProductEnvironment();
    return environment ? environment->GetAlertingErrorList() : nullptr;
}

} // namespace

std::unique_ptr<zrvAuditorCursor> zrvCmdFactory::CreateCursor(zccStatus& status) {
    auto cursor = std::make_unique<zrvAuditorCursor>(status, m_host.GetReturnData(), ProgramMessageList());
    return status == kStatusOk ? std::move(cursor) : nullptr;
}

std::unique_ptr<zrvOptionsDlg> zrvCmdFactory::CreateOptionsDialog(zrvFindingCursor& cursor) {
    return std::make_unique<zrvOptionsDlg>(cursor);
}

zrvAuditorWnd* zrvCmdFactory::CreateAuditorWindow(zccStatus& status, zrvCmd& target) {
    auto* window = new zrvAuditorWnd(status, target, m_document, m_host);
    if (status != kStatusOk) {
        delete window;
        return nullptr;
    }
    // The window comes docked along the top of the main window.
    zafControlBar* bar = window->CreateDockBar();
    if (!bar || !bar->Create(CSize(0, 0), zafControlHostWnd::kDockTop, kDockBarId)) {
        if (bar && !bar->GetSafeHwnd())
            delete bar;
        if (!window->GetSafeHwnd())
            delete window;
        status = kStatusOutOfMemory;
        return nullptr;
    }
    return window;
}

std::unique_ptr<zrvHelpTextView> zrvCmdFactory::CreateHelpTextView(CWnd& parent, const zafDlgControlRecord& record) {
    auto view = std::make_unique<zrvHelpTextView>(m_document, m_host);
    return view->CreateFramed(parent, record) ? std::move(view) : nullptr;
}

BEGIN_MESSAGE_MAP(zrvCmd, zafCmdTarget)
    ON_COMMAND(kCmdAuditor, OnAuditor)
    ON_UPDATE_COMMAND_UI(kCmdAuditor, OnUpdateAuditor)
END_MESSAGE_MAP()

zrvCmd::zrvCmd(zafDocTarget& document, std::unique_ptr<zrvCmdFactory> factory)
    : zafCmdTarget(kName), m_document(document), m_factory(std::move(factory)) {}

zrvCmd::~zrvCmd() {
    // The document destroys its windows after its targets; the window must not clear a slot that is gone.
    if (m_window) {
        m_window->ForgetTarget();
        if (m_window->GetSafeHwnd())
            m_window->DestroyWindow();
    }
}

void zrvCmd::OnAuditor() {
    if (m_window && m_window->GetSafeHwnd()) {
        m_window->BringToTop();
        return;
    }
    zccStatus status = kStatusOk;
    m_optionsCursor = m_factory->CreateCursor(status);
    if (!m_optionsCursor)
        return;
    int result = IDCANCEL;
    {
        std::unique_ptr<zrvOptionsDlg> dialog = m_factory->CreateOptionsDialog(*m_optionsCursor);
        result = dialog ? dialog->DoModal() : IDCANCEL;
    }
    m_optionsCursor.reset();
    if (result != IDOK)
        return;
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
    zafTargetWnd* active = m_document.GetActiveWindow();
    zrvAuditorWnd* window = m_factory->CreateAuditorWindow(status, *this);
    // Docking makes the room of the form windows smaller: once that is laid out, the form goes to the finding's
    // field again.
    if (window && window->GetSafeHwnd())
        window->PostMessage(WM_COMMAND, kIdcGoToField, 0);
    if (active && active->GetSafeHwnd())
        active->SetFocus();
}

void zrvCmd::OnUpdateAuditor(CCmdUI* item) {
    const zfsFormSet* formSet = m_document.GetCurrentFormSet();
    const zfdDefinition* definition = formSet ? formSet->GetDefinition() : nullptr;
    if (definition != m_testedDefinition) {
        m_testedDefinition = definition;
        m_offered = definition && definition->TestFlags(0, kDefinitionFlagAuditor);
    }
    item->Enable(m_offered);
}

BOOL zrvCmdNavAware::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    const zfsFormSet* formSet = GetDocument().GetCurrentFormSet();
    if (id == kCmdAuditor && (code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI) && formSet &&
        CatalogHasNavigator(formSet->GetDefinition())) {
        if (code == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
        else if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, kCmdNavigatorAuditorStep, 0);
        return TRUE;
    }
    return zrvCmd::OnCmdMsg(id, code, extra, info);
}

void RegisterAuditorTargets(zafDocTarget& document, zfmFormHost& host) {
    document.GetTargetList().Add(new zrvCmdNavAware(document, std::make_unique<zrvCmdFactory>(document, host)));
}
