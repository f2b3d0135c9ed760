#include "platform/gdi/devicecontext.h"
#include "platform/gdi/rasterdevice.h"
#include "platform/gdi/scaledfont.h"
#include "platform/gdi/textview.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace gdi;

namespace {

std::shared_ptr<const ScaledFont> SelectedFont(const DeviceContext& context) {
    const int dotsPerInch = context.device->Facts().dotsPerInch;
    LOGFONT description = context.font->description;
    const bool isStock = context.font->handle == GetStockObject(SYSTEM_FONT) ||
                         context.font->handle == GetStockObject(DEVICE_DEFAULT_FONT);
    if (isStock) {
        // The default font has the same size to the eye on every device and in every mapping mode.
        description.lfHeight = MulDiv(description.lfHeight, dotsPerInch, kScreenDotsPerInch);
    } else if (description.lfHeight != 0) {
        const int height = std::max(1, std::abs(context.mapping.HeightToDevice(description.lfHeight)));
        description.lfHeight = description.lfHeight < 0 ? -height : height;
    }
    description.lfWidth = context.mapping.WidthToDevice(description.lfWidth);
    return ScaledFont::For(description, dotsPerInch);
}

// Lays the text out from x = 0 in device units, calls place(character, x) for each character, answers the width.
template <typename Place>
int LayOut(const DeviceContext& context, const ScaledFont& font, std::string_view text, const int* advances,
           Place place) {
    const int64_t breakExtra = context.breakCount > 0 ? context.mapping.WidthToDevice(context.breakExtra) : 0;
    int x = 0;
    int logicalX = 0;
    int breaks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        place(text[i], x);
        if (advances) {
            x = context.mapping.WidthToDevice(logicalX += advances[i]);
            continue;
        }
        x += font.Advance(text[i]);
        if (text[i] == ' ' && breakExtra != 0) {
            ++breaks;
            x += static_cast<int>(breakExtra * breaks / context.breakCount -
                                  breakExtra * (breaks - 1) / context.breakCount);
        }
    }
    return x;
}

RECT AlignedCell(POINT reference, UINT align, int width, const TEXTMETRIC& metrics) {
    const UINT across = align & TA_CENTER;
    const UINT down = align & TA_BASELINE;
    const int left = reference.x - (across == TA_CENTER ? width / 2 : across == TA_RIGHT ? width : 0);
    const int top = reference.y - (down == TA_BASELINE ? metrics.tmAscent : down == TA_BOTTOM ? metrics.tmHeight : 0);
    return {left, top, left + width, top + metrics.tmHeight};
}

std::vector<RECT> Decorations(const LOGFONT& description, const ScaledFont& font, const RECT& cell) {
    const int baseline = cell.top + font.Metrics().tmAscent;
    const int thickness = std::max(1, font.Em() / 14);
    std::vector<RECT> lines;
    const auto add = [&](int y) { lines.push_back({cell.left, y, cell.right, y + thickness}); };
    if (description.lfUnderline)
        add(baseline + std::max(1, font.Em() / 10));
    if (description.lfStrikeOut)
        add(baseline - font.Em() * 3 / 10 - thickness / 2);
    return lines;
}

TEXTMETRIC LogicalMetrics(const DeviceContext& context, const ScaledFont& font) {
    TEXTMETRIC metrics = font.Metrics();
    for (int* height : {&metrics.tmHeight, &metrics.tmAscent, &metrics.tmDescent, &metrics.tmInternalLeading,
                        &metrics.tmExternalLeading})
        *height = context.mapping.HeightToLogical(*height);
    for (int* width : {&metrics.tmAveCharWidth, &metrics.tmMaxCharWidth})
        *width = context.mapping.WidthToLogical(*width);
    metrics.tmDigitizedAspectX = metrics.tmDigitizedAspectY = context.device->Facts().dotsPerInch;
    return metrics;
}

struct FontStyle {
    const char* name;
    bool isBold;
    bool isItalic;
};

// As a German system names them; the program knows its fonts by these full names.
constexpr FontStyle kFontStyles[] = {
    {"Standard", false, false}, {"Fett", true, false}, {"Kursiv", false, true}, {"Fett Kursiv", true, true}};

