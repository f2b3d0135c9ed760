#include "platform/gdi/scaledfont.h"

#include "platform/gdi/rasterdevice.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace gdi {
namespace {

constexpr int kMaxEm = 2000;
constexpr int kLightestBold = 551;
constexpr int kDefaultPoints = 12;
// The largest em at which glyphs that end on their advance are kept a column apart on the screen.
constexpr int kLargestSpacedEm = 8;
constexpr size_t kMaxCachedFonts = 400;

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

CairoFont Scaled(cairo_font_face_t* face, double width, double height, bool isHinted) {
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, width, height);
    cairo_matrix_init_identity(&identity);
    const CairoFontOptions options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), isHinted ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), isHinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), isHinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    return CairoFont(cairo_scaled_font_create(face, &size, &identity, options.get()));
}

std::string Utf8(char32_t character) {
    std::string text;
    AppendUtf8(text, character);
    return text;
}

cairo_glyph_t FindGlyph(cairo_scaled_font_t* font, char32_t character) {
    cairo_glyph_t glyph = {};
    cairo_glyph_t* glyphs = &glyph;
    int count = 1;
    // One character gives one glyph, so cairo fills the one provided.
    cairo_scaled_font_text_to_glyphs(font, 0, 0, Utf8(character).c_str(), -1, &glyphs, &count, nullptr, nullptr,
                                     nullptr);
    return glyph;
}

// A face's measures in ems.
struct Proportions {
    explicit Proportions(cairo_font_face_t* face) {
        constexpr double kDesignSize = 2048;
        // How often each letter and the blank occur in a thousand characters.
        constexpr int kLetterWeights[] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                          56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
        constexpr int kBlankWeight = 166;
        const CairoFont font = Scaled(face, kDesignSize, kDesignSize, false);
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(font.get(), &extents);
        ascent = extents.ascent / kDesignSize;
        descent = extents.descent / kDesignSize;
        gap = extents.height / kDesignSize - ascent - descent;

        const auto weigh = [&](char32_t character, int weight) {
            cairo_text_extents_t text;
            cairo_scaled_font_text_extents(font.get(), Utf8(character).c_str(), &text);
            averageWidth += text.x_advance / kDesignSize * weight / 1000;
        };
        weigh(' ', kBlankWeight);
        for (size_t i = 0; i < std::size(kLetterWeights); ++i)
            weigh(static_cast<char32_t>('a' + i), kLetterWeights[i]);
    }

    double ascent;
    double descent;
    double gap;
    double averageWidth = 0;
};

struct Request {
    const Typeface* typeface;
    bool isBold;
    bool isItalic;
    int height;
    int width;
    bool isScreen;
    auto operator<=>(const Request&) const = default;
};

// The largest size that fits, else the smallest. Null where the face has to be scaled freely.
const FixedSize* ChooseFixedSize(const Request& request) {
    const std::span<const FixedSize> sizes = request.typeface->fixedSizes;
    const auto measure = [&](const FixedSize& size) { return request.height < 0 ? size.em : size.height; };
    const int wanted = std::abs(request.height);
    if (sizes.empty() || !request.isScreen || wanted >= measure(sizes.back()) * 3 / 2)
        return nullptr;
    const FixedSize* chosen = &sizes.front();
    for (const FixedSize& size : sizes) {
        if (measure(size) <= wanted)
            chosen = &size;
    }
    return chosen;
}

std::shared_ptr<const ScaledFont> Realize(const Request& request) {
    const auto make = [&](int em, const FixedSize* cell = nullptr) {
        return std::make_shared<const ScaledFont>(*request.typeface, request.isBold, request.isItalic,
                                                  std::clamp(em, 1, kMaxEm), request.width, cell, request.isScreen);
    };
    if (const FixedSize* const cell = ChooseFixedSize(request))
        return make(cell->em, cell);
    if (request.height < 0)
        return make(-request.height);
    const Proportions proportions(LoadFace(*request.typeface, request.isBold, request.isItalic).face.get());
    auto font = make(Round(request.height / std::max(0.5, proportions.ascent + proportions.descent)));
    while (font->Metrics().tmHeight > request.height && font->Em() > 1)
        font = make(font->Em() - 1);
    return font;
}

} // namespace

std::shared_ptr<const ScaledFont> ScaledFont::For(const LOGFONT& description, int dotsPerInch) {
    // Never destroyed, like the faces.
    static auto& cache = *new std::map<Request, std::shared_ptr<const ScaledFont>>;
    const Typeface& typeface = ChooseTypeface(description);
    const Request request{&typeface,
                          typeface.isAlwaysBold || description.lfWeight >= kLightestBold,
                          description.lfItalic != 0,
                          description.lfHeight != 0 ? description.lfHeight : -MulDiv(kDefaultPoints, dotsPerInch, 72),
                          std::min(std::abs(description.lfWidth), kMaxEm),
                          dotsPerInch == kScreenDotsPerInch};
    if (const auto found = cache.find(request); found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCachedFonts)
        cache.clear();
    return cache[request] = Realize(request);
}

