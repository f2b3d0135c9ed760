// Printer contexts and their jobs.

#include "platform/gdi/printer.h"

#include "platform/gdi/devicecontext.h"
#include "platform/gdi/pdfdevice.h"
#include "platform/gdi/printservice.h"
#include "platform/gdi/rasterdevice.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/rect.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

using namespace gdi;

namespace {

constexpr int kSuccess = 1;

PdfFilePrompt filePrompt;
const ResetHook resetFilePrompt(ResetStage::Gdi, [] { filePrompt = nullptr; });

class Printer : public PdfDevice {
public:
    explicit Printer(std::string device) : m_device(std::move(device)) {}

    bool Configure(const DEVMODE* changes) {
        DEVMODE mode;
        ExtDeviceMode(nullptr, &mode, m_device.c_str(), changes, changes ? DM_MODIFY | DM_COPY : DM_COPY);
        const int width = MulDiv(mode.dmPaperWidth, kDotsPerInch, 254);
        const int length = MulDiv(mode.dmPaperLength, kDotsPerInch, 254);
        // The number of copies belongs to the job as a whole.
        if (!HasDocument())
            m_copies = mode.dmCopies;
        return SetPaper(mode.dmOrientation == DMORIENT_LANDSCAPE ? SIZE{length, width} : SIZE{width, length});
    }

    void SetAbortProcedure(ABORTPROC procedure) { m_abortProcedure = procedure; }

    int Start(const DOCINFO& document) {
        if (HasDocument())
            return SP_ERROR;
        m_title = document.lpszDocName ? document.lpszDocName : "";
        m_file.clear();
        m_pageCount = 0;
        m_isBandOpen = false;
        if (document.lpszOutput && *document.lpszOutput) {
            m_file = NativePath(document.lpszOutput);
        } else if (m_device == kPdfFilePrinter) {
            if (const int answer = ChooseFile(); answer != kSuccess)
                return answer;
        }
        return BeginDocument(m_title) ? kSuccess : SP_ERROR;
    }

    int EndPage(HDC dc) {
        if (!HasDocument())
            return SP_ERROR;
        m_isBandOpen = false;
        ++m_pageCount;
        const int answer = !FinishPage()                                  ? SP_ERROR
                           : m_abortProcedure && !m_abortProcedure(dc, 0) ? SP_APPABORT
                                                                          : kSuccess;
        if (answer != kSuccess)
            DiscardDocument();
        return answer;
    }

    int NextBand(HDC dc, RECT& band) {
        band = m_isBandOpen ? RECT{} : Drawable().Bounds();
        if (m_isBandOpen || !HasDocument())
            return EndPage(dc);
        m_isBandOpen = true;
        return kSuccess;
    }

    int Finish() {
        if (!HasDocument())
            return SP_ERROR;
        const bool isEmpty = m_pageCount == 0 && !HasPage();
        const std::optional<std::string> pdf = FinishDocument();
        if (!pdf)
            return SP_ERROR;
        if (isEmpty)
            return kSuccess;
        if (m_file.empty())
            return SubmitPrintJob(AnsiToFileName(m_device), AnsiToUtf8(m_title), m_copies, *pdf) ? kSuccess : SP_ERROR;
        if (ReplaceNativeFile(m_file, AsBytes(*pdf)))
            return kSuccess;
        return errno == ENOSPC ? SP_OUTOFDISK : SP_ERROR;
    }

private:
    int ChooseFile() {
        if (const char* const setting = std::getenv("TALDOR_PDF_FILE"); setting && *setting) {
            m_file = setting;
            return kSuccess;
        }
        if (!filePrompt)
            return SP_ERROR;
        const std::string chosen = filePrompt(m_title).value_or("");
        if (chosen.empty())
            return SP_USERABORT;
        m_file = NativePath(chosen);
        return kSuccess;
    }

    std::string m_device;
    int m_copies = 1;
    ABORTPROC m_abortProcedure = nullptr;
    std::string m_title;
    std::string m_file; // native; empty when the job goes to a queue
    int m_pageCount = 0;
    bool m_isBandOpen = false;
};

std::shared_ptr<Printer> FindPrinter(HDC dc) {
    const Context context = FindContext(dc);
    return context ? std::dynamic_pointer_cast<Printer>(context->device) : nullptr;
}

bool IsInstalled(const std::string& device) {
    return device == kPdfFilePrinter || std::ranges::count(PrintQueues(), AnsiToFileName(device)) > 0;
}

bool IsSupported(int escape) {
    constexpr int kEscapes[] = {NEWFRAME, ABORTDOC,        NEXTBAND,         QUERYESCSUPPORT,
                                ENDDOC,   GETPHYSPAGESIZE, GETPRINTINGOFFSET};
    return std::ranges::count(kEscapes, escape) > 0;
}

int AnswerPoint(void* output, POINT point) {
    if (!output)
        return SP_ERROR;
    *static_cast<POINT*>(output) = point;
    return kSuccess;
}

} // namespace

void SetPdfFilePrompt(PdfFilePrompt prompt) {
    filePrompt = std::move(prompt);
}

// The driver's name is only compared: no code is ever loaded by it.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODE* mode) {
    if (driver && EqualsIgnoringCase(driver, "DISPLAY"))
        return AddContext(MakeScreenInformationDevice());
    if (!device || !IsInstalled(device))
        return nullptr;
    const auto printer = std::make_shared<Printer>(device);
    printer->Configure(mode);
    return AddContext(printer);
}

HDC ResetDC(HDC dc, const DEVMODE* mode) {
    const auto printer = FindPrinter(dc);
    return printer && mode && printer->Configure(mode) ? dc : nullptr;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
    const auto printer = FindPrinter(dc);
    if (!printer)
        return SP_ERROR;
    printer->SetAbortProcedure(proc);
    return kSuccess;
}

int StartDoc(HDC dc, const DOCINFO* document) {
    const auto printer = FindPrinter(dc);
    return printer && document ? printer->Start(*document) : SP_ERROR;
}

// The page really begins with the first thing drawn, so its orientation may still change.
int StartPage(HDC dc) {
    const auto printer = FindPrinter(dc);
    return printer && printer->HasDocument() ? kSuccess : SP_ERROR;
}

int EndPage(HDC dc) {
    const auto printer = FindPrinter(dc);
    return printer ? printer->EndPage(dc) : SP_ERROR;
}

int EndDoc(HDC dc) {
    const auto printer = FindPrinter(dc);
    return printer ? printer->Finish() : SP_ERROR;
}

int AbortDoc(HDC dc) {
    const auto printer = FindPrinter(dc);
    if (!printer)
        return SP_ERROR;
    printer->DiscardDocument();
    return kSuccess;
}

int Escape(HDC dc, int escape, int, const void* input, void* output) {
    const auto printer = FindPrinter(dc);
    if (!printer)
        return 0;
    switch (escape) {
    case QUERYESCSUPPORT:
        return input && IsSupported(*static_cast<const int*>(input));
    case GETPHYSPAGESIZE:
        return AnswerPoint(output, {printer->Paper().cx, printer->Paper().cy});
    case GETPRINTINGOFFSET:
        return AnswerPoint(output, {PdfDevice::kMargin, PdfDevice::kMargin});
    case NEXTBAND:
        return output ? printer->NextBand(dc, *static_cast<RECT*>(output)) : SP_ERROR;
    case NEWFRAME:
        return EndPage(dc);
    case ENDDOC:
        return EndDoc(dc);
    case ABORTDOC:
        return AbortDoc(dc);
    default:
        return 0;
    }
}
