#include "platform/kernel/files.h"

#include "platform/kernel/codepage.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace fs = std::filesystem;

TEST(NativePath, FindsAnotherCaseAndKeepsWhatIsNew) {
    const TempDirectory root;
    WriteWholeFile(root.File("Formulare/Übersicht.txt"), "");
    EXPECT_EQ(NativePath(root.File("FORMULARE\\übersicht.TXT"_ansi)), root.File("Formulare/Übersicht.txt"));
    EXPECT_EQ(NativePath(root.File("formulare/Neu.ste")), root.File("Formulare/Neu.ste"));
    WriteWholeFile(root.File("formulare/x"), "");
    EXPECT_EQ(NativePath(root.File("formulare/x")), root.File("formulare/x"));
}

TEST(ReplacementFile, KeepsLinkAndPermissions) {
    const TempDirectory root;
    WriteWholeFile(root.File("real"), "old");
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(root.File("real"), ownerOnly);
    fs::create_symlink("real", root.File("link"));
    ASSERT_TRUE(ReplaceNativeFile(root.File("link"), AsBytes("new")));
    EXPECT_TRUE(fs::is_symlink(root.File("link")));
    EXPECT_EQ(ReadWholeFile(root.File("real")), "new");
    EXPECT_EQ(fs::status(root.File("real")).permissions(), ownerOnly);
}

TEST(ReplacementFile, RespectsTheReadOnlyMarkEvenForTheSuperuser) {
    const TempDirectory root;
    WriteWholeFile(root.File("filed"), "old");
    fs::permissions(root.File("filed"), fs::perms::owner_read);
    EXPECT_FALSE(ReplaceNativeFile(root.File("filed"), AsBytes("new")));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(ReadWholeFile(root.File("filed")), "old");
}

TEST(ReplacementFile, AFailedWriteLeavesOnlyTheOldFile) {
    const TempDirectory root;
    WriteWholeFile(root.File("return"), "old");
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit diskFull{4, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &diskFull);
    bool committed = true;
    {
        ReplacementFile file(root.File("return"));
        file.Write(AsBytes("more than four bytes"));
        committed = file.Commit();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(committed);
    EXPECT_EQ(ReadWholeFile(root.File("return")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), {}), 1);
    EXPECT_FALSE(ReplaceNativeFile(root.File("missing/return"), {}));
    EXPECT_EQ(DosErrorFromErrno(errno), 2);
}
