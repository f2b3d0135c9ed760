#include "formview/zweOutputDevice.h"

#include "platform/gdi/printer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr char kLeaderPair[] = ". ";
constexpr char kMarker[] = "G";

// The dots of a leader: 455 pairs ". ".
const std::string& LeaderText() {
    static const std::string s_leader = [] {
        std::string text;
        for (uint16_t i = 0; i < kLeaderPairs; ++i)
            text += kLeaderPair;
        return text;
    }();
    return s_leader;
}

bool QueryEscape(HDC dc, int escape) {
    return Escape(dc, QUERYESCSUPPORT, sizeof(escape), &escape, nullptr) > 0;
}

bool IsGrey(COLORREF color) {
    return GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color);
}

int GreyPercent(COLORREF color) {
    return (255 - GetRValue(color)) * 100 / 255;
}

int TextWidth(HDC dc, std::string_view text) {
    SIZE extent{};
    GetTextExtentPoint(dc, text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

void Paint(HDC dc, int x, int y, int width, int height, COLORREF color) {
    if (width <= 0 || height <= 0)
        return;
    const HBRUSH brush = CreateSolidBrush(color);
    const HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, x, y, width, height, PATCOPY);
    SelectObject(dc, previous);
    DeleteObject(brush);
}

// Restores a context's text colour and alignment.
class ScopedTextState {
public:
    ScopedTextState(HDC dc, COLORREF color)
        : m_dc(dc),
          m_color(SetTextColor(dc, color)),
          m_align(SetTextAlign(dc, TA_BASELINE)),
          m_mode(SetBkMode(dc, TRANSPARENT)) {}
    ScopedTextState(const ScopedTextState&) = delete;
    ScopedTextState& operator=(const ScopedTextState&) = delete;
    ~ScopedTextState() {
        SetTextColor(m_dc, m_color);
        SetTextAlign(m_dc, m_align);
        SetBkMode(m_dc, m_mode);
    }

private:
    HDC m_dc;
    COLORREF m_color;
    UINT m_align;
    int m_mode;
};

} // namespace

zweOutputDevice::zweOutputDevice(bool fieldColors) : m_fieldColors(fieldColors) {
    GetLogFont(0, m_logFont);
    m_logFont.lfHeight = -1;
}

zweOutputDevice::~zweOutputDevice() {
    Attach(nullptr);
}

void zweOutputDevice::Attach(CDC* dc) {
    if (!dc) {
        if (m_dc && m_font) {
            if (m_initialFont)
                SelectObject(Handle(), m_initialFont);
            m_font.reset();
        }
        m_font.reset();
        m_dc = nullptr;
        m_initialFont = nullptr;
        m_logFont.lfHeight = -1;
        m_fontIndex = 0;
        m_thinLine = m_thickLine = 0;
        m_markerFont.reset();
        m_leaderFont.reset();
        m_leaderPitch = -1;
        m_printerOffsetX = m_printerOffsetY = 0;
        return;
    }
    if (m_dc && m_dc != dc)
        Attach(nullptr);
    m_dc = dc;
    const HDC handle = Handle();
    m_resolutionX = std::max(GetDeviceCaps(handle, LOGPIXELSX), 1);
    m_resolutionY = std::max(GetDeviceCaps(handle, LOGPIXELSY), 1);
    int16_t originX = 0;
    int16_t originY = 0;
    GetOrigin(originX, originY);
    SetOrigin(originX, originY);
    SetBkMode(handle, TRANSPARENT);
    SetROP2(handle, R2_MERGEPEN);
    m_banding = (GetDeviceCaps(handle, RASTERCAPS) & RC_BANDING) != 0;
    m_bandInfo = m_banding && QueryEscape(handle, BANDINFO);
    m_patternRects = QueryEscape(handle, DRAWPATTERNRECT);
    m_physicalSize = QueryEscape(handle, GETPHYSPAGESIZE);
    m_printingOffset = QueryEscape(handle, GETPRINTINGOFFSET);
    m_thinLine = GetLineWidth(kThinLineCode, false);
    m_thickLine = GetLineWidth(kThickLineCode, false);
    m_markerFont = MakeFont(kMarkerFont);
    m_leaderFont = MakeFont(kLeaderFont);
    if (m_leaderFont) {
        const HGDIOBJ previous = SelectObject(handle, m_leaderFont->GetSafeHandle());
        m_leaderPitch = TextWidth(handle, kLeaderPair);
        SelectObject(handle, previous);
    }
}

