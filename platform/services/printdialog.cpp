#include "platform/kernel/codepage.h"
#include "platform/kernel/memory.h"
#include "platform/services/commdlg.h"
#include "platform/services/commondialog.h"

#include <climits>

namespace {

constexpr UINT kMaxCopies = 999;

// One dialog serves three purposes: the driver's settings, those with the choice of a printer, and all that with
// the pages and copies of a job.
class PrintDialog : public CommonDialog {
public:
    PrintDialog(DEVMODE& mode, PrinterInfo* printer, PRINTDLG* job) : m_mode(mode), m_printer(printer), m_job(job) {}

    bool Show(HWND owner) {
        constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
        Layout layout(m_job ? "Drucken" : "Druckereinrichtung", 250, m_job ? 122 : 66);
        layout.Label("&Drucker:", -1, 6, 9, 40)
            .DropList(kPrintPrinterBox, 48, 7, 136)
            .Label("&Papier:", -1, 6, 28, 40)
            .DropList(kPrintPaperBox, 48, 26, 136)
            .Add("BUTTON", "&Hochformat", kPrintPortrait, kRadio | WS_GROUP | WS_TABSTOP, 48, 46, 62, 12)
            .Add("BUTTON", "&Querformat", kPrintLandscape, kRadio, 116, 46, 62, 12);
        if (m_job) {
            layout.Add("BUTTON", "&Alles", kPrintAllPages, kRadio | WS_GROUP | WS_TABSTOP, 6, 66, 40, 12)
                .Add("BUTTON", "&Seiten", kPrintPageRange, kRadio, 6, 82, 40, 12)
                .Label("&von", -1, 48, 84, 16)
                .Edit(kPrintFromEdit, 66, 82, 30)
                .Label("&bis", -1, 102, 84, 14)
                .Edit(kPrintToEdit, 116, 82, 30)
                .Label("&Kopien:", -1, 6, 104, 40)
                .Edit(kPrintCopiesEdit, 66, 102, 30);
        }
        return Run(layout.Buttons().Template(), nullptr, owner);
    }

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG)
            Initialize();
        else if (message != WM_COMMAND)
            return FALSE;
        else if (wParam == IDCANCEL || (wParam == IDOK && Accept()))
            EndDialog(m_dialog, static_cast<int>(wParam));
        else if ((wParam == kPrintFromEdit || wParam == kPrintToEdit) && HIWORD(lParam) == EN_CHANGE)
            CheckRadioButton(m_dialog, kPrintAllPages, kPrintPageRange, kPrintPageRange);
        return TRUE;
    }

    void Initialize() {
        m_printers = m_printer ? ListPrinters() : std::vector<PrinterInfo>{{kPrinterDriver, m_mode.dmDeviceName, ""}};
        for (size_t i = 0; i < m_printers.size(); ++i) {
            AddEntry(kPrintPrinterBox, CB_ADDSTRING, m_printers[i].device);
            if (i == 0 || m_printers[i].device == m_printer->device)
                Send(kPrintPrinterBox, CB_SETCURSEL, i);
        }
        EnableWindow(Item(kPrintPrinterBox), m_printer != nullptr);
        for (size_t i = 0; i < ListPapers().size(); ++i) {
            AddEntry(kPrintPaperBox, CB_ADDSTRING, ListPapers()[i].name);
            if (i == 0 || ListPapers()[i].id == m_mode.dmPaperSize)
                Send(kPrintPaperBox, CB_SETCURSEL, i);
        }
        CheckDlgButton(m_dialog, m_mode.dmOrientation == DMORIENT_LANDSCAPE ? kPrintLandscape : kPrintPortrait, TRUE);
        if (!m_job)
            return;
        const bool hasPages = !(m_job->Flags & PD_NOPAGENUMS);
        if (hasPages) {
            SetNumber(kPrintFromEdit, std::max(m_job->nFromPage, m_job->nMinPage));
            SetNumber(kPrintToEdit, m_job->nToPage ? m_job->nToPage : m_job->nMaxPage);
        }
        for (int id : {kPrintPageRange, kPrintFromEdit, kPrintToEdit})
            EnableWindow(Item(id), hasPages);
        CheckRadioButton(m_dialog, kPrintAllPages, kPrintPageRange,
                         hasPages && (m_job->Flags & PD_PAGENUMS) ? kPrintPageRange : kPrintAllPages);
        SetNumber(kPrintCopiesEdit, std::max(m_job->nCopies, 1u));
    }

    void SetNumber(int id, UINT number) const { SetDlgItemInt(m_dialog, id, number, FALSE); }

    bool ReadNumber(int id, UINT lowest, UINT highest, UINT& number) const {
        BOOL isNumber = FALSE;
        number = GetDlgItemInt(m_dialog, id, &isNumber, FALSE);
        if (isNumber && number >= lowest && number <= highest)
            return true;
        Refuse(id,
               "Bitte geben Sie eine Zahl von " + std::to_string(lowest) + " bis " + std::to_string(highest) + " ein.");
        return false;
    }

    bool AcceptJob() {
        PRINTDLG job = *m_job;
        const bool range = IsDlgButtonChecked(m_dialog, kPrintPageRange);
        if (range && !(ReadNumber(kPrintFromEdit, job.nMinPage, job.nMaxPage, job.nFromPage) &&
                       ReadNumber(kPrintToEdit, job.nFromPage, job.nMaxPage, job.nToPage)))
            return false;
        if (!ReadNumber(kPrintCopiesEdit, 1, kMaxCopies, job.nCopies))
            return false;
        job.Flags = range ? job.Flags | PD_PAGENUMS : job.Flags & ~PD_PAGENUMS;
        if (job.Flags & PD_USEDEVMODECOPIES) {
            m_mode.dmFields |= DM_COPIES;
            m_mode.dmCopies = static_cast<int16_t>(job.nCopies);
            job.nCopies = 1;
        }
        *m_job = job;
        return true;
    }

    bool Accept() {
        if (m_job && !AcceptJob())
            return false;
        if (m_printer) {
            *m_printer = m_printers.at(Send(kPrintPrinterBox, CB_GETCURSEL));
            CopyToBuffer(m_printer->device, m_mode.dmDeviceName, CCHDEVICENAME);
        }
        m_mode.dmFields = (m_mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
        m_mode.dmPaperSize = ListPapers()[Send(kPrintPaperBox, CB_GETCURSEL)].id;
        m_mode.dmOrientation = IsDlgButtonChecked(m_dialog, kPrintLandscape) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        return true;
    }

    DEVMODE& m_mode;
    PrinterInfo* m_printer;
    PRINTDLG* m_job;
    std::vector<PrinterInfo> m_printers;
};

