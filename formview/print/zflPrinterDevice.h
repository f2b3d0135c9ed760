#pragma once

// The output device of form printing. Every drawing operation is moved by the printer offset (the user's alignment for
// pre-printed paper), each document is wrapped in a print abort guard, and cancelling is the print-cancel flag.

#include "formview/zweOutputDevice.h"

#include <memory>

class zflPrintFactory;
class zflPrintAbortGuard;

class zflPrinterDevice : public zweOutputDevice {
public:
    explicit zflPrinterDevice(zflPrintFactory& factory);
    ~zflPrinterDevice() override;

    void SetPrinterOffset(int16_t x, int16_t y) {
        m_printerOffsetX = x;
        m_printerOffsetY = y;
    }

    zccStatus StartDocument(const char* name, int16_t first = 0, int16_t second = 0) override;
    zccStatus EndDocument() override;
    // Ends the guard and drops what was spooled of the document: no partial file, no partial job.
    zccStatus AbortDocument() override;
    bool IsCancelled() override;

    zccStatus DrawVerticalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) override;
    zccStatus DrawHorizontalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) override;
    zccStatus DrawVerticalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) override;
    zccStatus DrawHorizontalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) override;
    zccStatus FillShaded(int x, int y, int width, int height, uint8_t shade) override;
    zccStatus DrawBitmap(int x, int y, int bitmapResolution, int width, int height,
                         std::span<const uint8_t> bits) override;
    zccStatus DrawText(int x, int y, int width, int height, std::span<const zfsTextRun> runs,
                       zfsTextAlignment alignment, zweTrailer trailer, bool noInset, bool fit, uint8_t shade) override;
    zccStatus DrawBox(int x, int y, int width, int height, bool frame, uint16_t font, uint8_t fieldType,
                      uint16_t cellFlags, uint8_t valueFlags, zfsTextAlignment alignment,
                      std::optional<std::string_view> text, bool fit) override;

private:
    zflPrintFactory& m_factory;
    std::unique_ptr<zflPrintAbortGuard> m_guard;
};
