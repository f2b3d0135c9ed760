#include "formview/print/zflFormsPrintJob.h"

#include "formdefs/zfdFormDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflPageContext.h"
#include "formview/print/zflPagePrinter.h"
#include "formview/print/zflPrintDialog.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrintMessage.h"
#include "formview/print/zflPrintRunDialog.h"
#include "formview/print/zflPrintStatusReport.h"
#include "formview/print/zflPrinterDevice.h"
#include "formview/print/zusHardcopyCheck.h"
#include "foundation/zccResString.h"
#include "helptools/ztfPlanMode.h"
#include "import/zimFormItemIterator.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/memory.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/commondialogs.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafIdleRecalc.h"
#include "shell/ztfDocument.h"

#include <cassert>
#include <memory>
#include <new>

namespace {

enum : UINT {
    kCmdPrint = 10005,
    kCmdPrintActiveForm = 10006,
    kCmdPrinterSetup = 12000,
    kDlgPrint = 12003,
    kDlgPrintRun = 12007,
};
enum : UINT {
    kStrNoPrinterDriver = 12103,
    kStrPrintWithErrors = 12108,
    kStrNotEligible = 12116,
    kStrPlanMode = 12117,
    kStrOfficialQuestion = 12169,
    kStrOfficialButton = 12170,
    kStrBlankButton = 12171,
};
constexpr uint16_t kKindsToPrint = 7;
constexpr uint16_t kWithItemizations = 0x08;
constexpr uint32_t kFilingExcludedFlag = 0x0001;

uint16_t Ask(UINT text, uint16_t style) {
    return AskPrintMessage({zccResString(text), style});
}

// Locks a global block for as long as it lives.
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL block) : m_block(block), m_data(block ? GlobalLock(block) : nullptr) {}
    ~GlobalLockScope() {
        if (m_data)
            GlobalUnlock(m_block);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    void* Data() const { return m_data; }

private:
    HGLOBAL m_block;
    void* m_data;
};

} // namespace

BEGIN_MESSAGE_MAP(zflFormsPrintJob, zafCmdTarget)
    ON_COMMAND(kCmdPrint, PrintDocument)
    ON_COMMAND(kCmdPrintActiveForm, PrintActiveForm)
    ON_COMMAND(kCmdPrinterSetup, SetupPrinterDriver)
    ON_UPDATE_COMMAND_UI(kCmdPrint, OnUpdatePrintDocument)
    ON_UPDATE_COMMAND_UI(kCmdPrintActiveForm, OnUpdatePrintActiveForm)
END_MESSAGE_MAP()

zflFormsPrintJob::zflFormsPrintJob(std::unique_ptr<zflPrintFactory> factory)
    : zafCmdTarget(kName), m_factory(std::move(factory)) {
    assert(m_factory);
}

zflFormsPrintJob::~zflFormsPrintJob() {
    FreePrinterHandles();
}

void zflFormsPrintJob::FreePrinterHandles() {
    // Cleared as well, so that no later run or query sees a freed block.
    for (HGLOBAL* handle : {&m_settings.devMode, &m_settings.devNames}) {
        if (*handle)
            GlobalFree(*handle);
        *handle = nullptr;
    }
}

void zflFormsPrintJob::OnUpdatePrintDocument(CCmdUI* item) {
    item->Enable(GetDocument() != nullptr);
}

void zflFormsPrintJob::OnUpdatePrintActiveForm(CCmdUI* item) {
    const ztfDocument* document = GetDocument();
    const zfsFormSet* formSet = document ? document->GetReturnData() : nullptr;
    item->Enable(formSet && formSet->GetCurrentForm());
}

void zflFormsPrintJob::GetDefaultPrinter(bool keep) {
    FreePrinterHandles();
    CPrintDialog dialog(TRUE);
    if (dialog.GetDefaults()) {
        m_settings.devMode = dialog.m_pd.hDevMode;
        m_settings.devNames = dialog.m_pd.hDevNames;
    }
    if (!keep) {
        m_settings.returnData = nullptr;
        m_settings.currentForm = nullptr;
    }
}

void zflFormsPrintJob::TakeDocument() {
    ztfDocument* document = GetDocument();
    m_settings.title = document->GetFileTitle();
    m_settings.returnData = document->GetReturnData();
}

void zflFormsPrintJob::PrintDocument() {
    if (!GetDocument())
        return;
    GetDefaultPrinter(false);
    TakeDocument();
    zccStatus status = kStatusOk;
    bool printed = false;
    Print(true, status, printed);
}

void zflFormsPrintJob::PrintStandard(zccStatus& status, bool& printed, bool officialForms) {
    PrintWithoutDialog(kSelectFiling, status, printed, officialForms);
}

void zflFormsPrintJob::PrintAlternate(zccStatus& status, bool& printed, bool officialForms) {
    PrintWithoutDialog(kSelectRecords, status, printed, officialForms);
}

