#include "foundation/zccResourceModule.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/templates.h"
#include "platform/win/constants.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"

#include <gmock/gmock.h>
#include <png.h>

#include <regex>

using namespace std::string_literals;

namespace {

class Resc : public testing::Test {
protected:
    ResourceLibrary Compile(const std::string& script) {
        return resc::Compile("#include \"platform/win/constants.h\"\n" + script, m_directory.File("x.rc"),
                             SourcePath(""));
    }

    Bytes CompileOne(LPCSTR type, const std::string& script, LPCSTR name = MAKEINTRESOURCE(1)) {
        const ResourceLibrary library = Compile(script);
        const Bytes* bytes = library.Find(type, name);
        return bytes ? *bytes : throw std::runtime_error("the resource is missing");
    }

    void WritePng(const char* name, uint32_t width, const std::vector<uint32_t>& argb) {
        ByteWriter bgra;
        for (uint32_t pixel : argb)
            bgra.U32(pixel);
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = width;
        png.height = argb.size() / width;
        png.format = PNG_FORMAT_BGRA;
        ASSERT_TRUE(png_image_write_to_file(&png, m_directory.File(name).c_str(), 0, bgra.Data().data(), 0, nullptr));
    }

    TempDirectory m_directory;
};

TEST_F(Resc, ADialogHasTheSixteenBitLayout) {
    const Bytes bytes = CompileOne(RT_DIALOG, R"(1 DIALOG 1, 2, 3, -4 STYLE WS_POPUP MENU 258 CAPTION "Ü" FONT 8, "F"
        BEGIN
            LTEXT "d:", -1, 8, 16, 40, 14
            CONTROL "", 7, "TABBAR", NOT WS_VISIBLE | 1, 0, 0, 0, 0
        END)");
    EXPECT_EQ(AsText(bytes),
              "\x40\0\xC0\x80\2\1\0\2\0\3\0\xFC\xFF"
              "\0\xFF\2\1"
              "\0"
              "\xDC\0"
              "\x08\0F\0"
              "\x08\0\x10\0\x28\0\x0E\0\xFF\xFF\0\0\2\x50\x82"
              "d:\0\0"
              "\0\0\0\0\0\0\0\0\7\0\1\0\0\x40TABBAR\0\0\0"s);
    EXPECT_EQ(ParseDialog(bytes)->menu, "#258");
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(ParseDialog(ByteSpan(bytes).first(size))) << size;
}

TEST_F(Resc, ControlsReadBackAsWritten) {
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    const std::pair<std::string, DialogItemTemplate> cases[] = {
        {R"(LTEXT "d:", -1, 8, 16, 40, 14)", {"STATIC", "d:", 0xFFFF, kShown | WS_GROUP, 8, 16, 40, 14}},
        {R"(ICON 10001, 5, 1, 1, 0, 0)", {"STATIC", "#10001", 5, kShown | SS_ICON, 1, 1, 0, 0}},
        {R"(DEFPUSHBUTTON "&OK", IDOK, 1, 2, 3, 4)",
         {"BUTTON", "&OK", 1, kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 1, 2, 3, 4}},
        {R"(EDITTEXT NAME + 1, 0, 0, 9, 9, NOT WS_BORDER)", {"EDIT", "", 1001, kShown | WS_TABSTOP, 0, 0, 9, 9}},
        {R"(LISTBOX 5, 0, 0, 9, 9)", {"LISTBOX", "", 5, kShown | LBS_NOTIFY | WS_BORDER, 0, 0, 9, 9}},
        {R"(COMBOBOX 6, 0, 0, 9, 9, CBS_DROPDOWNLIST)", {"COMBOBOX", "", 6, kShown | WS_TABSTOP | 3, 0, 0, 9, 9}},
        {R"(CONTROL "", 7, "ScrollBar", SBS_VERT, 0, 0, 9, 9)", {"SCROLLBAR", "", 7, kShown | SBS_VERT, 0, 0, 9, 9}},
        {R"(CONTROL "x", 8, "DibBmp", 0, -1, 0, 9, 9)", {"DibBmp", "x", 8, kShown, -1, 0, 9, 9}},
    };
    DialogTemplate expected{.style = WS_POPUPWINDOW, .cx = 100, .cy = 50, .menu = "Main", .className = "Own"};
    std::string script = "#define NAME 1000\n1 DIALOG 0, 0, 100, 50 MENU \"Main\" CLASS \"Own\" BEGIN\n";
    for (const auto& [statement, item] : cases) {
        script += statement + '\n';
        expected.items.push_back(item);
    }
    EXPECT_EQ(ParseDialog(CompileOne(RT_DIALOG, script + "END")), expected);
}

TEST_F(Resc, MenusAcceleratorsAndRawDataReadBack) {
    const MenuTemplate menu = {
        {MF_POPUP, 0, "&Datei", {{MF_GRAYED | MF_CHECKED, 10000, "Neu\tStrg+N"}, {MF_SEPARATOR}}}};
    EXPECT_EQ(ParseMenu(CompileOne(RT_MENU, R"(1 MENU BEGIN POPUP "&Datei" BEGIN
                  MENUITEM "Neu\tStrg+N", 10000, GRAYED, CHECKED MENUITEM SEPARATOR END END)")),
              menu);
    const std::vector<AcceleratorTemplate> keys = {{0x09, 'N', 10000}, {0x01, VK_F1, 11200}, {0x10, 0xF6, 5}};
    EXPECT_EQ(ParseAccelerators(CompileOne(RT_ACCELERATOR, R"("Keys" ACCELERATORS BEGIN
                  "N", 10000, VIRTKEY, CONTROL  VK_F1, 11200, VIRTKEY  "ö", 5, ALT END)",
                                           "KEYS")),
              keys);
    EXPECT_EQ(AsText(CompileOne(RT_RCDATA, R"(1 RCDATA BEGIN 258, -1, DWORD 65536, BYTE 7, "ä" END)")),
              "\2\1\xFF\xFF\0\0\1\0\7\xE4\0"s);
}

TEST_F(Resc, PicturesBecomeBitmapsAndCursors) {
    const std::vector<uint32_t> pixels = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00};
    WritePng("p.png", 2, pixels);
    EXPECT_EQ(ParseIcon(CompileOne(RT_CURSOR, R"(1 CURSOR "p.png", 1, 0)")), (IconImage{2, 2, {1, 0}, pixels}));

