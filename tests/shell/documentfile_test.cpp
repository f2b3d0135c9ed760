/*
 * Saves returns into a temporary directory, opens them again and compares the two states as the
 * text that Describe makes of a form set. The first tests cover values, form sets that stay in the
 * file and dropped form sets. The failure tests start from a return that was saved and then
 * changed, provoke one refused or failed write, and end in a shared check that old file, marks and
 * directory are as they were. The last ones deal with leftover temporary files and with files that
 * are no return at all.
 */
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "shell/documentids.h"
#include "shell/ztfPassword.h"
#include "tests/shell/documentsupport.h"
#include "tests/support/childprocess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The name a user might give: blanks and umlauts, held in the program's code page.
const std::string kUserName = Utf8ToAnsi("Steuer 1996 Jörg Müller.ste");

std::vector<std::string> DirectoryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order, so the names are sorted to
    // compare them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentFile : public testing::Test {
protected:
    // The document takes paths in the program's code page, while std::filesystem wants native
    // names. PathOf makes the first kind for SaveTo and OpenDocument, NativeOf the second for
    // looking at the same file from outside.
    std::string PathOf(std::string_view ansiName) const {
        return FileNameToAnsi(temp.Path().string()) + "/" + std::string(ansiName);
    }
    std::string NativeOf(std::string_view ansiName) const { return temp.Path() / AnsiToFileName(ansiName); }

    TestEnvironment product{kDocumentDefinitions};
    TempDirectory temp;
};

class DocumentRoundTrip : public DocumentFile, public testing::WithParamInterface<zccStreamMode> {};

// Runs once for each stream mode. The document's text before the save is the yardstick for what
// the reopened one must hold.
TEST_P(DocumentRoundTrip, KeepsEveryValueAndStartsUnmodified) {
    auto document = NewFilledDocument(product);
    const std::string before = Describe(*document->GetCurrentFormSet());
    // Makes sure the yardstick holds real values, because two empty descriptions would compare
    // equal as well. The amount was entered as 1.234,50 and is described without the grouping dot.
    EXPECT_THAT(before, testing::AllOf(testing::HasSubstr("Anna"), testing::HasSubstr("1234,50")));
    EXPECT_TRUE(document->IsModified());

    ASSERT_EQ(document->SaveTo(zccString(PathOf(kUserName)), GetParam()), kStatusOk);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->HasSource());
    // Exactly one entry may exist: this checks the converted name and also that no temporary file
    // stays behind.
    EXPECT_THAT(DirectoryNames(temp.Path()), testing::ElementsAre(AnsiToFileName(kUserName)));
    // The first document goes before the file is opened, so the values compared below come from
    // the file.
    document.reset();

    zccStatus status = kStatusOk;
    auto reopened = OpenDocument(product, PathOf(kUserName), status);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(Describe(*reopened->GetCurrentFormSet()), before);
    EXPECT_FALSE(reopened->IsModified());
    // Nobody set or declined a password, and that open question has to survive the save too.
    EXPECT_EQ(reopened->GetPasswordRecord()->GetState(), ztfPassword::kUndecided);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DocumentRoundTrip, testing::Values(zccStreamMode::Binary, zccStreamMode::Text),
                         [](const auto& info) { return info.param == zccStreamMode::Text ? "Text" : "Binary"; });

