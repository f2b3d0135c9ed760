#pragma once

// The one drawing surface of the program: form windows, printed forms and the interview draw through it. It wraps a
// device context, adds the mapping from form units, builds the fonts of the built-in table on demand, fits texts into
// their boxes and forwards the document, page and band calls of printing. Coordinates of the drawing operations are
// device units.

#include "formdefs/zfsLayoutRecords.h"
#include "formview/zweDeviceMapping.h"
#include "formview/zweFontTable.h"
#include "platform/mfc/dc.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How a line of text ends: nothing, leader dots up to the right edge, or a marker "G" there and dots up to it.
enum class zweTrailer : uint8_t { None = 0, Dots = 1, MarkerAndDots = 2 };

class zweOutputDevice : public zweDeviceMapping {
public:
    // With field colours, values are drawn in the colours of where they came from.
    explicit zweOutputDevice(bool fieldColors);
    ~zweOutputDevice() override;

    // The context stays the caller's; null detaches.
    void Attach(CDC* dc);
    void AttachPrinter(CDC* dc, std::string_view driver, std::string_view device, std::string_view port);
    CDC* GetDC() const { return m_dc; }
    void GetPrinterOffset(int16_t& x, int16_t& y) const;
    // Cleared around a repaint of changed fields, whose boxes are whitened first.
    void SetPaintFlag() { m_paintFlag = true; }
    void ClearPaintFlag() { m_paintFlag = false; }
    bool GetFieldColors() const { return m_fieldColors; }

    // A font number past the table leaves the LOGFONT as it is and answers false.
    bool GetLogFont(uint16_t font, LOGFONT& logFont) const;
    // Italic override: 0 the entry's, 1 italic, any other upright. The height written is that of the LOGFONT.
    zccStatus SelectFont(uint16_t font, int sizeStep, int& height, int italicOverride = 0);
    // 1 when the line must be drawn justified, 0 when as measured.
    int MeasureText(zccStatus& status, int boxWidth, std::span<const zfsTextRun> runs, int& total, int& breakCount,
                    int& breakCharWidth, int& sizeStep, bool fit, bool justify);

    virtual zccStatus StartDocument(const char* name, int16_t first = 0, int16_t second = 0);
    virtual zccStatus StartPage();
    virtual zccStatus EndPage();
    virtual zccStatus EndDocument();
    virtual zccStatus AbortDocument();
    virtual bool IsCancelled() { return false; }
    virtual zccStatus NextBand(int& left, int& top, int& right, int& bottom, bool& done);
    virtual zccStatus ResetDevice(bool portrait);

    // Through the middle of a cell; the grid lines on its edges come to the second pair, which draws alike.
    virtual zccStatus DrawVerticalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade);
    virtual zccStatus DrawHorizontalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade);
    virtual zccStatus DrawVerticalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) {
        return DrawVerticalLine(x, y, length, widthCode, dashed, shade);
    }
    virtual zccStatus DrawHorizontalGridLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) {
        return DrawHorizontalLine(x, y, length, widthCode, dashed, shade);
    }
    virtual zccStatus FillShaded(int x, int y, int width, int height, uint8_t shade);
    // Monochrome bits, rows of whole 16-bit words, made for the resolution in pixels per inch.
    virtual zccStatus DrawBitmap(int x, int y, int bitmapResolution, int width, int height,
                                 std::span<const uint8_t> bits);
    virtual zccStatus DrawText(int x, int y, int width, int height, std::span<const zfsTextRun> runs,
                               zfsTextAlignment alignment, zweTrailer trailer, bool noInset, bool fit, uint8_t shade);
    // A text of nothing draws the box alone.
    virtual zccStatus DrawBox(int x, int y, int width, int height, bool frame, uint16_t font, uint8_t fieldType,
                              uint16_t cellFlags, uint8_t valueFlags, zfsTextAlignment alignment,
                              std::optional<std::string_view> text, bool fit);

    zccStatus GetResolution(int& x, int& y) override;
    zccStatus GetPageSize(int& width, int& height) override;
    zccStatus GetPrintableSize(int& width, int& height) override;
    zccStatus GetPrintingOffset(int& x, int& y) override;

    virtual COLORREF GetFieldColor(uint16_t cellFlags, uint8_t valueFlags) const;
    virtual zccStatus Draw3DFrame(int x, int y, int width, int height, uint16_t style);
    virtual zccStatus DrawButtonFace(int left, int top, int right, int bottom);

    int GetThinLine() const { return m_thinLine; }
    int GetThickLine() const { return m_thickLine; }

protected:
    HDC Handle() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }
    // Fills with the raster operation of a shade: black, white, or a brush of its colour.
    void FillWithShade(int x, int y, int width, int height, uint8_t shade) const;
    bool IsPatternShade(uint8_t shade) const;
    void SendPatternRect(int x, int y, int width, int height, uint8_t shade) const;
    void DeleteCurrentFont();

    CDC* m_dc = nullptr;
    int m_resolutionX = 1;
    int m_resolutionY = 1;
    bool m_banding = false;
    bool m_bandInfo = false;
    bool m_textInBand = true;
    bool m_newPage = false;
    bool m_graphicsInBand = true;
    bool m_physicalSize = false;
    bool m_printingOffset = false;
    bool m_patternRects = false;
    bool m_paintFlag = true;
    LOGFONT m_logFont;
    uint16_t m_fontIndex = 0;
    uint8_t m_widthPercent = 0;
    std::unique_ptr<CFont> m_font;
    HGDIOBJ m_initialFont = nullptr;
    int m_thinLine = 0;
    int m_thickLine = 0;
    std::unique_ptr<CFont> m_markerFont;
    std::unique_ptr<CFont> m_leaderFont;
    int m_leaderPitch = -1;
    bool m_fieldColors;
    std::string m_driver;
    std::string m_device;
    std::string m_port;
    int16_t m_printerOffsetX = 0;
    int16_t m_printerOffsetY = 0;

private:
    std::unique_ptr<CFont> MakeFont(uint16_t index) const;
    zccStatus MeasureRuns(int sizeStep, std::span<const zfsTextRun> runs, bool countBreaks, int& total, int& breakCount,
                          int& breakWidth, int& breakCharWidth, int& height);
    zccStatus DrawTrailerMarker(int x, int width, int baseline, int& narrowed);
    zccStatus DrawLeader(int start, int rightEnd, int baseline);
};
