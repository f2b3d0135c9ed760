/*
 * Compiles a small resource script in memory and checks what zafDialogTemplateBuilder reads from
 * it: header fields, controls, names and the conversion to pixels. The fixture installs the script
 * as the program's resources before each of its tests, and the builders given a null module look
 * there. Those resources are shared by the whole test program, and one test below replaces them
 * with an empty library. The tests on broken input take the bytes of template 200 instead, alter
 * them and pass them straight to Parse, where a refusal must also leave no controls behind.
 */
#include "platform/kernel/templates.h"

#include "platform/kernel/module.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafDialogTemplateBuilder.h"

#include <gmock/gmock.h>

namespace {

// Id 1001 occurs twice in template 200, as the third control and as the last, which lets the
// lookup below tell the first match from a later one. Template 201 has the other forms of the
// header: a menu by name, a class of its own and no controls.
const char kScript[] = R"(#include "platform/win/constants.h"
    200 DIALOG 10, 20, 160, 90
    STYLE WS_POPUP | WS_CAPTION
    CAPTION "Laufwerk"
    FONT 8, "MS Sans Serif"
    MENU 30000
    BEGIN
        PUSHBUTTON "&OK", 1, 8, 16, 40, 14
        EDITTEXT 1000, 50, 16, 20, 12
        LTEXT "d:", 1001, 6, 4, 20, 8
        LISTBOX 1002, 6, 40, 60, 40
        SCROLLBAR 1003, 70, 40, 8, 40
        COMBOBOX 1004, 80, 40, 60, 40
        CONTROL "Reiter", 1005, "TABBAR", WS_TABSTOP, 0, 80, 90, 10
        LTEXT "zweite", 1001, 6, 60, 20, 8
    END
    201 DIALOG 0, 0, 50, 20
    STYLE WS_CHILD
    CLASS "FNFRAME97"
    MENU "Haupt"
    BEGIN
    END)";

class Templates : public testing::Test {
protected:
    // Runs before every test of the fixture, so a test doesn't depend on the resources that an
    // earlier one left installed.
    Templates() { SetProgramResources(resc::Compile(kScript, "test.rc", SourcePath(""))); }
};

TEST_F(Templates, ReadsHeaderAndControlsInTemplateOrder) {
    zccStatus status = kStatusOk;
    zafDialogTemplateBuilder builder(status, 200, false, nullptr);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(builder.controlCount, 8);
    EXPECT_EQ(builder.x, 10);
    EXPECT_EQ(builder.y, 20);
    EXPECT_EQ(builder.cx, 160);
    EXPECT_EQ(builder.cy, 90);
    EXPECT_STREQ(builder.caption, "Laufwerk");
    EXPECT_EQ(builder.pointSize, 8);
    EXPECT_STREQ(builder.faceName, "MS Sans Serif");
    EXPECT_EQ(builder.menuId, 30000);
    // The script's STYLE doesn't name DS_SETFONT; the FONT statement brings it in.
    EXPECT_TRUE(builder.style & DS_SETFONT);

    struct Expected {
        int16_t id;
        BYTE code;
        const char* className;
        const char* text;
    };
    // The six predefined classes are stored as codes 0x80 to 0x85 and still come back with a class
    // name. A class given by name, as TABBAR is, has code 0.
    const Expected expected[] = {{1, 0x80, "BUTTON", "&OK"},    {1000, 0x81, "EDIT", ""},
                                 {1001, 0x82, "STATIC", "d:"},  {1002, 0x83, "LISTBOX", ""},
                                 {1003, 0x84, "SCROLLBAR", ""}, {1004, 0x85, "COMBOBOX", ""},
                                 {1005, 0, "TABBAR", "Reiter"}, {1001, 0x82, "STATIC", "zweite"}};
    zafDialogTemplateCursor cursor = builder.Controls();
    size_t i = 0;
    for (zafDlgControlRecord* record = cursor.First(); record; record = cursor.Next(), ++i) {
        // Stops the test before a surplus record would index past the table; the check of i after
        // the loop catches too few records.
        ASSERT_LT(i, std::size(expected));
        EXPECT_EQ(record->id, expected[i].id);
        EXPECT_EQ(record->classCode, expected[i].code) << i;
        EXPECT_STREQ(record->className, expected[i].className);
        EXPECT_STREQ(record->text, expected[i].text);
    }
    EXPECT_EQ(i, std::size(expected));
    EXPECT_EQ(builder.FindControl(1)->cx, 40);
    // Of the two controls with id 1001 the first in template order is found, not the one with the
    // text "zweite".
    EXPECT_STREQ(builder.FindControl(1001)->text, "d:");
    EXPECT_EQ(builder.FindControl(1005)->style & WS_TABSTOP, WS_TABSTOP);
    EXPECT_EQ(builder.FindControl(4711), nullptr);

    // Starts at 1 rather than kStatusOk, so the check shows that the copy constructor sets the
    // status itself.
    zccStatus copied = 1;
    const zafDlgControlRecord copy(copied, *builder.FindControl(1005));
    EXPECT_EQ(copied, kStatusOk);
    EXPECT_STREQ(copy.className, "TABBAR");
    EXPECT_EQ(copy.y, 80);

    EXPECT_EQ(builder.SetCaption("Neu"), kStatusOk);
    EXPECT_STREQ(builder.caption, "Neu");
}