ScaledFont::ScaledFont(const Typeface& typeface, bool isBold, bool isItalic, int em, int averageWidth,
                       const FixedSize* cell, bool isScreen)
    : m_typeface(typeface), m_em(em) {
    cairo_font_face_t* const face = LoadFace(typeface, isBold, isItalic).face.get();
    const Proportions proportions(face);
    const bool isStretched = averageWidth > 0 && proportions.averageWidth > 0;
    const double emWidth = isStretched ? averageWidth / proportions.averageWidth : em;
    m_font = Scaled(face, emWidth, em, true);
    MeasureGlyphs(isScreen && !cell && em <= kLargestSpacedEm);

    TEXTMETRIC& metrics = m_metrics;
    metrics.tmAscent = Round(proportions.ascent * em);
    metrics.tmDescent = cell ? cell->height - cell->ascent : Round(proportions.descent * em);
    // Hinting pushes dots and tails outwards; the cell has to hold them.
    for (char character : std::string_view("ÄÖÜgjpy(,"_ansi)) {
        metrics.tmAscent = std::max(metrics.tmAscent, -GlyphOf(character).ink.top);
        metrics.tmDescent = std::max(metrics.tmDescent, GlyphOf(character).ink.bottom);
    }
    if (cell)
        metrics.tmAscent = cell->height - metrics.tmDescent;
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = std::max(0, metrics.tmHeight - em);
    metrics.tmExternalLeading = cell ? 0 : std::max(0, Round(proportions.gap * em));
    metrics.tmAveCharWidth = cell ? Advance('x') : std::max(1, Round(proportions.averageWidth * emWidth));
    metrics.tmMaxCharWidth = std::ranges::max_element(m_glyphs, {}, &Glyph::advance)->advance;
    metrics.tmWeight = isBold ? FW_BOLD : FW_NORMAL;
    metrics.tmItalic = isItalic;
    metrics.tmFirstChar = metrics.tmBreakChar = metrics.tmDefaultChar = ' ';
    metrics.tmLastChar = 0xFF;
    metrics.tmPitchAndFamily = (typeface.pitchAndFamily & 0xF0) | (cell ? 0 : TMPF_VECTOR | TMPF_TRUETYPE) |
                               (typeface.pitchAndFamily & FIXED_PITCH ? 0 : TMPF_FIXED_PITCH);
    metrics.tmCharSet = typeface.encoding == Typeface::Encoding::Ansi ? ANSI_CHARSET : SYMBOL_CHARSET;
}

void ScaledFont::MeasureGlyphs(bool keepApart) {
    for (size_t code = 0; code < m_glyphs.size(); ++code) {
        const cairo_glyph_t glyph = FindGlyph(m_font.get(), m_typeface.Character(static_cast<char>(code)));
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(m_font.get(), &glyph, 1, &extents);
        const RECT ink{Round(extents.x_bearing), Round(extents.y_bearing), Round(extents.x_bearing + extents.width),
                       Round(extents.y_bearing + extents.height)};
        int advance = Round(extents.x_advance);
        if (keepApart && advance > 0 && ink.right > ink.left)
            advance = std::max(advance, ink.right + 1);
        m_glyphs[code] = {glyph.index, advance, ink, std::nullopt};
    }
}

const Region& ScaledFont::GlyphShape(char character) const {
    const Glyph& glyph = GlyphOf(character);
    if (glyph.shape)
        return *glyph.shape;
    RECT box = glyph.ink;
    InflateRect(&box, 2, 2);
    const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, RectWidth(box), RectHeight(box)));
    const CairoContext cairo(cairo_create(surface.get()));
    const cairo_glyph_t placed{glyph.index, static_cast<double>(-box.left), static_cast<double>(-box.top)};
    cairo_set_scaled_font(cairo.get(), m_font.get());
    cairo_show_glyphs(cairo.get(), &placed, 1);
    cairo_surface_flush(surface.get());

    std::vector<RECT> runs;
    const unsigned char* row = cairo_image_surface_get_data(surface.get());
    for (int y = box.top; row && y < box.bottom; ++y, row += cairo_image_surface_get_stride(surface.get())) {
        for (int x = box.left; x < box.right; ++x) {
            if (row[x - box.left] < 0x80)
                continue;
            if (runs.empty() || runs.back().top != y || runs.back().right != x)
                runs.push_back({x, y, x, y + 1});
            ++runs.back().right;
        }
    }
    // A glyph with ink that the unsmoothed rasterizer loses altogether (the dot of a small period) keeps one pixel at
    // the middle of its ink, as the dropout control of a TrueType rasterizer keeps it: leader dots of small fonts
    // stay visible on the screen.
    if (runs.empty() && !IsRectEmpty(&glyph.ink)) {
        const int x = (glyph.ink.left + glyph.ink.right - 1) / 2;
        const int y = (glyph.ink.top + glyph.ink.bottom - 1) / 2;
        runs.push_back({x, y, x + 1, y + 1});
    }
    return glyph.shape.emplace(Region::FromRects(runs));
}

void ScaledFont::SelectOutlines(cairo_t* cairo) const {
    cairo_matrix_t size;
    cairo_scaled_font_get_font_matrix(m_font.get(), &size);
    cairo_set_font_face(cairo, cairo_scaled_font_get_font_face(m_font.get()));
    cairo_set_font_matrix(cairo, &size);
}

} // namespace gdi