void zweOutputDevice::AttachPrinter(CDC* dc, std::string_view driver, std::string_view device, std::string_view port) {
    Attach(dc);
    m_driver = driver;
    m_device = device;
    m_port = port;
}

void zweOutputDevice::GetPrinterOffset(int16_t& x, int16_t& y) const {
    x = m_printerOffsetX;
    y = m_printerOffsetY;
}

std::unique_ptr<CFont> zweOutputDevice::MakeFont(uint16_t index) const {
    LOGFONT logFont;
    auto font = std::make_unique<CFont>();
    if (!GetLogFont(index, logFont) || !font->CreateFontIndirect(&logFont))
        return nullptr;
    return font;
}

bool zweOutputDevice::GetLogFont(uint16_t font, LOGFONT& logFont) const {
    const zweFontEntry* entry = GetFontEntry(font);
    if (!entry)
        return false;
    logFont = LOGFONT();
    logFont.lfHeight = -PointsToDeviceY(entry->size);
    logFont.lfWeight = entry->weight;
    logFont.lfItalic = entry->italic;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    logFont.lfClipPrecision = CLIP_TT_ALWAYS;
    std::strncpy(logFont.lfFaceName, GetFaceName(entry->face), LF_FACESIZE - 1);
    return true;
}

void zweOutputDevice::DeleteCurrentFont() {
    if (m_font && m_initialFont)
        SelectObject(Handle(), m_initialFont);
    m_font.reset();
    m_logFont.lfHeight = -1;
    m_fontIndex = 0;
}

// A number that no entry of the table has is refused before anything is read: definitions are outside input.
zccStatus zweOutputDevice::SelectFont(uint16_t font, int sizeStep, int& height, int italicOverride) {
    const zweFontEntry* entry = GetFontEntry(font);
    if (!entry || !m_dc)
        return kStatusDeviceFailed;
    height = sizeStep - PointsToDeviceY(entry->size);
    const BYTE italic = italicOverride == 0 ? entry->italic : italicOverride == 1 ? 1 : 0;
    if (m_font && font == m_fontIndex && height == m_logFont.lfHeight && italic == m_logFont.lfItalic &&
        entry->widthPercent == m_widthPercent)
        return kStatusOk;
    m_logFont.lfHeight = height;
    m_logFont.lfWeight = entry->weight;
    m_logFont.lfItalic = italic;
    m_logFont.lfWidth = 0;
    std::strncpy(m_logFont.lfFaceName, GetFaceName(entry->face), LF_FACESIZE - 1);
    m_widthPercent = entry->widthPercent;
    const auto select = [&] {
        auto created = std::make_unique<CFont>();
        if (!created->CreateFontIndirect(&m_logFont))
            return false;
        const HGDIOBJ previous = SelectObject(Handle(), created->GetSafeHandle());
        if (!m_font)
            m_initialFont = previous;
        m_font = std::move(created);
        return true;
    };
    if (!select()) {
        m_logFont.lfHeight = -1;
        return kStatusDeviceFailed;
    }
    if (m_widthPercent != 100) {
        TEXTMETRIC metrics{};
        GetTextMetrics(Handle(), &metrics);
        m_logFont.lfWidth = m_widthPercent * metrics.tmAveCharWidth / 100;
        if (m_logFont.lfWidth != 0 && !select()) {
            m_logFont.lfHeight = -1;
            return kStatusDeviceFailed;
        }
    }
    m_fontIndex = font;
    return kStatusOk;
}