TEST_F(DocumentFile, SavingALoadedReturnCopiesTheFormSetsThatAreOnlyInTheFile) {
    auto document = NewFilledDocument(product);
    const std::string bund = Describe(*document->GetCurrentFormSet());
    zccStatus status = kStatusOk;
    // The constructor enters the new set in the return file it is given, which is why no pointer
    // is handed over separately.
    zfsFormSet& land = *new zfsFormSet(status, *document->GetReturnFile(), "LAND");
    product.environment.AttachFormSet(land);
    Enter(AddForm(land, "LMAIN"), "TOWN", "Kiel");
    const std::string landBefore = Describe(land);
    ASSERT_EQ(document->SaveTo(zccString(PathOf("two.ste"))), kStatusOk);
    document.reset();

    auto opened = OpenDocument(product, PathOf("two.ste"), status);
    ASSERT_EQ(status, kStatusOk);
    // The file holds BUND and LAND, but opening loads just one of them. LAND is now only in the
    // file that the next save replaces.
    ASSERT_EQ(opened->GetReturnFile()->FormSetCount(), 1u);
    Enter(*opened->GetCurrentFormSet()->FindForm("MAIN"), "NAME", "Neu");
    ASSERT_EQ(opened->SaveTo(zccString(PathOf("two.ste"))), kStatusOk);
    // One set written from memory plus one copied from the old file makes 2.
    EXPECT_EQ(opened->GetStoredFormSetCount(), 2);

    // The engine must let go of the current form set first, since the switch replaces it: the
    // count of loaded sets is still 1 afterwards.
    product.environment.DetachFormSet(*opened->GetCurrentFormSet());
    ASSERT_EQ(opened->SwitchFormSet("LAND"), kStatusOk);
    EXPECT_EQ(Describe(*opened->GetCurrentFormSet()), landBefore);
    EXPECT_EQ(opened->GetReturnFile()->FormSetCount(), 1u);
    // The two sets differ, so the comparison with landBefore could not have passed on BUND by
    // mistake.
    EXPECT_NE(bund, landBefore);
}

TEST_F(DocumentFile, ADroppedFormSetIsLeftOutOfTheNextSave) {
    auto document = NewFilledDocument(product);
    zccStatus status = kStatusOk;
    new zfsFormSet(status, *document->GetReturnFile(), "LAND");
    ASSERT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusOk);
    EXPECT_EQ(document->DropStoredFormSet("NOSUCH"), kStatusFormSetNotStored);
    // LAND exists twice by now, in memory and in the file. Both have to go, or the next save would
    // have a source to write it from.
    delete document->GetReturnFile()->FindFormSetByName("LAND");
    ASSERT_EQ(document->DropStoredFormSet("LAND"), kStatusOk);
    ASSERT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusOk);
    EXPECT_EQ(document->GetStoredFormSetCount(), 1);
}

// ---- Failures: each keeps the old file, the document's marks and its source.

struct FailedSave {
    zccStatus status;
    std::string oldFile;
};

// SetUp leaves a document that has a source file and unsaved changes, with the file's bytes in
// saved. Each test then makes one save go wrong and hands over to ExpectNothingLost.
class DocumentSaveFailure : public DocumentFile {
protected:
    // A saved return, changed since, with its file.
    void SetUp() override {
        document = NewFilledDocument(product);
        ASSERT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusOk);
        saved = ReadWholeFile(NativeOf("r.ste"));
        Enter(*document->GetCurrentFormSet()->FindForm("MAIN"), "NAME", "Geändert");
        ASSERT_TRUE(document->IsModified());
    }

    // Takes the names the directory should hold, in any order. Call it last in a test: its final
    // save adds elsewhere.ste to the directory and clears the modified mark, so a second call
    // would fail.
    void ExpectNothingLost(const fs::path& directory, std::vector<std::string> names) {
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(document->HasSource());
        // Compares with saved, so a test that changes r.ste itself must update saved first.
        EXPECT_EQ(ReadWholeFile(NativeOf("r.ste")), saved);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(DirectoryNames(directory), names) << "a temporary file was left";
        // The changes can still be saved elsewhere.
        EXPECT_EQ(document->SaveTo(zccString(PathOf("elsewhere.ste"))), kStatusOk);
        EXPECT_FALSE(document->IsModified());
    }

    std::unique_ptr<ztfDocumentFile> document;
    std::string saved;
};

