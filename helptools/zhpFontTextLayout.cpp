/*
 * Makes the fonts a text layout measures and draws with, and supplies the contexts, face and
 * height for a window or an output device. A measuring pass runs from BeginMeasuring, which takes
 * a context and the average width, through MeasureSegment to EndMeasuring, which gives the context
 * back. Drawing picks from the same four fonts but works in the caller's context.
 */
#include "helptools/zhpFontTextLayout.h"

#include "helptools/helpids.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"

namespace {

constexpr int kNormalWeight = 200;
constexpr BYTE kQuality = 2;
constexpr BYTE kPitchAndFamily = 0x22;
constexpr int kPointsPerInch = 72;
constexpr int kDevicePoints = 12;

HFONT MakeFont(const std::string& face, int height, int weight, bool italic, bool underline) {
    return CreateFont(height, 0, 0, 0, weight, italic, underline, 0, 0, 0, 0, kQuality, kPitchAndFamily, face.c_str());
}

} // namespace

zhpFontTextLayout::~zhpFontTextLayout() {
    for (HFONT font : {m_normal, m_bold, m_underlined, m_italic}) {
        if (font)
            DeleteObject(font);
    }
}

bool zhpFontTextLayout::CreateFonts() {
    if (m_normal)
        return true;
    // Face and height come from virtual calls that are pure in this class, so the fonts cannot be
    // made in its constructor.
    const std::string face = GetFaceName();
    const int height = GetFontHeight();
    m_bold = MakeFont(face, height, FW_BOLD, false, false);
    m_normal = MakeFont(face, height, kNormalWeight, false, false);
    m_underlined = MakeFont(face, height, kNormalWeight, false, true);
    m_italic = MakeFont(face, height, kNormalWeight, true, false);
    return m_normal && m_bold && m_underlined && m_italic;
}

HFONT zhpFontTextLayout::FontFor(bool bold, bool italic, bool hot) const {
    return bold ? m_bold : italic ? m_italic : hot ? m_underlined : m_normal;
}

bool zhpFontTextLayout::BeginMeasuring() {
    if (!CreateFonts())
        return false;
    m_measuring = GetDrawContext();
    if (!m_measuring)
        return false;
    // The average width is that of the normal font; the other three do not enter into it.
    const ScopedSelection font(m_measuring, m_normal);
    TEXTMETRIC metrics;
    GetTextMetrics(m_measuring, &metrics);
    m_averageWidth = metrics.tmAveCharWidth;
    return true;
}

void zhpFontTextLayout::EndMeasuring() {
    if (m_measuring)
        ReleaseDrawContext(m_measuring);
    m_measuring = nullptr;
}

zhpTextExtent zhpFontTextLayout::MeasureSegment(std::string_view text, bool bold, bool italic, bool hot) {
    // Outside a measuring pass the extent is empty.
    if (!m_measuring)
        return {};
    const ScopedSelection font(m_measuring, FontFor(bold, italic, hot));
    SIZE size{};
    GetTextExtentPoint(m_measuring, text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRIC metrics;
    GetTextMetrics(m_measuring, &metrics);
    // External leading is added to height and ascent alike, which puts it above the glyphs: height
    // 16, ascent 13 and leading 1 give 17 and 14.
    return {size.cx, metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAscent + metrics.tmExternalLeading};
}

int32_t zhpFontTextLayout::GetAverageCharWidth() {
    return m_averageWidth;
}

void zhpFontTextLayout::DrawSegment(HDC dc, const zhpTextSegment& segment, int32_t top) {
    if (!CreateFonts())
        return;
    const ScopedSelection font(dc, FontFor(segment.bold, segment.italic, segment.hotSpot != nullptr));
    TextOut(dc, segment.x, segment.y - top, segment.text, segment.length);
}

zhpScreenTextLayout::zhpScreenTextLayout() {
    char face[LF_FACESIZE] = {};
    LoadString(nullptr, kIdsTextViewFace, face, sizeof face);
    m_face = *face ? face : "Arial";
}

zhpScreenTextLayout::~zhpScreenTextLayout() {
    if (m_context)
        DeleteDC(m_context);
}

// The memory context is made once and lives until the destructor; the inherited empty
// ReleaseDrawContext leaves it alone between passes.
HDC zhpScreenTextLayout::GetDrawContext() {
    if (!m_context)
        m_context = CreateCompatibleDC(nullptr);
    return m_context;
}

zhpDeviceTextLayout::zhpDeviceTextLayout(HDC device) : m_device(device) {}

std::string zhpDeviceTextLayout::GetFaceName() {
    // The font selected in the device is found by selecting another one for a moment.
    const HGDIOBJ current = SelectObject(m_device, GetStockObject(SYSTEM_FONT));
    SelectObject(m_device, current);
    LOGFONT font;
    return current && GetObject(current, sizeof font, &font) > 0 ? std::string(font.lfFaceName) : std::string();
}

int zhpDeviceTextLayout::GetFontHeight() {
    // Multiplying first keeps the precision: 300 dots per inch give 3600 / 72 = 50, where dividing
    // first would give 48.
    return GetDeviceCaps(m_device, LOGPIXELSY) * kDevicePoints / kPointsPerInch;
}

// The page top replaces the passed top: with a page top of 1000, a segment at 1040 is drawn at 40
// and one at 990 is left out.
void zhpDeviceTextLayout::DrawSegment(HDC dc, const zhpTextSegment& segment, int32_t) {
    if (segment.y >= m_pageTop)
        zhpFontTextLayout::DrawSegment(dc, segment, m_pageTop);
}
