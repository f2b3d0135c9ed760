/*
 * Carries print calls to GDI on the caller's context, drawing in one of two fonts made at
 * construction. The answers of the job calls go through Note, which keeps the first failure, and
 * EndDocument goes by it to finish the job or abort it. Text and emphasis take effect only between
 * BeginPage and EndPage; outside a page they are dropped.
 */
#include "usreturn/print1040pc/zusPdfDevice.h"

#include <cstring>

namespace {

constexpr char kFace[] = "Courier New";

// At 600 dots an inch a line is 100 dots high and a character 60 wide. The negative height asks
// GDI for a character height of 83 instead of a cell height, which keeps the glyphs smaller than
// the line pitch.
HFONT MakeFont(HDC printer, int weight) {
    const int height = GetDeviceCaps(printer, LOGPIXELSY) / zusPdfDevice::kLinesPerInch;
    const int width = GetDeviceCaps(printer, LOGPIXELSX) / zusPdfDevice::kCharactersPerInch;
    return CreateFont(-height * 5 / 6, width, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                      kFace);
}

} // namespace

DEVMODE zusPdfDevice::LetterMode() {
    DEVMODE mode;
    std::strncpy(mode.dmDeviceName, kPdfFilePrinter, sizeof mode.dmDeviceName - 1);
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmPaperSize = DMPAPER_LETTER;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    return mode;
}

zusPdfDevice::zusPdfDevice(HDC printer, std::string documentName, std::string outputFile)
    : m_printer(printer),
      m_documentName(std::move(documentName)),
      m_outputFile(std::move(outputFile)),
      m_normal(MakeFont(printer, FW_NORMAL)),
      m_bold(MakeFont(printer, FW_BOLD)) {}

zusPdfDevice::~zusPdfDevice() {
    // GDI does not delete a font while it is selected into a context, so the caller's font goes
    // back first.
    if (m_previous)
        SelectObject(m_printer, m_previous);
    DeleteObject(m_normal);
    DeleteObject(m_bold);
}

zus1040PCDevice::Metrics zusPdfDevice::PageMetrics() const {
    return {0, 0, static_cast<float>(GetDeviceCaps(m_printer, LOGPIXELSX)),
            static_cast<float>(GetDeviceCaps(m_printer, LOGPIXELSY))};
}

void zusPdfDevice::PutChar(int x, int y, char c) {
    PutText(x, y, std::string_view(&c, 1));
}

void zusPdfDevice::PutText(int x, int y, std::string_view text) {
    if (m_inPage)
        TextOut(m_printer, x, y, text.data(), static_cast<int>(text.size()));
}

void zusPdfDevice::BeginDocument() {
    DOCINFO document;
    document.lpszDocName = m_documentName.c_str();
    document.lpszOutput = m_outputFile.empty() ? nullptr : m_outputFile.c_str();
    Note(StartDoc(m_printer, &document));
}

void zusPdfDevice::EndDocument() {
    if (m_failure != 0)
        AbortDoc(m_printer);
    else
        Note(EndDoc(m_printer));
}

void zusPdfDevice::BeginPage(bool) {
    Note(::StartPage(m_printer));
    m_inPage = true;
    // A new page starts with the context's own font on some drivers: the face is chosen for every page.
    const HGDIOBJ previous = SelectObject(m_printer, m_normal);
    // Only the first page finds the caller's font here; on later pages the previous object can be
    // one of the device's own fonts.
    if (!m_previous)
        m_previous = previous;
}

void zusPdfDevice::EndPage() {
    m_inPage = false;
    Note(::EndPage(m_printer));
}

void zusPdfDevice::Emphasis(bool on) {
    if (m_inPage)
        SelectObject(m_printer, on ? m_bold : m_normal);
}
