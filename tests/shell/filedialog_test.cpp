// The program's file dialogs as a user meets them: names with blanks and umlauts, a check before a Save dialog
// closes that never harms an existing file, and several files from one Open dialog.

#include "platform/kernel/codepage.h"
#include "shell/documentids.h"
#include "shell/zafFileDialog.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Looks in the window that is active at the moment of the call, so the same id can miss once a
// message box is in front. A null result serves as the sign that the dialog has closed.
HWND Control(int id) {
    return GetDlgItem(GetActiveWindow(), id);
}

// The list box reports the entry's rectangle in its own client coordinates, while the clicks need
// screen coordinates, hence the conversion before the centre is taken.
POINT EntryPoint(int list, int index) {
    RECT rect;
    SendMessage(Control(list), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    ClientToScreen(Control(list), &rect);
    return CenterOf(rect);
}

// Names typed without a directory land in the temporary root because the fixture makes it the
// current directory. That setting belongs to the whole process, so the destructor puts the old one
// back, and it does so before root itself is destroyed.
class FileDialog : public testing::Test {
protected:
    FileDialog() { fs::current_path(root.Path()); }
    ~FileDialog() override { fs::current_path(before); }

    std::string Ansi(const fs::path& path) const { return FileNameToAnsi(path.string()); }

    // Has to be initialized before the constructor's body runs, or it would hold the temporary
    // directory instead of the one to return to.
    const fs::path before = fs::current_path();
    TempDirectory root;
    User user;
};

TEST_F(FileDialog, SavesUnderANameWithBlanksAndUmlautsAndLeavesNoProbeBehind) {
    zafFileDialog dialog(FALSE, kIdsFilter, kIdsDefaultExtension, kIdsSaveTitle, 0);
    // DoModal blocks until the dialog closes, so the user's steps are queued beforehand and run
    // one after the other inside its message loop.
    user.Then([&] {
        EXPECT_EQ(GetWindowText(GetActiveWindow()), "Steuererklärung speichern"_ansi);
        user.Type("Jörg Müller 1996"_ansi);
    });
    user.Then([&] {
        KeepScreenshot("filedialog-save");
        user.Press(VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(TRUE, nullptr), IDOK);
    // The typed name has no extension: "Jörg Müller 1996" comes back with the default one added,
    // as a full path in the ANSI code page.
    EXPECT_EQ(std::string(dialog.GetPathName()), Ansi(root.Path() / "Jörg Müller 1996.ste"));
    // GetFileTitle keeps the extension, whereas GetFileName, used further down, gives the name
    // without it.
    EXPECT_EQ(std::string(dialog.GetFileTitle()), "Jörg Müller 1996.ste"_ansi);
    EXPECT_FALSE(dialog.IsMultiSelect());
    EXPECT_TRUE(fs::is_empty(root.Path())) << "the check made a file and left it";
}

TEST_F(FileDialog, ANameTheFileSystemCannotTakeKeepsTheDialogOpen) {
    zafFileDialog dialog(FALSE, kIdsFilter, kIdsDefaultExtension, kIdsSaveTitle, 0);
    // Linux file systems commonly allow 255 bytes for one name, so 300 characters are refused
    // whatever the directory.
    const std::string tooLong(300, 'x');
    std::string message;
    user.Then([&] {
        user.Type(tooLong);
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        // The active window is now the message box. Its text sits in one of its child windows, so
        // the texts of all of them are joined and searched afterwards.
        for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            message += GetWindowText(child);
        KeepScreenshot("filedialog-bad-name");
        // This Return answers the message box. The file dialog beneath must survive it, which the
        // next step checks before Escape ends the dialog with IDCANCEL.
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_TRUE(Control(kFileNameEdit)) << "the dialog is still open";
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(TRUE, nullptr), IDCANCEL);
    EXPECT_THAT(message, testing::HasSubstr("ist ein ungültiger Dateiname"_ansi));
    EXPECT_THAT(message, testing::HasSubstr(tooLong));
    EXPECT_TRUE(fs::is_empty(root.Path()));
}

TEST(FileDialogCheck, NeverHarmsWhatIsThereAndRefusesOnlyNamesThatCannotBe) {
    TempDirectory root;
    const auto path = [&](std::string_view name) { return FileNameToAnsi((root.Path() / name).string()); };
    WriteWholeFile(root.Path() / "alt.ste", "alter Inhalt");
    // A save needs write access alone, so the check has to accept this file without being able to
    // read it.
    fs::permissions(root.Path() / "alt.ste", fs::perms::owner_write); // cannot be read by its owner
    fs::create_directory(root.Path() / "Ordner");
    struct Case {
        std::string path;
        zccStatus status;
    };
    const Case cases[] = {
        {path("neu mit Blanks ä.ste"), kStatusOk},
        {path("alt.ste"), kStatusOk},
        {path("fehlt/neu.ste"), kStatusOk}, // the save that follows reports the missing directory
        {path(std::string(300, 'n')), kStatusBadFileName},
        {path("Ordner"), kStatusAccessDenied},
        {path(""), kStatusEmptyPath},
    };
    for (const Case& test : cases)
        EXPECT_EQ(zafFileDialog::CheckSaveName(test.path), test.status) << test.path;
    // Reading must be allowed again before the contents can be compared. Equal contents show that
    // the check did not truncate the file.
    fs::permissions(root.Path() / "alt.ste", fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(root.Path() / "alt.ste"), "alter Inhalt");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting compares bytes, which puts the capital
    // O of "Ordner" before "alt.ste".
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, testing::ElementsAre("Ordner", "alt.ste"));
}

TEST_F(FileDialog, OpensSeveralFilesOrOneWhoseNameHasBlanks) {
    for (const char* name : {"a.ste", "b.ste", "mit Blank.ste"})
        WriteWholeFile(root.Path() / name, "");
    zafFileDialog several(TRUE, kIdsFilter, kIdsDefaultExtension, kIdsOpenTitle, OFN_ALLOWMULTISELECT);
    // The plain click selects the first entry and the click with Ctrl adds the second to it,
    // leaving "mit Blank.ste" out.
    user.Then([&] {
        user.Click(EntryPoint(kFileList, 0));
        user.Click(EntryPoint(kFileList, 1), User::kCtrl);
    });
    user.Then([&] { user.Press(VK_RETURN); });
    ASSERT_EQ(several.DoModal(TRUE, nullptr), IDOK);
    ASSERT_TRUE(several.IsMultiSelect());
    std::vector<std::string> chosen;
    // The first chosen file is current as soon as DoModal returns, so it is read before
    // NextSelection moves on. With two files the body runs twice, and the second NextSelection
    // ends the loop.
    do
        chosen.push_back(std::string(several.GetPathName()) + " | " + std::string(several.GetFileName()) + " | " +
                         std::string(several.GetFileExt()));
    while (several.NextSelection());
    const std::string directory = Ansi(root.Path());
    EXPECT_THAT(chosen, testing::ElementsAre(directory + "/a.ste | a | ste", directory + "/b.ste | b | ste"));

    // The same flag as before, but with one name typed: IsMultiSelect tells whether several files
    // were chosen, not whether that was allowed.
    zafFileDialog one(TRUE, kIdsFilter, kIdsDefaultExtension, kIdsOpenTitle, OFN_ALLOWMULTISELECT);
    user.Then([&] {
        user.Type("mit Blank.ste");
        user.Press(VK_RETURN);
    });
    ASSERT_EQ(one.DoModal(TRUE, nullptr), IDOK);
    EXPECT_FALSE(one.IsMultiSelect()) << "a blank inside one name is no separator";
    EXPECT_EQ(std::string(one.GetPathName()), directory + "/mit Blank.ste");
}

// The letter templates' Open dialog: the line under the lists describes the chosen file, and goes empty when the
// list shows other files.
class DescribingDialog : public zafOpenFileDialog {
public:
    DescribingDialog() : zafOpenFileDialog(TRUE, kIdsFilter, kIdsDefaultExtension, kIdsOpenTitle, OFN_ENABLETEMPLATE) {}
    // Receives the bare file name without its directory: choosing "Widerspruch.ste" gives "Brief
    // Widerspruch.ste".
    zccString DescribeFile(const CString& fileName) override {
        return zccString(("Brief " + std::string(fileName)).c_str());
    }
    void OnHelp() override { ++helpAsked; }
    int helpAsked = 0;
};

TEST_F(FileDialog, TheOpenDialogOfLettersDescribesTheChosenFile) {
    for (const char* name : {"an das Finanzamt.ste", "Widerspruch.ste"})
        WriteWholeFile(root.Path() / name, "");
    fs::create_directory(root.Path() / "Ordner");
    DescribingDialog dialog;
    std::vector<std::string> shown;
    // Notes the text on the screen and the dialog's own value side by side, so that a difference
    // between the two would show.
    const auto description = [&] {
        shown.push_back(GetWindowText(Control(kDescriptionText)) + " | " + dialog.GetDescription().ToStdString());
    };
    // Entry 1 is "Widerspruch.ste" because the list sorts without regard to case; by bytes the
    // capital W would come before "an das Finanzamt.ste".
    user.Then([&] { user.Click(EntryPoint(kFileList, 1)); });
    user.Then([&] {
        description();
        KeepScreenshot("filedialog-letter-described");
        user.Click(CenterOf(Control(kFileHelpButton)));
    });
    user.Then([&] {
        EXPECT_TRUE(Control(kFileList)) << "help leaves the dialog open";
        // Into the directory: its list holds other files, and none is chosen.
        user.DoubleClick(EntryPoint(kFileDirectoryList, 1));
    });
    user.Then([&] {
        description();
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(TRUE, nullptr), IDCANCEL);
    EXPECT_THAT(shown, testing::ElementsAre("Brief Widerspruch.ste | Brief Widerspruch.ste", " | "));
    EXPECT_EQ(dialog.helpAsked, 1);
}

// The dialog that asks for a letter's name and description: OK is for the letter dialog that derives from it.
class LetterDialog : public zafSaveLetterDialog {
public:
    using zafSaveLetterDialog::zafSaveLetterDialog;
    // Ends the dialog itself, since OK of the base class leaves it open. With an empty name or a
    // failed validation it stays open here too.
    void OnOK() override {
        GetDescription();
        if (Validate() && !GetFileName().IsEmpty())
            EndDialog(IDOK);
    }
};

TEST_F(FileDialog, TheLetterSaveDialogShowsItsTextsAndGivesBackWhatWasTyped) {
    zafSaveLetterDialog plain(zccString("brief.ltr"), zccString("Brief"));
    std::vector<std::string> texts;
    user.Then([&] {
        EXPECT_EQ(GetWindowText(GetActiveWindow()), "Brief speichern unter");
        texts.push_back(GetWindowText(Control(kLetterNameEdit)));
        texts.push_back(GetWindowText(Control(kLetterDescriptionEdit)));
        KeepScreenshot("filedialog-save-letter");
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_TRUE(Control(kLetterNameEdit)) << "OK of the plain dialog does nothing";
        user.Press(VK_ESCAPE);
    });
    EXPECT_EQ(plain.DoModal(), IDCANCEL);
    EXPECT_THAT(texts, testing::ElementsAre("brief.ltr", "Brief"));

    LetterDialog letter(zccString("brief.ltr"), zccString("Brief"));
    user.Then([&] {
        // Selects the proposed "brief.ltr" so that typing replaces it. After the Tab no such key
        // is needed: the result shows that the typed description replaces "Brief" as well.
        user.Press('A', User::kCtrl);
        user.Type("Widerspruch 1996.ltr");
        user.Press(VK_TAB);
        user.Type("An das Finanzamt"_ansi);
        user.Press(VK_RETURN);
    });
    ASSERT_EQ(letter.DoModal(), IDOK);
    // Both texts are read after the window is gone, so the dialog object must have kept them.
    EXPECT_EQ(letter.GetFileName().ToStdString(), "Widerspruch 1996.ltr");
    EXPECT_EQ(letter.GetDescription().ToStdString(), "An das Finanzamt");
}

} // namespace
