#include "tests/formdefs/support/paintedlayout.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr uint16_t kScreen = zfsLayoutVariant::kScreen;

// Written by hand with two-byte values, which the compiler never uses: an empty section, then one with every part.
constexpr std::string_view kWideLayout = R"(form F main in S {
    field A text; line L rows 4 { field B amount }
    block 9126 { u16 3 100 60 2 800 1;  u16 2 300 0 40 1;  u16 1 0x4002 300 800 1 2 3 4 }
    block 9101 { u16 1 4;  u16 96 17 2 chars "abcdefgh" }
    block 9106 { u16 2;  u16 400 1 20 2 u8 5 1 1;  u16 1 1 12 2 u8 5 0 1 }
    block 9111 { u16 1;  u16 10 20 30 2 1 1 2 3 u8 0 1 }
    block 9116 { u8 7 0x50 0 7 chars "ab" u8 0 9 chars "cde";  u8 7 0x08 0 0 u16 2 chars "fg";  u8 7 8 0 1 chars "h" }
    block 9121 {
        u16 2 6 26; zeros 20
        u16 1 1 2 3 u8 0x21 0x88 4;  u16 1 4 5 6 u8 0x10 0x88 0;  u16 1 7 8 9 u8 0 0x88 0;  u16 1 10 11 12 u8 0 0x88 0
        u16 1 1 1 u8 197
        u16 1 0 0 300 4 u8 0xF0 7
        u16 1 5 6 0
        u16 3;  u16 0 0 0 2 1 1 5 1 2 2 5 1;  u16 0 0 0 0;  u16 0 19 0 1 3 3 5 1
        u16 1 1
        u16 1 0
    }
)";

TEST(LayoutBlocks, EveryPartOfASectionIsFoundAndDrawn) {
    const TestProduct product(std::string(kWideLayout) + "}");
    RecordingDevice device;
    ASSERT_EQ(PaintLayout(product.Form("F"), device), kStatusOk);
    EXPECT_EQ(Describe(device.lines), "1,302 0x3 2/1/4; 4,305 6x0 1/0/0; 7,308 0x9 0/0/0; 10,311 12x0 0/0/0");
    EXPECT_EQ(Describe(device.areas), "0,300 300x4 7");
    EXPECT_EQ(Describe(device.pictures), "5,306 17x2 abcdefgh");
    EXPECT_EQ(Describe(device.texts), "1,301 5x1 ab|cde...; 2,302 5x1 fg; 3,303 5x1 h");
    EXPECT_EQ(Describe(device.boxes), "400,301 20x2 A; 11,321 12x2 B[2]; 24,321 12x2 B[3]");
}

TEST(LayoutBlocks, DamageGivesAStatus) {
    const std::pair<const char*, zccStatus> cases[] = {
        {"omit 9126", kStatusNoSuchResource},
        {"block 9126 { u16 3 1 1 }", kStatusNoDataToAttach},
        {"block 9126 { u16 2 1 1 2 1 0 0 0 }", kStatusLayoutVersion},
        {"block 9126 { u16 3 1 1 0 1 0 0 0 }", kStatusLayoutVersion},
        {"block 9121 { u16 1 4; zeros 19 }", kStatusNoDataToAttach},
        {"block 9121 { u16 1 4; zeros 14; u16 1 1 0 0 0; zeros 4 }", kStatusNotSupported},
        {"omit 9116", kStatusNoSuchResource},
        {"block 9116 { u8 7 8 0 9 chars \"short\" }", kStatusNoDataToAttach},
        {"block 9101 { u16 1 4; u16 96 17 2 chars \"abcdefg\" }", kStatusNoDataToAttach},
    };
    for (const auto& [change, status] : cases) {
        const TestProduct product(std::string(kWideLayout) + change + "}");
        RecordingDevice device;
        EXPECT_EQ(PaintLayout(product.Form("F"), device), status) << change;
    }
}