zccStatus zweOutputDevice::MeasureRuns(int sizeStep, std::span<const zfsTextRun> runs, bool countBreaks, int& total,
                                       int& breakCount, int& breakWidth, int& breakCharWidth, int& height) {
    total = breakCount = breakWidth = breakCharWidth = 0;
    for (const zfsTextRun& run : runs) {
        if (const zccStatus status = SelectFont(run.font, sizeStep, height))
            return status;
        total += TextWidth(Handle(), run.text);
        if (!countBreaks)
            continue;
        TEXTMETRIC metrics{};
        GetTextMetrics(Handle(), &metrics);
        const auto breaks = static_cast<int>(std::count(run.text.begin(), run.text.end(), metrics.tmBreakChar));
        int width = 0;
        GetCharWidth(Handle(), static_cast<BYTE>(metrics.tmBreakChar), static_cast<BYTE>(metrics.tmBreakChar), &width);
        breakCount += breaks;
        breakWidth += breaks * width;
        breakCharWidth = width;
    }
    return kStatusOk;
}

int zweOutputDevice::MeasureText(zccStatus& status, int boxWidth, std::span<const zfsTextRun> runs, int& total,
                                 int& breakCount, int& breakCharWidth, int& sizeStep, bool fit, bool justify) {
    status = kStatusOk;
    total = breakCount = breakCharWidth = 0;
    sizeStep = 0;
    if (!m_dc) {
        status = kStatusDeviceFailed;
        return 0;
    }
    const int width = boxWidth - m_thickLine;
    bool triedSqueezing = false;
    int result = 0;
    for (;;) {
        int breakWidth = 0;
        int height = 0;
        status = MeasureRuns(sizeStep, runs, justify || (result == 1 && triedSqueezing), total, breakCount, breakWidth,
                             breakCharWidth, height);
        if (status != kStatusOk || !fit || total <= width)
            return result;
        if (runs.size() == 1 && runs.front().text.size() < 4)
            return result;
        // Squeezing first measures once more with the same font, which gives the same widths: skip that pass.
        if (!justify && !triedSqueezing)
            triedSqueezing = true;
        if (height >= 0) {
            sizeStep = 0;
            return result;
        }
        if (2 * (width - total) > -breakWidth)
            return 1;
        ++sizeStep;
        result = 1;
    }
}

zccStatus zweOutputDevice::StartDocument(const char* name, int16_t, int16_t) {
    if (!m_dc)
        return kStatusDeviceFailed;
    DOCINFO info;
    info.cbSize = 10;
    info.lpszDocName = name;
    return StartDoc(Handle(), &info) >= 0 ? kStatusOk : kStatusDeviceFailed;
}

zccStatus zweOutputDevice::StartPage() {
    if (!m_dc)
        return kStatusDeviceFailed;
    m_newPage = true;
    if (m_banding)
        return kStatusOk;
    return ::StartPage(Handle()) > 0 ? kStatusOk : kStatusDeviceFailed;
}

zccStatus zweOutputDevice::EndPage() {
    if (!m_dc)
        return kStatusDeviceFailed;
    if (m_banding)
        return kStatusOk;
    return ::EndPage(Handle()) > 0 ? kStatusOk : kStatusDeviceFailed;
}

zccStatus zweOutputDevice::EndDocument() {
    return m_dc && EndDoc(Handle()) > 0 ? kStatusOk : kStatusDeviceFailed;
}

zccStatus zweOutputDevice::AbortDocument() {
    return m_dc && AbortDoc(Handle()) > 0 ? kStatusOk : kStatusDeviceFailed;
}