std::optional<std::string> AskForPdfFile(const std::string& documentName) {
    std::string name = documentName.empty() ? "Ausdruck" : documentName;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return std::string_view("/\\*?").find(c) != std::string_view::npos; },
        '-');
    char path[PATH_MAX];
    CopyToBuffer(name + ".pdf", path, sizeof path);
    OPENFILENAME request{.hwndOwner = GetActiveWindow(),
                         .lpstrFilter = "PDF-Dateien (*.pdf)\0*.pdf\0",
                         .lpstrFile = path,
                         .nMaxFile = sizeof path,
                         .lpstrTitle = "In PDF-Datei drucken",
                         .Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST,
                         .lpstrDefExt = "pdf"};
    return GetSaveFileName(&request) ? std::optional<std::string>(path) : std::nullopt;
}

} // namespace

void ConnectPrinterDialogs() {
    SetPrinterSetupPrompt([](HWND owner, DEVMODE& mode) { return PrintDialog(mode, nullptr, nullptr).Show(owner); });
    SetPdfFilePrompt(AskForPdfFile);
}

BOOL PrintDlg(PRINTDLG* request) {
    ConnectPrinterDialogs();
    const bool asksUser = !(request->Flags & PD_RETURNDEFAULT);
    const auto given = asksUser ? ReadDevNames(request->hDevNames) : std::nullopt;
    PrinterInfo printer = given ? *given : DefaultPrinter();
    DEVMODE mode = ReadDevMode(asksUser ? request->hDevMode : nullptr).value_or(GetPrinterDevMode(printer.device));
    if (asksUser &&
        !PrintDialog(mode, &printer, request->Flags & PD_PRINTSETUP ? nullptr : request).Show(request->hwndOwner))
        return FALSE;
    GlobalFree(request->hDevMode);
    GlobalFree(request->hDevNames);
    request->hDevMode = CreateDevMode(mode);
    request->hDevNames = CreateDevNames(printer);
    if (!(request->Flags & PD_RETURNDC))
        return TRUE;
    request->hDC = CreateDC(printer.driver.c_str(), printer.device.c_str(), printer.port.c_str(), &mode);
    return request->hDC != nullptr;
}
