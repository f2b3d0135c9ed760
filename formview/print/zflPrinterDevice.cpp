/*
 * Sends a document to the printer through zweOutputDevice, adding an abort guard and a shift of
 * the page. StartDocument obtains the guard, which is held while the document is open and released
 * by EndDocument, AbortDocument or a failed start. The drawing overrides add the printer offset to
 * the position and leave the rest to the base class.
 */
#include "formview/print/zflPrinterDevice.h"

#include "formview/print/zflPrintAbortGuard.h"
#include "formview/print/zflPrintCancel.h"
#include "formview/print/zflPrintFactory.h"

zflPrinterDevice::zflPrinterDevice(zflPrintFactory& factory) : zweOutputDevice(false), m_factory(factory) {}

zflPrinterDevice::~zflPrinterDevice() = default;

zccStatus zflPrinterDevice::StartDocument(const char* name, int16_t first, int16_t second) {
    zccStatus status = kStatusOk;
    m_guard = m_factory.CreateAbortGuard(status);
    // A factory that gives neither a guard nor an error is treated as out of memory, so the caller
    // never takes a missing guard for success.
    if (!m_guard)
        return status != kStatusOk ? status : kStatusOutOfMemory;
    // The guard has to begin before the base class starts the document. If it cannot, no document
    // is started and the guard's status is returned.
    if (const zccStatus begun = m_guard->Begin(this)) {
        m_guard.reset();
        return begun;
    }
    const zccStatus started = zweOutputDevice::StartDocument(name, first, second);
    if (started != kStatusOk)
        m_guard.reset();
    return started;
}

zccStatus zflPrinterDevice::EndDocument() {
    // The guard is released only after the base class has ended the document, and also when that
    // fails; the status is kept across the release.
    const zccStatus status = zweOutputDevice::EndDocument();
    m_guard.reset();
    return status;
}

// The guard goes first, then GDI drops the job. Without a device context there is nothing to
// abort, and the answer is still kStatusOk.
zccStatus zflPrinterDevice::AbortDocument() {
    m_guard.reset();
    if (m_dc)
        AbortDoc(m_dc->GetSafeHdc());
    return kStatusOk;
}

// Reads the flag afresh at each call. It is not stored in the device, so it is not tied to one
// document.
bool zflPrinterDevice::IsCancelled() {
    return GetPrintCancelFlag() != 0;
}

// Only the start point moves: with an offset of -20, x 100 becomes 80, while the length stays as
// given. A new drawing override needs the same shift, or its output will not line up with the
// rest.
zccStatus zflPrinterDevice::DrawVerticalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) {
    return zweOutputDevice::DrawVerticalLine(x + m_printerOffsetX, y + m_printerOffsetY, length, widthCode, dashed,
                                             shade);
}

zccStatus zflPrinterDevice::DrawHorizontalLine(int x, int y, int length, uint16_t widthCode, bool dashed,
                                               uint8_t shade) {
    return zweOutputDevice::DrawHorizontalLine(x + m_printerOffsetX, y + m_printerOffsetY, length, widthCode, dashed,
                                               shade);
}

zccStatus zflPrinterDevice::DrawVerticalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed,
                                                 uint8_t shade) {
    return zweOutputDevice::DrawVerticalGridLine(x + m_printerOffsetX, y + m_printerOffsetY, length, widthCode, dashed,
                                                 shade);
}

zccStatus zflPrinterDevice::DrawHorizontalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed,
                                                   uint8_t shade) {
    return zweOutputDevice::DrawHorizontalGridLine(x + m_printerOffsetX, y + m_printerOffsetY, length, widthCode,
                                                   dashed, shade);
}

zccStatus zflPrinterDevice::FillShaded(int x, int y, int width, int height, uint8_t shade) {
    return zweOutputDevice::FillShaded(x + m_printerOffsetX, y + m_printerOffsetY, width, height, shade);
}

zccStatus zflPrinterDevice::DrawBitmap(int x, int y, int bitmapResolution, int width, int height,
                                       std::span<const uint8_t> bits) {
    return zweOutputDevice::DrawBitmap(x + m_printerOffsetX, y + m_printerOffsetY, bitmapResolution, width, height,
                                       bits);
}

// The box moves as a whole, so alignment and fitting work with the same width and height as
// without an offset.
zccStatus zflPrinterDevice::DrawText(int x, int y, int width, int height, std::span<const zfsTextRun> runs,
                                     zfsTextAlignment alignment, zweTrailer trailer, bool noInset, bool fit,
                                     uint8_t shade) {
    return zweOutputDevice::DrawText(x + m_printerOffsetX, y + m_printerOffsetY, width, height, runs, alignment,
                                     trailer, noInset, fit, shade);
}

zccStatus zflPrinterDevice::DrawBox(int x, int y, int width, int height, bool frame, uint16_t font, uint8_t fieldType,
                                    uint16_t cellFlags, uint8_t valueFlags, zfsTextAlignment alignment,
                                    std::optional<std::string_view> text, bool fit) {
    return zweOutputDevice::DrawBox(x + m_printerOffsetX, y + m_printerOffsetY, width, height, frame, font, fieldType,
                                    cellFlags, valueFlags, alignment, text, fit);
}
