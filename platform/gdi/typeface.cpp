#include "platform/gdi/typeface.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <future>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

namespace gdi {
namespace {

// From the blank on, 32 characters to a row.
constexpr std::u16string_view kSymbolCharacters =
    u" !∀#∃%&∋()∗+,−./0123456789:;<=>?"
    u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"
    u"‾αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼ "
    u"                                "
    u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…│─↵"
    u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"
    u"◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪ ⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭ ";
// A box stands for the pictures that no installed font has.
constexpr std::u16string_view kDingbatCharacters =
    u" ✏✂✁□□□□☎✆✉✉□□□□□□□□□□□⌨□□□□□□✇✍"
    u"✍✌□□□☜☞☝☟□☺☺☹□☠⚐⚑✈☼□❄✝✞✝✠✡☪☯□☸♈♉"
    u"♊♋♌♍♎♏♐♑♒♓&&●❍■□□❑❒♦⧫◆❖◆☒□⌘❀✿❝❞□"
    u"○①②③④⑤⑥⑦⑧⑨⑩●❶❷❸❹❺❻❼❽❾❿□□□□□□□□·•"
    u"▪○○○◉◎❍▪◻✦✦★✶✴✹✵□□□□□✪✰□□□□□□□□□"
    u"□□□□□□□□□□□□□□□□□□□□□⌫⌦◀➢▲▼□➲□□←"
    u"→↑↓↖↗↙↘⬅➔⬆⬇⬉⬈⬋⬊⇦⇨⇧⇩⬄⇳⬁⬀⬃⬂▭▫✗✓☒☑□";
static_assert(kSymbolCharacters.size() == 256 - ' ' && kDingbatCharacters.size() == 256 - ' ');

constexpr FixedSize kDialogSizes[] = {{11, 11, 13}, {13, 13, 16}, {16, 16, 20},
                                      {19, 19, 24}, {24, 23, 29}, {32, 29, 37}};
constexpr FixedSize kSystemSizes[] = {{13, 13, 16}};

constexpr Typeface kTypefaces[] = {
    {"Arial", "Liberation Sans", VARIABLE_PITCH | FF_SWISS},
    {"Times New Roman", "Liberation Serif", VARIABLE_PITCH | FF_ROMAN},
    {"Courier New", "Liberation Mono", FIXED_PITCH | FF_MODERN},
    {"Symbol", "DejaVu Sans", VARIABLE_PITCH | FF_DECORATIVE, Typeface::Encoding::Symbol},
    {"Wingdings", "DejaVu Sans", VARIABLE_PITCH | FF_DONTCARE, Typeface::Encoding::Dingbats},
    {"MS Sans Serif", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, Typeface::Encoding::Ansi, kDialogSizes},
    {"System", "Liberation Sans", VARIABLE_PITCH | FF_SWISS, Typeface::Encoding::Ansi, kSystemSizes, true},
};

constexpr std::pair<const char*, const char*> kAliases[] = {
    {"Helv", "MS Sans Serif"},    {"Helvetica", "Arial"},     {"Tms Rmn", "Times New Roman"},
    {"Times", "Times New Roman"}, {"Courier", "Courier New"}, {"MS Serif", "Times New Roman"},
};

using FontPattern = std::unique_ptr<FcPattern, Destroyer<FcPatternDestroy>>;

const FcChar8* FontconfigText(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

// Fontconfig's configuration, read once for the program's run. Reading it takes some milliseconds, so the start of the
// program has it read on a thread of its own while the display opens; the first match waits for it.
std::once_flag readingStarted;
std::shared_future<FcConfig*> reading;

// Frees the configuration at the program's end, matched or not: fontconfig's default configuration is never freed,
// which leak checkers report. It goes before the future it takes it from.
struct ConfigurationOwner {
    ConfigurationOwner() = default;
    ConfigurationOwner(const ConfigurationOwner&) = delete;
    ConfigurationOwner& operator=(const ConfigurationOwner&) = delete;
    ~ConfigurationOwner() {
        if (reading.valid())
            FcConfigDestroy(reading.get());
    }
} configurationOwner;

FcConfig* FontConfiguration() {
    StartReadingFontConfiguration();
    return reading.get();
}

InstalledFace Match(const char* family, bool isBold, bool isItalic) {
    FcConfig* const configuration = FontConfiguration();
    const FontPattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, FontconfigText(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, isBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, isItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(configuration, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result;
    const FontPattern found(FcFontMatch(configuration, wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {CairoFace(cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL))};

    // Only the file is taken over: the user's smoothing and hinting settings must not change the metrics.
    const FontPattern plain(FcPatternCreate());
    FcPatternAddString(plain.get(), FC_FILE, file);
    FcPatternAddInteger(plain.get(), FC_INDEX, 0);
    FcChar8* foundFamily = nullptr;
    FcPatternGetString(found.get(), FC_FAMILY, 0, &foundFamily);
    return {CairoFace(cairo_ft_font_face_create_for_pattern(plain.get())),
            foundFamily && FcStrCmpIgnoreCase(foundFamily, FontconfigText(family)) == 0};
}

} // namespace

char32_t Typeface::Character(char byte) const {
    const auto code = static_cast<unsigned char>(byte);
    if (code < ' ')
        return ' ';
    if (encoding == Encoding::Ansi)
        return AnsiToUnicode(byte);
    return (encoding == Encoding::Symbol ? kSymbolCharacters : kDingbatCharacters)[code - ' '];
}

std::span<const Typeface> Typefaces() {
    return kTypefaces;
}

const Typeface* FindTypeface(const char* name) {
    for (const auto& [alias, meant] : kAliases) {
        if (EqualsIgnoringCase(name, alias))
            name = meant;
    }
    for (const Typeface& typeface : kTypefaces) {
        if (EqualsIgnoringCase(name, typeface.name))
            return &typeface;
    }
    return nullptr;
}

const Typeface& ChooseTypeface(const LOGFONT& font) {
    if (const Typeface* const named = FindTypeface(font.lfFaceName))
        return *named;
    const int family = font.lfPitchAndFamily & 0xF0;
    if (font.lfCharSet == SYMBOL_CHARSET)
        return *FindTypeface("Symbol");
    if (font.lfPitchAndFamily & FIXED_PITCH || family == FF_MODERN)
        return *FindTypeface("Courier New");
    return *FindTypeface(family == FF_ROMAN ? "Times New Roman" : "Arial");
}

const InstalledFace& LoadFace(const Typeface& typeface, bool isBold, bool isItalic) {
    // Never destroyed, like cairo's own tables that refer to the faces.
    static auto& faces = *new std::map<std::tuple<std::string_view, bool, bool>, InstalledFace>;
    InstalledFace& face = faces[{typeface.installedFamily, isBold, isItalic}];
    if (!face.face)
        face = Match(typeface.installedFamily, isBold, isItalic);
    return face;
}

} // namespace gdi

void StartReadingFontConfiguration() {
    std::call_once(gdi::readingStarted, [] {
        gdi::reading = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); }).share();
    });
}
