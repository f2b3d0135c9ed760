#include "formview/print/zflPrintDialog.h"

#include "formdefs/zfdFormDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflFormSelectDialog.h"
#include "formview/print/zflPagePrinter.h"
#include "helptools/ztfWhatIfStatus.h"
#include "platform/gdi/printer.h"
#include "platform/mfc/commondialogs.h"
#include "platform/mfc/winapp.h"
#include "platform/services/winhelp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

namespace {

enum : UINT {
    kIdFiling = 12003,
    kIdRecords = 12006,
    kIdActiveForm = 12008,
    kIdItemizations = 12016,
    kIdWorksheets = 12017,
    kIdBlankPaper = 12024,
    kIdOfficialForms = 12025,
    kIdOrder = 12011,
    kIdFrontToBack = 12012,
    kIdBackToFront = 12013,
    kIdCopies = 12014,
    kIdPrinterTemplate = 12009,
    kIdPrinter = 12010,
    kIdSetup = 12001,
    kIdHelp = 12023,
    kIdSelectForms = 12002,
    kDlgSelectForms = 12001,
};
constexpr int kMostCopies = 10;
constexpr uintptr_t kHelpContext = 0x20000 + 8688;
constexpr char kNoActiveForm[] = "Kein aktives Formular";

std::string Text(const CWnd& dialog, UINT id) {
    char text[256] = {};
    dialog.GetDlgItemText(static_cast<int>(id), text, sizeof text);
    return text;
}

// The text as a control shows it, with its ampersands kept as they are.
std::string Shown(zccString text) {
    text.DoubleAmpersands();
    return text.ToStdString();
}

} // namespace

BEGIN_MESSAGE_MAP(zflPrintDialog, zafDialog)
    ON_BN_CLICKED(kIdFiling, OnFiling)
    ON_BN_CLICKED(kIdRecords, OnRecords)
    ON_BN_CLICKED(kIdActiveForm, OnActiveForm)
    ON_BN_CLICKED(kIdBlankPaper, OnBlankPaper)
    ON_BN_CLICKED(kIdOfficialForms, OnOfficialForms)
    ON_BN_CLICKED(kIdSetup, OnPrinterSetup)
    ON_BN_CLICKED(kIdHelp, OnHelp)
    ON_COMMAND(kIdSelectForms, OnSelectForms)
END_MESSAGE_MAP()

zflPrintDialog::zflPrintDialog(UINT templateId, zflPrintSettingsRecord& settings)
    : zafDialog(templateId), m_settings(settings) {}

void zflPrintDialog::ShowPrinter() {
    const std::optional<PrinterInfo> printer = ReadDevNames(m_settings.devNames);
    if (!printer)
        return;
    std::string text = Text(*this, kIdPrinterTemplate);
    for (const std::string* part : {&printer->device, &printer->port}) {
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, *part);
    }
    SetDlgItemText(kIdPrinter, text.c_str());
}

void zflPrintDialog::SetPaper(bool officialEnabled, bool official) {
    GetDlgItem(kIdBlankPaper)->EnableWindow(TRUE);
    GetDlgItem(kIdOfficialForms)->EnableWindow(officialEnabled);
    CheckDlgButton(kIdBlankPaper, !official);
    CheckDlgButton(kIdOfficialForms, official);
}

void zflPrintDialog::SetPaperForActiveForm() {
    const bool official = IsOfficialPage(m_settings.currentForm, 1);
    m_settings.officialForms = official;
    SetPaper(official, official);
}

