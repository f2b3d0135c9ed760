// A small form of known layout: where its fields, tables and texts go, on the screen and on paper.

#include "formview/formviewconstants.h"
#include "formview/zweRowTable.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/codepage.h"
#include "tests/formview/formcanvas.h"
#include "tests/returndata/support/testreturn.h"
#include "tools/formc/compiler.h"

#include <gmock/gmock.h>

#include <regex>

namespace {

using testing::ElementsAre;

// 12 columns and 6 rows to the inch: on a screen at 100 percent a column is 8 pixels and a row 16.
constexpr char kDefinitions[] = R"(
set DEMO {
    lead_form MAIN
    text 7000 4 "Übertrag" "Übertrag von %s"
}
form MAIN main {
    title "Testbogen"
    field NAME text length 30 "Name"
    field BETRAG money "Betrag"
    line POSTEN rows 8 continuation_title "Posten" {
        field WAS text "Art"
        field WERT money summable "Betrag"
    }
    layout {
        masthead "Testbogen" "Zum Prüfen" "1996"
        section "Angaben" {
            row "Name der Person" NAME
            row "Betrag in DM" BETRAG
            table POSTEN rows 5
        }
    }
}
)";

class FormLayoutTest : public testing::Test {
protected:
    FormLayoutTest() {
        Enter(form, "NAME", "Erika Muster");
        Enter(form, "BETRAG", "1.234,50");
        for (uint16_t row = 1; row <= 8; ++row) {
            Enter(form, "WAS", "Posten " + std::to_string(row), row);
            Enter(form, "WERT", std::to_string(100 * row), row);
        }
    }

    // What the boxes of the table line's cells show, row by row, after a full paint at 100 percent.
    std::vector<std::string> PaintedTable() {
        FormCanvas canvas(800, 600);
        RecordingDevice device;
        device.Attach(&canvas.Context());
        zccStatus status = kStatusOk;
        layout.SetDevice(status, &device);
        EXPECT_EQ(layout.PaintArea(0, 0, 800, 600, false, true), kStatusOk);
        layout.SetDevice(status, nullptr);
        std::vector<std::string> shown;
        for (const auto& box : device.boxes) {
            if (box.height > 0 && &box - device.boxes.data() >= 2)
                shown.push_back(box.text);
        }
        for (const auto& text : device.texts) {
            if (text.text.starts_with("\xDC"))
                shown.push_back("label " + zccFromAnsi(text.text));
        }
        return shown;
    }

    static std::string zccFromAnsi(const std::string& text) { return AnsiToUtf8(text); }

    TestEnvironment env{kDefinitions};
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& form = formSet.FindForm("MAIN") ? *formSet.FindForm("MAIN") : AddForm(formSet, "MAIN");
    zccStatus status = kStatusOk;
    zweFormPageLayout layout{status, &form, false};
};

TEST_F(FormLayoutTest, AContinuedTableCarriesTheSumOfTheRowsBeyondItsPage) {
    ASSERT_EQ(status, kStatusOk);
    const uint16_t line = LineOf(form, "POSTEN");
    uint16_t rows = 0;
    ASSERT_EQ(layout.GetTableRowCount(line, rows), kStatusOk);
    EXPECT_EQ(rows, 8);
    // Rows 1 to 4 as they are; row 5 the sum of rows 5 to 8 in the summable column, and the label before it.
    EXPECT_THAT(PaintedTable(), ElementsAre("Posten 1", "Posten 2", "Posten 3", "Posten 4", "-", "100,00", "200,00",
                                            "300,00", "400,00", "2.600,00", "label Übertrag"));
    // While the user edits a row of it, the table shows its rows plainly.
    ASSERT_EQ(layout.SetCurrentRow(line, true), kStatusOk);
    EXPECT_THAT(PaintedTable(), ElementsAre("Posten 1", "Posten 2", "Posten 3", "Posten 4", "Posten 5", "100,00",
                                            "200,00", "300,00", "400,00", "500,00"));
    // Its next page of rows.
    ASSERT_EQ(layout.SetRowOffset(line, 5), kStatusOk);
    EXPECT_THAT(PaintedTable(),
                ElementsAre("Posten 6", "Posten 7", "Posten 8", "-", "-", "600,00", "700,00", "800,00", "-", "-"));
    ASSERT_EQ(layout.SetCurrentRow(line, false), kStatusOk);
    EXPECT_EQ(layout.SetRowOffset(line, 5), kStatusDeviceFailed);
}

