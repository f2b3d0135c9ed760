#include "formdefs/zfdProductFiles.h"
#include "platform/kernel/module.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

std::vector<std::string> Texts(const std::vector<zccPath>& paths) {
    std::vector<std::string> texts;
    for (const zccPath& path : paths)
        texts.push_back(path.FullPath().ToStdString());
    return texts;
}

class Options : public testing::Test {
protected:
    TestProgram m_program;
    TestServices m_services;
    zfdEngineOptions& m_options = *m_services.GetEngineOptions();
    const fs::path m_profile = fs::path(GetWindowsDirectory()) / "ZELDOR97.INI";
};

TEST_F(Options, WithoutAProfileTheDefaultsHoldAndASaveCreatesIt) {
    EXPECT_EQ(m_options.ReadFromIni(), kStatusProfileNotFound);
    EXPECT_EQ(m_options.SaveToIni(), kStatusProfileNotFound);
    EXPECT_EQ(ReadWholeFile(m_profile),
              "[EngineOptions]\r\n\r\nCachePath=\r\nSharedFormPath=\r\nAutoSaveOptions=1\r\nTimedSave=0\r\n"
              "IdleTimedSave=0\r\nAutoCursor=0\r\nOverStrikeMode=1\r\nCollapsibleWSAtEnd=0\r\nImportProduct=0\r\n"
              "ImportItemizations=0\r\nShowErrorAlerts=1\r\nShowStatusBar=1\r\nPMPath=\r\nFAMPath=\r\nHasPM=0\r\n"
              "HasFAM=0\r\n\r\n");
    EXPECT_EQ(m_options.ReadFromIni(), kStatusOk);
    EXPECT_FALSE(m_options.cachePathSet);
}

TEST_F(Options, OnlyTheSectionIsReadAndBadLinesAreSkipped) {
    WriteWholeFile(m_profile,
                   "[Other]\r\nTimedSave=7\r\n  [EngineOptions] ours\r\n; a comment\r\n \r\n"
                   "  cachepath  =/x\r\nFormPath2=\\b\r\nnonsense\r\nformpath=/a\r\nUnknown=1\r\n"
                   "AutoCursor=65538\r\nShowStatusBar=\r\n [Next]\r\nHasPM=1\r\n");
    ASSERT_EQ(m_options.ReadFromIni(), kStatusOk);
    ASSERT_EQ(m_options.ReadFromIni(), kStatusOk);

    zccPath cache;
    EXPECT_TRUE(m_options.UsesCachePath(cache) && cache.FullPath() == "/x");
    EXPECT_THAT(Texts(m_options.formPaths), ElementsAre("/b", "/a"));
    EXPECT_EQ(std::tuple(m_options.autoCursor, m_options.showStatusBar), std::tuple(2, 0));
    EXPECT_EQ(std::tuple(m_options.timedSave, m_options.hasPM), std::tuple(0, 0));
    EXPECT_THAT(m_services.messages, ElementsAre(HasSubstr("nonsense"), HasSubstr("nonsense")));
}

TEST_F(Options, SavingKeepsEverythingElseByteForByte) {
    const std::string before =
        "; top\r\n[First]\nLong=" + std::string(400, '\xE4') + "\r\n\r\n  [EngineOptions] ours\r\n";
    const std::string after = "; about the next\r\n [Next]\r\nKey = value \n\n[Last]\r\nno line end";
    WriteWholeFile(m_profile, before + "FormPath2=/b\r\nFormPath1=/a\r\nTimedSave=5\r\n" + after);
    ASSERT_EQ(m_options.ReadFromIni(), kStatusOk);
    m_options.timedSave = 65535;
    ASSERT_EQ(m_options.SaveToIni(), kStatusOk);

    const std::string saved = ReadWholeFile(m_profile);
    EXPECT_THAT(saved, testing::StartsWith(before));
    EXPECT_THAT(saved, testing::EndsWith(after));
    EXPECT_THAT(saved, HasSubstr("\r\nFormPath1=/b\r\nFormPath2=/a\r\nAutoSaveOptions=1\r\nTimedSave=65535\r\n"));
    EXPECT_THAT(saved, Not(HasSubstr("TimedSave=5")));
    ASSERT_EQ(m_options.SaveToIni(), kStatusOk);
    EXPECT_EQ(ReadWholeFile(m_profile), saved);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_profile.parent_path()), {}), 1) << "no temporary file is left";
}

TEST_F(Options, ANamedProfileBesideTheProgramIsUsedWhereItIs) {
    const fs::path profile = m_program.Path() / "OTHER.CFG";
    WriteWholeFile(profile, "[First]\nKey=1");
    zccStatus status = kStatusOk;
    zfdEngineOptions options(status, "/ignored/OTHER.CFG");
    EXPECT_EQ(options.ReadFromIni(), kStatusOk);
    EXPECT_EQ(options.GetProfilePath().FullPath(), profile.c_str());
    EXPECT_EQ(options.SaveToIni(), kStatusOk);
    EXPECT_THAT(ReadWholeFile(profile), testing::StartsWith("[First]\nKey=1\n[EngineOptions]\n\nCachePath=\n"));
}

