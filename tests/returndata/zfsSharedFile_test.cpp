#include "tests/returndata/filingtest.h"
#include "tests/returndata/support/fixturewriter.h"

namespace {

class SharedFile : public FilingTest {
protected:
    SharedFile() {
        m_product.environment.SetHooks({.message = [this](zccStatus&, auto&, auto&, uint16_t, int16_t answer) {
            ++m_warnings;
            return answer;
        }});
    }

    void SaveAdviser() {
        zfsFormSet& formSet = m_product.NewReturn("BUND");
        Enter(AddForm(formSet, "MAIN"), "NAME", "Otto");
        Enter(AddForm(formSet, "ADVISER"), "NAME", "Huber");
        Enter(AddForm(formSet, "OFFICE"), "TOWN", "Ulm");
        SaveAndClose(formSet);
    }

    std::string StoredNames() {
        zccStatus status = kStatusOk;
        zccFileInStream stream(status, SharedPath(), zccStreamMode::Binary);
        zfsNamedList entries;
        EXPECT_EQ(m_product.NewEmptyReturn().ListStoredFormSetsChecked(entries, stream), kStatusOk);
        std::string names;
        for (const zfsNamedEntry& entry : entries)
            names += entry.name.ToStdString() + " ";
        return names;
    }

    static constexpr std::string_view kShared = "ADVISER\nADVISER.NAME = Huber\nOFFICE\nOFFICE.TOWN = Ulm\n";
    int m_warnings = 0;
};

TEST_F(SharedFile, IsLeftAloneByAReturnWithoutSharedForms) {
    SaveAndClose(FilledReturn());
    EXPECT_FALSE(std::filesystem::exists(SharedPath()));
}

TEST_F(SharedFile, CarriesChangesFromOneReturnToTheNext) {
    SaveAdviser();
    ExpectGolden("HVSHRFRM", WithPlaceholder(ReadWholeFile(SharedPath()), Checksum()));
    EXPECT_EQ(ReadWholeFile(m_path).find("Huber"), std::string::npos);
    EXPECT_FALSE(Open().formSet->GetFlagSetting(kKindClassSharedByAll));

    zfsFormSet& land = m_product.NewReturn("LAND");
    EXPECT_EQ(Describe(land), "ADVISER\nADVISER.NAME = Huber\n");
    Enter(*land.FindForm("ADVISER"), "NAME", "Meier");
    Enter(AddForm(land, "LOFFICE"), "TOWN", "Kiel");
    ASSERT_EQ(SaveReturn(*land.GetReturnFile(), m_product.program.Path() / "other.ste"), kStatusOk);
    EXPECT_EQ(StoredNames(), "SHAREDFORALL LAND BUND ");

    m_product.Calc().TakeChanges();
    const OpenedReturn opened = Open();
    EXPECT_EQ(Describe(*opened.formSet),
              "ADVISER\nADVISER.NAME = Meier\nMAIN\nMAIN.NAME = Otto\nOFFICE\nOFFICE.TOWN = Ulm\n");
    EXPECT_TRUE(opened.formSet->GetFlagSetting(kKindClassSharedByAll));
    EXPECT_FALSE(opened.formSet->GetFlagSetting(kKindClassSharedBySet));
    EXPECT_FALSE(opened.file->IsModified());
    EXPECT_EQ(m_warnings, 0);
}

TEST_F(SharedFile, ComesWithATextReturnAndWithOneThatLostAForm) {
    SaveAdviser();
    SaveAndClose(m_product.NewReturn("BUND"), zccStreamMode::Text);
    EXPECT_EQ(Describe(*Open().formSet), kShared);
    EXPECT_TRUE(WasQueued("dependents of ADVISER"));

    const OpenedReturn opened = OpenBytes(FixtureFile{{{"BUND", {{"GONE", 1}}}}, 1}.Write());
    EXPECT_EQ(opened.status, kStatusFormDefNotFound);
    EXPECT_EQ(Describe(*opened.formSet), kShared);
    EXPECT_TRUE(opened.file->DefinitionsChanged());
    EXPECT_FALSE(opened.formSet->IsUpToDate());
}

TEST_F(SharedFile, TakesTheChangesOfAnyFormSetOfTheReturn) {
    zfsReturnFile& file = *m_product.NewReturn("LAND").GetReturnFile();
    zfsFormSet& second = AddFormSet(file, "BUND");
    Enter(AddForm(second, "ADVISER"), "NAME", "Huber");
    Enter(AddForm(second, "OFFICE"), "TOWN", "Ulm");
    SaveAndClose(second);
    EXPECT_EQ(Describe(m_product.NewReturn("BUND")), kShared);
}

TEST_F(SharedFile, KeepsThePartOfAFormSetThatOneReturnDrops) {
    SaveAdviser();
    const OpenedReturn opened = Open();
    delete opened.formSet;
    opened.file->AddDirectoryEntry("BUND");
    AddFormSet(*opened.file, "LAND");
    EXPECT_EQ(opened.file->SaveSharedFile(), kStatusOk);
    EXPECT_EQ(Describe(AddFormSet(*opened.file, "BUND")), kShared);
}

TEST_F(SharedFile, OfTheOtherByteOrderIsReadAndRewritten) {
    FixtureFile file{{{"SHAREDFORALL", {{"ADVISER", 6000001, 0, {{"NAME", 1, kTypeText, "Huber"}}}}},
                      {"BUND", {{"OFFICE", 3000002, 0, {{"TOWN", 1, kTypeText, "Ulm"}}}}}},
                     Checksum(),
                     3};
    file.shared = true;
    WriteWholeFile(SharedPath(), file.Write());
    SaveAndClose(m_product.NewReturn("LAND"));
    EXPECT_EQ(ReadWholeFile(SharedPath())[2], 1);
    EXPECT_EQ(Describe(m_product.NewReturn("BUND")), kShared);
}

TEST_F(SharedFile, APartThatFailedToLoadIsNotWrittenBack) {
    SaveAdviser();
    const std::string good = ReadWholeFile(SharedPath());
    WriteWholeFile(SharedPath(), Patched(good, good.find("ADVISER") - 3, "00"));
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    Enter(AddForm(formSet, "ADVISER"), "NAME", "leer");
    WriteWholeFile(SharedPath(), good);

    EXPECT_EQ(SaveReturn(*formSet.GetReturnFile(), m_path), kStatusOk);
    EXPECT_NE(formSet.GetReturnFile()->GetSharedFileStatus(), kStatusOk);
    EXPECT_EQ(m_warnings, 1);
    EXPECT_EQ(Describe(m_product.NewReturn("BUND")), kShared);
}

TEST_F(SharedFile, AnOldFileThatCannotBeReadStays) {
    SaveAdviser();
    zfsReturnFile& file = *m_product.NewReturn("BUND").GetReturnFile();
    const std::string damaged = ReadWholeFile(SharedPath()).substr(0, 40);
    WriteWholeFile(SharedPath(), damaged);
    EXPECT_NE(file.SaveSharedFile(), kStatusOk);
    EXPECT_EQ(ReadWholeFile(SharedPath()), damaged);

    std::filesystem::remove(SharedPath());
    std::filesystem::create_directory(SharedPath());
    EXPECT_EQ(SaveReturn(file, m_path), kStatusOk);
    EXPECT_EQ(m_warnings, 1);
    for (const auto& entry : std::filesystem::directory_iterator(m_product.program.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with('~')) << entry.path();
}

} // namespace
