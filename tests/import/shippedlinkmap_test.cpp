// The tax-line map that ships beside the program: every line is a reference number of the 1996 set's import map,
// under the section of the form that the import map writes it into, so that a linked amount is applied.

#include "import/zimTaxLineMap.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>

namespace {

TEST(ShippedLinkMap, EveryLineIsANumberOfTheImportMapUnderItsForm) {
    zccStatus status = kStatusOk;
    const zimTaxLineMap map((ShippedDirectory() / "tax.scd").string(), (ShippedDirectory() / "tax.thp").string(),
                            status);
    ASSERT_EQ(status, kStatusOk);
    // Reference number to form, as the import map states them.
    std::map<uint16_t, std::string> forms;
    const std::string source = ReadWholeFile(SourcePath("data/src/import.form"));
    const std::regex link(R"(import_link (\d+) (\w+) )");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), link); it != std::sregex_iterator(); ++it)
        forms[static_cast<uint16_t>(std::stoi((*it)[1]))] = (*it)[2];
    ASSERT_FALSE(forms.empty());
    // The form of each section, by the ".form" line above it.
    const std::string lines = ReadWholeFile(ShippedDirectory() / "tax.scd");
    std::map<uint16_t, std::string> sectionForms;
    std::string form;
    const std::regex section(R"(\.form (\w+)|(\d+) S)");
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), section); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched)
            form = (*it)[1];
        else
            sectionForms[static_cast<uint16_t>(std::stoi((*it)[2]))] = form;
    }
    size_t linesSeen = 0;
    for (uint16_t at = 0; at < map.Count(); ++at) {
        const zimTaxLineEntry* entry = map.FindEntry(map.NumberAt(at));
        ASSERT_NE(entry, nullptr);
        std::string help;
        map.HelpTextAt(at, help);
        EXPECT_FALSE(help.empty()) << entry->Number() << " has a help text";
        if (entry->IsSection())
            continue;
        ++linesSeen;
        ASSERT_TRUE(forms.contains(entry->Number())) << entry->Number() << " is in the import map";
        EXPECT_EQ(sectionForms[entry->Section()], forms[entry->Number()]) << entry->Number();
    }
    EXPECT_EQ(linesSeen, forms.size()) << "and every number of the import map has its line";
    // The taxpayer's and the spouse's Anlage N are two copies of one form.
    ASSERT_NE(map.FindEntry(map.FindEntry(460)->Section()), nullptr);
    EXPECT_TRUE(map.FindEntry(map.FindEntry(460)->Section())->AllowsCopies());
}

} // namespace
