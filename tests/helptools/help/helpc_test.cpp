#include "helptools/help/zhpHelpIndex.h"
#include "helptools/help/zhpKeywordList.h"
#include "helptools/zhpTextBuffer.h"
#include "tests/support/files.h"
#include "tools/formc/compiler.h"
#include "tools/helpc/helpsource.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using testing::HasSubstr;

// A text of the page alphabet: letters, umlauts, markup and runs of blanks, but no "<" or ">", which would start a
// field reference, and no "~".
std::string RandomText(std::mt19937& random, size_t length) {
    static const std::string kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ....,,\r|\\[]^"
        "\xE4\xF6\xFC\xDF\xC4\xD6\xDC";
    static const char* const kWords[] = {"Steuer", "Einkommen", "Vorsorgepauschale", "      ", "Werbungskosten"};
    std::string text;
    while (text.size() < length) {
        if (random() % 4 == 0)
            text += kWords[random() % std::size(kWords)];
        else
            text += kAlphabet[random() % kAlphabet.size()];
    }
    return text.substr(0, length);
}

std::string Joined(const helpc::Page& page) {
    std::string text;
    for (const helpc::Chunk& chunk : page.chunks)
        text += chunk.text;
    return text;
}

TEST(Helpc, RandomPagesPhrasesAndAnchorsReadBackEqual) {
    std::mt19937 random(1996);
    std::vector<helpc::Page> pages;
    for (int16_t context : {-5, 1, 999, 8600, 12999, 32767}) {
        helpc::Page page{context, {}};
        const size_t chunks = 1 + random() % 4;
        for (size_t c = 0; c < chunks; ++c)
            page.chunks.push_back({c == 0 ? "" : "F" + std::to_string(c), RandomText(random, random() % 3000)});
        pages.push_back(page);
    }
    // One page so long that its text must be cut into several chunks.
    pages.push_back({20000, {{"", RandomText(random, 30000)}, {"LANG", RandomText(random, 2000)}}});
    std::vector<helpc::Keyword> keywords{{"Zinsen", 1, {{"Sparbuch", 2}}}, {"\xC4nderung", 3, {}}, {"abc", 4, {}}};
    TempDirectory directory;
    WriteWholeFile(directory.File("R.HLP"), AsText(helpc::WriteHelpFile(pages, keywords)));
    zhpHelpFile file;
    zccStatus status = kStatusOk;
    file.OpenHelpFile(status, directory.File("R.HLP"));
    ASSERT_EQ(status, kStatusOk);
    for (const helpc::Page& page : pages) {
        SCOPED_TRACE(page.context);
        zhpTextBuffer buffer;
        uint32_t anchor = 0;
        file.ReadPage(status, page.context, true, nullptr, nullptr, buffer, anchor);
        ASSERT_EQ(status, kStatusOk);
        EXPECT_EQ(buffer.Text(), Joined(page));
        const helpc::Chunk& last = page.chunks.back();
        if (last.anchor.empty())
            continue;
        zhpTextBuffer part;
        const zccNameKey key(last.anchor);
        file.ReadPage(status, page.context, false, nullptr, &key, part, anchor);
        EXPECT_EQ(part.Text(), last.text);
        std::vector<zccNameKey> anchors;
        file.ReadPageAnchors(status, page.context, anchors);
        EXPECT_EQ(anchors.size(), page.chunks.size() - 1);
    }
    zhpKeywordList read;
    file.ReadKeywords(status, read);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(read.Count(), 3u);
    EXPECT_EQ(read.At(0).text, "abc");
    // Upper-case letters count as their small ones, and an umlaut comes after the letters of ASCII.
    EXPECT_EQ(read.At(1).subEntries.At(0).text, "Sparbuch");
    EXPECT_EQ(read.At(2).text, "\xC4nderung");
}

constexpr char kForms[] = R"(
    set DEMO { lead_form MAIN }
    form MAIN main {
        field NAME text "Name"
        field LOHN amount "Lohn"
        line ROWS rows 3 { field COST amount "Kosten" }
        field TOTAL amount "Summe" = LOHN + sum(COST) + EXTRA.WERT
    }
    form EXTRA main { field WERT amount "Wert" }
    extend form MAIN in DEMO {
        help_flags 1 NAME
        help_flags 2 TOTAL
        help_flags 0 others
    }
)";

