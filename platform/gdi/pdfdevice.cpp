#include "platform/gdi/pdfdevice.h"

#include "platform/gdi/scaledfont.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/rect.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <utility>

namespace gdi {
namespace {

constexpr double kPointsPerDot = 72.0 / PdfDevice::kDotsPerInch;
constexpr Pixel kOpaque = 0xFF000000;

cairo_status_t AppendBytes(void* bytes, const unsigned char* data, unsigned length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void AddRects(cairo_t* cairo, std::span<const RECT> rects) {
    for (const RECT& rect : rects)
        cairo_rectangle(cairo, rect.left, rect.top, RectWidth(rect), RectHeight(rect));
}

void SetColor(cairo_t* cairo, Pixel color) {
    cairo_set_source_rgb(cairo, (color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0, (color & 0xFF) / 255.0);
}

// A page cannot be read back, so a raster operation becomes the blend mode that does the same to black and white,
// and a colour to blend with.
class Blend {
public:
    void Consider(Rop rop, Pixel pattern, Pixel source) {
        const Pixel overBlack = ApplyRop(rop, pattern, source, kBlack);
        const Pixel overWhite = ApplyRop(rop, pattern, source, kWhite);
        m_replaces &= overBlack == overWhite;
        m_darkens &= overBlack == kBlack;
        m_lightens &= overWhite == kWhite;
        m_inverts &= (overBlack ^ overWhite) == kWhite;
    }

    // An operation that fits no mode is drawn as it would come out on blank paper.
    cairo_operator_t Operator() const {
        if (m_replaces)
            return CAIRO_OPERATOR_OVER;
        if (m_darkens)
            return CAIRO_OPERATOR_MULTIPLY;
        return m_lightens ? CAIRO_OPERATOR_SCREEN : m_inverts ? CAIRO_OPERATOR_DIFFERENCE : CAIRO_OPERATOR_OVER;
    }

    Pixel Color(Rop rop, Pixel pattern, Pixel source) const {
        const cairo_operator_t mode = Operator();
        const bool startsFromBlack = mode == CAIRO_OPERATOR_SCREEN || mode == CAIRO_OPERATOR_DIFFERENCE;
        return ApplyRop(rop, pattern, source, startsFromBlack ? kBlack : kWhite);
    }

private:
    bool m_replaces = true;
    bool m_darkens = true;
    bool m_lightens = true;
    bool m_inverts = true;
};

// Sets the operator and a source of the given size, whose pixels inputs(x, y) describes as (pattern, source).
template <typename Inputs>
void SetBlendedSource(cairo_t* cairo, SIZE size, Rop rop, cairo_extend_t extend, Inputs inputs) {
    Blend blend;
    bool hasHoles = false;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const auto [pattern, source] = inputs(x, y);
            hasHoles |= pattern == Ink::kHole;
            if (pattern != Ink::kHole)
                blend.Consider(rop, pattern, source);
        }
    }
    const CairoSurface surface(
        cairo_image_surface_create(hasHoles ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, size.cx, size.cy));
    unsigned char* row = cairo_image_surface_get_data(surface.get());
    for (int y = 0; row && y < size.cy; ++y, row += cairo_image_surface_get_stride(surface.get())) {
        for (int x = 0; x < size.cx; ++x) {
            const auto [pattern, source] = inputs(x, y);
            reinterpret_cast<Pixel*>(row)[x] = pattern == Ink::kHole ? 0 : kOpaque | blend.Color(rop, pattern, source);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_set_operator(cairo, blend.Operator());
    cairo_set_source_surface(cairo, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cairo), extend);
}

} // namespace

bool PdfDevice::SetPaper(SIZE paper) {
    if (!HasPage())
        m_paper = paper;
    return m_paper == paper;
}

bool PdfDevice::BeginDocument(const std::string& title) {
    DiscardDocument();
    m_surface.reset(cairo_pdf_surface_create_for_stream(AppendBytes, &m_bytes, m_paper.cx * kPointsPerDot,
                                                        m_paper.cy * kPointsPerDot));
    cairo_pdf_surface_set_metadata(m_surface.get(), CAIRO_PDF_METADATA_TITLE, AnsiToUtf8(title).c_str());
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS)
        DiscardDocument();
    return HasDocument();
}

cairo_t* PdfDevice::Page() {
    if (!HasPage()) {
        cairo_pdf_surface_set_size(m_surface.get(), m_paper.cx * kPointsPerDot, m_paper.cy * kPointsPerDot);
        m_page.reset(cairo_create(m_surface.get()));
        // Blend modes need paper to work on.
        SetColor(m_page.get(), kWhite);
        cairo_paint(m_page.get());
        cairo_scale(m_page.get(), kPointsPerDot, kPointsPerDot);
        cairo_translate(m_page.get(), kMargin, kMargin);
    }
    return m_page.get();
}

bool PdfDevice::FinishPage() {
    cairo_show_page(Page());
    return cairo_status(std::exchange(m_page, nullptr).get()) == CAIRO_STATUS_SUCCESS;
}

std::optional<std::string> PdfDevice::FinishDocument() {
    bool isSound = !HasPage() || FinishPage();
    cairo_surface_finish(m_surface.get());
    isSound &= cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS;
    std::string bytes = std::move(m_bytes);
    DiscardDocument();
    return isSound ? std::optional(std::move(bytes)) : std::nullopt;
}

void PdfDevice::DiscardDocument() {
    m_page.reset();
    m_surface.reset();
    m_bytes.clear();
}

DeviceFacts PdfDevice::Facts() {
    return {{m_paper.cx - 2 * kMargin, m_paper.cy - 2 * kMargin}, kDotsPerInch, true};
}

Region PdfDevice::Drawable() {
    const SIZE size = Facts().size;
    return RECT{0, 0, size.cx, size.cy};
}

template <typename Draw>
void PdfDevice::DrawClipped(const Region& clip, Draw draw) {
    if (!HasDocument() || clip.IsEmpty())
        return;
    cairo_t* const cairo = Page();
    cairo_save(cairo);
    AddRects(cairo, clip.Rects());
    cairo_clip(cairo);
    draw(cairo);
    cairo_restore(cairo);
}

void PdfDevice::Fill(std::span<const RECT> shape, const Region& clip, const Ink& ink, Rop rop) {
    DrawClipped(clip, [&](cairo_t* cairo) {
        if (ink.tile) {
            SetBlendedSource(cairo, {kTileSize, kTileSize}, rop, CAIRO_EXTEND_REPEAT,
                             [&](int x, int y) { return std::pair(ink.At(x, y), kBlack); });
        } else {
            Blend blend;
            blend.Consider(rop, ink.color, kBlack);
            cairo_set_operator(cairo, blend.Operator());
            SetColor(cairo, blend.Color(rop, ink.color, kBlack));
        }
        AddRects(cairo, shape);
        cairo_fill(cairo);
    });
}

void PdfDevice::Blit(const Image& image, const RECT& target, const Region& clip, const Ink& ink, Rop rop) {
    DrawClipped(clip & target, [&](cairo_t* cairo) {
        cairo_translate(cairo, target.left, target.top);
        cairo_scale(cairo, static_cast<double>(RectWidth(target)) / image.width,
                    static_cast<double>(RectHeight(target)) / image.height);
        SetBlendedSource(cairo, {image.width, image.height}, rop, CAIRO_EXTEND_NONE, [&](int x, int y) {
            return std::pair(ink.At(target.left + x, target.top + y), image.At(x, y));
        });
        cairo_paint(cairo);
    });
}

void PdfDevice::ShowGlyphs(const ScaledFont& font, std::span<const PlacedGlyph> glyphs, const Region& clip,
                           Pixel color) {
    std::vector<cairo_glyph_t> placed;
    for (const auto& [character, origin] : glyphs)
        placed.push_back({font.GlyphIndex(character), static_cast<double>(origin.x), static_cast<double>(origin.y)});
    DrawClipped(clip, [&](cairo_t* cairo) {
        font.SelectOutlines(cairo);
        SetColor(cairo, color);
        cairo_show_glyphs(cairo, placed.data(), static_cast<int>(placed.size()));
    });
}

} // namespace gdi