TEST_F(Options, AReadOnlyProfileIsReadButNotWritten) {
    WriteWholeFile(m_profile, "[EngineOptions]\nHasFAM=1\n");
    fs::permissions(m_profile, fs::perms::owner_read);
    EXPECT_EQ(m_options.ReadFromIni(), kStatusProfileReadOnly);
    EXPECT_EQ(m_options.hasFAM, 1);
    EXPECT_EQ(m_options.SaveToIni(), kStatusProfileReadOnly);
    EXPECT_EQ(ReadWholeFile(m_profile), "[EngineOptions]\nHasFAM=1\n");
}

TEST_F(Options, AProfileThatCannotBeOpenedLeavesTheDefaultsAndIsNotReplaced) {
    fs::create_directory(m_profile);
    EXPECT_EQ(m_options.ReadFromIni(), kStatusProfileNotFound);
    EXPECT_EQ(m_options.SaveToIni(), kStatusAccessDenied);
}

TEST_F(Options, NeedTheFamilyFile) {
    m_services.GetResourceModule()->Close();
    EXPECT_EQ(m_options.ReadFromIni(), kStatusConfigFileFailed);
    EXPECT_EQ(m_options.SaveToIni(), kStatusConfigFileFailed);
    EXPECT_FALSE(fs::exists(m_profile));
}

TEST(OptionKeys, ANumberMarkStandsForAnyDigits) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"FormPath#", "formpath12", 0},    {"FormPath", "FormPath#", 0},   {"A#B", "a07b", 0},  {"A#", "A#", 0},
        {"FormPath#", "FormPath1x", -'X'}, {"HasPM", "HasFAM", 'P' - 'F'}, {"\xE4", "\xC4", 0},
    };
    for (const auto& [first, second, expected] : cases)
        EXPECT_EQ(CompareOptionKeys(first, second), expected) << first << " " << second;
}

using ProductFiles = Options;

TEST_F(ProductFiles, EngineStringsAreReadById) {
    EXPECT_EQ(LoadEngineString(zfdStringId::kKeyShowCommmas), "ShowCommmas");
    EXPECT_EQ(LoadEngineString(zfdStringId::kNoMainForm, "N"), "Zu der Anlage \"N\" besteht kein Hauptformular.");
    zccStatus status = kStatusOk;
    EXPECT_EQ(RequireEngineString(status, 2439), "");
    EXPECT_EQ(status, kStatusConfigFileFailed);
}

// Each placeholder takes its argument; the text of an argument is not looked into, and one without an argument stays.
TEST_F(ProductFiles, EngineStringsTakeTheirArgumentsInTurn) {
    const std::pair<std::string, std::string> cases[] = {
        {FormatEngineString(zfdStringId::kDefinitionFileUnusable, {"C:\\A%2.DEF", "7"}),
         "Die Formulardatei \"C:\\A%2.DEF\" ist nicht verwendbar und wird \xFC"
         "bergangen (Fehler 7)."},
        {FormatEngineString(zfdStringId::kProblemOfForm, {"N"}), "Formular N: %2"},
        {FormatEngineString(zfdStringId::kProblemOfForm, {"N", "zu viel", "mehr"}), "Formular N: zu viel"},
        {FormatEngineString(zfdStringId::kFormulasInCycle, {}),
         "Die Formeln h\xE4ngen im Kreis voneinander ab. Werte k\xF6nnen falsch sein."},
        {FormatEngineString(2439, {"x"}), ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(ProductFiles, TheDirectoryListSkipsOnlyItsBadLines) {
    const TempDirectory other;
    WriteWholeFile(m_program.Path() / "SCANDIRS.TXT", "FORMS\r\n\r\nmissing\r\nSCANDIRS.TXT\n" + other.Path().string());
    std::vector<zccPath> directories;
    EXPECT_EQ(ReadScanDirs(&m_options, nullptr, directories), kStatusScanDirectoryMissing);
    EXPECT_THAT(Texts(directories), ElementsAre(m_program.Path() / "FORMS", other.Path()));
    EXPECT_THAT(m_services.messages, ElementsAre(HasSubstr("\"missing\""), HasSubstr("\"SCANDIRS.TXT\"")));
}

TEST_F(ProductFiles, WithoutAListTheOptionsThenTheDefaultThenTheProgramDirectoryCount) {
    fs::remove(m_program.Path() / "SCANDIRS.TXT");
    const std::vector defaults = {DirectoryPath("/default")};
    const auto scanned = [&](const std::vector<zccPath>* defaultList) {
        std::vector<zccPath> directories;
        EXPECT_EQ(ReadScanDirs(&m_options, defaultList, directories), kStatusOk);
        return Texts(directories);
    };
    m_options.formPaths = {zccPath()};
    EXPECT_THAT(scanned(nullptr), ElementsAre(m_program.Path()));
    EXPECT_THAT(scanned(&defaults), ElementsAre("/default"));
    m_options.formPaths.push_back(DirectoryPath("/option"));
    EXPECT_THAT(scanned(&defaults), ElementsAre("/option"));
    EXPECT_THAT(m_services.messages, IsEmpty());
}

} // namespace
