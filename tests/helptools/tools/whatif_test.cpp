#include "helptools/tools/ztfWhatIfTarget.h"
#include "helptools/ztfWhatIfStatus.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "shell/ztfDocumentFile.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/childprocess.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDefinitions = R"(
set S { lead_form A }
form A main in S { field NAME text length 40; field BETRAG money }
)";

class WhatIf : public testing::Test {
protected:
    WhatIf() {
        zfsFormSet& formSet = m_product.NewReturn();
        Enter(AddForm(formSet, "A"), "NAME", "Erika");
        Enter(*formSet.FindForm("A"), "BETRAG", "1234,50");
        EXPECT_EQ(SaveReturn(*formSet.GetReturnFile(), Path("quelle.ste")), kStatusOk);
        m_source = ReadWholeFile(Path("quelle.ste"));
    }
    std::string Path(const char* name) const { return (m_directory.Path() / name).string(); }
    zccString Ansi(const char* name) const { return zccString(FileNameToAnsi(Path(name))); }
    // Whether the file opens as a what-if copy, with the source's values.
    std::optional<bool> OpensAsWhatIf(const char* name) {
        const OpenedReturn opened(m_product, Path(name));
        if (opened.status != kStatusOk || !opened.formSet)
            return std::nullopt;
        EXPECT_EQ(Shown(*opened.formSet->FindForm("A"), "BETRAG"), "1234,50");
        return IsWhatIfReturn(opened.file.get());
    }

    TestEnvironment m_product{kDefinitions};
    TempDirectory m_directory;
    std::string m_source;
};

TEST_F(WhatIf, ACopyIsMarkedOrUnmarkedAndTheSourceStaysAsItWas) {
    ASSERT_EQ(ztfWhatIfTarget::CopyReturn(m_product.Context(), Ansi("quelle.ste"), Ansi("probe.www"), true), kStatusOk);
    EXPECT_EQ(OpensAsWhatIf("probe.www"), std::optional(true));
    const std::string copy = ReadWholeFile(Path("probe.www"));
    ASSERT_EQ(ztfWhatIfTarget::CopyReturn(m_product.Context(), Ansi("probe.www"), Ansi("zurueck.ste"), false),
              kStatusOk);
    EXPECT_EQ(OpensAsWhatIf("zurueck.ste"), std::optional(false));
    EXPECT_EQ(ReadWholeFile(Path("quelle.ste")), m_source);
    EXPECT_EQ(ReadWholeFile(Path("probe.www")), copy);
    for (const auto& entry : fs::directory_iterator(m_directory.Path()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

TEST_F(WhatIf, AFailedCopyLeavesNothingAndAKilledOneTheTargetAbsentOrWhole) {
    EXPECT_NE(ztfWhatIfTarget::CopyReturn(m_product.Context(), Ansi("quelle.ste"), Ansi("fehlt/probe.www"), true),
              kStatusOk);
    EXPECT_NE(ztfWhatIfTarget::CopyReturn(m_product.Context(), Ansi("keine.ste"), Ansi("probe.www"), true), kStatusOk);
    EXPECT_FALSE(fs::exists(Path("probe.www")));

    std::mt19937 random(7);
    for (int run = 0; run < 12; ++run) {
        fs::remove(Path("probe.www"));
        ChildProcess copy([&] {
            return ztfWhatIfTarget::CopyReturn(m_product.Context(), Ansi("quelle.ste"), Ansi("probe.www"), true);
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        copy.Signal(SIGKILL);
        copy.Wait();
        if (fs::exists(Path("probe.www"))) {
            EXPECT_EQ(OpensAsWhatIf("probe.www"), std::optional(true)) << "run " << run;
        }
        EXPECT_EQ(ReadWholeFile(Path("quelle.ste")), m_source);
    }
}

TEST_F(WhatIf, TheMarkIsMadeWhenAskedAndKeepsTheOtherFlags) {
    zfsReturnFile& file = m_product.NewEmptyReturn();
    EXPECT_EQ(file.FindRecordByType(ztfWhatIfStatus::kClassId), nullptr);
    EXPECT_FALSE(IsWhatIfReturn(&file));
    ASSERT_NE(file.FindRecordByType(ztfWhatIfStatus::kClassId), nullptr) << "asking made the record";
    GetWhatIfStatus(&file)->SetFlags(0x8000);
    SetWhatIf(true, file);
    EXPECT_EQ(GetWhatIfStatus(&file)->GetFlags(), 0x8001);
    SetWhatIf(false, file);
    EXPECT_EQ(GetWhatIfStatus(&file)->GetFlags(), 0x8000);
    EXPECT_FALSE(IsWhatIfReturn(nullptr));
}

TEST(WhatIfNames, TheCopyIsOfferedUnderTheNameWithTheExtensionOfItsKind) {
    EXPECT_EQ(ztfWhatIfTarget::ProposedName(zccString("/home/erika/Steuer 1996.STE"), true).View(), "steuer 1996.www");
    EXPECT_EQ(ztfWhatIfTarget::ProposedName(zccString("/home/erika/probe.www"), false).View(), "probe.ste");
    EXPECT_EQ(ztfWhatIfTarget::ProposedName(zccString("ohne"), true).View(), "ohne.www");
}

} // namespace