zccStatus zweOutputDevice::NextBand(int& left, int& top, int& right, int& bottom, bool& done) {
    if (!m_dc)
        return kStatusDeviceFailed;
    if (!m_banding) {
        left = top = 0;
        if (GetPageSize(right, bottom) != kStatusOk)
            return kStatusDeviceFailed;
        done = !m_newPage;
        if (done)
            right = bottom = 0;
        m_newPage = false;
        return kStatusOk;
    }
    if (m_font) {
        if (!m_initialFont)
            return kStatusDeviceFailed;
        DeleteCurrentFont();
    }
    RECT band{};
    if (Escape(Handle(), NEXTBAND, 0, nullptr, &band) <= 0)
        return kStatusDeviceFailed;
    left = band.left;
    top = band.top;
    right = band.right;
    bottom = band.bottom;
    m_graphicsInBand = m_textInBand = true;
    if (m_bandInfo) {
        struct {
            BOOL graphics;
            BOOL text;
            RECT rect;
        } info{TRUE, TRUE, band};
        if (Escape(Handle(), BANDINFO, sizeof(info), &info, &info) <= 0)
            return kStatusDeviceFailed;
        m_graphicsInBand = info.graphics != 0;
        m_textInBand = info.text != 0;
    }
    done = band.left >= band.right || band.top >= band.bottom;
    return kStatusOk;
}

// The settings come from the platform's printer, never from a driver named in the settings.
zccStatus zweOutputDevice::ResetDevice(bool portrait) {
    if (!m_dc || m_device.empty())
        return kStatusOk;
    DEVMODE mode = GetPrinterDevMode(m_device);
    if (!(mode.dmFields & DM_ORIENTATION))
        return kStatusOk;
    mode.dmOrientation = portrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    ResetDC(Handle(), &mode);
    return kStatusOk;
}

zccStatus zweOutputDevice::GetResolution(int& x, int& y) {
    x = m_resolutionX;
    y = m_resolutionY;
    return kStatusOk;
}

zccStatus zweOutputDevice::GetPageSize(int& width, int& height) {
    if (!m_dc)
        return kStatusDeviceFailed;
    if (!m_physicalSize)
        return GetPrintableSize(width, height);
    POINT size{};
    if (Escape(Handle(), GETPHYSPAGESIZE, 0, nullptr, &size) <= 0)
        return kStatusDeviceFailed;
    width = size.x;
    height = size.y;
    return kStatusOk;
}

zccStatus zweOutputDevice::GetPrintableSize(int& width, int& height) {
    if (!m_dc)
        return kStatusDeviceFailed;
    width = GetDeviceCaps(Handle(), HORZRES);
    height = GetDeviceCaps(Handle(), VERTRES);
    return kStatusOk;
}

zccStatus zweOutputDevice::GetPrintingOffset(int& x, int& y) {
    if (!m_dc)
        return kStatusDeviceFailed;
    x = y = 0;
    if (!m_printingOffset)
        return kStatusOk;
    POINT offset{};
    if (Escape(Handle(), GETPRINTINGOFFSET, 0, nullptr, &offset) <= 0)
        return kStatusDeviceFailed;
    x = offset.x;
    y = offset.y;
    return kStatusOk;
}

// Drawing

bool zweOutputDevice::IsPatternShade(uint8_t shade) const {
    return m_patternRects && IsGrey(GetShadeColor(shade));
}

void zweOutputDevice::FillWithShade(int x, int y, int width, int height, uint8_t shade) const {
    const HDC dc = Handle();
    if (shade == 0)
        PatBlt(dc, x, y, width, height, BLACKNESS);
    else if (shade == 1)
        PatBlt(dc, x, y, width, height, WHITENESS);
    else
        Paint(dc, x, y, width, height, GetShadeColor(shade));
}

void zweOutputDevice::SendPatternRect(int x, int y, int width, int height, uint8_t shade) const {
    const int percent = GreyPercent(GetShadeColor(shade));
    const struct {
        int16_t x, y, width, height, style, pattern;
    } rect{static_cast<int16_t>(x),
           static_cast<int16_t>(y),
           static_cast<int16_t>(width),
           static_cast<int16_t>(height),
           static_cast<int16_t>(percent == 0     ? 1
                                : percent == 100 ? 0
                                                 : 2),
           static_cast<int16_t>(percent)};
    Escape(Handle(), DRAWPATTERNRECT, sizeof(rect), &rect, nullptr);
}