    const Bytes dib = CompileOne(RT_BITMAP, R"(1 BITMAP "p.png")");
    EXPECT_EQ(AsText(dib).substr(0, 20), "\x28\0\0\0\2\0\0\0\2\0\0\0\1\0\x08\0\0\0\0\0"s);
    EXPECT_EQ(AsText(dib).substr(40, 12),
              "\0\0\xFF\0"
              "\xFF\0\0\0"
              "\0\xFF\0\0"s);
    EXPECT_EQ(AsText(dib).substr(40 + 1024),
              "\1\2\0\0"
              "\0\1\0\0"s);

    const Bytes bmp = ByteWriter().Text("BM").Zeros(8).U32(14 + 40 + 1024).Append(dib).Data();
    WriteWholeFile(m_directory.File("p.bmp"), AsText(bmp));
    EXPECT_EQ(CompileOne(RT_BITMAP, R"(1 BITMAP "p.bmp")"), dib);
}

// A BMP file of a packed bitmap whose pixels start `gap` bytes behind its colour table.
Bytes BmpFile(const Bytes& header, const Bytes& colours, const Bytes& pixels, size_t gap = 0) {
    const size_t offset = 14 + header.size() + colours.size() + gap;
    return ByteWriter()
        .Text("BM")
        .U32(offset + pixels.size())
        .U32(0)
        .U32(offset)
        .Append(header)
        .Append(colours)
        .Zeros(gap)
        .Append(pixels)
        .Data();
}

Bytes InfoHeader(int width, int height, int depth, uint32_t compression, uint32_t sizeImage) {
    return ByteWriter()
        .U32(40)
        .U32(width)
        .U32(height)
        .U16(1)
        .U16(depth)
        .U32(compression)
        .U32(sizeImage)
        .Zeros(8)
        .U32(2)
        .U32(0)
        .Data();
}

