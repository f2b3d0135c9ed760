#include "formview/zweFontCheck.h"

#include "formview/zweOutputDevice.h"
#include "platform/mfc/gdiobjects.h"

#include <cstring>

namespace {

struct Search {
    const char* fullName;
    bool found = false;
};

int CompareFullName(const ENUMLOGFONT* font, const TEXTMETRIC*, int fontType, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    if (fontType & TRUETYPE_FONTTYPE && std::strcmp(font->elfFullName, search.fullName) == 0) {
        search.found = true;
        return 0;
    }
    return 1;
}

bool IsInstalled(const zweOutputDevice& device, uint16_t number) {
    LOGFONT logFont;
    const char* const fullName = GetFontFaceRecord(number);
    if (!fullName || !device.GetLogFont(number, logFont))
        return false;
    CFont font;
    if (!font.CreateFontIndirect(&logFont))
        return false;
    const HDC dc = device.GetDC()->GetSafeHdc();
    const HGDIOBJ previous = SelectObject(dc, font.GetSafeHandle());
    Search search{fullName};
    EnumFontFamilies(dc, logFont.lfFaceName, CompareFullName, reinterpret_cast<LPARAM>(&search));
    SelectObject(dc, previous);
    return search.found;
}

// Every face the program asks for by name, on screen or on paper.
constexpr const char* kProgramFaces[] = {"Arial",  "Times New Roman", "Courier New",
                                         "Symbol", "Wingdings",       "MS Sans Serif"};

int CountFont(const ENUMLOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
}

// The system lists a face only while the font that stands in for it is installed.
bool IsFaceInstalled(HDC dc, const char* face) {
    int found = 0;
    EnumFontFamilies(dc, face, CountFont, reinterpret_cast<LPARAM>(&found));
    return found > 0;
}

} // namespace

bool AreFormFontsInstalled() {
    CDC screen;
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr))
        return false;
    zweOutputDevice device(false);
    device.Attach(&screen);
    device.SetSourceResolution(10, 6);
    device.SetZoom(100);
    device.SetOrigin(0, 0);
    bool all = true;
    for (const uint16_t number : kCheckedFonts)
        all = IsInstalled(device, number) && all;
    for (const char* face : kProgramFaces)
        all = IsFaceInstalled(screen.GetSafeHdc(), face) && all;
    device.Attach(nullptr);
    return all;
}
