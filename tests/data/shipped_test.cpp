/*
 * Checks the shipped form definitions from two sides: by opening a copied set through the product
 * environment, and by compiling the sources again and comparing bytes. Both tests read the source
 * directory afresh, so a source added there takes part with no change here. The first test parses
 * the sources just to learn which forms and fields the opened set has to hold; the second passes
 * them to the compiler.
 */
#include "formdefs/zfdFormSetDef.h"
#include "platform/kernel/module.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsProductContext.h"
#include "tests/support/files.h"
#include "tools/formc/compiler.h"
#include "tools/formc/syntax.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

// The directory iterator promises no order, so callers may not rely on one.
std::vector<formc::Source> ShippedSources() {
    std::vector<formc::Source> sources;
    for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data/src")))
        sources.push_back({entry.path(), ReadWholeFile(entry.path())});
    return sources;
}

// Names come out depth first in source order, since the caller compares positions. Only "line" is
// descended into; a field nested in another kind of statement is not collected.
void CollectFieldNames(const formc::Statement& statement, std::vector<std::string>& names) {
    for (const formc::Statement& inner : statement.Body()) {
        if (inner.Keyword() == "field")
            names.push_back(inner.tokens[1].text);
        else if (inner.Keyword() == "line")
            CollectFieldNames(inner, names);
    }
}

// As at a normal start: the caches are trusted, and the current directory is somewhere else.
TEST(ShippedSet, OpensWhereverItIsCopiedAndHasEveryFormAndField) {
    const TempDirectory copy;
    for (const char* name : {"Taldres97.FAM", "SCANDIRS.TXT", "forms"})
        fs::copy(ShippedDirectory() / name, copy.Path() / name);
    SetProgramDirectory(copy.Path());
    zfdProductEnvironment environment;
    environment.Open(nullptr, false);
    ASSERT_TRUE(environment.IsOpen());
    const zfdFormSetDef* set = environment.GetProductContext()->GetCatalogue()->FindFormSetDef("EST96");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetDisplayName(), "Federal");

    size_t formCount = 0;
    for (const formc::Source& source : ShippedSources()) {
        for (const formc::Statement& statement : formc::ParseSource(source.name, source.text)) {
            if (statement.Keyword() != "form")
                continue;
            ++formCount;
            const zfdFormDef* form = set->FindFormDef(zccNameKey(statement.tokens[1].text));
            ASSERT_NE(form, nullptr) << statement.tokens[1].text;
            EXPECT_NE(form->GetTitle(), "");
            std::vector<std::string> names;
            CollectFieldNames(statement, names);
            const zfdTableLock lock(*form);
            // Field numbers start at 1, in source order: names[0] has to be found as 1.
            for (size_t i = 0; i < names.size(); ++i)
                EXPECT_EQ(form->FindField(zccNameKey(names[i])), i + 1) << names[i];
        }
    }
    // The loop above finds a form that is absent from the set, this count one that is too many.
    EXPECT_EQ(set->GetFormDefs().size(), formCount);
    for (const char* name : {"EST1A", "N", "KSO", "BERECH", "ITEM", "ITEMI", "ITEMD"})
        EXPECT_NE(set->FindFormDef(name), nullptr) << name;
}

TEST(ShippedSet, CompilesToTheSameBytesAgainInAnyOrderOfSources) {
    std::vector<formc::Source> sources = ShippedSources();
    // Last year's set, which the conversion names, is compiled along and never shipped.
    const fs::path lastYear = SourcePath("data/1995/est95.form");
    sources.push_back({lastYear, ReadWholeFile(lastYear)});
    // Descending by path, a fixed order that does not depend on the directory listing.
    std::sort(sources.begin(), sources.end(), [](const auto& a, const auto& b) { return a.name > b.name; });
    const TempDirectory directory;
    formc::DefinitionFiles files = formc::Compile(sources);
    // The count of 1 proves that the file was compiled. It has to go before the comparison below,
    // which would look for it among the shipped forms.
    ASSERT_EQ(files.erase("EST95.1PA"), 1u);
    EXPECT_FALSE(fs::exists(ShippedDirectory() / "forms" / "EST95.1PA"));
    formc::WriteDefinitionFiles(files, directory.Path());
    // Without this an empty result would pass, as the loop would compare nothing.
    ASSERT_TRUE(files.contains("EST96.1PA"));
    for (const auto& [name, resources] : files)
        EXPECT_TRUE(ReadWholeFile(directory.Path() / name) == ReadWholeFile(ShippedDirectory() / "forms" / name))
            << name;
}

} // namespace
