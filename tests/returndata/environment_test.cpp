#include "formdefs/zfdListCache.h"
#include "foundation/zccDate.h"
#include "platform/kernel/module.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfdFormsWithDataIterator.h"
#include "returndata/zfdGroupTableView.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsProductContext.h"
#include "tests/formdefs/support/interviewblocks.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr bool kTrust = false;
constexpr bool kRebuild = true;
constexpr const char* kCaches[] = {"ficache", "fccache", "grpcache", "dgcache"};
constexpr std::string_view kOneForm = "set S\nform A main { title \"First\"; outline 1 }";

class Environment : public testing::Test {
protected:
    Environment() { unsetenv("KELVPRD"); }

    // Ends the run before, if any, and starts the next.
    zccStatus Start(bool rebuild) {
        if (m_environment)
            m_environment->Shutdown();
        m_environment.emplace();
        m_environment->SetHooks({.message = [this](zccStatus&, const zccString& text, auto&, uint16_t, int16_t answer) {
            m_messages.push_back(text.ToStdString());
            return answer;
        }});
        return m_environment->Open(nullptr, rebuild);
    }
    void StartOn(std::string_view definitions) {
        m_program.Install(definitions);
        Start(kRebuild);
        ASSERT_TRUE(m_environment->IsOpen());
    }

    zfsProductContext& Context() { return *m_environment->GetProductContext(); }
    zfdFormIndex& Index() { return *m_environment->GetFormIndex(); }
    zfdFormSetDef& Definition(const char* name = "S") { return *Context().GetCatalogue()->FindFormSetDef(name); }
    // The context deletes it with its return.
    zfsFormSet& NewFormSet() {
        zccStatus status = kStatusOk;
        auto* formSet = new zfsFormSet(status, *new zfsReturnFile(status, Context()), Definition());
        EXPECT_EQ(status, kStatusOk);
        return *formSet;
    }

    // For each section a dot for each level, then the names of its forms.
    std::vector<std::string> Outline(const char* formSet = "S") {
        zccStatus status = Index().AttachFormSet(Definition(formSet));
        std::vector<std::string> lines;
        for (const zfdFormIndexEntry& section : zfdFormIndexIterator(status, Definition(formSet), Index())) {
            lines.emplace_back(section.depth, '.');
            for (const zccNameKey& name : section.CollectFormNames())
                lines.back() += name.ToText();
        }
        Index().DetachFormSet(Definition(formSet));
        EXPECT_EQ(status, kStatusOk);
        return lines;
    }

    // Backdates the caches, and answers how many have been written since the call before.
    int CountWrittenCaches() {
        const fs::file_time_type longAgo =
            fs::last_write_time(m_program.Path() / "SCANDIRS.TXT") - std::chrono::hours(1);
        int written = 0;
        for (const char* name : kCaches) {
            written += fs::last_write_time(m_program.Path() / name) != longAgo;
            fs::last_write_time(m_program.Path() / name, longAgo);
        }
        return written;
    }

    TestProgram m_program;
    const fs::path m_profile = fs::path(GetWindowsDirectory()) / "ZELDOR97.INI";
    std::vector<std::string> m_messages;
    std::optional<zfdProductEnvironment> m_environment;
};