TEST(LayoutBlocks, HeaderListsSectionsAndPages) {
    const TestProduct product(R"(form F main in S {
        block 9125 { u16 3 10 6 1 80 1;  u16 4 10 0 5 1 7 2 8 0;  u16 1 0x4003 18 80 1 2 3 4 }
        block 9126 { u16 3 10 6 1 80 0;  u16 1 10 0;  u16 1 0 18 } })");
    zccStatus status = kStatusOk;
    zfsBlock9125View header(status, &product.Form("F"), zfsLayoutVariant::kPrint);
    zfdFixedRecordArray pages;
    EXPECT_FALSE(header.HasTextInset());
    EXPECT_EQ(header.AttachPages(pages), kStatusNoSuchResource) << "not loaded yet";
    ASSERT_EQ(header.Load(), kStatusOk);
    EXPECT_EQ(header.GetFirstRow(3, false), 10);
    EXPECT_EQ(header.GetFirstRow(3, true), 15);
    zfsBlock9125PageRecord page;
    ASSERT_EQ(header.AttachPages(pages), kStatusOk);
    ASSERT_TRUE(pages.Next(page));
    EXPECT_EQ(std::tuple(page.IsLandscape(), page.GetKind(), page.GetHeight(), page.GetTop()),
              std::tuple(true, 3, 18, 2));

    zfsBlock9125View cutShort(status, &product.Form("F"), kScreen);
    ASSERT_EQ(cutShort.Load(), kStatusOk);
    EXPECT_EQ(cutShort.AttachPages(pages), kStatusNoDataToAttach);
}

TEST(LayoutBlocks, NavigationBlockIsCheckedWhenLoaded) {
    const std::pair<const char*, zccStatus> cases[] = {
        {"", kStatusOutOfMemory},
        {"block 9141 { u16 0 2; zeros 32 }", kStatusLayoutVersion},
        {"block 9141 { u16 0 1; zeros 10; u16 1 0 0 0 36 0 0 0 0 0 0; u16 7 }", kStatusNoDataToAttach},
        {"block 9141 { u16 0 1; zeros 10; u16 1 0 0 0 36 0 0 0 0 0 0; u16 7 9 }", kStatusOk},
    };
    for (const auto& [block, status] : cases) {
        const TestProduct product(std::string("form F main in S { ") + block + " }");
        zfsBlock9140View view(&product.Form("F"));
        EXPECT_EQ(view.Load(), status) << block;
        EXPECT_EQ(view.GetRecord(view.kKeys, 0).size(), status == kStatusOk ? 4u : 0u) << block;
    }
}

TEST(LayoutRecords, PartsOfATextBringTheirFonts) {
    zfsLayoutTextRecord text;
    const Bytes parted = {3, 0xA0, 17, 9, 'a', 0, 0, 'b', 0, 15, 'c', 'd', 0};
    ASSERT_TRUE(text.Attach(parted));
    EXPECT_EQ(std::tuple(text.GetAlignment(), text.GetFill(), text.GetShade()),
              std::tuple(zfsTextAlignment::Centred, zfsTextFill::DotsAndMark, 17));
    EXPECT_THAT(text.GetParts(), ElementsAre(zfsTextRun{3, "a"}, zfsTextRun{0, "b"}, zfsTextRun{15, "cd"}));

    const Bytes single = {3, zfsLayoutTextRecord::kSinglePart, 0, 3, 'a', 0, 'b'};
    zfsTextRun part;
    ASSERT_TRUE(text.Attach(single) && text.NextPart(part));
    EXPECT_EQ(part.text.size(), 3u);
    EXPECT_FALSE(text.NextPart(part));
}

TEST(LayoutRecords, AContinuedTableIsAWindowOnItsRows) {
    zccBoxRecord box(1);
    zfsBlock9110Record table(1);
    ASSERT_TRUE(box.Attach(Bytes{1, 0, 12, 2, 0, 0, 0}));
    Bytes record = {200, 4, 20, 30, 1, 1, 0, 1, 0, 10, 0, table.kStacked, 0};
    ASSERT_TRUE(table.Attach(record));
    EXPECT_EQ(table.PlaceCell(box, 3, 10), (zfsGridRect{201, 10, 12, 2}));
    EXPECT_EQ(table.PlaceCell(box, 11), std::nullopt);
    EXPECT_EQ(table.GetShownRows(), 10);
    EXPECT_EQ(table.GetTableRows(25), 10);

    record[11] |= table.kContinued;
    ASSERT_TRUE(table.Attach(record));
    EXPECT_EQ(table.PlaceCell(box, 13, 10), (zfsGridRect{201, 10, 12, 2}));
    EXPECT_EQ(table.PlaceCell(box, 3, 10), std::nullopt);
    EXPECT_EQ(table.GetShownRows(), 10);
    EXPECT_EQ(table.GetTableRows(25), 25);

    record[7] = 20; // the first row lies behind the last
    ASSERT_TRUE(table.Attach(record));
    EXPECT_EQ(table.GetShownRows(), 0);
    EXPECT_EQ(table.GetTableRows(25), 25);
}

struct LineCase {
    zccStatus (*draw)(zfsGridDevice&, zfsGridLine);
    int x, y, length;
    bool halfEnds;
    const char* drawn;
};

