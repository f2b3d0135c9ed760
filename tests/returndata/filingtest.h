#pragma once

#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/storedbytes.h"

#include <gtest/gtest.h>

// The common ground of the tests of return files.
class FilingTest : public testing::Test {
protected:
    uint32_t Checksum() const { return m_product.Context().GetCatalogue()->GetChecksum(); }
    std::string SharedPath() const { return m_product.program.Path() / "HVSHRFRM"; }

    // Saves the return and closes it. Gives its description.
    std::string SaveAndClose(zfsFormSet& formSet, zccStreamMode mode = zccStreamMode::Binary) {
        const std::unique_ptr<zfsReturnFile> file(formSet.GetReturnFile());
        EXPECT_EQ(SaveReturn(*file, m_path, mode), kStatusOk);
        EXPECT_FALSE(file->IsModified());
        return DescribeFile(*file);
    }

    zfsFormSet& FilledReturn() {
        zfsFormSet& formSet = m_product.NewReturn("BUND");
        FillFilingReturn(formSet);
        m_product.Calc().TakeChanges();
        return formSet;
    }

    OpenedReturn Open(std::string_view formSetName = {}) { return {m_product, m_path, formSetName}; }
    OpenedReturn OpenBytes(std::string_view bytes) {
        WriteWholeFile(m_path, bytes);
        return Open();
    }

    // The program starts again with the first occurrence of each text replaced in its definitions.
    void ChangeDefinitions(std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
        std::string definitions = kFilingDefinitions;
        for (const auto& [from, to] : changes)
            definitions = Replaced(definitions, from, to);
        m_product.Restart(definitions);
    }

    static std::string Replaced(std::string text, std::string_view from, std::string_view to) {
        return text.replace(text.find(from), from.size(), to);
    }

    bool WasQueued(const std::string& event) const {
        const std::vector<std::string>& events = m_product.Calc().events;
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // Set TALDOR_UPDATE_GOLDEN after a deliberate change of a layout.
    static void ExpectGolden(std::string_view name, const std::string& contents) {
        const std::filesystem::path path = SourcePath("tests/fixtures/returnfiles") / name;
        if (std::getenv("TALDOR_UPDATE_GOLDEN"))
            WriteWholeFile(path, contents);
        EXPECT_TRUE(ReadWholeFile(path) == contents) << path << " differs";
    }

    TestEnvironment m_product{kFilingDefinitions};
    std::string m_path = m_product.program.Path() / "test.ste";
};