TEST_F(Templates, AMenuByNameAndAClassOfItsOwn) {
    zccStatus status = kStatusOk;
    zafDialogTemplateBuilder builder(status, 201, false, nullptr);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_STREQ(builder.menuName, "Haupt");
    EXPECT_EQ(builder.menuId, 0);
    EXPECT_STREQ(builder.className, "FNFRAME97");
    EXPECT_EQ(builder.ControlCount(), 0u);
}

TEST_F(Templates, DialogUnitsBecomePixelsOfTheFont) {
    zccStatus status = kStatusOk;
    zafDialogTemplateBuilder builder(status, 200, false, nullptr);
    // An average letter of 312 / 52 = 6 by 16 pixels.
    builder.ConvertUnits(6, 16);
    // Horizontal units are quarters of the average width and vertical units eighths of the height:
    // x is 8 * 6 / 4 = 12, y is 16 * 16 / 8 = 32, and the dialog's own width is 160 * 6 / 4 = 240.
    const zafDlgControlRecord* button = builder.FindControl(1);
    EXPECT_EQ(button->x, 12);
    EXPECT_EQ(button->y, 32);
    EXPECT_EQ(button->cx, 60);
    EXPECT_EQ(button->cy, 28);
    EXPECT_EQ(builder.cx, 240);

    // With the template's own font, as the dialog manager lays it out.
    zafDialogTemplateBuilder converted(status, 200, true, nullptr);
    ASSERT_EQ(status, kStatusOk);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // The height is 8 points in pixels of this screen, cut to a whole number: at 96 dots per inch
    // 96 * 8 / 72 gives 10.
    HFONT font = CreateFont(GetDeviceCaps(screen, LOGPIXELSY) * 8 / 72, 0, 0, 0, 399, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                            "MS Sans Serif");
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent;
    GetTextExtentPoint(screen, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    // The font has to leave the device context before it is deleted, since GDI doesn't delete an
    // object that is still selected.
    SelectObject(screen, previous);
    DeleteObject(font);
    DeleteDC(screen);
    // The average width is cut to whole pixels before it is multiplied. With an extent of 312 by
    // 16 this expects 50 * 6 / 4 = 75 here and 12 * 16 / 8 = 24 for the height below.
    EXPECT_EQ(converted.FindControl(1000)->x, 50 * (extent.cx / 52) / 4);
    EXPECT_EQ(converted.FindControl(1000)->cy, 12 * extent.cy / 8);
}

TEST(ShippedTemplates, EveryDialogTemplateOfTheProgramReads) {
    // The program's own resources and those of the family file.
    std::vector<HINSTANCE> modules{nullptr};
    const std::string family = (ShippedDirectory() / "Taldres97.FAM").string();
    // If the family file can't be loaded, only the program's own templates are read.
    if (HINSTANCE library = LoadResourceLibrary(family))
        modules.push_back(library);
    int read = 0;
    for (HINSTANCE module : modules) {
        // Tries each 16-bit id except 0. The counter has to be wider than 16 bits, or it would
        // wrap to 0 and never reach the limit.
        for (UINT id = 1; id < 0x10000; ++id) {
            if (ResourceBytes(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_DIALOG).empty())
                continue;
            zccStatus status = kStatusOk;
            zafDialogTemplateBuilder builder(status, id, true, module);
            EXPECT_EQ(status, kStatusOk) << "template " << id;
            EXPECT_EQ(builder.ControlCount(), builder.controlCount) << "template " << id;
            ++read;
        }
    }
    // Without this the test would pass when no template was found at all.
    EXPECT_GE(read, 1);
}

Bytes GoodTemplate() {
    const ResourceLibrary library = resc::Compile(kScript, "test.rc", SourcePath(""));
    // Returns a copy, because the library that holds the bytes ends with this function.
    return *library.Find(RT_DIALOG, MAKEINTRESOURCE(200));
}

TEST(BrokenTemplates, ATemplateCutAnywhereIsRefused) {
    const Bytes good = GoodTemplate();
    zafDialogTemplateBuilder builder;
    ASSERT_EQ(builder.Parse(good), kStatusOk);
    // Takes each length from 0 to one byte short of the whole. The same builder has just read the
    // good template, so the count of 0 also shows that a refusal drops the controls read before.
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_EQ(builder.Parse(ByteSpan(good).first(length)), kStatusBadPicture) << "cut at " << length;
        EXPECT_EQ(builder.ControlCount(), 0u);
    }
}