BOOL zflPrintDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    Place(0, 0);
    ShowPrinter();
    const std::string activeTemplate = Text(*this, kIdActiveForm);
    std::string active = activeTemplate;
    const size_t at = active.find("%s");
    if (m_settings.currentForm && m_settings.currentForm->GetDefinition()) {
        if (at != std::string::npos)
            active.replace(at, 2, Shown(m_settings.currentForm->GetDefinition()->GetTitle()));
        SetDlgItemText(kIdActiveForm, active.c_str());
    } else if (m_settings.activeFormMarker < 0) {
        if (at != std::string::npos)
            active.replace(at, 2, Shown(zccString(kNoActiveForm)));
        SetDlgItemText(kIdActiveForm, active.c_str());
        GetDlgItem(kIdActiveForm)->EnableWindow(FALSE);
    }
    SetPaperForActiveForm();
    if (auto* order = GetDlgItem<CComboBox>(kIdOrder)) {
        order->AddString(Text(*this, kIdFrontToBack).c_str());
        order->AddString(Text(*this, kIdBackToFront).c_str());
        order->SetCurSel(m_settings.frontToBack ? 0 : 1);
    }
    m_copies.Attach(this, kIdCopies);
    m_copies.SetRange(1, kMostCopies, FALSE);
    m_copies.SetValue(m_settings.copies);
    CheckDlgButton(kIdItemizations, m_settings.printItemizations != 0);
    CheckDlgButton(kIdWorksheets, m_settings.printWorksheets != 0);
    if (m_settings.selectionMode == kSelectActiveForm && !m_settings.currentForm && m_settings.activeFormMarker < 0)
        m_settings.selectionMode = kSelectRecords;
    // A what-if copy is no return to file.
    if (m_settings.returnData && IsWhatIfReturn(m_settings.returnData->GetReturnFile())) {
        GetDlgItem(kIdFiling)->EnableWindow(FALSE);
        if (m_settings.selectionMode == kSelectFiling || m_settings.selectionMode == kSelectModule)
            m_settings.selectionMode = kSelectRecords;
    }
    UINT radio = 0;
    switch (m_settings.selectionMode) {
    case kSelectFiling:
    case kSelectModule:
        radio = kIdFiling;
        break;
    case kSelectRecords:
        radio = kIdRecords;
        break;
    case kSelectActiveForm:
        radio = kIdActiveForm;
        break;
    default:
        break;
    }
    if (radio) {
        CheckRadioButton(kIdFiling, kIdActiveForm, radio);
        PostMessage(WM_COMMAND, radio);
        GetDlgItem(radio)->SetFocus();
        return FALSE;
    }
    return TRUE;
}

void zflPrintDialog::OnFiling() {
    GetDlgItem(kIdItemizations)->EnableWindow(FALSE);
    GetDlgItem(kIdWorksheets)->EnableWindow(FALSE);
    SetPaper(true, true);
}

void zflPrintDialog::OnRecords() {
    GetDlgItem(kIdItemizations)->EnableWindow(TRUE);
    GetDlgItem(kIdWorksheets)->EnableWindow(TRUE);
    SetPaper(true, false);
}

void zflPrintDialog::OnActiveForm() {
    GetDlgItem(kIdItemizations)->EnableWindow(FALSE);
    GetDlgItem(kIdWorksheets)->EnableWindow(FALSE);
    SetPaperForActiveForm();
}

void zflPrintDialog::OnBlankPaper() {
    m_settings.officialForms = 0;
}

void zflPrintDialog::OnOfficialForms() {
    m_settings.officialForms = 1;
}

void zflPrintDialog::OnPrinterSetup() {
    CPrintDialog setup(TRUE);
    setup.m_pd.hDevMode = m_settings.devMode;
    setup.m_pd.hDevNames = m_settings.devNames;
    setup.DoModal();
    m_settings.devMode = setup.m_pd.hDevMode;
    m_settings.devNames = setup.m_pd.hDevNames;
    ShowPrinter();
}

void zflPrintDialog::OnSelectForms() {
    CWnd* sender = GetFocus();
    if (m_settings.returnData)
        zflFormSelectCommand(*m_settings.returnData, kDlgSelectForms).Run();
    if (sender)
        sender->SetFocus();
}

void zflPrintDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}

void zflPrintDialog::OnOK() {
    if (IsDlgButtonChecked(kIdFiling))
        m_settings.selectionMode = kSelectFiling;
    else if (IsDlgButtonChecked(kIdRecords))
        m_settings.selectionMode = kSelectRecords;
    else if (IsDlgButtonChecked(kIdActiveForm))
        m_settings.selectionMode =
            m_settings.currentForm || m_settings.activeFormMarker >= 0 ? kSelectActiveForm : kSelectRecords;
    m_settings.printItemizations = 0;
    m_settings.printWorksheets = 0;
    if (m_settings.selectionMode == kSelectFiling) {
        m_settings.printItemizations = 1;
    } else if (m_settings.selectionMode == kSelectRecords) {
        m_settings.printItemizations = IsDlgButtonChecked(kIdItemizations) ? 1 : 0;
        m_settings.printWorksheets = IsDlgButtonChecked(kIdWorksheets) ? 1 : 0;
    }
    m_settings.officialForms = IsDlgButtonChecked(kIdOfficialForms) ? 1 : 0;
    if (auto* order = GetDlgItem<CComboBox>(kIdOrder))
        m_settings.frontToBack = order->GetCurSel() == 0 ? 1 : 0;
    m_settings.copies = static_cast<uint16_t>(m_copies.GetValue());
    zafDialog::OnOK();
}