TEST_F(Environment, StartsOnTheShippedSetAndTrustsItsCachesUntilADefinitionChanges) {
    m_program.InstallShipped();
    SetDefaultDateYear(2000);
    ASSERT_EQ(Start(kRebuild), kStatusProfileNotFound);
    EXPECT_EQ(GetProductEnvironment(), &*m_environment);
    EXPECT_EQ(CountWrittenCaches(), 4);
    EXPECT_EQ(Context().CopySharedPath().value().FullPath(), (m_program.Path() / "HVSHRFRM").c_str());
    zccDate date;
    const unsigned dayAndMonth = zccDate::Fields(zccDate::kDayField, zccDate::kMonthField, zccDate::kNoField);
    ASSERT_EQ(date.Parse("2.5", dayAndMonth | zccDate::kFreeForm), kStatusOk);
    EXPECT_EQ(date.Year(), 1996);
    const uint32_t checksum = GetCurrentDefinitionChecksum();

    for (const bool rebuild : {kTrust, kRebuild}) {
        ASSERT_EQ(Start(rebuild), kStatusOk) << "the run before has saved the options";
        EXPECT_EQ(CountWrittenCaches(), 0);
        EXPECT_EQ(GetCurrentDefinitionChecksum(), checksum);
        EXPECT_THAT(Outline("EST96"),
                    ElementsAre("EST1A", "N", ".REISE", "KSO", "GSE", "V", "BERATER", "BERECH", ".VORSORGE"));
    }

    m_program.Install(kOneForm);
    ASSERT_EQ(Start(kRebuild), kStatusOk);
    EXPECT_EQ(CountWrittenCaches(), 4);
    EXPECT_THAT(Outline(), ElementsAre("A"));
    EXPECT_FALSE(Context().CopySharedPath()) << "no form is shared";
    EXPECT_THAT(m_messages, testing::IsEmpty());
}

TEST_F(Environment, DamagedCachesAreBuiltAgain) {
    StartOn(kOneForm);
    for (const char* name : kCaches)
        fs::resize_file(m_program.Path() / name, fs::file_size(m_program.Path() / name) - 3);
    CountWrittenCaches();
    ASSERT_EQ(Start(kTrust), kStatusOk);
    EXPECT_EQ(CountWrittenCaches(), 4);
    EXPECT_THAT(Outline(), ElementsAre("A"));
}

TEST_F(Environment, AFailedRefreshIsNeverTrustedAndSavesNoOptions) {
    std::string tooDeep = std::string(kOneForm) + "\nset DEEP\nform F0 main { outline 1 }\n";
    for (int i = 1; i < 27; ++i)
        tooDeep += "form F" + std::to_string(i) + " main { outline 1 under F" + std::to_string(i - 1) + " }\n";
    m_program.Install(tooDeep);
    for (const bool rebuild : {kRebuild, kTrust}) {
        EXPECT_EQ(Start(rebuild), kStatusOutlineTooDeep);
        EXPECT_FALSE(m_environment->IsOpen() || m_environment->GetFormIndex() || m_environment->GetEngineOptions());
    }
    EXPECT_FALSE(fs::exists(m_profile));
}

TEST_F(Environment, LooksForTheFamilyFileInKelvprdSecond) {
    m_program.Install(kOneForm);
    const TempDirectory elsewhere;
    fs::rename(m_program.Path() / "Taldres97.FAM", elsewhere.Path() / "TALDRES97.FAM");
    EXPECT_EQ(Start(kRebuild), kStatusFamilyFileNotFound);
    setenv("KELVPRD", elsewhere.Path().c_str(), 1);
    EXPECT_EQ(Start(kRebuild), kStatusProfileNotFound);

    fs::copy_file("/proc/self/exe", elsewhere.Path() / "TALDRES97.FAM", fs::copy_options::overwrite_existing);
    EXPECT_EQ(Start(kRebuild), kStatusBadFileFormat) << "code is no family file";
}

TEST_F(Environment, FollowsTheOptionsAndGetsOverAMissingDirectory) {
    const TempDirectory caches;
    const std::string profile =
        "[EngineOptions]\n; mine\nAutoSaveOptions=0\nSharedFormPath=/all/SHARED\nCachePath=" + caches.Path().string() +
        "\n";
    WriteWholeFile(m_profile, profile);
    WriteWholeFile(m_program.Path() / "SCANDIRS.TXT", "gone\nforms\n");
    StartOn(kOneForm);

    EXPECT_THAT(m_messages, ElementsAre(HasSubstr("gone")));
    EXPECT_EQ(Context().CopySharedPath().value().FullPath(), "/all/SHARED");
    for (const char* name : kCaches)
        EXPECT_TRUE(fs::exists(caches.Path() / name) && !fs::exists(m_program.Path() / name)) << name;
    EXPECT_EQ(m_environment->Shutdown(), kStatusOk);
    EXPECT_EQ(ReadWholeFile(m_profile), profile);
}