TEST_F(DocumentSaveFailure, AFullDiskKeepsTheOldFile) {
    // A file size limit makes writes fail as a full disk does.
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = before;
    // Half the old size lets the save begin and then fail partway, as the changed return is about
    // as long as the old one. Only the soft limit is lowered, so it can be raised again without
    // special rights.
    tight.rlim_cur = saved.size() / 2;
    setrlimit(RLIMIT_FSIZE, &tight);
    const zccStatus status = document->SaveTo(zccString(PathOf("r.ste")));
    // The limit is lifted before any check runs, because ExpectNothingLost has to save
    // successfully.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(status, kStatusWriteError);
    ExpectNothingLost(temp.Path(), {"r.ste"});
}

TEST_F(DocumentSaveFailure, AReadOnlyDirectoryIsRefusedAndTheOldFileKept) {
    const fs::path directory = temp.Path() / "locked";
    fs::create_directory(directory);
    constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // The child may run as another user, who needs to pass through the parent directory to reach
    // the locked one. Otherwise the refusal could come from the wrong directory.
    fs::permissions(temp.Path(), kReadable | fs::perms::owner_write);
    fs::permissions(directory, kReadable);
    const std::string target = FileNameToAnsi(directory.string()) + "/new.ste";

    // The superuser may write anywhere, so the save runs in a child that is nobody.
    const int result = ChildProcess([&] {
                           // The group is changed first, since after setuid the process no longer
                           // has the right to do so. Exit code 200 tells a failed change of user
                           // from a wrong result of the save, which gives 1.
                           if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                               return 200;
                           const zccStatus status = document->SaveTo(zccString(target));
                           return status == kStatusAccessDenied && document->IsModified() ? 0 : 1;
                       }).Wait();
    fs::permissions(directory, fs::perms::owner_all);
    // The result is a wait status, not an exit code. A child ended by a signal fails the first
    // half of the condition.
    EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 0) << "exit " << WEXITSTATUS(result);
    EXPECT_TRUE(fs::is_empty(directory));
    ExpectNothingLost(temp.Path(), {"locked", "r.ste"});
}

TEST_F(DocumentSaveFailure, AFileReplacedSinceItWasReadIsNotOverwritten) {
    WriteWholeFile(temp.Path() / "other", "someone else's file");
    // Renaming puts a different file under the old name, whereas writing into r.ste would have
    // changed only its contents.
    fs::rename(temp.Path() / "other", NativeOf("r.ste"));

    EXPECT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusFileReplaced);
    EXPECT_EQ(ReadWholeFile(NativeOf("r.ste")), "someone else's file");
    // From here on the foreign file is the one that must stay untouched, so it becomes the
    // expected content.
    saved = "someone else's file";
    ExpectNothingLost(temp.Path(), {"r.ste"});
}

TEST_F(DocumentSaveFailure, ALinkPlantedAtTheTargetIsNotFollowed) {
    WriteWholeFile(temp.Path() / "victim", "precious");
    fs::create_symlink(temp.Path() / "victim", NativeOf("link.ste"));

    // The save has to refuse the link itself: neither writing through it into victim nor replacing
    // it with a regular file would pass the checks below.
    EXPECT_EQ(document->SaveTo(zccString(PathOf("link.ste"))), kStatusPathIsLink);
    EXPECT_EQ(ReadWholeFile(temp.Path() / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(NativeOf("link.ste")));
    ExpectNothingLost(temp.Path(), {"link.ste", "r.ste", "victim"});
}

TEST_F(DocumentSaveFailure, LinksPlantedAtTheTemporaryNamesAreLeftAlone) {
    WriteWholeFile(temp.Path() / "victim", "precious");
    std::vector<std::string> names = {"r.ste", "victim"};
    for (int attempt = 0; attempt < 5; ++attempt) {
        // These are the names the save would try for this process: for process 4711,
        // ~tvx4711-0.tmp to ~tvx4711-4.tmp. All five are taken by links to victim.
        names.push_back("~tvx" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp");
        fs::create_symlink(temp.Path() / "victim", temp.Path() / names.back());
    }

    // The save must get past the taken names and still succeed, without opening what it finds
    // there.
    ASSERT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusOk);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ReadWholeFile(temp.Path() / "victim"), "precious");
    std::sort(names.begin(), names.end());
    // All seven names remain, and the temporary file the save did use is gone.
    EXPECT_EQ(DirectoryNames(temp.Path()), names);
}