namespace {

zccStatus DrawLine(zweOutputDevice& device, int x, int y, int length, uint16_t widthCode, bool dashed, bool horizontal,
                   const std::function<void(int, int, int, int)>& piece) {
    if (!device.GetDC())
        return kStatusDeviceFailed;
    const int thickness = device.GetLineWidth(widthCode, horizontal);
    const int total = length + thickness;
    const auto place = [&](int from, int size) {
        if (horizontal)
            piece(x + from, y, size, thickness);
        else
            piece(x, y + from, thickness, size);
    };
    if (!dashed) {
        place(0, total);
        return kStatusOk;
    }
    const int dash = device.GetLineWidth(kDashLengthCode, !horizontal);
    const int pitch = device.GetLineWidth(kDashPitchCode, !horizontal);
    for (int from = 0; from < total; from += pitch)
        place(from, std::min(dash, total - from));
    return kStatusOk;
}

} // namespace

zccStatus zweOutputDevice::DrawVerticalLine(int x, int y, int length, uint16_t widthCode, bool dashed, uint8_t shade) {
    const bool pattern = IsPatternShade(shade);
    return DrawLine(*this, x, y, length, widthCode, dashed, false, [&](int px, int py, int width, int height) {
        if (m_graphicsInBand && !pattern)
            FillWithShade(px, py, width, height, shade);
        else if (m_textInBand && pattern)
            SendPatternRect(px, py, width, height, shade);
    });
}

zccStatus zweOutputDevice::DrawHorizontalLine(int x, int y, int length, uint16_t widthCode, bool dashed,
                                              uint8_t shade) {
    const bool pattern = IsPatternShade(shade);
    return DrawLine(*this, x, y, length, widthCode, dashed, true, [&](int px, int py, int width, int height) {
        if (m_graphicsInBand && !pattern)
            FillWithShade(px, py, width, height, shade);
        else if (m_textInBand && pattern)
            SendPatternRect(px, py, width, height, shade);
    });
}

zccStatus zweOutputDevice::FillShaded(int x, int y, int width, int height, uint8_t shade) {
    if (!m_dc)
        return kStatusOk;
    const bool pattern = IsPatternShade(shade);
    if (m_graphicsInBand && !pattern) {
        if (shade == 0)
            PatBlt(Handle(), x, y, width, height, BLACKNESS);
        if (shade <= 1)
            PatBlt(Handle(), x, y, width, height, WHITENESS);
        Paint(Handle(), x, y, width, height, GetShadeColor(shade));
    } else if (m_textInBand && pattern) {
        SendPatternRect(x, y, width, height, shade);
    }
    return kStatusOk;
}

zccStatus zweOutputDevice::DrawBitmap(int x, int y, int bitmapResolution, int width, int height,
                                      std::span<const uint8_t> bits) {
    if (!m_dc || !m_graphicsInBand)
        return kStatusOk;
    if (width <= 0 || height <= 0 || bits.size() < zfsPictureRecord::RowSize(width) * size_t(height))
        return kStatusNullArgument;
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 1, bits.data());
    const HDC memory = bitmap ? CreateCompatibleDC(Handle()) : nullptr;
    if (!memory) {
        if (bitmap)
            DeleteObject(bitmap);
        return kStatusDeviceFailed;
    }
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const COLORREF text = SetTextColor(Handle(), RGB(0, 0, 0));
    const COLORREF back = SetBkColor(Handle(), RGB(255, 255, 255));
    int newWidth = width;
    int newHeight = height;
    if (ScaleBitmapSize(bitmapResolution, newWidth, newHeight))
        StretchBlt(Handle(), x, y, newWidth, newHeight, memory, 0, 0, width, height, SRCCOPY);
    else
        BitBlt(Handle(), x, y, width, height, memory, 0, 0, SRCCOPY);
    SetTextColor(Handle(), text);
    SetBkColor(Handle(), back);
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return kStatusOk;
}

