// Sets a form in the manner of the official ones: shaded sections in a frame, a column of line numbers at the left,
// texts that lead with dots to white boxes at the right.

#include "tools/formc/layout.h"

#include "tools/formc/passes.h"

#include <algorithm>

namespace formc {
namespace {

// Columns. The room between kRight and the frame is for the scroll bar of a table.
constexpr int kNumberWidth = 4;
constexpr int kLeft = 5;
constexpr int kRight = 87;
constexpr int kFrameWidth = kPageWidth - 1;
constexpr int kFullWidth = kRight - kLeft;
constexpr int kGap = 1;
constexpr int kAmountWidth = 14;
constexpr int kShortWidth = 7;
constexpr int kDateWidth = 12;
constexpr int kCheckWidth = 2;
constexpr int kLongestText = 42;
constexpr int kNarrowestText = 8;
constexpr int kYearWidth = 16;

constexpr Face kTitleFace{14, true};
constexpr Face kYearFace{24, true};
constexpr Face kSectionFace{10, true};
constexpr Face kHeadingFace{8, true};
constexpr Face kTextFace{8, false};
constexpr Face kCaptionFace{7, false};
constexpr uint8_t kFieldFont = 101; // Courier New, 10 points

constexpr uint8_t kWhite = 1;
constexpr uint8_t kHeadingGrey = 6;
constexpr uint8_t kLightGrey = 7;
constexpr Spelling<uint8_t> kShades[] = {{"white", kWhite}, {"grey", kLightGrey}, {"green", 11}, {"yellow", 12}};
constexpr zfsLineStyle kThinLine{1, 0, 0};
constexpr zfsLineStyle kFrameLine{2, 0, 0};

// What the records and the device can hold.
constexpr size_t kMaxRuns = 19;
constexpr size_t kMaxSections = 256;
constexpr int kMaxPicturePixels = 2000;

bool HoldsText(const Field& field) {
    return field.type == zfdFieldType::kText || field.type == zfdFieldType::kLink;
}

bool HasSmallBox(const Field& field) {
    return field.type == zfdFieldType::kCheckMark || field.type == zfdFieldType::kButton;
}

int NaturalWidth(const Field& field) {
    if (HasSmallBox(field))
        return kCheckWidth;
    switch (field.type) {
    case zfdFieldType::kDate:
        return kDateWidth;
    case zfdFieldType::kDayMonth:
    case zfdFieldType::kInteger:
        return kShortWidth;
    default:
        return HoldsText(field) ? std::min(field.maxLength.value_or(kLongestText) + 1, kLongestText) : kAmountWidth;
    }
}

// A field among others on one row, or the labels of a table's rows.
struct Column {
    const Field* field = nullptr;
    std::string caption;
    int width = 0;
    int x = 0;
};

Column ColumnOf(const Field& field) {
    return {&field, field.description.value_or(field.name)};
}

// Behind the name of the field: ["caption"] [width N]
Column ReadColumn(const Field& field, Arguments& arguments) {
    Column column = ColumnOf(field);
    if (arguments.At(Token::Kind::Text))
        column.caption = arguments.Text();
    if (arguments.Accept("width"))
        column.width = static_cast<int>(arguments.Integer(1, kFullWidth));
    return column;
}

std::vector<std::string> ReadTexts(Arguments& arguments) {
    std::vector<std::string> texts;
    while (arguments.At(Token::Kind::Text))
        texts.push_back(arguments.Text());
    return texts;
}

// The left edge of one of the columns for amounts, which end at the right margin.
int AmountColumnX(size_t index, size_t count) {
    return kRight + kGap - static_cast<int>(count - index) * (kAmountWidth + kGap);
}

// u16 resolution, width and height, then the rows; a set bit is white.
Bytes PictureRecord(uint16_t resolution, const std::vector<std::string>& rows, size_t width) {
    ByteWriter record;
    record.U16(resolution).U16(width).U16(rows.size());
    for (const std::string& row : rows) {
        Bytes bits(zfsPictureRecord::RowSize(width), UINT8_MAX);
        for (size_t x = 0; x < row.size(); ++x)
            bits[x / 8] ^= row[x] == '#' ? 0x80 >> x % 8 : 0;
        record.Append(bits);
    }
    return record.Data();
}

// Fills the last section of a layout from the top down.
class SectionSetter {
public:
    SectionSetter(const Definition& form, Layout& layout, int& lineNumber)
        : m_form(form), m_layout(layout), m_section(layout.sections.emplace_back()), m_lineNumber(lineNumber) {}