TEST_F(Resc, BmpFilesAreKeptAsGivenAndTheProgramReadsThemBack) {
    constexpr COLORREF r = RGB(255, 0, 0);
    constexpr COLORREF b = RGB(0, 0, 255);
    const Bytes quads = ByteWriter().U32(0xFF0000).U32(0x0000FF).Data();
    const Bytes rle8 = {2, 0, 1, 1, 0, 0, 3, 1, 0, 1};
    const Bytes rle4 = {3, 0x01, 0, 0, 0, 3, 0x10, 0x10, 0, 1};
    const struct {
        const char* name;
        Bytes header, colours, pixels;
        size_t gap;
        std::vector<std::vector<COLORREF>> rows; // top first
    } cases[] = {
        {"rle8.bmp", InfoHeader(3, 2, 8, BI_RLE8, 10), quads, rle8, 0, {{b, b, b}, {r, r, b}}},
        {"rle4.bmp", InfoHeader(3, 2, 4, BI_RLE4, 10), quads, rle4, 0, {{b, r, b}, {r, b, r}}},
        {"core.bmp",
         ByteWriter().U32(12).U16(2).U16(1).U16(1).U16(1).Data(),
         {0, 0, 255, 255, 0, 0},
         {0x40, 0, 0, 0},
         0,
         {{r, b}}},
        {"gap.bmp", InfoHeader(3, 2, 8, BI_RLE8, 10), quads, rle8, 6, {{b, b, b}, {r, r, b}}},
    };
    ResourceLibrary library;
    for (const auto& c : cases) {
        WriteWholeFile(m_directory.File(c.name), AsText(BmpFile(c.header, c.colours, c.pixels, c.gap)));
        Bytes dib = c.header;
        dib.insert(dib.end(), c.colours.begin(), c.colours.end());
        dib.insert(dib.end(), c.pixels.begin(), c.pixels.end());
        const Bytes compiled = CompileOne(RT_BITMAP, "1 BITMAP \""s + c.name + "\"");
        EXPECT_EQ(compiled, dib) << c.name;
        library.Add(RT_BITMAP, c.name, compiled);
    }
    WriteWholeFile(m_directory.File("pictures.lib"), AsText(library.Encode()));
    const HINSTANCE module = LoadResourceLibrary(m_directory.File("pictures.lib"));
    ASSERT_NE(module, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& c : cases) {
        const HBITMAP bitmap = LoadBitmap(module, c.name);
        ASSERT_NE(bitmap, nullptr) << c.name;
        const HGDIOBJ before = SelectObject(dc, bitmap);
        for (size_t y = 0; y < c.rows.size(); ++y) {
            for (size_t x = 0; x < c.rows[y].size(); ++x)
                EXPECT_EQ(GetPixel(dc, int(x), int(y)), c.rows[y][x]) << c.name << " " << x << "," << y;
        }
        SelectObject(dc, before);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    FreeLibrary(module);
}

TEST_F(Resc, ABrokenScriptNamesFileLineAndReason) {
    WritePng("clear.png", 1, {0});
    WriteWholeFile(m_directory.File("cut.bmp"),
                   AsText(ByteWriter().Text("BM").Zeros(12).U32(40).U32(9).U32(9).U16(1).U16(8).Data()));
    WriteWholeFile(m_directory.File("claims.bmp"),
                   AsText(BmpFile(InfoHeader(4000, 4000, 8, BI_RLE8, 2), Bytes(8), Bytes{0, 1})));
    WriteWholeFile(m_directory.File("deep.bmp"), AsText(BmpFile(InfoHeader(1, 1, 16, BI_RGB, 4), {}, Bytes(4))));
    WriteWholeFile(m_directory.File("inner.rc"), "\n\n\n1 FONT");
    const std::pair<std::string, std::string> cases[] = {
        {"STRINGTABLE BEGIN\n1 \"Łódź\" END", "x.rc:3: the text has no form in code page 1252"},
        {"STRINGTABLE BEGIN 1 \"open END", "x.rc:2: expected '\"'"},
        {"STRINGTABLE BEGIN 1 \"\\q\" END", "unknown escape"},
        {"STRINGTABLE BEGIN 1 \"a\"\n1 \"b\" END", "x.rc:3: resource #1 is defined twice"},
        {"STRINGTABLE BEGIN 1 \"" + std::string(256, 'x') + "\" END", "longer than 255"},
        {"STRINGTABLE BEGIN 65536 \"a\" END", "65536 is not between 0 and 65535"},
        {"STRINGTABLE BEGIN 1 \"a\"", "expected 'END', found the end"},
        {"ID_TYPO MENU BEGIN END", "expected a number or a defined symbol, found 'ID_TYPO'"},
        {"12ab MENU BEGIN END", "'12ab' is not a 32-bit number"},
        {"1 MENU BEGIN MENUITEM \"a\", 1, BOLD END", "expected an option, found 'BOLD'"},
        {"1 DIALOG 0, 0, 9 BEGIN END", "expected ',', found 'BEGIN'"},
        {"1 DIALOG 0, 0, 9, 9 STYLE DS_SETFONT BEGIN END", "DS_SETFONT needs a FONT"},
        {"1 DIALOG 0, 0, 9, 9 BEGIN SLIDER END", "expected a control"},
        {"1 ACCELERATORS BEGIN \"n\", 1, VIRTKEY END", "capital letter"},
        {"1 ACCELERATORS BEGIN \"N\", 1, CONTROL END", "need VIRTKEY"},
        {"1 ACCELERATORS BEGIN 5, 1 5, 2 END", "has a command already"},
        {"1 BITMAP \"none.png\"", "cannot find \"none.png\""},
        {"1 BITMAP \"clear.png\"", "transparent"},
        {"1 BITMAP \"cut.bmp\"", "cut.bmp: the bitmap is damaged"},
        {"1 BITMAP \"claims.bmp\"", "claims.bmp: the bitmap is damaged"},
        {"1 BITMAP \"deep.bmp\"", "expected a bitmap of 1, 4, 8 or 24 bits"},
        {"1 ICON \"inner.rc\"", "expected a PNG"},
        {"1 WAVE \"clear.png\"", "expected a whole WAVE"},
        {"#define IDOK 7", "'IDOK' is defined twice"},
        {"#include \"inner.rc\"", "inner.rc:4: expected a resource type, found 'FONT'"},
    };
    for (const auto& [script, message] : cases) {
        const std::string& text = script;
        EXPECT_THAT([&] { Compile(text); }, testing::ThrowsMessage<resc::ScriptError>(testing::HasSubstr(message)))
            << script;
    }
}

TEST(ShippedResources, TheFamilyFileGivesEveryStringOfItsScript) {
    zccStatus status = 0;
    zccPath path;
    path.Parse((ShippedDirectory() / "TALDRES97.FAM").string());
    zccResourceModule family(status, path);
    ASSERT_EQ(status, 0);
    const auto load = [&](int id) { return std::string(*family.LoadString(id)); };

    const std::string script = ReadWholeFile(SourcePath("resources/Taldres97/Taldres97.rc"));
    const std::regex entry(R"re(\n +(\d+) "(.*)")re");
    int count = 0;
    for (std::sregex_iterator match(script.begin(), script.end(), entry), end; match != end; ++match, ++count) {
        // Escapes read as the compiler reads them.
        std::string text;
        const std::string written = (*match)[2];
        for (size_t i = 0; i < written.size(); ++i) {
            if (written[i] != '\\' || i + 1 == written.size()) {
                text += written[i];
                continue;
            }
            const char escaped = written[++i];
            const size_t known = std::string_view("nrtfa").find(escaped);
            text += known == std::string_view::npos ? escaped : "\n\r\t\f\a"[known];
        }
        EXPECT_EQ(load(std::stoi((*match)[1])), Utf8ToAnsi(text)) << written;
    }
    EXPECT_EQ(count, 187);
    EXPECT_EQ(load(1959), "ist zu gro\xDF");
    EXPECT_EQ(load(2439), "");
    EXPECT_EQ(load(2202), "\f");
}

TEST(ShippedResources, TheProgramCarriesItsOwn) {
    EXPECT_EQ(LoadString(nullptr, 11386), "Auswählen"_ansi);
    EXPECT_EQ(ParseDialog(ResourceBytes(nullptr, MAKEINTRESOURCE(10003), RT_DIALOG))->caption, "Einzelaufstellung");
}

} // namespace