void zflFormsPrintJob::PrintWithoutDialog(uint16_t selectionMode, zccStatus& status, bool& printed,
                                          bool officialForms) {
    status = kStatusDeviceFailed;
    printed = false;
    if (!GetDocument())
        return;
    GetDefaultPrinter(false);
    TakeDocument();
    m_settings.selectionMode = selectionMode;
    m_settings.officialForms = officialForms;
    Print(false, status, printed);
}

zccStatus zflFormsPrintJob::FinishRecalc() {
    zafRecalcJob job;
    if (!job.IsComplete())
        RunPendingRecalc(job.m_status, kBusyWindowThreshold, kIdsRecalculating, kBusyWindowMinimumTime, &job);
    return job.m_status;
}

void zflFormsPrintJob::Print(bool interactive, zccStatus& status, bool& printed) {
    status = kStatusOk;
    printed = false;
    m_settings.currentForm = m_settings.returnData ? m_settings.returnData->GetCurrentForm() : nullptr;
    m_settings.activeFormMarker = -1;
    bool run = true;
    if (interactive) {
        run = RunPrintDialog() == IDOK && RunPreCheck();
        // A run the user called off, or the check refused with its own message, reports nothing more.
        status = run ? kStatusOk : kStatusPrintRefused;
    } else if (!m_settings.devMode) {
        SetupPrinterDriver();
        GetDefaultPrinter(true);
        if (!m_settings.devMode) {
            // The navigator learns that nothing was printed.
            status = kStatusDeviceFailed;
            return;
        }
    }
    if (run) {
        status = FinishRecalc();
        if (status == kStatusOk && ConfirmErrors()) {
            status = PrintWithChosenPrinter();
            printed = status == kStatusOk;
        }
        ReportPrintStatus(status, nullptr);
    }
    FreePrinterHandles();
    if (m_settings.returnData) {
        for (zfsForm* form : m_settings.returnData->GetForms())
            if (form)
                form->ClearStateFlags(kStatePrintMark);
    }
}

int zflFormsPrintJob::RunPrintDialog() {
    zflPrintDialog dialog(kDlgPrint, m_settings);
    return dialog.DoModal();
}

BOOL zflFormsPrintJob::RunPreCheck() {
    m_settings.preCheckStatus = kStatusOk;
    if (m_settings.selectionMode != kSelectFiling && m_settings.selectionMode != kSelectModule)
        return TRUE;
    zafAppBase* app = GetAppBase();
    zfsFormSet* returnData = m_settings.returnData;
    zfsMessageList* errors = app ? app->GetAlertingErrorList() : nullptr;
    std::unique_ptr<zusPrintCheck> check;
    zccStatus made = kStatusOk;
    if (m_settings.selectionMode == kSelectFiling) {
        check = std::make_unique<zusHardcopyCheck>(returnData, errors,
                                                   [returnData] { return IsPlanModeActive(returnData); });
    } else if (const zusPrintCheckMaker& maker = GetPrintCheckMaker()) {
        check = maker(m_settings.selectionMode, made, returnData, errors);
    }
    // A print whose check cannot be made does not go on unchecked.
    if (!check || made != kStatusOk) {
        m_settings.preCheckStatus = made;
        Ask(kStrNotEligible, MB_OK);
        return FALSE;
    }
    const BOOL passes = check->Check();
    m_settings.preCheckStatus = static_cast<uint16_t>(check->GetStatus());
    if (passes)
        return TRUE;
    Ask(m_settings.preCheckStatus == kStatusPlanMode ? kStrPlanMode : kStrNotEligible, MB_OK);
    return FALSE;
}

