#pragma once

// The faces that the program asks for by name, and the installed fonts that stand in for them. Internal to
// platform/gdi.

#include "platform/gdi/gditypes.h"

#include <cairo.h>

#include <memory>
#include <span>

namespace gdi {

template <auto destroy>
struct Destroyer {
    template <typename Object>
    void operator()(Object* object) const {
        destroy(object);
    }
};

using CairoContext = std::unique_ptr<cairo_t, Destroyer<cairo_destroy>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, Destroyer<cairo_surface_destroy>>;
using CairoFace = std::unique_ptr<cairo_font_face_t, Destroyer<cairo_font_face_destroy>>;
using CairoFont = std::unique_ptr<cairo_scaled_font_t, Destroyer<cairo_scaled_font_destroy>>;
using CairoFontOptions = std::unique_ptr<cairo_font_options_t, Destroyer<cairo_font_options_destroy>>;

// A size of a face that exists only in certain sizes. Layouts rely on these cells.
struct FixedSize {
    int em;
    int ascent;
    int height;
};

struct Typeface {
    enum class Encoding { Ansi, Symbol, Dingbats };

    // The Unicode character that a byte of text shows in this face.
    char32_t Character(char byte) const;

    const char* name;
    const char* installedFamily;
    BYTE pitchAndFamily;
    Encoding encoding = Encoding::Ansi;
    std::span<const FixedSize> fixedSizes = {};
    bool isAlwaysBold = false;
};

std::span<const Typeface> Typefaces();
// Null for a name that is not known.
const Typeface* FindTypeface(const char* name);
// By name, else by character set, pitch and family.
const Typeface& ChooseTypeface(const LOGFONT& font);

struct InstalledFace {
    CairoFace face;
    // False when the family is missing and some other font stands in.
    bool isExact = false;
};

const InstalledFace& LoadFace(const Typeface& typeface, bool isBold, bool isItalic);

} // namespace gdi
