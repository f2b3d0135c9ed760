// The letter command's dialogs as a user meets them, the start of the program for letters, and a letter that cannot
// be written.

#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "helptools/letters/zcmClientLetter.h"
#include "helptools/letters/zcmLetterDialogs.h"
#include "helptools/letters/zcmLetterLauncher.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "returndata/zfsFormSet.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kFileNameEdit = 1152;
constexpr int kFileList = 1120;
constexpr int kDescriptionLine = 1000;
constexpr int kLetterNameEdit = 1001;

HWND Control(int id) {
    return GetDlgItem(GetActiveWindow(), id);
}

POINT EntryPoint(int list, int index) {
    RECT rect;
    SendMessage(Control(list), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    ClientToScreen(Control(list), &rect);
    return CenterOf(rect);
}

std::string TextOfDialog() {
    std::string text;
    for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        text += GetWindowText(child) + "\n";
    return text;
}

std::string TemplateDir() {
    return GetPrivateProfileString("ClientLetter", "TemplateDir", "", "ZELDOR97.INI");
}

// A program directory whose BRIEFE ships two templates, and the user's letter directory they are copied to.
class LetterDialogs : public testing::Test {
protected:
    LetterDialogs() {
        fs::create_directories(m_program.Path() / "BRIEFE");
        WriteWholeFile(m_program.Path() / "BRIEFE" / "Anschreiben.brf", "Hallo\n");
        WriteWholeFile(m_program.Path() / "BRIEFE" / "Frist.brf", "Frist\n");
        WriteWholeFile(m_program.Path() / "BRIEFE" / "BRIEFE.INI",
                       "[Descriptions]\nAnschreiben.brf=Begleitschreiben\n");
        SetProgramDirectory(m_program.Path().string());
    }

    fs::path LetterDirectory() const { return fs::path(GetWindowsDirectory()) / "BRIEFE"; }

    TempDirectory m_program;
    User m_user;
};

TEST_F(LetterDialogs, FirstUseCopiesTheTemplatesStoresTheDirectoryAndDescribesTheChosenFile) {
    ASSERT_EQ(TemplateDir(), "");
    zcmLetterTemplatesDialog dialog;
    EXPECT_TRUE(dialog.IsDirectoryKnown());
    EXPECT_EQ(TemplateDir(), FileNameToAnsi(LetterDirectory().string()));
    EXPECT_TRUE(fs::exists(LetterDirectory() / "Frist.brf"));
    std::string description;
    m_user.Then([&] { m_user.Click(EntryPoint(kFileList, 0)); });
    m_user.Then([&] {
        description = GetWindowText(Control(kDescriptionLine));
        KeepScreenshot("letters-templates");
        m_user.Press(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(TRUE, nullptr), IDOK);
    EXPECT_EQ(description, "Begleitschreiben");
    EXPECT_EQ(dialog.GetLetterPath(), FileNameToAnsi((LetterDirectory() / "Anschreiben.txt").string()));
}

TEST_F(LetterDialogs, ATemplateTheUserChangedIsNotCopiedOver) {
    { zcmLetterTemplatesDialog first; }
    WriteWholeFile(LetterDirectory() / "Frist.brf", "meine Frist\n");
    WriteWholeFile(m_program.Path() / "BRIEFE" / "Frist.brf", "neue Frist\n");
    zcmLetterTemplatesDialog second;
    EXPECT_EQ(ReadWholeFile(LetterDirectory() / "Frist.brf"), "meine Frist\n");
}

TEST_F(LetterDialogs, AnExistingLetterAsksForANameWhoseRefusedPartIsSelected) {
    { zcmLetterTemplatesDialog first; }
    WriteWholeFile(LetterDirectory() / "Anschreiben.txt", "alt");
    zcmLetterTemplatesDialog dialog;
    std::string refusal;
    LRESULT selection = 0;
    m_user.Then([&] {
        m_user.Type("Anschreiben.brf");
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        EXPECT_EQ(GetWindowText(GetActiveWindow()), "Brief speichern unter");
        SetWindowText(Control(kLetterNameEdit), "brief.doc");
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        refusal = TextOfDialog();
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        selection = SendMessage(Control(kLetterNameEdit), EM_GETSEL, 0, 0);
        KeepScreenshot("letters-name-refused");
        // What is typed replaces the refused extension.
        m_user.Type("txt");
        m_user.Press(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(TRUE, nullptr), IDOK);
    EXPECT_THAT(refusal, testing::HasSubstr("Der angegebene Dateiname ist ungültig"_ansi));
    EXPECT_EQ(LOWORD(selection), 6);
    EXPECT_EQ(HIWORD(selection), 9);
    EXPECT_EQ(dialog.GetLetterPath(), FileNameToAnsi((LetterDirectory() / "brief.txt").string()));
    EXPECT_EQ(ReadWholeFile(LetterDirectory() / "Anschreiben.txt"), "alt");
}

TEST_F(LetterDialogs, CancellingTheNameGoesBackToTheTemplates) {
    { zcmLetterTemplatesDialog first; }
    WriteWholeFile(LetterDirectory() / "Anschreiben.txt", "alt");
    zcmLetterTemplatesDialog dialog;
    bool backAtTheTemplates = false;
    m_user.Then([&] {
        m_user.Type("Anschreiben.brf");
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] { m_user.Press(VK_ESCAPE); });
    m_user.Then([&] {
        backAtTheTemplates = Control(kFileNameEdit) != nullptr;
        m_user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(TRUE, nullptr), IDCANCEL);
    EXPECT_TRUE(backAtTheTemplates);
}

TEST(LetterSaveDialog, TakesAnyNameOfTheFileSystemWithTheExtensionTxt) {
    const struct {
        std::string typed;
        bool valid;
        std::string accepted;
        size_t from = 0, to = 0;
    } cases[] = {
        {"brief", true, "brief.txt"},     {"Brief für das Amt"_ansi, true, "Brief für das Amt.txt"_ansi},
        {"Brief.TXT", true, "Brief.TXT"}, {"lang.name.mit.punkten.txt", true, "lang.name.mit.punkten.txt"},
        {"brief.doc", false, "", 6, 9},   {"ordner/brief.txt", false, "", 6, 7},
        {"brief.", false, "", 6, 6},      {"", false, "", 0, 0},
    };
    for (const auto& test : cases) {
        const zcmLetterSaveDialog::NameCheck check = zcmLetterSaveDialog::CheckFileName(test.typed);
        EXPECT_EQ(check.valid, test.valid) << test.typed;
        if (test.valid) {
            EXPECT_EQ(check.accepted, test.accepted) << test.typed;
        } else {
            EXPECT_EQ(check.selectFrom, test.from) << test.typed;
            EXPECT_EQ(check.selectTo, test.to) << test.typed;
        }
    }
}

TEST(LetterLauncher, ThePathIsOneArgumentWhereverTheCommandPutsIt) {
    const std::string path = "/home/erika/BRIEFE/Brief an das Amt.txt";
    const struct {
        const char* registered; // null: nothing in REG.INI
        std::vector<std::string> arguments;
        UINT result;
    } cases[] = {
        {nullptr, {"xdg-open", path}, kExecStarted},
        {"kwrite", {"kwrite", path}, kExecStarted},
        {"\"mein editor\" --datei=%1 ; rm", {"mein editor", "--datei=" + path, ";", "rm"}, kExecStarted},
        {"", {}, kExecPathNotFound}, // an empty entry is no key at all
    };
    for (const auto& test : cases) {
        if (test.registered)
            WritePrivateProfileString("WRIFILE\\SHELL\\OPEN\\COMMAND", "Value", test.registered, "REG.INI");
        const zcmLetterLauncher launcher(zcmLetterLauncher::kRegisteredCommand, zccString(path), SW_SHOWMAXIMIZED);
        EXPECT_EQ(launcher.GetArguments(), test.arguments) << (test.registered ? test.registered : "(none)");
        EXPECT_EQ(launcher.GetResult(), test.result);
    }
}

TEST(LetterLauncher, AProgramThatIsNotThereIsReportedByItsNumber) {
    WritePrivateProfileString("WRIFILE\\SHELL\\OPEN\\COMMAND", "Value", "kein-solches-programm-da %1", "REG.INI");
    zcmLetterLauncher launcher(zcmLetterLauncher::kRegisteredCommand, zccString("/tmp/x.txt"), SW_SHOWMAXIMIZED);
    const UINT result = launcher.Run();
    EXPECT_EQ(result, kExecFileNotFound);
    EXPECT_EQ(DescribeLaunchFailure(result).View(), "Fehlernummer 2: Datei nicht gefunden.");
    EXPECT_EQ(DescribeLaunchFailure(99).View(), "Fehlernummer 99: Unbekannter Fehler.");
}

TEST(WrittenLetters, AreFilledInCrLfAndNeitherAnEmptyNorAnUnwritableOneLeavesAFile) {
    TestEnvironment product(R"(
        set S { lead_form A; insert_code "Name" "Name" A.NAME }
        form A main in S { field NAME text length 40 })");
    zfsFormSet& formSet = product.NewReturn();
    ASSERT_EQ(zclPersistentInsertCodeCache::Build(*formSet.GetReturnFile()), kStatusOk);
    Enter(AddForm(formSet, "A"), "NAME", "Ann");
    TempDirectory directory;
    const auto ansi = [&](const char* name) { return FileNameToAnsi((directory.Path() / name).string()); };
    WriteWholeFile(directory.Path() / "t.brf", "Liebe <@Name>,\r\n[@Nix]weg\n\nGruß\n"_ansi);
    WriteWholeFile(directory.Path() / "leer.brf", "[@Nix]nichts");

    ASSERT_EQ(WriteFilledLetter(*formSet.GetReturnFile(), ansi("t.brf"), ansi("t.txt")), kStatusOk);
    EXPECT_EQ(ReadWholeFile(directory.Path() / "t.txt"), "Liebe Ann,\r\n\r\nGruß\r\n"_ansi);

    EXPECT_EQ(WriteFilledLetter(*formSet.GetReturnFile(), ansi("leer.brf"), ansi("leer.txt")), kStatusItemMissing);
    EXPECT_FALSE(fs::exists(directory.Path() / "leer.txt"));

    // A letter whose name is taken by a directory cannot be written, whoever runs the program.
    fs::create_directory(directory.Path() / "besetzt.txt");
    const zccStatus status = WriteFilledLetter(*formSet.GetReturnFile(), ansi("t.brf"), ansi("besetzt.txt"));
    EXPECT_NE(status, kStatusOk);
    const std::string told(LetterNotWrittenText(ansi("besetzt.txt"), status).View());
    EXPECT_THAT(told, testing::HasSubstr(ansi("besetzt.txt")));
    EXPECT_THAT(told, testing::HasSubstr("kann nicht geschrieben werden"));
}

} // namespace