// Points of the form at each zoom and what lies under them; a point on the right or bottom edge of a box is outside.
TEST_F(FormLayoutTest, HitTestsAgreeWithFieldRectanglesAtEveryZoom) {
    const uint16_t name = FieldOf(form, "NAME");
    const uint16_t amount = FieldOf(form, "WERT");
    for (const int16_t zoom : {50, 80, 100, 120, 200}) {
        FormCanvas canvas(1800, 1400);
        ASSERT_EQ(canvas.Device().SetZoom(zoom), kStatusOk);
        layout.SetDevice(status, &canvas.Device());
        ASSERT_EQ(layout.PaintArea(0, 0, 1800, 1400, false, true), kStatusOk);
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(layout.GetFieldRect(name, 0, left, top, width, height), kStatusOk);
        int rowLeft = 0, rowTop = 0, rowWidth = 0, rowHeight = 0;
        ASSERT_EQ(layout.GetFieldRect(amount, 3, rowLeft, rowTop, rowWidth, rowHeight), kStatusOk);
        const struct {
            int x, y;
            zccStatus status;
            uint16_t field, row;
        } points[] = {
            {left, top, kStatusOk, name, 0},
            {left + width - 1, top + height - 1, kStatusOk, name, 0},
            {left + width / 2, top + height / 2, kStatusOk, name, 0},
            {left - 1, top + 1, kStatusNoFieldAtPoint, 0, 0},
            {left + 1, top + height, kStatusNoFieldAtPoint, 0, 0},
            {rowLeft + 1, rowTop + 1, kStatusOk, amount, 3},
            {rowLeft + rowWidth - 1, rowTop + rowHeight - 1, kStatusOk, amount, 3},
            {rowLeft + 1, rowTop + rowHeight, kStatusOk, amount, 4},
            {rowLeft + 1, rowTop - 1, kStatusOk, amount, 2},
            {1, 20'000, kStatusNoFieldAtPoint, 0, 0},
        };
        for (const auto& point : points) {
            uint16_t field = 0;
            uint16_t row = 0;
            EXPECT_EQ(layout.HitTest(point.x, point.y, field, row), point.status) << zoom << ": " << point.x;
            if (point.status == kStatusOk) {
                EXPECT_EQ(field, point.field) << zoom << ": " << point.x << "," << point.y;
                EXPECT_EQ(row, point.row) << zoom << ": " << point.x << "," << point.y;
            }
        }
        // The frame is painted where the rectangle says.
        EXPECT_EQ(canvas.Pixel(left, top), RGB(0, 0, 0)) << zoom;
        EXPECT_EQ(canvas.Pixel(left + width, top + height), RGB(0, 0, 0)) << zoom;
        EXPECT_NE(canvas.Pixel(left + width + 2, top + height + 2), RGB(0, 0, 0)) << zoom;
        EXPECT_TRUE(canvas.Keep("testform-" + std::to_string(zoom)));
        layout.SetDevice(status, nullptr);
    }
}

TEST_F(FormLayoutTest, FieldRectanglesOfRowsAndFieldsThatAreNotShown) {
    FormCanvas canvas(800, 600);
    layout.SetDevice(status, &canvas.Device());
    int left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(layout.GetFieldRect(0, 0, left, top, width, height), kStatusFieldNotInLayout);
    EXPECT_EQ(layout.GetFieldRect(FieldOf(form, "NAME"), 2, left, top, width, height), kStatusFieldNotInLayout);
    EXPECT_EQ(layout.GetFieldRect(FieldOf(form, "WAS"), 6, left, top, width, height), kStatusFieldNotInLayout);
    const uint16_t line = LineOf(form, "POSTEN");
    layout.SetCurrentRow(line, true);
    layout.SetRowOffset(line, 5);
    int shiftedTop = 0;
    ASSERT_EQ(layout.GetFieldRect(FieldOf(form, "WAS"), 6, left, shiftedTop, width, height), kStatusOk);
    layout.SetRowOffset(line, 0);
    ASSERT_EQ(layout.GetFieldRect(FieldOf(form, "WAS"), 1, left, top, width, height), kStatusOk);
    EXPECT_EQ(shiftedTop, top);
    zweDeviceRect table;
    ASSERT_EQ(layout.GetTableRect(line, table), kStatusOk);
    EXPECT_EQ(table.top, top);
    EXPECT_EQ(table.bottom - table.top, 5 * height);
    zweDeviceRect heading;
    ASSERT_EQ(layout.GetTableHeadingRect(line, heading), kStatusOk);
    EXPECT_EQ(heading.bottom, top);
    EXPECT_GT(heading.bottom, heading.top);
    int frame = 0;
    EXPECT_EQ(layout.EnumFieldRects([&](uint16_t, uint16_t, int, int, int, int) { return ++frame; }), 1);
}

// The printed form read back from the PDF: texts inside their rectangles, values inside their boxes, amounts at the
// right of theirs.
TEST_F(FormLayoutTest, PrintedTextsStandInTheirBoxes) {
    TempDirectory output;
    const std::filesystem::path file = output.File("form.pdf");
    SetPdfFilePrompt([&](const std::string&) { return file.string(); });
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr));
    RecordingDevice device(false);
    device.Attach(&printer);
    zweFormPageLayout print(status, &form, true);
    print.SetDevice(status, &device);
    ASSERT_EQ(device.SetOrigin(-100, -100), kStatusOk);
    ASSERT_EQ(device.StartDocument("Testbogen"), kStatusOk);
    // Device units start at the corner of the printable area, inside the sheet's.
    int offsetX = 0;
    int offsetY = 0;
    ASSERT_EQ(device.GetPrintingOffset(offsetX, offsetY), kStatusOk);
    ASSERT_EQ(device.StartPage(), kStatusOk);
    ASSERT_EQ(print.PaintArea(0, 0, 2300, 3300, false, true), kStatusOk);
    ASSERT_EQ(device.EndPage(), kStatusOk);
    ASSERT_EQ(device.EndDocument(), kStatusOk);
    device.Attach(nullptr);
    if (const char* shots = std::getenv("TALDOR_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(shots) / "testform.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    const std::string html = output.File("form.html");
    ASSERT_EQ(std::system(("pdftotext -bbox '" + file.string() + "' '" + html + "'").c_str()), 0);
    struct Word {
        double left, top, right, bottom;
        std::string text;
    };
    std::vector<Word> words;
    const std::string page = ReadWholeFile(html);
    const std::regex pattern(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it) {
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    }
    ASSERT_FALSE(words.empty());
    constexpr double kPoints = 72.0 / 300.0;
    constexpr double kSlack = 0.5;
    const auto inside = [&](const Word& word, RecordingDevice::Drawn drawn) {
        drawn.x += offsetX;
        drawn.y += offsetY;
        // The box of a word reaches down to the descent of its font; its middle is what must lie inside.
        const double middle = (word.top + word.bottom) / 2;
        return word.left >= drawn.x * kPoints - kSlack && word.right <= (drawn.x + drawn.width) * kPoints + kSlack &&
               middle >= drawn.y * kPoints && middle <= (drawn.y + drawn.height) * kPoints;
    };
    // Every word of every text and value is found inside the rectangle it was drawn in.
    int checked = 0;
    for (const std::vector<RecordingDevice::Drawn>* list : {&device.texts, &device.boxes}) {
        for (const RecordingDevice::Drawn& drawn : *list) {
            if (drawn.text == "-" || drawn.text.empty())
                continue;
            std::istringstream parts(AnsiToUtf8(drawn.text));
            for (std::string part; parts >> part;) {
                const bool found = std::any_of(words.begin(), words.end(), [&](const Word& word) {
                    return word.text == part && inside(word, drawn);
                });
                EXPECT_TRUE(found) << part << " of \"" << drawn.text << "\"" << [&] {
                    std::ostringstream out;
                    out << " in " << (drawn.x + offsetX) * kPoints << "," << (drawn.y + offsetY) * kPoints << " to "
                        << (drawn.x + offsetX + drawn.width) * kPoints << ","
                        << (drawn.y + offsetY + drawn.height) * kPoints << ":";
                    for (const Word& word : words) {
                        if (word.text == part)
                            out << " " << word.left << "," << word.top << " to " << word.right << "," << word.bottom;
                    }
                    return out.str();
                }();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 25);
    // The amount ends at the right of its box; the text starts at the left of its own.
    const auto box = [&](std::string_view text) {
        return *std::find_if(device.boxes.begin(), device.boxes.end(), [&](const auto& b) { return b.text == text; });
    };
    const auto word = [&](std::string_view text) {
        return *std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
    };
    const auto amount = box("1.234,50");
    EXPECT_NEAR(word("1.234,50").right, (offsetX + amount.x + amount.width) * kPoints, 1.5);
    const auto name = box("Erika Muster");
    EXPECT_NEAR(word("Erika").left, (offsetX + name.x) * kPoints, 3.0);
}

} // namespace

namespace {

// Rows of the continued table POSTEN (5 a page, 8 used) and where the cursor keys take them.
TEST_F(FormLayoutTest, RowsOfAContinuedTableMapToTheirPages) {
    const uint16_t line = LineOf(form, "POSTEN");
    const uint16_t what = FieldOf(form, "WAS");
    const uint16_t amount = FieldOf(form, "WERT");
    const uint16_t name = FieldOf(form, "NAME");
    const uint16_t sum = FieldOf(form, "BETRAG");
    using enum zweNavDirection;
    using enum zweNavKind;
    const struct {
        uint16_t offset;
        zweNavDirection direction;
        uint16_t field, row, line;
        zweNavKind kind;
        uint16_t toField, toRow;
    } cases[] = {
        {0, Down, what, 2, line, TableCell, what, 3},
        {0, Down, what, 5, line, TableCell, what, 6}, // the page's last row: on to the next page
        {0, Down, what, 7, line, TableCell, what, 8}, // row 7 lies at page position 2
        {0, Down, what, 8, line, NoMove, 0, 0},       // no used row below
        {0, Up, what, 6, line, TableCell, what, 5},   // the first row of the second page
        {0, Up, what, 7, line, TableCell, what, 6},
        {0, Up, what, 1, line, NoMove, 0, 0},
        {0, Next, what, 7, line, TableCell, amount, 7}, // along the row
        {0, Previous, amount, 3, line, TableCell, what, 3},
        {0, Down, sum, 0, 0, TableCell, amount, 1}, // into the table from the amount above it
        {0, Down, name, 0, 0, NoMove, 0, 0},        // to a plain field: no cell of the table
        {0, Up, what, 1, 0, NoMove, 0, 0},          // out of the table: no cell of it
        {5, Up, what, 6, line, TableCell, what, 5}, // while rows 6 to 10 are shown
        {5, Down, amount, 7, line, TableCell, amount, 8},
        {0, Down, 99, 0, 0, NotInTable, 0, 0},
    };
    for (const auto& c : cases) {
        layout.SetCurrentRow(line, true);
        ASSERT_EQ(layout.SetRowOffset(line, c.offset), kStatusOk);
        zweRowTable table(layout);
        zweNavKind kind = NotInTable;
        uint16_t field = 0;
        uint16_t row = 0;
        ASSERT_EQ(table.MapRowToPage(kind, field, row, line, c.direction, c.field, c.row, c.line), kStatusOk);
        EXPECT_EQ(kind, c.kind) << c.field << "/" << c.row << " going " << static_cast<int>(c.direction);
        if (c.kind == TableCell) {
            EXPECT_EQ(field, c.toField) << c.field << "/" << c.row << " going " << static_cast<int>(c.direction);
            EXPECT_EQ(row, c.toRow) << c.field << "/" << c.row << " going " << static_cast<int>(c.direction);
        }
    }
}

TEST_F(FormLayoutTest, TheNavigationTableKnowsFieldsCellsAndTableEnds) {
    const uint16_t line = LineOf(form, "POSTEN");
    zweRowTable table(layout);
    zweNavKind kind = zweNavKind::NoMove;
    bool collapsible = true;
    bool show = false;
    ASSERT_EQ(table.GetFieldEntry(kind, collapsible, show, FieldOf(form, "NAME"), 0), kStatusOk);
    EXPECT_EQ(kind, zweNavKind::PlainField);
    EXPECT_FALSE(collapsible);
    ASSERT_EQ(table.GetFieldEntry(kind, collapsible, show, FieldOf(form, "WAS"), 7), kStatusOk);
    EXPECT_EQ(kind, zweNavKind::TableCell);
    ASSERT_EQ(table.GetFieldEntry(kind, collapsible, show, 99, 0), kStatusOk);
    EXPECT_EQ(kind, zweNavKind::NotInTable);
    uint16_t field = 0;
    uint16_t row = 0;
    ASSERT_EQ(table.GetTableEndCell(kind, field, row, line, 0), kStatusOk);
    EXPECT_EQ(field, FieldOf(form, "WAS"));
    EXPECT_EQ(row, 1);
    ASSERT_EQ(table.GetTableEndCell(kind, field, row, line, 1), kStatusOk);
    EXPECT_EQ(field, FieldOf(form, "WERT"));
    EXPECT_EQ(row, 8);
    EXPECT_EQ(table.GetTableEndCell(kind, field, row, line, 2), kStatusDeviceFailed);
    uint16_t target = 0;
    uint16_t targetLine = 0;
    ASSERT_EQ(table.StepFrom(kind, target, targetLine, zweNavDirection::Down, FieldOf(form, "BETRAG"), 0, 0),
              kStatusOk);
    EXPECT_EQ(kind, zweNavKind::TableLine);
    EXPECT_EQ(targetLine, line);
    zweRowTable unbound;
    EXPECT_EQ(unbound.StepFrom(kind, target, targetLine, zweNavDirection::Down, 1, 0, 0), kStatusDeviceFailed);
}

} // namespace

namespace {

// After an entry the window repaints the changed boxes alone: no texts, lines or shades, and the box is whitened first.
TEST_F(FormLayoutTest, AChangedValuesPassDrawsBoxesAlone) {
    FormCanvas canvas(800, 600);
    RecordingDevice device;
    device.Attach(&canvas.Context());
    layout.SetDevice(status, &device);
    ASSERT_EQ(layout.PaintArea(0, 0, 800, 600, false, true), kStatusOk);
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(layout.GetFieldRect(FieldOf(form, "BETRAG"), 0, left, top, width, height), kStatusOk);
    device.texts.clear();
    device.boxes.clear();
    Enter(form, "BETRAG", "7");
    device.ClearPaintFlag();
    ASSERT_EQ(layout.PaintArea(left, top, left + width, top + height, true, false), kStatusOk);
    device.SetPaintFlag();
    // The only text is the carry label of the table below, which belongs to its cells.
    for (const auto& text : device.texts)
        EXPECT_EQ(AnsiToUtf8(text.text), "Übertrag");
    ASSERT_FALSE(device.boxes.empty());
    EXPECT_TRUE(
        std::any_of(device.boxes.begin(), device.boxes.end(), [](const auto& box) { return box.text == "7,00"; }));
    // Only what touches the rectangle grown by one form unit (a row is 16 pixels) is drawn.
    for (const auto& box : device.boxes) {
        EXPECT_LE(box.y, top + height + 16) << box.text;
        EXPECT_GE(box.y + box.height, top - 16) << box.text;
    }
    layout.SetDevice(status, nullptr);
}

} // namespace

namespace {

constexpr char kWorksheetForm[] = R"(
set DEMO { lead_form MAIN }
form MAIN main {
    title "Mit Nebenrechnung"
    field OBEN money "Oben"
    field NEBEN money "Neben"
    field UNTEN money "Unten"
    layout {
        section "Erster Teil" { row "Oben" OBEN }
        worksheet "Nebenrechnung" { row "Neben" NEBEN }
        section "Letzter Teil" { row "Unten" UNTEN }
    }
}
)";

// A worksheet part takes no room while the form set folds it away: its fields are hidden, never hit nor walked.
TEST(FoldedWorksheets, TakeNoRoomAndHideTheirFields) {
    TestEnvironment env{kWorksheetForm};
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& form = formSet.FindForm("MAIN") ? *formSet.FindForm("MAIN") : AddForm(formSet, "MAIN");
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, &form, false);
    FormCanvas canvas(800, 600);
    layout.SetDevice(status, &canvas.Device());
    const uint16_t hidden = FieldOf(form, "NEBEN");
    const uint16_t below = FieldOf(form, "UNTEN");
    int left = 0, top = 0, width = 0, height = 0;
    int foldedTop = 0;
    int shownTop = 0;
    int hiddenTop = 0;
    int extent = 0;
    int foldedExtent = 0;
    formSet.SetShowCollapsibleWorksheets(false);
    EXPECT_EQ(layout.GetFieldRect(hidden, 0, left, top, width, height), kStatusHiddenPlace);
    ASSERT_EQ(layout.GetFieldRect(below, 0, left, foldedTop, width, height), kStatusOk);
    ASSERT_EQ(layout.GetFormExtent(width, foldedExtent), kStatusOk);
    std::vector<uint16_t> walked;
    layout.EnumFieldRects([&](uint16_t field, uint16_t, int, int, int, int) {
        walked.push_back(field);
        return kStatusOk;
    });
    EXPECT_THAT(walked, ElementsAre(FieldOf(form, "OBEN"), below));
    formSet.SetShowCollapsibleWorksheets(true);
    ASSERT_EQ(layout.GetFieldRect(hidden, 0, left, hiddenTop, width, height), kStatusOk);
    ASSERT_EQ(layout.GetFieldRect(below, 0, left, shownTop, width, height), kStatusOk);
    ASSERT_EQ(layout.GetFormExtent(width, extent), kStatusOk);
    uint16_t field = 0;
    uint16_t row = 0;
    ASSERT_EQ(layout.HitTest(left + 1, hiddenTop + 1, field, row), kStatusOk);
    EXPECT_EQ(field, hidden);
    EXPECT_GT(shownTop, foldedTop);
    EXPECT_EQ(shownTop - foldedTop, extent - foldedExtent);
    // Folded, the part below has moved up into its place.
    formSet.SetShowCollapsibleWorksheets(false);
    field = 0;
    layout.HitTest(left + 1, hiddenTop + 1, field, row);
    EXPECT_NE(field, hidden);
    ASSERT_EQ(layout.PaintArea(0, 0, 800, 600, false, true), kStatusOk);
    EXPECT_TRUE(canvas.Keep("folded-worksheet"));
}

} // namespace