zccStatus zweOutputDevice::DrawTrailerMarker(int x, int width, int baseline, int& narrowed) {
    if (!m_markerFont)
        return kStatusDeviceFailed;
    const HGDIOBJ previous = SelectObject(Handle(), m_markerFont->GetSafeHandle());
    narrowed = width - TextWidth(Handle(), kMarker);
    ExtTextOut(Handle(), x + narrowed, baseline, 0, nullptr, kMarker, 1, nullptr);
    SelectObject(Handle(), previous);
    return kStatusOk;
}

zccStatus zweOutputDevice::DrawLeader(int start, int rightEnd, int baseline) {
    if (rightEnd - start <= 0)
        return kStatusOk;
    if (!m_leaderFont)
        return kStatusDeviceFailed;
    const int pairs = m_leaderPitch > 0 ? std::min((rightEnd - start) / m_leaderPitch, int{kLeaderPairs}) : 0;
    if (pairs == 0)
        return kStatusOk;
    const HGDIOBJ previous = SelectObject(Handle(), m_leaderFont->GetSafeHandle());
    ExtTextOut(Handle(), rightEnd - pairs * m_leaderPitch, baseline, 0, nullptr, LeaderText().data(), 2 * pairs,
               nullptr);
    SelectObject(Handle(), previous);
    return kStatusOk;
}

zccStatus zweOutputDevice::DrawText(int x, int y, int width, int height, std::span<const zfsTextRun> runs,
                                    zfsTextAlignment alignment, zweTrailer trailer, bool noInset, bool fit,
                                    uint8_t shade) {
    if (runs.empty() || runs.size() > kMaxTextRuns)
        return kStatusNullArgument;
    if (!m_dc)
        return kStatusDeviceFailed;
    if (!m_textInBand)
        return kStatusOk;
    const int boxWidth = width;
    int baseline = y + height;
    if (!noInset) {
        baseline -= m_thickLine;
        x += m_thickLine;
        width -= m_thickLine;
    }
    const ScopedTextState state(Handle(), GetShadeColor(shade));
    if (trailer == zweTrailer::MarkerAndDots) {
        if (const zccStatus status = DrawTrailerMarker(x, width, baseline, width))
            return status;
    }
    zccStatus status = kStatusOk;
    int total = 0;
    int breaks = 0;
    int breakCharWidth = 0;
    int sizeStep = 0;
    const int result = MeasureText(status, boxWidth, runs, total, breaks, breakCharWidth, sizeStep, fit,
                                   alignment == zfsTextAlignment::Justified);
    if (status != kStatusOk)
        return status;
    if (result == 1)
        alignment = zfsTextAlignment::Justified;
    const int start = x;
    bool justified = false;
    if (alignment == zfsTextAlignment::Right) {
        x += width - total;
    } else if (alignment == zfsTextAlignment::Centred) {
        x += (width - total) / 2;
    } else if (alignment == zfsTextAlignment::Justified && breaks > 0) {
        SetTextJustification(Handle(), width - total, breaks);
        justified = true;
    }
    for (const zfsTextRun& run : runs) {
        int fontHeight = 0;
        if (SelectFont(run.font, sizeStep, fontHeight) != kStatusOk) {
            status = kStatusDeviceFailed;
            break;
        }
        ExtTextOut(Handle(), x, baseline, 0, nullptr, run.text.data(), static_cast<int>(run.text.size()), nullptr);
        x += TextWidth(Handle(), run.text);
    }
    if (justified)
        SetTextJustification(Handle(), 0, 0);
    if (status != kStatusOk)
        return status;
    if (trailer != zweTrailer::None) {
        if (const zccStatus leader = DrawLeader(x + m_thickLine, start + width, baseline))
            return leader;
    }
    return result == 1 ? kStatusTextShrunk : total > width ? kStatusTextTooWide : kStatusOk;
}

