#pragma once

#include "platform/gdi/region.h"
#include "platform/gdi/typeface.h"

#include <array>
#include <optional>

namespace gdi {

// A face at a size in pixels. Every advance is a whole number, so the width of a text is the sum of its parts.
//
// Glyphs are hinted and not smoothed: the program draws text over itself without erasing, and makes masks from
// pictures by colour, and grey edges would spoil both.
class ScaledFont {
public:
    // The description's height and width are in device units.
    static std::shared_ptr<const ScaledFont> For(const LOGFONT& description, int dotsPerInch);

    // On the screen, at the small sizes of a form's labels, a glyph whose ink reaches the end of its advance or past
    // it is widened to leave a blank column: unsmoothed, it would touch the next glyph, and "rn" would read as "m".
    ScaledFont(const Typeface& typeface, bool isBold, bool isItalic, int em, int averageWidth,
               const FixedSize* cell = nullptr, bool isScreen = false);

    const TEXTMETRIC& Metrics() const { return m_metrics; }
    int Em() const { return m_em; }
    // No glyph reaches further than this from its origin.
    int Reach() const { return 2 * (m_metrics.tmMaxCharWidth + m_metrics.tmHeight); }
    int Advance(char character) const { return GlyphOf(character).advance; }
    unsigned long GlyphIndex(char character) const { return GlyphOf(character).index; }
    // The pixels of a glyph whose origin is (0, 0).
    const Region& GlyphShape(char character) const;
    // Makes it the font of a cairo context, unhinted.
    void SelectOutlines(cairo_t* cairo) const;

private:
    struct Glyph {
        unsigned long index = 0;
        int advance = 0;
        RECT ink;
        mutable std::optional<Region> shape;
    };

    const Glyph& GlyphOf(char character) const { return m_glyphs[static_cast<unsigned char>(character)]; }
    void MeasureGlyphs(bool keepApart);

    const Typeface& m_typeface;
    int m_em;
    CairoFont m_font;
    TEXTMETRIC m_metrics;
    std::array<Glyph, 256> m_glyphs;
};

} // namespace gdi
