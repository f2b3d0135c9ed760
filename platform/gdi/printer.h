#pragma once

// Printing. Every printer is served by one driver that writes PDF at 300 dots per inch: into a file for
// "PDF-Datei", or to a queue of the system's print service. A context for one comes from CreateDC.

#include "platform/gdi/gdi.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr int CCHDEVICENAME = 32;

constexpr DWORD DM_ORIENTATION = 0x0001;
constexpr DWORD DM_PAPERSIZE = 0x0002;
constexpr DWORD DM_PAPERLENGTH = 0x0004;
constexpr DWORD DM_PAPERWIDTH = 0x0008;
constexpr DWORD DM_COPIES = 0x0100;

constexpr int16_t DMORIENT_PORTRAIT = 1;
constexpr int16_t DMORIENT_LANDSCAPE = 2;

constexpr int16_t DMPAPER_LETTER = 1;
constexpr int16_t DMPAPER_LEGAL = 5;
constexpr int16_t DMPAPER_A3 = 8;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMPAPER_A5 = 11;

// Only the settings named in dmFields count.
struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x030A;
    WORD dmDriverVersion = 0x0100;
    WORD dmSize = sizeof(DEVMODE);
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    int16_t dmOrientation = 0;
    int16_t dmPaperSize = 0;
    int16_t dmPaperLength = 0; // tenths of a millimetre
    int16_t dmPaperWidth = 0;
    int16_t dmCopies = 0;
};

// The head of a global block; each offset leads from the block's start to a text that ends with a zero byte.
struct DEVNAMES {
    WORD wDriverOffset = 0;
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
};
constexpr WORD DN_DEFAULTPRN = 1;

// The printers

inline constexpr char kPrinterDriver[] = "PDF";
inline constexpr char kPdfFilePrinter[] = "PDF-Datei";

struct PrinterInfo {
    std::string driver;
    std::string device;
    std::string port; // "FILE:" or "CUPS:"
    bool isDefault = false;
};

// "PDF-Datei" first, then the queues. Exactly one is the default: the print service's, else "PDF-Datei".
std::vector<PrinterInfo> ListPrinters();
PrinterInfo DefaultPrinter();

struct PaperInfo {
    int16_t id;
    const char* name;
    SIZE size; // upright, in tenths of a millimetre
};
std::span<const PaperInfo> ListPapers();

// The printer's settings: A4, upright and one copy until ExtDeviceMode changes them for this run.
DEVMODE GetPrinterDevMode(const std::string& device);

// The driver's entry for its settings. Mode 0 answers the size of a DEVMODE. Otherwise the printer's settings
// are merged with `input` (DM_MODIFY), shown to the user (DM_PROMPT), stored (DM_UPDATE) and written to
// `output` (DM_COPY); the answer is 1 (OK), 2 (cancelled) or -1.
constexpr WORD DM_UPDATE = 1;
constexpr WORD DM_COPY = 2;
constexpr WORD DM_PROMPT = 4;
constexpr WORD DM_MODIFY = 8;
int ExtDeviceMode(HWND owner, DEVMODE* output, LPCSTR device, const DEVMODE* input, WORD mode);

// The dialog behind DM_PROMPT; false when the user cancels.
using PrinterSetupPrompt = std::function<bool(HWND owner, DEVMODE& mode)>;
void SetPrinterSetupPrompt(PrinterSetupPrompt prompt);

// The global blocks that the print dialogs hand around. The caller frees them.
HGLOBAL CreateDevMode(const DEVMODE& mode);
HGLOBAL CreateDevNames(const PrinterInfo& printer);
std::optional<DEVMODE> ReadDevMode(HGLOBAL block);
std::optional<PrinterInfo> ReadDevNames(HGLOBAL block);

// "PDF-Datei" writes to the first of: DOCINFO's output file, the file named by the environment variable
// TALDOR_PDF_FILE, the file this prompt answers (in code page 1252). No answer cancels the job.
using PdfFilePrompt = std::function<std::optional<std::string>(const std::string& documentName)>;
void SetPdfFilePrompt(PdfFilePrompt prompt);

// Jobs. The calls answer a positive number, or one of these.

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    LPCSTR lpszDocName = nullptr;
    LPCSTR lpszOutput = nullptr;
};

// Asked at the end of every page; FALSE aborts the job.
using ABORTPROC = BOOL (*)(HDC dc, int code);
int SetAbortProc(HDC dc, ABORTPROC proc);
int StartDoc(HDC dc, const DOCINFO* document);
int StartPage(HDC dc);
int EndPage(HDC dc);
// Only now does the file appear, or the queue get the job.
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
// Changes paper and orientation from the next page on; refused once something is drawn on the current page.
HDC ResetDC(HDC dc, const DEVMODE* mode);

constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int NEXTBAND = 3;        // out: RECT; the whole page, then an empty one, which ends the page
constexpr int QUERYESCSUPPORT = 8; // in: int
constexpr int ENDDOC = 11;
constexpr int GETPHYSPAGESIZE = 12;   // out: POINT
constexpr int GETPRINTINGOFFSET = 13; // out: POINT
constexpr int BANDINFO = 24;          // not supported
constexpr int DRAWPATTERNRECT = 25;   // not supported

// 0 for an escape the device does not support.
int Escape(HDC dc, int escape, int inputSize, const void* input, void* output);