void ExpectLines(RecordingDevice& device, std::initializer_list<LineCase> cases) {
    for (const LineCase& line : cases) {
        device.lines.clear();
        line.draw(device, {line.x, line.y, line.length, line.halfEnds, line.halfEnds, {}});
        EXPECT_EQ(Describe(device.lines), *line.drawn ? line.drawn + std::string(" 0/0/0") : "")
            << &line - cases.begin();
    }
}

// Cells are 9 and 10 units wide in turn, and 19 and 20 high.
TEST(GridDrawing, MiddleLinesHalveTheirOwnCellsAndEdgeLinesTheFirst) {
    RecordingDevice device;
    device.cellWidth = 9.5;
    device.cellHeight = 19.5;
    ExpectLines(device, {{DrawVerticalLineMid, 1, 1, 3, false, "14,19 0x59"},
                         {DrawVerticalLineMid, 1, 1, 3, true, "14,29 0x39"},
                         {DrawVerticalLineEdge, 1, 1, 3, true, "9,28 0x41"},
                         {DrawHorizontalLineMid, 1, 1, 2, true, "14,29 10x0"},
                         {DrawHorizontalLineEdge, 1, 1, 2, true, "13,19 11x0"}});
}

TEST(GridDrawing, LinesAreCutToTheBand) {
    RecordingDevice device;
    device.cellWidth = device.cellHeight = 10;
    device.band = {{5, 4, 20, 6}, -5, 100};
    ExpectLines(device, {{DrawVerticalLineMid, 6, 2, 6, true, "15,1040 0x35"},
                         {DrawVerticalLineMid, 6, 8, 6, true, "15,1085 0x15"},
                         {DrawVerticalLineMid, 6, 2, 2, false, ""},
                         {DrawVerticalLineMid, 6, 10, 2, false, ""},
                         {DrawVerticalLineMid, 25, 4, 1, false, ""},
                         {DrawVerticalLineEdge, 25, 4, 1, false, "200,1040 0x10"},
                         {DrawVerticalLineEdge, 4, 4, 1, false, ""},
                         {DrawHorizontalLineMid, 0, 4, 40, true, "0,1045 200x0"},
                         {DrawHorizontalLineMid, 5, 10, 4, false, ""},
                         {DrawHorizontalLineEdge, 5, 4, 4, false, ""},
                         {DrawHorizontalLineEdge, 5, 10, 4, true, "5,1100 30x0"},
                         {DrawHorizontalLineEdge, 1, 5, 4, false, ""},
                         {DrawHorizontalLineEdge, 25, 5, 4, false, ""}});
}

TEST(GridDrawing, AreasMustLieInTheBandAndTextsStartInIt) {
    RecordingDevice device;
    device.band = {{5, 4, 20, 6}, -5, 100};
    device.answer = kStatusInvalid;
    for (const zfsGridRect& cells :
         {zfsGridRect{5, 4, 20, 6}, {24, 9, 2, 1}, {25, 9, 1, 1}, {4, 4, 9, 1}, {5, 10, 1, 1}}) {
        DrawArea(device, cells, 7);
        DrawField(device, cells, {});
        EXPECT_EQ(DrawText(device, cells, {}), cells.x == 24 || cells.width == 20 ? kStatusInvalid : kStatusOk);
    }
    DrawPicture(device, 6, 6, zfsPictureRecord());
    EXPECT_EQ(Describe(device.areas), "0,104 20x6 7");
    EXPECT_EQ(Describe(device.texts), "0,104 20x6 ; 19,109 2x1 ");
    EXPECT_EQ(Describe(device.boxes), Describe(device.texts));
    EXPECT_TRUE(device.pictures.empty());
}

TEST(GridDrawing, OnlyAValueOffThePaperIsAnOverflow) {
    const std::tuple<zfsGridRect, bool, bool> cases[] = {{{0, 0, 10, 5}, true, false},
                                                         {{-1, 0, 2, 1}, true, true},
                                                         {{9, 0, 2, 1}, true, true},
                                                         {{0, 5, 2, 1}, true, true},
                                                         {{9, 0, 2, 1}, false, false}};
    for (const auto& [cells, hasValue, overflows] : cases) {
        RecordingDevice device;
        device.overflowWatch = {10, 5};
        zfsGridField field;
        if (hasValue)
            field.text = "1";
        DrawField(device, cells, field);
        DrawField(device, {1, 1, 1, 1}, field);
        EXPECT_EQ(device.overflowWatch->overflowed, overflows) << cells.x << "," << cells.y;
    }
}

} // namespace