// A save that was killed leaves its new file beside the return. The next save or open of a return in that directory
// removes those of processes that are gone, and leaves alone what is not theirs to remove.
TEST_F(DocumentFile, ASaveOrAnOpenRemovesWhatKilledSavesLeft) {
    // A process that has ended, and one that runs.
    ChildProcess ended([] { return 0; });
    const pid_t gone = ended.Id();
    // Waiting collects the ended child, so its number no longer stands for a process.
    ended.Wait();
    // The parent process serves as the running one, as it outlives this test and is not the saving
    // process itself.
    const std::string running = std::to_string(getppid());
    const auto name = [](const std::string& id, int attempt) {
        return "~tvx" + id + "-" + std::to_string(attempt) + ".tmp";
    };
    // Four names that must stay: one of a running process, one without an attempt number, one
    // whose attempt is no number, and a link whose name does not fit the pattern.
    const std::vector<std::string> kept = {name(running, 0), "~tvx" + std::to_string(gone) + ".tmp",
                                           "~tvx" + std::to_string(gone) + "-x.tmp", "link.tmp"};
    const auto plant = [&] {
        for (const int attempt : {0, 1})
            WriteWholeFile(temp.Path() / name(std::to_string(gone), attempt), "cut");
        for (const std::string& file : kept)
            if (file != "link.tmp")
                WriteWholeFile(temp.Path() / file, "kept");
        // Creating a link fails if the name exists, and plant runs twice, so the old link is
        // removed first.
        fs::remove(temp.Path() / "link.tmp");
        fs::create_symlink(temp.Path() / name(running, 0), temp.Path() / "link.tmp");
        // The name fits and its process is gone, but it is a link and not a regular file, so it is
        // expected to stay.
        fs::create_symlink(temp.Path() / name(running, 0), temp.Path() / name(std::to_string(gone), 2));
    };
    std::vector<std::string> expected = kept;
    expected.push_back(name(std::to_string(gone), 2));
    expected.push_back("r.ste");
    std::sort(expected.begin(), expected.end());

    auto document = NewFilledDocument(product);
    plant();
    ASSERT_EQ(document->SaveTo(zccString(PathOf("r.ste"))), kStatusOk);
    EXPECT_EQ(DirectoryNames(temp.Path()), expected) << "after the save";
    document.reset();

    // The second plant creates this link anew. The files of attempts 0 and 1 come back as well, so
    // this time the open has to remove them.
    fs::remove(temp.Path() / name(std::to_string(gone), 2));
    plant();
    zccStatus status = kStatusOk;
    auto opened = OpenDocument(product, PathOf("r.ste"), status);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(DirectoryNames(temp.Path()), expected) << "after the open";
}

} // namespace

namespace {

// Found by the fuzz target (libFuzzer, 2026-12-28): an empty file was read from a null buffer.
TEST_F(DocumentFile, AnEmptyOrForeignFileGivesAStatus) {
    // Two cases: no bytes at all, and text that is too short and too foreign to be a return.
    for (const std::string_view bytes : {std::string_view(), std::string_view("kein Steuerfall")}) {
        WriteWholeFile(NativeOf("bad.ste"), bytes);
        zccStatus status = kStatusOk;
        auto document = OpenDocument(product, PathOf("bad.ste"), status);
        EXPECT_NE(status, kStatusOk);
        // Even after a failed open the document object exists. Callers must check for a missing
        // form set before using it.
        EXPECT_EQ(document->GetCurrentFormSet(), nullptr);
    }
}

} // namespace