    // masthead "title" ["subtitle" ["year"]]
    void Masthead(const Statement& statement) {
        m_statement = &statement;
        Arguments arguments(statement);
        const std::string title = arguments.Text();
        const std::string subtitle = arguments.AtEnd() ? "" : arguments.Text();
        const std::string year = arguments.AtEnd() ? "" : arguments.Text();
        arguments.End();
        const int width = kFrameWidth - kYearWidth;
        AddLabel(title, kTitleFace, {0, 0, width, 2});
        AddLabel(subtitle, kSectionFace, {0, 2, width, 1});
        AddLabel(year, kYearFace, {width, 0, kYearWidth, 3}, zfsTextAlignment::Right);
        Advance(4);
    }

    // section|worksheet ["title"] { ... }
    void Section(const Statement& statement, uint8_t shade) {
        m_statement = &statement;
        Arguments arguments(statement);
        m_section.collapsible = statement.Keyword() == "worksheet";
        if (!arguments.AtEnd()) {
            AddLabel("Zeile", kCaptionFace, {0, 0, kNumberWidth, 1});
            Paragraph(arguments.Text(), kSectionFace);
        }
        arguments.EndOfTokens();
        for (const Statement& element : statement.Body())
            Element(element);

        const int height = Y();
        m_section.areas.insert(m_section.areas.begin(), {{0, 0, kFrameWidth, height}, shade});
        for (const int x : {0, kNumberWidth, kFrameWidth})
            m_section.verticalLines.push_back({x, 0, height, false, false, x == kNumberWidth ? kThinLine : kFrameLine});
        for (const int y : {0, height})
            m_section.horizontalLines.push_back({0, y, kFrameWidth, false, false, kFrameLine});
        Advance(1);
    }

private:
    void Element(const Statement& statement) {
        using Setter = void (SectionSetter::*)(Arguments&);
        static constexpr Spelling<Setter> kElements[] = {
            {"heading", &SectionSetter::Heading},   {"note", &SectionSetter::Note},
            {"captions", &SectionSetter::Captions}, {"number", &SectionSetter::Number},
            {"space", &SectionSetter::Space},       {"rule", &SectionSetter::Rule},
            {"row", &SectionSetter::Row},           {"total", &SectionSetter::Total},
            {"boxes", &SectionSetter::Boxes},       {"checks", &SectionSetter::Checks},
            {"table", &SectionSetter::Table},       {"picture", &SectionSetter::Picture},
        };
        m_statement = &statement;
        Arguments arguments(statement, 0);
        (this->*ExpectOneOf(arguments, kElements, "an element of a section"))(arguments);
        if (statement.Keyword() == "table" || statement.Keyword() == "picture")
            arguments.EndOfTokens();
        else
            arguments.End();
    }

    void Heading(Arguments& arguments) { Paragraph(arguments.Text(), kHeadingFace); }
    void Note(Arguments& arguments) { Paragraph(arguments.Text(), kCaptionFace); }
    void Number(Arguments& arguments) { m_lineNumber = static_cast<int>(arguments.Integer(1, 999)); }
    void Space(Arguments&) { Advance(1); }
    void Captions(Arguments& arguments) { AmountCaptions(ReadTexts(arguments)); }
    void Row(Arguments& arguments) { SetRow(arguments, kTextFace); }
    void Total(Arguments& arguments) { SetRow(arguments, kHeadingFace); }

