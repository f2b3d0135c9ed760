#include "returndata/zfdFormLineCursor.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsProductContext.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view kForms = R"(
    set S
    form F main {
        field HEAD one_of
        field YES check
        field NO check
        line FIXED rows 2 { field A integer; field B integer; field C integer }
        line OPEN rows unlimited { field D integer }
        field LAST integer
        order NO YES line FIXED(C A B) line OPEN LAST
    }
    form SINGLE main { field ONLY text }
    form NOORDER main { field X text; omit 2110 }
    form BROKEN main {
        field X text
        # A group that does not exist, one without columns, a field that does not exist, and X.
        block 2110 { u16 1 12 30 38 38 38; u16 4 0xFDE8 7 0xFDE8 0 99 0 1 0; u16 1 4 1 0; u16 0 }
    })";

class LineCursor : public testing::Test {
protected:
    zfsForm& Open(const char* name, zfdLineFilter* filter = nullptr) {
        m_form = zfsForm::Create(m_status, m_formSet, name);
        m_cursor.Init(*m_form, filter);
        return *m_form;
    }

    // The names and rows of all stops; the walk backward must meet the same.
    std::string Walk() {
        std::vector<zfdLineStop> forward, backward;
        std::optional<zfdLineStop> stop;
        for (m_cursor.First(stop); stop; m_cursor.Next(stop->field, stop->row, stop))
            forward.push_back(*stop);
        for (m_cursor.Last(stop); stop; m_cursor.Prev(stop->field, stop->row, stop))
            backward.insert(backward.begin(), *stop);
        EXPECT_EQ(forward, backward);

        std::string text;
        for (const zfdLineStop& position : forward) {
            zccNameKey name;
            m_form->GetFieldName(position.field, name);
            text += (text.empty() ? "" : " ") + name.ToText() + (position.row ? std::to_string(position.row) : "");
        }
        return text;
    }

    TestProgram m_program{kForms};
    TestServices m_services;
    zccStatus m_status = kStatusOk;
    zfsProductContext m_context{m_status, kDefinitionPattern, m_program.FormDirectories(), true};
    zfsFormSet& m_formSet = *new zfsFormSet(m_status, *new zfsReturnFile(m_status, m_context), "S");
    zfsForm* m_form = nullptr;
    zfdFormLineCursor m_cursor;
};

TEST_F(LineCursor, WalksTablesRowByRowAsFarAsTheyGo) {
    zfsForm& form = Open("F");
    EXPECT_EQ(Walk(), "NO YES C1 A1 B1 C2 A2 B2 D1 LAST");
    form.SetFieldValue(form.FindField("D"), 3, MakeValue(kTypeInteger, 1));
    EXPECT_EQ(Walk(), "NO YES C1 A1 B1 C2 A2 B2 D1 D2 D3 LAST");
    Open("SINGLE");
    EXPECT_EQ(Walk(), "ONLY");
}

TEST_F(LineCursor, ReportsTheGroupHeadAndTheLine) {
    Open("F");
    std::optional<zfdLineStop> stop;
    ASSERT_EQ(m_cursor.First(stop), kStatusOk);
    EXPECT_EQ(stop, (zfdLineStop{3, 0, 1, 0}));
    ASSERT_EQ(m_cursor.Prev(8, 0, stop), kStatusOk);
    EXPECT_EQ(stop, (zfdLineStop{7, 1, 0, 2}));
}

TEST_F(LineCursor, ComparesByEntryThenRowThenColumn) {
    Open("F");
    const std::array<int, 5> cases[] = {
        {3, 0, 2, 0, -1}, {5, 1, 6, 2, -1}, {4, 2, 6, 2, 1}, {4, 2, 4, 2, 0}, {8, 0, 7, 9, 1}};
    for (const auto& [firstField, firstRow, secondField, secondRow, expected] : cases) {
        int order = 9;
        EXPECT_EQ(m_cursor.ComparePositions(firstField, firstRow, secondField, secondRow, order), kStatusOk);
        EXPECT_EQ(order, expected) << firstField << " " << secondField;
    }
}

TEST_F(LineCursor, StopsOnlyWhereTheCellHasTheFlags) {
    zfdCellFlagFilter filter;
    zfsForm& form = Open("F", &filter);
    form.SetFieldValue(form.FindField("A"), 2, MakeValue(kTypeInteger, 1, kValueEstimated));
    form.SetFieldValue(form.FindField("LAST"), 0, MakeValue(kTypeInteger, 1));

    filter.SetTarget(&form, 0, 0);
    EXPECT_EQ(Walk(), "NO YES C1 A1 B1 C2 A2 B2 D1 LAST");
    filter.SetMasks(0, kCellHasValue | kCellOverridden);
    EXPECT_EQ(Walk(), "A2 LAST");
    filter.SetMasks(kValueEstimated, kCellHasValue);
    EXPECT_EQ(Walk(), "A2");
    filter.SetMasks(kValueEstimated, kCellOverridden);
    EXPECT_EQ(Walk(), "");
}

TEST_F(LineCursor, ReportsFailuresAndSurvivesABrokenOrder) {
    std::optional<zfdLineStop> stop;
    Open("NOORDER");
    EXPECT_EQ(m_cursor.First(stop), kStatusNoSuchResource);
    zfdCellFlagFilter withoutForm;
    Open("SINGLE", &withoutForm);
    EXPECT_EQ(m_cursor.First(stop), kStatusNoObject);
    EXPECT_FALSE(stop);

    Open("BROKEN");
    ASSERT_EQ(m_cursor.First(stop), kStatusOk);
    EXPECT_EQ(stop, (zfdLineStop{99, 0, 0, 0}));
    ASSERT_EQ(m_cursor.Next(1, 0, stop), kStatusOk);
    EXPECT_FALSE(stop);
}

} // namespace
