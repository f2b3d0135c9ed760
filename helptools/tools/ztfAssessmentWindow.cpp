#include "helptools/tools/ztfAssessmentWindow.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/formcommandids.h"
#include "formview/print/zflPrintAbortGuard.h"
#include "formview/ztfReturnDocument.h"
#include "formview/zweFormEditorWnd.h"
#include "foundation/zccResString.h"
#include "helptools/tools/toolconstants.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/winapp.h"
#include "platform/services/winhelp.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/ztfMessage.h"

#include <algorithm>

namespace {

constexpr DWORD kAssessmentStyle = 0x90C80080;
constexpr int kFormWindowId = 100;

std::string Text(UINT id) {
    return std::string(zccResString(static_cast<uint16_t>(id)).View());
}

} // namespace

// ---- ztfFormPage

BEGIN_MESSAGE_MAP(ztfFormPage, zafPropertyPage)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

ztfFormPage::ztfFormPage(ztfReturnDocument* document, zfsForm* form)
    : zafPropertyPage(kIddFormPage), m_document(document), m_form(form) {
    zccStatus status = kStatusOk;
    const zccString name = form->GetDisplayName(status);
    SetCaption(CString(name.CStr()));
}

BOOL ztfFormPage::OnInitDialog() {
    zafPropertyPage::OnInitDialog();
    RECT area;
    GetClientRect(&area);
    auto* window = new (std::nothrow) zweFormEditorWnd(m_document, m_form);
    if (!window)
        return TRUE;
    window->SetEmbedded(true);
    if (!window->Create(nullptr, "", WS_TABSTOP, area, this, kFormWindowId)) {
        delete window;
        return TRUE;
    }
    m_window = window;
    return TRUE;
}

void ztfFormPage::OnNcDestroy() {
    m_window = nullptr;
    zafPropertyPage::OnNcDestroy();
}

// ---- ztfFormSheet

ztfFormSheet::ztfFormSheet(UINT captionId, ztfReturnDocument* document)
    : zafWizardSheet(captionId), m_document(document) {}

ztfFormSheet::~ztfFormSheet() = default;

bool ztfFormSheet::AddFormPage(const zccNameKey& name) {
    zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    zfdFormDef* definition = formSet ? formSet->FindFormDef(name) : nullptr;
    if (!definition)
        return false;
    zfsCopyChooser chooser;
    if (chooser.AddCandidate(*formSet, *definition) != kStatusOk)
        return false;
    zccStatus status = kStatusOk;
    zfsForm* form = chooser.Apply(status);
    if (!form || status != kStatusOk)
        return false;
    auto page = std::make_unique<ztfFormPage>(m_document, form);
    if (!AddPage(page.get()))
        return false;
    m_pages.push_back(std::move(page));
    return true;
}

ztfFormPage* ztfFormSheet::GetFormPage(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

// ---- ztfAssessmentWindow

BEGIN_MESSAGE_MAP(ztfAssessmentWindow, ztfFormSheet)
    ON_BN_CLICKED(kIdAssessmentPrint, OnPrint)
    ON_BN_CLICKED(kIdAssessmentClose, OnClose)
    ON_BN_CLICKED(kIdAssessmentHelp, OnHelp)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

ztfAssessmentWindow::ztfAssessmentWindow(ztfReturnDocument* document) : ztfFormSheet(kIdsAssessmentCaption, document) {
    for (const zccNameKey& name : ListedForms(*document))
        AddFormPage(name);
}

std::vector<zccNameKey> ztfAssessmentWindow::ListedForms(const ztfReturnDocument& document) {
    std::vector<zccNameKey> names;
    const zfsFormSet* formSet = document.GetReturnData();
    if (!formSet || !formSet->GetDefinition())
        return names;
    zfdDefFixedBlock4340 block(formSet->GetDefinition());
    if (block.Load() != kStatusOk)
        return names;
    for (zccNameRecord record; block.Next(record);) {
        if (formSet->GetDefinition()->FindFormDef(record.GetName()))
            names.push_back(record.GetName());
    }
    return names;
}

int ztfAssessmentWindow::FindFormIndex(const ztfReturnDocument& document, const zfsForm& form) {
    const std::vector<zccNameKey> names = ListedForms(document);
    const auto found = std::find(names.begin(), names.end(), form.GetNameKey());
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int ztfAssessmentWindow::CreateButtons() {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
    if (!CreateButton(kStyle, {}, kIdAssessmentPrint, Text(kIdsAssessmentPrint).c_str()) ||
        !CreateButton(kStyle, {}, kIdAssessmentClose, Text(kIdsAssessmentClose).c_str()) ||
        !CreateButton(kStyle, {}, kIdAssessmentHelp, Text(kIdsAssessmentHelp).c_str()))
        return -1;
    PositionButtons(2);
    return 0;
}

BOOL ztfAssessmentWindow::PreTranslateMessage(MSG* message) {
    if (message->message == WM_SYSKEYDOWN && (message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd))) {
        // Handled as the buttons are, once the key has been taken.
        UINT button = 0;
        switch (message->wParam) {
        case 'D':
        case 'P':
            button = kIdAssessmentPrint;
            break;
        case 'C':
            button = kIdAssessmentClose;
            break;
        case 'H':
            button = kIdAssessmentHelp;
            break;
        default:
            break;
        }
        if (button) {
            PostMessage(WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(button, BN_CLICKED)), 0);
            return TRUE;
        }
    }
    return ztfFormSheet::PreTranslateMessage(message);
}