    void Rule(Arguments& arguments) {
        zfsLineStyle style = kThinLine;
        style.dashes = arguments.Accept("dashed");
        m_section.rules.push_back({kLeft, Y(), kFullWidth, false, false, style});
        Advance(1);
    }

    void SetRow(Arguments& arguments, Face face) {
        std::optional<std::string> text;
        if (arguments.At(Token::Kind::Text))
            text = arguments.Text();
        std::vector<Column> columns;
        int x = kRight + kGap;
        do {
            Column& column = columns.emplace_back(
                arguments.Accept("blank") ? Column() : ReadColumn(m_form.ReadField(arguments), arguments));
            if (column.width == 0)
                column.width = column.field && HoldsText(*column.field) ? NaturalWidth(*column.field) : kAmountWidth;
            if (!text && column.field)
                text = column.caption;
            x -= column.width + kGap;
            RequireRoom(x - kLeft >= kNarrowestText);
        } while (!arguments.AtEnd());

        LeadTo(x, text.value_or(""), face);
        for (const Column& column : columns) {
            if (column.field)
                PlaceField(*column.field, x, column.width);
            x += column.width + kGap;
        }
        EndNumberedRow();
    }

    void Boxes(Arguments& arguments) {
        std::vector<Column> columns;
        do
            columns.push_back(ReadColumn(m_form.ReadField(arguments), arguments));
        while (!arguments.AtEnd());
        Spread(columns, kGap);
        ColumnCaptions(columns, zfsTextAlignment::Left);
        for (const Column& column : columns)
            PlaceField(*column.field, column.x, column.width);
        EndNumberedRow();
    }

    // The boxes and their labels run on like words.
    void Checks(Arguments& arguments) {
        std::vector<Column> checks;
        do {
            const Column column = ReadColumn(m_form.ReadField(arguments), arguments);
            if (!column.field->IsGroupHead()) {
                checks.push_back(column);
                continue;
            }
            if (!column.caption.empty())
                Paragraph(column.caption, kHeadingFace);
            for (const Field& field : m_form.fields) {
                if (field.head == column.field->index && field.IsVisible())
                    checks.push_back(ColumnOf(field));
            }
        } while (!arguments.AtEnd());

        int x = kLeft;
        for (const Column& check : checks) {
            const int labelWidth = std::min(WidthOfText(check.caption, kTextFace), kFullWidth - kCheckWidth);
            if (x + kCheckWidth + labelWidth > kRight) {
                EndNumberedRow();
                x = kLeft;
            }
            PlaceField(*check.field, x, kCheckWidth);
            AddLabel(check.caption, kTextFace, {x + kCheckWidth, Y(), labelWidth, 1});
            x += kCheckWidth + labelWidth + 2 * kGap;
        }
        EndNumberedRow();
    }

    // table LINE [rows N | labels "..."... | across "..."...] [{ column ... }]
    void Table(Arguments& arguments) {
        LayoutTable table;
        table.line = &m_form.ReadLine(arguments);
        table.rows = table.line->rows;
        std::vector<std::string> labels;
        if (arguments.Accept("rows")) {
            // The last row of a continued table carries the rest over, so it needs one more.
            table.rows = static_cast<int>(arguments.Integer(std::min(2, table.rows), table.rows));
        } else if (arguments.At("labels") || arguments.At("across")) {
            table.stacked = arguments.Next().text == "labels";
            labels = ReadTexts(arguments);
            if (std::ssize(labels) != table.rows)
                m_statement->Fail("line " + table.line->name + " needs a text for each of its rows");
        }
        if (table.rows > kPageHeight)
            m_statement->Fail("line " + table.line->name + " is too long for a page: say how many 'rows' to show");
        const std::vector<Column> columns = TableColumns(*table.line);
        if (table.stacked)
            SetStacked(table, columns, labels);
        else
            SetAcross(table, columns, labels);
        m_section.tables.push_back(table);
    }