zccStatus zweOutputDevice::DrawBox(int x, int y, int width, int height, bool frame, uint16_t font, uint8_t fieldType,
                                   uint16_t cellFlags, uint8_t valueFlags, zfsTextAlignment alignment,
                                   std::optional<std::string_view> text, bool fit) {
    if (!m_dc)
        return kStatusDeviceFailed;
    if (fieldType == kTypeButton)
        return Draw3DFrame(x, y, width, height, kButtonRaised);
    const HDC dc = Handle();
    if (!m_paintFlag)
        PatBlt(dc, x + m_thickLine, y + m_thinLine, width - m_thickLine, height - m_thinLine, WHITENESS);
    if (frame) {
        const int thin = m_thinLine;
        const int strips[4][4] = {{x, y, width + thin, thin},
                                  {x, y + height, width + thin, thin},
                                  {x, y, thin, height + thin},
                                  {x + width, y, thin, height + thin}};
        for (const auto& strip : strips) {
            if (m_graphicsInBand && !m_patternRects)
                PatBlt(dc, strip[0], strip[1], strip[2], strip[3], BLACKNESS);
            else if (m_textInBand && m_patternRects)
                SendPatternRect(strip[0], strip[1], strip[2], strip[3], 0);
        }
    }
    if (!m_textInBand || !text)
        return kStatusOk;
    x += m_thickLine;
    const int usable = width - m_thickLine;
    const zfsTextRun run{static_cast<uint8_t>(std::min<uint16_t>(font, UINT8_MAX)), *text};
    if (font >= kFontCount)
        return kStatusDeviceFailed;
    zccStatus status = kStatusOk;
    int total = 0;
    int breaks = 0;
    int breakCharWidth = 0;
    int sizeStep = 0;
    const int result = MeasureText(status, width, {&run, 1}, total, breaks, breakCharWidth, sizeStep, fit, false);
    if (status != kStatusOk)
        return status;
    if (total > usable && result == 1)
        alignment = zfsTextAlignment::Justified;
    bool justified = false;
    if (alignment == zfsTextAlignment::Right) {
        x += usable - total;
    } else if (alignment == zfsTextAlignment::Centred) {
        x += (usable - total) / 2;
    } else if (alignment == zfsTextAlignment::Justified && breaks > 0) {
        SetTextJustification(dc, usable - total, breaks);
        justified = true;
    }
    int fontHeight = 0;
    if (SelectFont(font, sizeStep, fontHeight, valueFlags & kValueFlagEstimated ? 1 : 0) != kStatusOk)
        return kStatusDeviceFailed;
    const ScopedTextState state(dc, GetFieldColor(cellFlags, valueFlags));
    const int baseline = y + height - m_thickLine - (frame ? m_thinLine : 0);
    ExtTextOut(dc, x, baseline, 0, nullptr, text->data(), static_cast<int>(text->size()), nullptr);
    if (justified)
        SetTextJustification(dc, 0, 0);
    return result == 1 ? kStatusTextShrunk : total > usable ? kStatusTextTooWide : kStatusOk;
}

COLORREF zweOutputDevice::GetFieldColor(uint16_t cellFlags, uint8_t valueFlags) const {
    if (!m_fieldColors)
        return RGB(0, 0, 0);
    if (valueFlags & kValueFlagError || cellFlags & kCellFlagOverridden)
        return RGB(255, 0, 0);
    if (cellFlags & (kCellFlagImported | kCellFlagFinanceProgram | kCellFlagTransferred))
        return RGB(0, 128, 0);
    if (cellFlags & kCellFlagConverted)
        return RGB(0, 128, 128);
    if (cellFlags & kCellFlagItemized)
        return RGB(128, 0, 128);
    if (cellFlags & kCellFlagCalculated)
        return RGB(0, 0, 0);
    return RGB(0, 0, 255);
}