TEST_F(Environment, ReportsOptionsThatCannotBeSaved) {
    StartOn(kOneForm);
    fs::create_directory(m_profile);
    m_environment->Shutdown();
    EXPECT_THAT(m_messages, ElementsAre(HasSubstr("ZELDOR97.INI")));
}

TEST_F(Environment, ARecalculationManagerThatCannotBeMadeEndsTheStart) {
    m_program.Install(kOneForm);
    m_environment.emplace().SetRecalcManagerFactory([](zccStatus& status) {
        status = kStatusOutOfMemory;
        return nullptr;
    });
    EXPECT_EQ(m_environment->Open(nullptr, kRebuild), kStatusOutOfMemory);
    EXPECT_FALSE(m_environment->IsOpen());
}

TEST_F(Environment, TheContextKnowsItsReturnsAndDeletesThoseLeftOpen) {
    StartOn(kOneForm);
    zfsReturnFile* first = NewFormSet().GetReturnFile();
    zfsReturnFile* second = NewFormSet().GetReturnFile();
    Context().SetActiveReturn(first);
    delete first;
    EXPECT_EQ(Context().GetActiveReturn(), nullptr);
    zccStatus status = kStatusOk;
    EXPECT_EQ(Context().GetReturnFile(status, 0), second);
    EXPECT_EQ(Context().GetReturnFile(status, 1), nullptr);
    EXPECT_EQ(status, kStatusBadIndex);
}

TEST_F(Environment, AttachingAFormSetStopsAtTheFirstRecordThatFails) {
    struct Records : zfdFormSetRecords {
        MOCK_METHOD(zccStatus, EnsureAlertRecord, (zfsFormSet&), (override));
        MOCK_METHOD(zccStatus, BuildInsertCodeCache, (zfsFormSet&), (override));
        MOCK_METHOD(zccStatus, EnsureCacheHelper, (zfsFormSet&), (override));
        MOCK_METHOD(zccStatus, ReleaseInsertCodeTable, (), (override));
    };
    StartOn(kOneForm);
    auto records = std::make_unique<testing::StrictMock<Records>>();
    const testing::InSequence inOrder;
    EXPECT_CALL(*records, EnsureAlertRecord);
    EXPECT_CALL(*records, BuildInsertCodeCache).WillOnce(testing::Return(kStatusBadRecord));
    EXPECT_CALL(*records, ReleaseInsertCodeTable);
    m_environment->SetFormSetRecords(std::move(records));

    EXPECT_EQ(m_environment->AttachFormSet(NewFormSet()), kStatusBadRecord);
    m_environment->Shutdown();
}

using FormIndex = Environment;

TEST_F(FormIndex, KeepsPinnedOutlinesAndAtMostTwoInAll) {
    StartOn("set A\nset B\nset longer_name_C\nform F main { outline 1 }");
    const zfdFormSetDef &a = Definition("A"), &b = Definition("B"), &c = Definition("longer_name_C");
    const auto loaded = [&] {
        return std::tuple(Index().SelectFormSet(a), Index().SelectFormSet(b), Index().SelectFormSet(c));
    };
    for (const zfdFormSetDef* formSet : {&a, &b, &c})
        ASSERT_EQ(m_environment->AttachFormSetById(*formSet), kStatusOk);
    EXPECT_EQ(loaded(), std::tuple(true, true, true));
    for (const zfdFormSetDef* formSet : {&b, &c, &a})
        m_environment->DetachFormSetById(*formSet);
    EXPECT_EQ(loaded(), std::tuple(true, false, true));

    zccStatus status = kStatusOk;
    zfdFormIndexIterator sections(status, c, Index());
    ASSERT_EQ(Index().AttachFormSet(b), kStatusOk);
    EXPECT_EQ(loaded(), std::tuple(false, true, true)) << "the iterator holds the one released longest ago";
    EXPECT_TRUE(sections.First() && !sections.Next() && !sections.Prev());
    EXPECT_EQ(zfdFormIndexIterator(status, a, Index()).First(), nullptr);
    EXPECT_EQ(status, kStatusOutlineNotLoaded);
}