    std::vector<Column> TableColumns(const Line& line) const {
        std::vector<Column> columns;
        if (m_statement->body) {
            for (const Statement& statement : m_statement->Body()) {
                Arguments arguments(statement, 0);
                arguments.Expect("column");
                columns.push_back(ReadColumn(m_form.ReadFieldOn(line, arguments), arguments));
                arguments.End();
            }
        } else {
            for (const uint16_t index : m_form.VisibleColumns(line))
                columns.push_back(ColumnOf(m_form.FieldAt(index)));
        }
        if (columns.empty())
            m_statement->Fail("the table has no columns");
        return columns;
    }

    // Continuation pages repeat only areas that lie wholly in the heading or in the first row, so each row has its own.
    void SetStacked(LayoutTable& table, std::vector<Column> columns, const std::vector<std::string>& labels) {
        if (!labels.empty())
            columns.insert(columns.begin(), Column());
        Spread(columns, 0);
        const int labelWidth = labels.empty() ? 0 : columns.front().width;
        std::erase_if(columns, [](const Column& column) { return !column.field; });
        const int left = columns.front().x;
        const int width = columns.back().x + columns.back().width - left;

        const int top = Y();
        ColumnCaptions(columns, zfsTextAlignment::Centred);
        table.headingHeight = Y() - top;
        table.rect = {left, Y(), width, table.rows};
        m_section.areas.push_back({{left, top, width, table.headingHeight}, kHeadingGrey});
        m_section.horizontalLines.push_back({left, top, width, false, false, kThinLine});
        m_section.verticalLines.push_back({left + width, top, table.headingHeight, false, false, kThinLine});
        for (const Column& column : columns) {
            m_section.verticalLines.push_back({column.x, top, table.headingHeight, false, false, kThinLine});
            AddBox(*column.field, {column.x - left, 0, column.width, 1});
        }
        for (int row = 0; row < table.rows; ++row) {
            if (!labels.empty())
                AddLabel(labels[row], kTextFace, {kLeft, Y(), labelWidth, 1});
            m_section.areas.push_back({{left, Y(), width, 1}, kWhite});
            EndNumberedRow();
        }
    }

    // Each field is a row of the form, and each row of the line a column of amounts.
    void SetAcross(LayoutTable& table, const std::vector<Column>& fields, const std::vector<std::string>& captions) {
        AmountCaptions(captions);
        const int left = AmountColumnX(0, captions.size());
        const int top = Y();
        for (const Column& field : fields) {
            LeadTo(left, field.caption, kTextFace);
            AddBox(*field.field, {0, Y() - top, kAmountWidth, 1});
            for (size_t i = 0; i < captions.size(); ++i)
                m_section.areas.push_back({{AmountColumnX(i, captions.size()), Y(), kAmountWidth, 1}, kWhite});
            EndNumberedRow();
        }
        table.gap = kGap;
        table.rect = {left, top, kRight + kGap - left, Y() - top};
    }

    // picture PIXELS_PER_INCH { "#.#" ... }
    void Picture(Arguments& arguments) {
        const auto resolution = static_cast<int>(arguments.Integer(1, kMaxPicturePixels));
        std::vector<std::string> rows;
        size_t width = 0;
        for (const Statement& statement : m_statement->Body()) {
            Arguments row(statement, 0);
            width = std::max(width, rows.emplace_back(row.Text()).size());
            row.End();
        }
        if (width == 0 || width > kMaxPicturePixels || rows.size() > kMaxPicturePixels)
            m_statement->Fail("a picture has 1 to 2000 pixels each way");
        RequireRoom(static_cast<int>(width) * kColumnsPerInch <= kFullWidth * resolution);
        m_section.pictures.push_back({kLeft, Y(), PictureRecord(resolution, rows, width)});
        Advance((static_cast<int>(rows.size()) * kRowsPerInch + resolution - 1) / resolution);
    }