void ztfAssessmentWindow::OnPrint() {
    if (zflPrintAbortGuard::GetProgressDialog()) {
        ztfMessage(zccResString(static_cast<uint16_t>(kIdsPrintRunning)), MB_OK);
        return;
    }
    const auto* page = dynamic_cast<ztfFormPage*>(GetActivePage());
    zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!page || !formSet)
        return;
    formSet->SetCurrentForm(page->GetForm());
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, kCmdPrintActiveForm);
}

void ztfAssessmentWindow::OnClose() {
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, kCmdCloseAssessment);
}

void ztfAssessmentWindow::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpAssessment, HELP_CONTEXT);
}

void ztfAssessmentWindow::OnSysCommand(UINT command, LPARAM lParam) {
    if ((command & 0xFFF0) == SC_CLOSE) {
        OnClose();
        return;
    }
    ztfFormSheet::OnSysCommand(command, lParam);
}

// ---- ztfMultTaxSummary

BEGIN_MESSAGE_MAP(ztfMultTaxSummary, zafCmdTarget)
    ON_COMMAND(kCmdAssessment, OnAssessment)
    ON_UPDATE_COMMAND_UI(kCmdAssessment, OnUpdateAssessment)
    ON_COMMAND(kCmdCloseAssessment, OnCloseAssessment)
END_MESSAGE_MAP()

ztfMultTaxSummary::ztfMultTaxSummary(ztfReturnDocument* document) : zafCmdTarget(kName), m_document(document) {
    if (document)
        document->SetFormOpenRedirect([this](zfsForm& form) {
            // While the assessment is open, its forms are shown there; otherwise they open as every form does.
            const int page = m_window ? ztfAssessmentWindow::FindFormIndex(*m_document, form) : -1;
            if (page < 0)
                return false;
            ShowAssessment(page);
            return true;
        });
}

// The target goes with its document's targets, while the document itself is being destroyed: nothing of the
// document is touched here, and the document drops the redirect with itself.
ztfMultTaxSummary::~ztfMultTaxSummary() {
    if (ztfAssessmentWindow* window = std::exchange(m_window, nullptr))
        window->DestroyWindow();
}

void ztfMultTaxSummary::ShowAssessment(int page) {
    if (!m_window) {
        auto* window = new (std::nothrow) ztfAssessmentWindow(m_document);
        if (!window)
            return;
        // Owned by the main window: keys meant for the dialogs the sheet opens never pass a form window on their
        // way up the owners.
        if (!window->CreateModeless(AfxGetMainWnd(), kAssessmentStyle)) {
            delete window;
            return;
        }
        m_window = window;
    } else {
        m_window->BringWindowToTop();
    }
    m_window->SetActivePage(page);
}

void ztfMultTaxSummary::OnUpdateAssessment(CCmdUI* item) {
    if (m_enabled == Enabled::kNotKnown)
        m_enabled = m_document && !ztfAssessmentWindow::ListedForms(*m_document).empty() ? Enabled::kYes : Enabled::kNo;
    item->Enable(m_enabled == Enabled::kYes);
}

void ztfMultTaxSummary::OnCloseAssessment() {
    if (zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr; formSet && m_window)
        formSet->SetCurrentForm(nullptr);
    if (ztfAssessmentWindow* window = std::exchange(m_window, nullptr))
        window->DestroyWindow();
}