namespace {

// As the print code's layout answers.
class PrintingLayout : public zweFormPageLayout {
public:
    using zweFormPageLayout::zweFormPageLayout;
    bool IsPrinting() const override { return true; }
};

TEST_F(FormLayoutTest, LabelsOfCarriedTablesAndPrintedPages) {
    const uint16_t line = LineOf(form, "POSTEN");
    std::string text;
    uint16_t font = 0;
    ASSERT_EQ(layout.GetCarryLabel(line, text, font), kStatusOk);
    EXPECT_EQ(AnsiToUtf8(text), "Übertrag");
    EXPECT_EQ(font, kCarryLabelFont);
    PrintingLayout print(status, &form, false);
    ASSERT_EQ(print.GetCarryLabel(line, text, font), kStatusOk);
    EXPECT_EQ(AnsiToUtf8(text), "Übertrag von Posten");
    EXPECT_EQ(font, kPrintedCarryLabelFont);
    ASSERT_EQ(print.GetContinuationName(line, text), kStatusOk);
    EXPECT_EQ(text, "Posten");
    bool summable = false;
    ASSERT_EQ(print.LineHasSummableField(line, summable), kStatusOk);
    EXPECT_TRUE(summable);
    EXPECT_EQ(print.LineHasSummableField(99, summable), kStatusNoTableRecord);
    // A printed empty field that prints as 0 and a sum of no rows.
    EXPECT_EQ(print.SumFieldRows(FieldOf(form, "WERT"), 9, 12), nullptr);
    const zfsValuePtr sum = print.SumFieldRows(FieldOf(form, "WERT"), 2, 3);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->GetPayload(), 50'000);
    // A font number past the table is drawn with the last one, not read past it.
    FormCanvas canvas(800, 600);
    print.SetDevice(status, &canvas.Device());
    EXPECT_EQ(print.DrawLabel("Seite 2", 10, 2, 250, zfsTextAlignment::Left, 0, true), kStatusOk);
    EXPECT_EQ(print.DrawRule(10, 4, 20, 2, true), kStatusOk);
    EXPECT_EQ(canvas.Pixel(81, 4 * 16 + 8), RGB(0, 0, 0));
}

} // namespace