    // From the left margin on. Texts without a given width share what the other columns leave.
    void Spread(std::vector<Column>& columns, int gap) const {
        const auto weightOf = [](const Column& column) {
            return column.field ? NaturalWidth(*column.field) : kLongestText;
        };
        RequireRoom(columns.size() <= kFullWidth);
        int room = kFullWidth + gap;
        int weights = 0;
        for (Column& column : columns) {
            if (column.width == 0 && column.field && !HoldsText(*column.field))
                column.width = std::max(NaturalWidth(*column.field), WidthOfLongestWord(column.caption, kCaptionFace));
            room -= column.width + gap;
            weights += column.width == 0 ? weightOf(column) : 0;
        }
        RequireRoom(room >= 0);
        int x = kLeft;
        for (Column& column : columns) {
            if (column.width == 0) {
                column.width = room * weightOf(column) / weights;
                RequireRoom(column.width >= kCheckWidth);
                room -= column.width;
                weights -= weightOf(column);
            }
            column.x = x;
            x += column.width + gap;
        }
    }

    // All end on the same row.
    void ColumnCaptions(const std::vector<Column>& columns, zfsTextAlignment alignment) {
        std::vector<std::vector<TextLine>> captions;
        int height = 0;
        for (const Column& column : columns) {
            captions.push_back(BreakIntoLines(column.caption, kCaptionFace, column.width));
            height = std::max(height, static_cast<int>(captions.back().size()));
        }
        Advance(height);
        for (size_t i = 0; i < columns.size(); ++i) {
            int y = Y() - static_cast<int>(captions[i].size());
            for (const TextLine& line : captions[i])
                AddText({{columns[i].x, y++, columns[i].width, 1}, line, alignment});
        }
    }

    void AmountCaptions(const std::vector<std::string>& captions) {
        RequireRoom(captions.size() <= (kFullWidth - kNarrowestText) / (kAmountWidth + kGap));
        std::vector<Column> columns;
        for (size_t i = 0; i < captions.size(); ++i)
            columns.push_back({nullptr, captions[i], kAmountWidth, AmountColumnX(i, captions.size())});
        ColumnCaptions(columns, zfsTextAlignment::Centred);
    }

    void Paragraph(const std::string& text, Face face) {
        for (const TextLine& line : BreakIntoLines(text, face, kFullWidth)) {
            AddText({{kLeft, Y(), kFullWidth, 1}, line});
            Advance(1);
        }
    }

    // Stays on the text's last row, where dots lead on to the box at x.
    void LeadTo(int x, const std::string& text, Face face) {
        const int width = x - kGap - kLeft;
        const std::vector<TextLine> lines = BreakIntoLines(text, face, width);
        for (const TextLine& line : lines) {
            const bool last = &line == &lines.back();
            AddText(
                {{kLeft, Y(), width, 1}, line, zfsTextAlignment::Left, last ? zfsTextFill::Dots : zfsTextFill::None});
            Advance(last ? 0 : 1);
        }
    }

    void AddLabel(const std::string& text, Face face, const zfsGridRect& rect, zfsTextAlignment alignment = {}) {
        const std::vector<TextLine> lines = BreakIntoLines(text, face, rect.width);
        if (lines.size() > 1)
            m_statement->Fail("a text is too long for its one row");
        AddText({rect, lines.front(), alignment});
    }

    void AddText(LayoutText text) {
        if (text.runs.size() > kMaxRuns)
            m_statement->Fail("a text changes its font too often");
        if (!text.runs.empty())
            m_section.texts.push_back(std::move(text));
    }

    void PlaceField(const Field& field, int x, int width) {
        if (field.line)
            m_statement->Fail("field " + field.name + " has rows: it belongs in a table");
        const zfsGridRect rect{x, Y(), HasSmallBox(field) ? std::min(width, kCheckWidth) : width, 1};
        AddBox(field, rect);
        m_section.areas.push_back({rect, kWhite});
        m_section.fields.push_back(field.index);
    }