TEST_F(FormIndex, ADamagedRecordIsBuiltFromTheDefinitions) {
    StartOn(kOneForm);
    constexpr size_t kFormCountOfFirstRecord = 16;
    const fs::path file = m_program.Path() / "ficache";
    WriteWholeFile(file, ReadWholeFile(file).replace(kFormCountOfFirstRecord, 2, "\xFF\xFF"));
    ASSERT_EQ(Start(kTrust), kStatusOk);
    EXPECT_THAT(Outline(), ElementsAre("A"));
}

TEST_F(FormIndex, CountsTheCopiesOfAReturn) {
    StartOn(R"(set S
             form A attachment { outline 2; field X integer; field __POR__ integer }
             form B attachment { outline 1 group "g"; field X integer }
             form C attachment { outline 1 group "g" })");
    zfsFormSet& formSet = NewFormSet();
    zccStatus status = kStatusOk;
    zfsForm* entered = zfsForm::Create(status, formSet, "A");
    zfsForm* calculated = zfsForm::Create(status, formSet, "A");
    zfsForm::Create(status, formSet, "A");
    zfsForm* other = zfsForm::Create(status, formSet, "B");
    entered->SetFieldValue(1, 0, MakeValue(kTypeInteger, 5));
    other->SetFieldValue(1, 0, MakeValue(kTypeInteger, 5));
    calculated->SetFieldValueFromCalc(status, false, 2, 0, MakeValue(kTypeInteger, 1), false);
    ASSERT_EQ(status, kStatusOk);

    EXPECT_EQ(Index().OpenEntry(formSet), kStatusOutlineNotLoaded);
    ASSERT_EQ(m_environment->AttachFormSet(formSet), kStatusOk);
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(Index().OpenEntry(formSet), kStatusOk);
    const auto [withData, partOfReturn, unmarked, marked] = Index().GetCurrent()->GetForms().front().counts;
    EXPECT_EQ(std::tuple(withData, partOfReturn, unmarked, marked), std::tuple(2, 1, 1, 1));

    zfdFormsWithDataIterator forms(status, formSet);
    std::vector<zfsForm*> listed;
    for (zfsForm* form = forms.FirstMatch(); form; form = forms.NextMatch())
        listed.push_back(form);
    EXPECT_THAT(listed, ElementsAre(other, entered, calculated));

    EXPECT_EQ(Index().FindEntryForDef(*entered->GetDefinition()), nullptr) << "alone in its section";
    EXPECT_THAT(Index().FindEntryForDef(*other->GetDefinition())->CollectFormNames(), ElementsAre("B", "C"));
    m_environment->DetachFormSet(formSet);
    EXPECT_EQ(Index().FindEntryForDef(*other->GetDefinition()), nullptr);
}

using GroupTable = Environment;

TEST_F(GroupTable, FindsNodesByGroupAndName) {
    StartOn(kInterviewDefinitions);
    zfdGroupTableView view(NewFormSet());
    zccStatus status = kStatusOk;
    zfdOffsetListRecE node;
    zfdOffsetListRec subNode;
    EXPECT_TRUE(view.Find(status, "Start", "ask", node));
    EXPECT_EQ(view.GetFoundValue(), 9);
    EXPECT_TRUE(view.Contains(status, "Start", "sub", subNode));
    EXPECT_FALSE(view.Contains(status, "Start", "ask", subNode));
    EXPECT_FALSE(view.Find(status, "Later", "ask", node) || view.Find(status, "start", "ask", node));
    EXPECT_EQ(view.GetFoundValue(), 9);
    EXPECT_EQ(status, kStatusOk);
}

} // namespace