TEST(BrokenTemplates, CountsAndClassBytesThatDoNotFit) {
    const Bytes good = GoodTemplate();
    // The first control begins after the header: style, count, box, menu (4), class, caption, font.
    const size_t firstControl = 4 + 1 + 8 + 4 + 1 + sizeof "Laufwerk" + 2 + sizeof "MS Sans Serif";
    // Confirms the computed offset before the cases use it: the header takes 43 bytes, and 14
    // bytes of box, id and style come before the class byte, which puts it at 57.
    ASSERT_EQ(good[firstControl + 14], 0x80);
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
    };
    // Byte 4 is the control count, right behind the style. The last byte of the template is the
    // length of the last control's creation data, so 200 there claims bytes that don't exist.
    const Case cases[] = {
        {"one control more than there are", 4, 9},
        {"255 controls", 4, 255},
        {"class byte 0x86", firstControl + 14, 0x86},
        {"class byte 0xFF", firstControl + 14, 0xFF},
        {"creation data beyond the end", good.size() - 1, 200},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        bytes.at(c.at) = c.value;
        zafDialogTemplateBuilder builder;
        EXPECT_EQ(builder.Parse(bytes), kStatusBadPicture) << c.name;
        EXPECT_EQ(builder.ControlCount(), 0u) << c.name;
    }
    // Fewer controls than there are reads the first ones only.
    Bytes fewer = good;
    // Bytes left over behind the last counted control are thus no error, while bytes missing for a
    // counted one are.
    fewer[4] = 2;
    zafDialogTemplateBuilder builder;
    EXPECT_EQ(builder.Parse(fewer), kStatusOk);
    EXPECT_EQ(builder.ControlCount(), 2u);
}

TEST(BrokenTemplates, AMissingTemplateGives10250) {
    SetProgramResources(ResourceLibrary());
    zccStatus status = kStatusOk;
    zafDialogTemplateBuilder builder(status, 200, true, nullptr);
    EXPECT_EQ(status, kStatusBadPicture);
    // A status that is already a failure makes the constructor do nothing: the 3 stays, although
    // the missing template would otherwise give kStatusBadPicture.
    zccStatus skipped = 3;
    zafDialogTemplateBuilder untouched(skipped, 200, true, nullptr);
    EXPECT_EQ(skipped, 3);
}

} // namespace