    void AddBox(const Field& field, const zfsGridRect& rect) {
        if (!field.IsVisible())
            m_statement->Fail("field " + field.name + " is not one that is shown");
        if (!m_layout.boxes.emplace(field.index, LayoutBox{rect, kFieldFont, m_layout.sections.size() - 1}).second)
            m_statement->Fail("field " + field.name + " is placed twice");
    }

    void EndNumberedRow() {
        const TextLine number = {{kHeadingFace.FontNumber(), std::to_string(m_lineNumber++)}};
        AddText({{0, Y(), kNumberWidth, 1}, number, zfsTextAlignment::Centred});
        Advance(1);
        m_section.horizontalLines.push_back({0, Y(), kNumberWidth, false, false, kThinLine});
    }

    int Y() const { return m_section.height; }

    void Advance(int rows) {
        m_section.height += rows;
        if (m_section.height > kPageHeight)
            m_statement->Fail("the section is longer than a page");
    }

    void RequireRoom(bool enough) const {
        if (!enough)
            m_statement->Fail("this is too wide for the page");
    }

    const Definition& m_form;
    Layout& m_layout;
    LayoutSection& m_section;
    int& m_lineNumber;
    const Statement* m_statement = nullptr;
};

// page [landscape] [kind N]
LayoutPage ReadPage(const Statement& statement) {
    Arguments arguments(statement);
    LayoutPage page;
    page.landscape = arguments.Accept("landscape");
    page.kind = arguments.Accept("kind") ? arguments.U8() : 0;
    arguments.End();
    return page;
}

// A worksheet is printed apart and takes no room on its page.
void AddToPage(Layout& layout, const Statement& statement) {
    if (layout.sections.size() > kMaxSections)
        statement.Fail("the layout has too many sections");
    if (layout.pages.empty())
        layout.pages.emplace_back();
    LayoutPage& page = layout.pages.back();
    page.height += layout.sections.back().collapsible ? 0 : layout.sections.back().height;
    if (page.height > (page.landscape ? kLandscapeHeight : kPageHeight))
        statement.Fail("the page is full: start another with 'page'");
}

Layout SetLayout(const Definition& form, const Statement& whole, uint8_t shade) {
    Layout layout;
    int lineNumber = 1;
    for (const Statement& statement : whole.Body()) {
        const Arguments start(statement, 0);
        if (start.At("page")) {
            layout.pages.push_back(ReadPage(statement));
            continue;
        }
        if (start.At("masthead"))
            SectionSetter(form, layout, lineNumber).Masthead(statement);
        else if (start.At("section") || start.At("worksheet"))
            SectionSetter(form, layout, lineNumber).Section(statement, start.At("section") ? shade : kLightGrey);
        else
            start.Expected("'page', 'masthead', 'section' or 'worksheet'");
        AddToPage(layout, statement);
    }
    return layout;
}

void CheckComplete(const Definition& form, const Statement& whole, const Layout& layout) {
    const auto isEmpty = [](const LayoutPage& page) { return page.height == 0; };
    if (layout.pages.empty() || std::any_of(layout.pages.begin(), layout.pages.end(), isEmpty))
        whole.Fail("every page needs a masthead or a section");
    for (const Field& field : form.fields) {
        if (field.IsVisible() && !layout.boxes.contains(field.index))
            whole.Fail("field " + field.name + " is neither placed nor 'hidden'");
    }
}

} // namespace

// layout [print] [SHADE] { ... }
void CompileLayouts(Definition& form) {
    for (const Statement* statement : form.Take({"layout"})) {
        Arguments arguments(*statement);
        const uint16_t variant = arguments.Accept("print") ? zfsLayoutVariant::kPrint : zfsLayoutVariant::kScreen;
        const uint8_t shade = AcceptOneOf(arguments, kShades).value_or(kLightGrey);
        arguments.EndOfTokens();
        const Layout layout = SetLayout(form, *statement, shade);
        CheckComplete(form, *statement, layout);
        AddLayoutBlocks(form, layout, variant);
    }
}

} // namespace formc