std::string Pages(const std::string& more) {
    return "@page 8600 \"Programm\"\nText\n@page 999 \"S\"\n@page 12999 \"A\"\n@page 13999 \"R\"\n"
           "@form MAIN 1000 \"Main\"\n@field NAME\nDer Name.\n@reference MAIN 3000 \"Referenz\"\n" +
           more;
}

helpc::Output Compile(const std::string& help, const char* forms = kForms) {
    const formc::Source sources[] = {{"forms", forms}};
    return helpc::CompileHelp(formc::Summarize(sources), "DEMO", {{"help", help}});
}

TEST(Helpc, TheIndexHoldsTheProgramEntryAndTheThreeTables) {
    const helpc::Output output = Compile(Pages(""));
    TempDirectory directory;
    WriteWholeFile(directory.File("TALDOR97.HLP"), AsText(output.helpFile));
    WriteWholeFile(directory.File("DEMO.INX"), AsText(output.indexFile));
    zhpHelpIndex index;
    zccStatus status = kStatusOk;
    index.SetDirectory(status, directory.Path().string());
    index.OpenIndexFor(status, "DEMO");
    ASSERT_EQ(status, kStatusOk);
    // Read without a form set, the references stay what the page holds: one per field the formula reads.
    std::vector<zccNameKey> anchors;
    index.ReadPageAnchors(status, 3000, anchors);
    EXPECT_THAT(anchors, testing::ElementsAre(zccNameKey("TOTAL")));
    zhpIndexList items;
    index.ReadIndexRecords(status, items);
    ASSERT_EQ(status, kStatusOk);
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item->GetName());
    EXPECT_THAT(names, testing::ElementsAre("&Programmhilfe", "Steuerliche Hilfe", "Anleitung", "Referenz"));
}

TEST(Helpc, TheReferencePageNamesTheFieldsTheFormulaReads) {
    const formc::Source sources[] = {{"forms", kForms}};
    const auto forms = formc::Summarize(sources);
    const auto main = std::find_if(forms.begin(), forms.end(), [](const auto& f) { return f.name == "MAIN"; });
    ASSERT_NE(main, forms.end());
    const auto total =
        std::find_if(main->fields.begin(), main->fields.end(), [](const auto& f) { return f.name == "TOTAL"; });
    EXPECT_THAT(total->reads, testing::UnorderedElementsAre("LOHN", "COST", "EXTRA.WERT"));
    EXPECT_EQ(total->helpFlags, 2);
}

TEST(Helpc, RefusesWhatWouldLeadNowhere) {
    struct Case {
        std::string help;
        const char* says;
    };
    const std::string sixMenus = [] {
        std::string text;
        for (int i = 1; i <= 6; ++i)
            text += "@page " + std::to_string(100 + i) + " \"M\"\n@menu \"Menu " + std::to_string(i) + "\"\n";
        return text;
    }();
    const Case cases[] = {
        {"@page 5 \"L\"\nSiehe [dort^6].\n", "a link to page 6"},
        {sixMenus, "at most 5 entries"},
        {"@form MAIN 1001 \"Twice\"\n", "tax page already"},
        {"@page 5 \"X\"\n@context 0x20000+1\n@context 131073\n", "has a page already"},
        {"@page 5 \"X\"\nA <field\n", "field references"},
        {"@form MAIN2 1001 \"None\"\n", "no form MAIN2"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.help);
        try {
            Compile(Pages(entry.help));
            ADD_FAILURE() << "compiled";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(entry.says));
        }
    }
    // A help flag whose field has no anchor: NAME loses its anchor here.
    try {
        Compile(
            "@page 8600 \"P\"\n@page 999 \"S\"\n@page 12999 \"A\"\n@page 13999 \"R\"\n@form MAIN 1000 \"M\"\n"
            "@reference MAIN 3000 \"R\"\n");
        ADD_FAILURE() << "compiled";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), HasSubstr("MAIN.NAME has help of its own but no anchor"));
    }
}

} // namespace