namespace {

// A text of n runs: its font changes n - 1 times. The compiler refuses more than 19, so the twentieth is put into the
// compiled text block by hand, as a damaged definition might hold it.
std::string FormWithRuns(int runs, std::string_view block = {}) {
    std::string text;
    for (int run = 0; run < std::min(runs, 19); ++run)
        text += (run > 0 ? "*" : "") + std::string("w") + std::to_string(run);
    return "set DEMO { lead_form MAIN }\nform MAIN main {\n    field F money \"F\"\n    layout {\n        section {\n"
           "            row \"" +
           text + "\" F\n        }\n    }\n" + std::string(block) + "}\n";
}

std::string WithTwentiethRun() {
    const formc::DefinitionFiles files = formc::Compile(FormWithRuns(19));
    Bytes texts;
    for (const auto& [name, resources] : files) {
        if (const auto found = resources.find({9116, 2}); found != resources.end())
            texts = found->second;
    }
    const std::string_view view = AsText(texts);
    const size_t first = view.find("w0");
    const size_t last = view.find("w18");
    EXPECT_NE(first, std::string_view::npos);
    EXPECT_NE(last, std::string_view::npos);
    texts[first - 1] += 3; // the length of the text
    const uint8_t run[] = {0, 1, 'x'};
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(last + 3), std::begin(run), std::end(run));
    std::string block = "block 9116 { u8";
    for (const uint8_t byte : texts)
        block += " " + std::to_string(byte);
    return FormWithRuns(20, block + " }\n");
}

TEST(TextRuns, NineteenAreDrawnAndTwentyEndTheTexts) {
    for (const auto& [definitions, expected] :
         {std::pair(FormWithRuns(19), kStatusOk), std::pair(WithTwentiethRun(), kStatusTooManyRuns)}) {
        TestEnvironment env{definitions};
        zfsFormSet& formSet = env.NewReturn();
        zfsForm& form = formSet.FindForm("MAIN") ? *formSet.FindForm("MAIN") : AddForm(formSet, "MAIN");
        zccStatus status = kStatusOk;
        zweFormPageLayout layout(status, &form, false);
        FormCanvas canvas(800, 300);
        layout.SetDevice(status, &canvas.Device());
        EXPECT_EQ(layout.PaintArea(0, 0, 800, 300, false, true), expected);
    }
}

} // namespace