zccStatus zweOutputDevice::Draw3DFrame(int x, int y, int width, int height, uint16_t style) {
    if (!m_graphicsInBand)
        return kStatusOk;
    if (!m_dc)
        return kStatusDeviceFailed;
    const HDC dc = Handle();
    const int u = std::max(m_thinLine, 1);
    if (style == kButtonPressed || style == kButtonOutlined) {
        const int t = m_thickLine;
        PatBlt(dc, x, y, width, t, BLACKNESS);
        PatBlt(dc, x, y + height - t, width, t, BLACKNESS);
        PatBlt(dc, x, y, t, height, BLACKNESS);
        PatBlt(dc, x + width - t, y, t, height, BLACKNESS);
        x += t;
        y += t;
        width -= 2 * t;
        height -= 2 * t;
    }
    if (width <= 4 * u || height <= 4 * u)
        return kStatusOk;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const bool pressed = style == kButtonPressed;
    const COLORREF outerTopLeft = pressed ? text : face;
    const COLORREF innerTopLeft = pressed ? shadow : light;
    const COLORREF innerBottomRight = pressed ? face : shadow;
    const COLORREF outerBottomRight = pressed ? light : text;
    Paint(dc, x, y, width, u, outerTopLeft);
    Paint(dc, x, y, u, height, outerTopLeft);
    Paint(dc, x, y + height - u, width, u, outerBottomRight);
    Paint(dc, x + width - u, y, u, height, outerBottomRight);
    Paint(dc, x + u, y + u, width - 2 * u, u, innerTopLeft);
    Paint(dc, x + u, y + u, u, height - 2 * u, innerTopLeft);
    Paint(dc, x + u, y + height - 2 * u, width - 2 * u, u, innerBottomRight);
    Paint(dc, x + width - 2 * u, y + u, u, height - 2 * u, innerBottomRight);
    int left = x + 2 * u;
    int top = y + 2 * u;
    const int faceWidth = width - 4 * u;
    const int faceHeight = height - 4 * u;
    Paint(dc, left, top, faceWidth, faceHeight, face);
    if (pressed) {
        left += u;
        top += u;
    }
    return DrawButtonFace(left, top, left + faceWidth, top + faceHeight);
}

// A small page with lines of text on it, for a button that has no label.
zccStatus zweOutputDevice::DrawButtonFace(int left, int top, int right, int bottom) {
    if (!m_dc)
        return kStatusButtonFailed;
    const HDC dc = Handle();
    const int u = std::max(m_thinLine, 1);
    left += 2 * u;
    top += 2 * u;
    right -= 2 * u;
    bottom -= 2 * u;
    const int height = bottom - top;
    if (height <= 0 || right <= left)
        return kStatusOk;
    const int pageWidth = std::min(height * 4 / 5, right - left);
    const int pageLeft = left + (right - left - pageWidth) / 2;
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    PatBlt(dc, pageLeft, top, pageWidth, height, WHITENESS);
    Paint(dc, pageLeft, top, pageWidth, u, shadow);
    Paint(dc, pageLeft, top, u, height, shadow);
    Paint(dc, pageLeft + pageWidth, top, u, height + u, shadow);
    Paint(dc, pageLeft, top + height, pageWidth + u, u, shadow);
    Paint(dc, pageLeft + pageWidth - u, top, u, height, text);
    Paint(dc, pageLeft, top + height - u, pageWidth, u, text);
    const int step = std::max(height / 4, 2 * u);
    for (int line = top + step; line < bottom - 2 * u; line += step)
        Paint(dc, pageLeft + 2 * u, line, pageWidth - 4 * u, u, text);
    const int corner = height / 4;
    Paint(dc, pageLeft + pageWidth - u - corner, top + u, corner, corner, GetSysColor(COLOR_BTNFACE));
    return kStatusOk;
}