BOOL zflFormsPrintJob::ConfirmErrors() {
    if (m_settings.selectionMode != kSelectFiling && m_settings.selectionMode != kSelectUnchanged)
        return TRUE;
    zafAppBase* app = GetAppBase();
    zfsMessageList* errors = app ? app->GetAlertingErrorList() : nullptr;
    if (!errors || errors->Count() == 0)
        return TRUE;
    return Ask(kStrPrintWithErrors, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

zccStatus zflFormsPrintJob::PrintWithChosenPrinter() {
    zccStatus status = kStatusOk;
    std::unique_ptr<zflPrinterDevice> renderer = m_factory->CreatePageRenderer(status);
    if (!renderer)
        return status != kStatusOk ? status : kStatusOutOfMemory;
    if (renderer->GetDC())
        return PrintForms(*renderer);
    const GlobalLockScope mode(m_settings.devMode);
    const std::optional<PrinterInfo> printer = ReadDevNames(m_settings.devNames);
    if (!mode.Data() || !printer)
        return kStatusDeviceFailed;
    CDC dc;
    if (!dc.CreateDC(printer->driver.c_str(), printer->device.c_str(), printer->port.c_str(),
                     static_cast<const DEVMODE*>(mode.Data())))
        return kStatusDeviceFailed;
    renderer->AttachPrinter(&dc, printer->driver, printer->device, printer->port);
    status = renderer->ResetDevice(true);
    if (status == kStatusOk)
        status = PrintForms(*renderer);
    renderer->Attach(nullptr);
    return status;
}

// For filing only the forms that belong in the printed return, but those whose definitions carry the filing flag; for
// the records every form the user can see.
void zflFormsPrintJob::CollectItems(uint32_t excludedFlags, bool belonging) {
    zccStatus status = kStatusOk;
    const uint16_t kinds = m_settings.printItemizations ? kKindsToPrint | kWithItemizations : kKindsToPrint;
    zimFormItemIterator items(status, *m_settings.returnData, {}, kinds, excludedFlags, false, 0, belonging);
    for (zfsForm* form = status == kStatusOk ? items.First(status) : nullptr; form && status == kStatusOk;
         form = items.Next(status))
        m_settings.selection.push_back(form);
}

void zflFormsPrintJob::CollectMarkedForms() {
    for (zfsForm* form : m_settings.returnData->GetForms())
        if (form && (form->GetState() & kStatePrintMark))
            m_settings.selection.push_back(form);
    m_settings.printWorksheets = 1;
}

void zflFormsPrintJob::CollectByMode() {
    switch (m_settings.selectionMode) {
    case kSelectFiling:
        CollectItems(kFilingExcludedFlag, true);
        break;
    case kSelectRecords:
        CollectItems(zfdFormFlag::kHidden, false);
        break;
    case kSelectMarked:
        CollectMarkedForms();
        break;
    case kSelectActiveForm:
        if (m_settings.currentForm)
            m_settings.selection.push_back(m_settings.currentForm);
        m_settings.printWorksheets = 1;
        break;
    default:
        break;
    }
}

zccStatus zflFormsPrintJob::PrintForms(zflPrinterDevice& renderer) {
    if (!m_settings.returnData) {
        ztfDocument* document = GetDocument();
        m_settings.returnData = document ? document->GetReturnData() : nullptr;
        if (!m_settings.returnData)
            return kStatusNoReturnData;
    }
    if (CWnd* main = AfxGetMainWnd())
        main->UpdateWindow();
    if (m_settings.selectionMode != kSelectUnchanged) {
        m_settings.selection.clear();
        CollectByMode();
    }
    if (!renderer.GetDC())
        return kStatusDeviceFailed;
    if (m_settings.selection.empty())
        return kStatusNothingSelected;
    return RunSelection(renderer);
}

zccStatus zflFormsPrintJob::RunSelection(zflPrinterDevice& renderer) {
    zccStatus status = kStatusOk;
    if (std::unique_ptr<zflPrintRunDialog> dialog =
            m_factory->CreateRunDialog(status, kDlgPrintRun, renderer, m_settings))
        return static_cast<zccStatus>(dialog->DoModal());
    if (status != kStatusOk)
        return status;
    zflPageContext context(renderer);
    return zflPrintFormList(renderer, m_settings.selection, m_settings.printForms != 0, m_settings.printWorksheets != 0,
                            m_settings.frontToBack != 0, m_settings.copies, m_settings.title.CStr(),
                            static_cast<int16_t>(m_settings.optionA), static_cast<int16_t>(m_settings.optionB),
                            context);
}

bool zflFormsPrintJob::AskOfficialForm() {
    return AskPrintMessage({zccResString(kStrOfficialQuestion), MB_YESNO | MB_ICONQUESTION, kStrOfficialCaption,
                            kStrOfficialButton, kStrBlankButton}) == IDYES;
}

void zflFormsPrintJob::PrintActiveForm() {
    ztfDocument* document = GetDocument();
    if (!document)
        return;
    GetDefaultPrinter(false);
    TakeDocument();
    m_settings.currentForm = m_settings.returnData ? m_settings.returnData->GetCurrentForm() : nullptr;
    m_settings.selectionMode = kSelectActiveForm;
    zccStatus status = FinishRecalc();
    if (status == kStatusOk) {
        m_settings.officialForms =
            m_settings.currentForm && IsOfficialPage(m_settings.currentForm, 1) && AskOfficialForm() ? 1 : 0;
        status = PrintWithChosenPrinter();
    }
    ReportPrintStatus(status, nullptr);
    FreePrinterHandles();
}

void zflFormsPrintJob::SetupPrinterDriver() {
    // The settings dialog of the printer itself; which printers there are and how they are driven is fixed by the
    // platform, never by a library named in the configuration.
    const PrinterInfo printer = DefaultPrinter();
    CWnd* main = AfxGetMainWnd();
    if (printer.device.empty() || ExtDeviceMode(main ? main->GetSafeHwnd() : nullptr, nullptr, printer.device.c_str(),
                                                nullptr, DM_PROMPT | DM_UPDATE) < 0)
        Ask(kStrNoPrinterDriver, MB_OK);
}

void RegisterPrintTargets(ztfDocument& document) {
    auto factory = std::make_unique<zflWindowPrintFactory>();
    document.GetTargetList().Add(new zflTaxDocumentPrintTarget(document, std::move(factory)));
}
