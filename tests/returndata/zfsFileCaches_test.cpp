#include "returndata/zfsFileCaches.h"

#include "foundation/zccFileStream.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// Two kinds of return whose forms have the same name, the same fields by number and the same table, under other
// names: what the saves keep of the fields of one must not show in the file of the other.
constexpr const char* kTwoKinds = R"(
    set ALT { lead_form F }
    form F main { field ALPHA text; line POSTEN rows 3 label "a" { field ANAME text; field ACOST money } }
    set NEU { lead_form F }
    form F main { field BETA text; line ZEILE rows 3 label "a" { field BNAME text; field BCOST money } }
)";

struct Kind {
    const char* formSet;
    const char* single;
    const char* rowText;
    const char* rowAmount;
    std::string prefix;
};
const Kind kAlt{"ALT", "ALPHA", "ANAME", "ACOST", "Apfel"};
const Kind kNeu{"NEU", "BETA", "BNAME", "BCOST", "Birne"};

// The texts and names of a filled return of that kind.
std::vector<std::string> Fill(zfsFormSet& formSet, const Kind& kind) {
    zfsForm& form = AddForm(formSet, "F");
    std::vector<std::string> shown{kind.single, kind.rowText, kind.rowAmount, kind.prefix + "kuchen"};
    Enter(form, kind.single, kind.prefix + "kuchen");
    for (uint16_t row = 1; row <= 3; ++row) {
        const std::string text = kind.prefix + "mus " + std::to_string(row);
        Enter(form, kind.rowText, text, row);
        Enter(form, kind.rowAmount, std::to_string(row) + "7,25", row);
        shown.push_back(text);
    }
    return shown;
}

struct Case {
    const char* name;
    zccStreamMode mode;
    // The first return is loaded from a file that another environment saved, else saved in this one.
    bool loadFirst;
};

class FileCaches : public testing::TestWithParam<Case> {};

TEST_P(FileCaches, TheFileOfAReturnHoldsOnlyItsOwnNamesAndValues) {
    const Case& test = GetParam();
    TempDirectory files;
    const std::string first = files.File("alt.ste");
    const std::string second = files.File("neu.ste");
    std::vector<std::string> firstTexts;
    if (test.loadFirst) {
        TestEnvironment writer{kTwoKinds};
        firstTexts = Fill(writer.NewReturn(kAlt.formSet), kAlt);
        ASSERT_EQ(SaveReturn(*writer.Context().GetActiveReturn(), first, test.mode), kStatusOk);
    }

    TestEnvironment product{kTwoKinds};
    std::string firstContents;
    if (test.loadFirst) {
        const OpenedReturn opened(product, first);
        ASSERT_EQ(opened.status, kStatusOk);
        firstContents = Describe(*opened.formSet);
    } else {
        zfsFormSet& formSet = product.NewReturn(kAlt.formSet);
        firstTexts = Fill(formSet, kAlt);
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), first, test.mode), kStatusOk);
        firstContents = Describe(formSet);
    }
    EXPECT_THAT(firstContents, testing::HasSubstr("Apfelmus 3"));

    zfsFormSet& formSet = product.NewReturn(kNeu.formSet);
    const std::vector<std::string> secondTexts = Fill(formSet, kNeu);
    const std::string expected = Describe(formSet);
    ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), second, test.mode), kStatusOk);

    const std::string bytes = ReadWholeFile(second);
    for (const std::string& text : firstTexts)
        EXPECT_EQ(bytes.find(text), std::string::npos) << text;
    for (const std::string& text : secondTexts)
        EXPECT_NE(bytes.find(text), std::string::npos) << text;
    const OpenedReturn opened(product, second);
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(Describe(*opened.formSet), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FileCaches,
                         testing::Values(Case{"BinaryAfterSaving", zccStreamMode::Binary, false},
                                         Case{"TextAfterSaving", zccStreamMode::Text, false},
                                         Case{"BinaryAfterLoading", zccStreamMode::Binary, true},
                                         Case{"TextAfterLoading", zccStreamMode::Text, true}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