int ReportFont(const DeviceContext& context, const Typeface& typeface, const FontStyle& style, FONTENUMPROC callback,
               LPARAM data) {
    constexpr int kReportedEm = 32;
    const bool isScalable = typeface.fixedSizes.empty();
    ENUMLOGFONT entry;
    LOGFONT& description = entry.elfLogFont;
    description.lfHeight = isScalable ? -kReportedEm : typeface.fixedSizes.front().height;
    description.lfWeight = style.isBold || typeface.isAlwaysBold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = style.isItalic;
    description.lfPitchAndFamily = typeface.pitchAndFamily;
    CopyToBuffer(typeface.name, description.lfFaceName, LF_FACESIZE);
    const std::string suffix = style.isBold || style.isItalic ? std::string(" ") + style.name : "";
    CopyToBuffer(typeface.name + suffix, entry.elfFullName, LF_FULLFACESIZE);
    CopyToBuffer(style.name, entry.elfStyle, LF_FACESIZE);

    const auto font = ScaledFont::For(description, context.device->Facts().dotsPerInch);
    const TEXTMETRIC metrics = LogicalMetrics(context, *font);
    description.lfCharSet = metrics.tmCharSet;
    return callback(&entry, &metrics, isScalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
}

} // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
    return ExtTextOut(dc, x, y, 0, nullptr, text, length, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length, const int* advances) {
    const Context context = FindContext(dc);
    if (!context)
        return FALSE;
    const Pixel background = context->DeviceColor(context->backgroundColor);
    const RECT box = rect ? context->mapping.ToDevice(*rect) : RECT{};
    if (rect && options & ETO_OPAQUE)
        context->Fill(box, background);
    const std::string_view characters = TextView(text, length);
    if (characters.empty())
        return TRUE;

    const auto font = SelectedFont(*context);
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(characters.size());
    const int width = LayOut(*context, *font, characters, advances, [&](char character, int offset) {
        glyphs.push_back({character, {offset, 0}});
    });
    const bool usesPosition = context->textAlign & TA_UPDATECP;
    const POINT reference = context->mapping.ToDevice(usesPosition ? context->position : POINT{x, y});
    const RECT cell = AlignedCell(reference, context->textAlign, width, font->Metrics());
    if (usesPosition) {
        const int farEnd = cell.left + cell.right - reference.x;
        context->position.x = context->mapping.ToLogical(POINT{farEnd, 0}).x;
    }

    RECT reach = cell;
    InflateRect(&reach, font->Reach(), font->Metrics().tmHeight);
    const Region clip = rect && options & ETO_CLIPPED ? context->Clip() & box : context->Clip();
    if (!clip.Intersects(reach))
        return TRUE;
    for (PlacedGlyph& glyph : glyphs)
        glyph.origin = {cell.left + glyph.origin.x, cell.top + font->Metrics().tmAscent};
    Device& device = *context->device;
    const Pixel color = context->DeviceColor(context->textColor);
    if (context->backgroundMode == OPAQUE)
        device.Fill({&cell, 1}, clip, background, kRopCopyPattern);
    device.ShowGlyphs(*font, glyphs, clip, color);
    for (const RECT& line : Decorations(context->font->description, *font, cell))
        device.Fill({&line, 1}, clip, color, kRopCopyPattern);
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, SIZE* extent) {
    const Context context = FindContext(dc);
    if (!context)
        return FALSE;
    const auto font = SelectedFont(*context);
    const int width = LayOut(*context, *font, TextView(text, length), nullptr, [](char, int) {});
    *extent = {context->mapping.WidthToLogical(width), context->mapping.HeightToLogical(font->Metrics().tmHeight)};
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int length) {
    SIZE extent;
    GetTextExtentPoint(dc, text, length, &extent);
    return MAKELONG(extent.cx, extent.cy);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    const Context context = FindContext(dc);
    if (!context)
        return FALSE;
    *metrics = LogicalMetrics(*context, *SelectedFont(*context));
    metrics->tmUnderlined = context->font->description.lfUnderline;
    metrics->tmStruckOut = context->font->description.lfStrikeOut;
    return TRUE;
}

BOOL GetCharWidth(HDC dc, UINT first, UINT last, int* widths) {
    const Context context = FindContext(dc);
    if (!context || first > last || last > 0xFF)
        return FALSE;
    const auto font = SelectedFont(*context);
    for (UINT code = first; code <= last; ++code)
        widths[code - first] = context->mapping.WidthToLogical(font->Advance(static_cast<char>(code)));
    return TRUE;
}

int EnumFontFamilies(HDC dc, LPCSTR face, FONTENUMPROC callback, LPARAM data) {
    const Context context = FindContext(dc);
    if (!context || !callback)
        return 0;
    int answer = 1;
    for (const Typeface& typeface : Typefaces()) {
        if (face && FindTypeface(face) != &typeface)
            continue;
        const bool hasStyles = face && typeface.fixedSizes.empty() && typeface.encoding == Typeface::Encoding::Ansi;
        for (const FontStyle& style : std::span(kFontStyles).first(hasStyles ? std::size(kFontStyles) : 1)) {
            if (answer != 0 && LoadFace(typeface, style.isBold, style.isItalic).isExact)
                answer = ReportFont(*context, typeface, style, callback, data);
        }
    }
    return answer;
}
