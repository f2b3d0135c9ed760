#include "foundation/zccDirectory.h"
#include "foundation/zccFile.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <random>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

zccPath PathOf(std::string_view text) {
    zccStatus status = kStatusOk;
    const zccPath path(status, text);
    EXPECT_EQ(status, kStatusOk) << text;
    return path;
}

zccFile FileOf(std::string_view text) {
    zccStatus status = kStatusOk;
    return zccFile(status, text);
}

std::string ReadSome(zccFile& file, size_t count) {
    Bytes bytes(count);
    bytes.resize(file.Read(bytes));
    return std::string(AsText(bytes));
}

class InTempDirectory : public testing::Test {
protected:
    InTempDirectory() { fs::current_path(temp.Path()); }
    ~InTempDirectory() override { fs::current_path(m_before); }

    std::string Here() const { return fs::canonical(temp.Path()); }

private:
    fs::path m_before = fs::current_path();

protected:
    TempDirectory temp;
};

using RelativePath = InTempDirectory;
using File = InTempDirectory;
using Directory = InTempDirectory;

} // namespace

TEST(Path, ParsesIntoPartsAndComposesAgain) {
    const struct {
        const char *text, *directory, *name, *extension, *composed;
    } cases[] = {
        {"/DATA/../FORMS/F1.STE", "/FORMS", "F1", ".STE", "/FORMS/F1.STE"},
        {"\\DATA\\1997\\A.B.C", "/DATA/1997", "A", ".B.C", "/DATA/1997/A.B.C"},
        {"/DATA/", "/", "DATA", "", "/DATA"},
        {"A//./B", "A", "B", "", "A/B"},
        {"B", "", "B", "", "B"},
        {"/", "/", "", "", "/"},
        {"/home/.config/v1.2/.x.ini", "/home/.config/v1.2", ".x", ".ini", "/home/.config/v1.2/.x.ini"},
        {"a:b.ste", "", "a:b", ".ste", "a:b.ste"},
    };
    for (const auto& c : cases) {
        const zccPath path = PathOf(c.text);
        EXPECT_EQ(path.Drive(), "") << c.text;
        EXPECT_EQ(path.Directory(), c.directory) << c.text;
        EXPECT_EQ(path.Name(), c.name) << c.text;
        EXPECT_EQ(path.Extension(), c.extension) << c.text;
        EXPECT_EQ(path.FullPath(), c.composed) << c.text;
    }
}

TEST(Path, ResolvesAgainstItsDirectoryAndStopsAtTheRoot) {
    zccPath path = PathOf("/A/B/OLD.TXT");
    EXPECT_EQ(path.Parse("..\\X"), kStatusOk);
    EXPECT_EQ(path.FullPath(), "/A/X");
    for (const char* parent : {"/A", "/"}) {
        EXPECT_EQ(path.ToParent(), kStatusOk);
        EXPECT_EQ(path.FullPath(), parent);
    }
    EXPECT_EQ(path.ToParent(), kStatusAtRoot);
    EXPECT_EQ(path.SetFromText("/A/../../X"), kStatusAtRoot);
}

TEST(Path, IsNeverCut) {
    const std::string text = "/" + std::string(200, 'd') + "/" + std::string(200, 'n') + ".ste";
    EXPECT_EQ(PathOf(text).FullPath(), text);

    char buffer[5] = "full";
    EXPECT_EQ(PathOf("/a/bc").Format(buffer), kStatusDoesNotFit);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(PathOf("/a/b").Format(buffer), kStatusOk);
    EXPECT_STREQ(buffer, "/a/b");
    EXPECT_EQ(FileOf("/tmp/" + std::string(5000, 'n')).Open(zccOpenMode::Create, true), kStatusPathNotFound);
}

TEST(Path, OrderIgnoresCaseButEqualityDoesNot) {
    const zccPath upper = PathOf("/A/Ä.STE"_ansi);
    const zccPath lower = PathOf("/a/ä.ste"_ansi);
    const zccPath later = PathOf("/b/a.ste");
    EXPECT_EQ(upper.Compare(&lower), 0);
    EXPECT_FALSE(upper.Equals(lower));
    EXPECT_LT(upper.Compare(&later), 0);
    EXPECT_EQ(upper.Compare(nullptr), 1);
}

TEST_F(RelativePath, CountsFromTheCurrentDirectory) {
    zccPath path = PathOf("sub/x.txt");
    EXPECT_FALSE(path.IsAbsolute());
    EXPECT_EQ(path.MakeAbsolute(), kStatusOk);
    EXPECT_EQ(path.FullPath(), Here() + "/sub/x.txt");
    EXPECT_EQ(PathOf("../y").FullPath(), (fs::path(Here()).parent_path() / "y").string());

    WriteWholeFile("Sub/X.txt", "");
    bool exists = false;
    bool isDirectory = true;
    EXPECT_EQ(path.Exists(exists, isDirectory), kStatusOk);
    EXPECT_TRUE(exists && !isDirectory);
    PathOf("SUB").Exists(exists, isDirectory);
    EXPECT_TRUE(exists && isDirectory);
    EXPECT_EQ(zccPath().Exists(exists, isDirectory), kStatusEmptyPath);
    EXPECT_FALSE(exists);

    SetProgramDirectory(Here());
    zccString program;
    GetProgramDirectory(program);
    EXPECT_EQ(program, Here());
}

TEST_F(File, OpenReportsWhyItFails) {
    zccFile file = FileOf("missing");
    for (const zccOpenMode mode : {zccOpenMode::Read, zccOpenMode::Update, zccOpenMode::Append})
        EXPECT_EQ(file.Open(mode, true), kStatusFileNotFound);
    EXPECT_FALSE(file.IsOpen() || file.Exists());
    EXPECT_EQ(file.Write(AsBytes("x")), kStatusWriteError);
    EXPECT_EQ(FileOf(Here()).Open(zccOpenMode::Read, true), kStatusAccessDenied);
    EXPECT_EQ(file.Open(zccOpenMode::Create, true), kStatusOk);
    EXPECT_EQ(file.Open(zccOpenMode::Read, true), kStatusAlreadyOpen);
}

TEST_F(File, ChangesDirectionInPlaceUnderANameOfAnotherCase) {
    WriteWholeFile("Größe.Dat", "0123456789");
    zccFile file = FileOf("GRÖßE.DAT"_ansi);
    ASSERT_EQ(file.Open(zccOpenMode::Update, true), kStatusOk);
    EXPECT_EQ(file.Write(AsBytes("ab")), kStatusOk);
    EXPECT_EQ(ReadSome(file, 2), "23");
    EXPECT_EQ(file.Write(AsBytes("cd")), kStatusOk);

    Bytes rest(10);
    size_t bytesRead = 0;
    EXPECT_EQ(file.ReadLong(rest, bytesRead), kStatusEndOfData);
    EXPECT_EQ(bytesRead, 4u);
    EXPECT_EQ(file.Write(AsBytes("xyz")), kStatusOk);
    EXPECT_EQ(file.Size(), 13u);
    EXPECT_EQ(file.Seek(-2, zccSeekOrigin::End), kStatusOk);
    EXPECT_EQ(file.Truncate(), kStatusOk);
    EXPECT_EQ(file.Seek(-1), kStatusSeekFailed);
    EXPECT_EQ(file.Close(), kStatusOk);
    EXPECT_EQ(ReadWholeFile("Größe.Dat"), "ab23cd6789x");

    zccDirEntry entry;
    EXPECT_EQ(file.GetEntry(entry), kStatusOk);
    EXPECT_EQ(entry.Size(), 11u);
    EXPECT_EQ(entry.Extension(), ".DAT");
}

TEST_F(File, TextModeTranslatesOnlyWholeLineEnds) {
    WriteWholeFile("t", "a\r\nb\rc\n\r\r\n\r");
    zccFile file = FileOf("t");
    ASSERT_EQ(file.Open(zccOpenMode::Read, false), kStatusOk);
    EXPECT_EQ(ReadSome(file, 2), "a\n");
    EXPECT_EQ(ReadSome(file, 2), "b\r");
    EXPECT_EQ(file.Tell(), 5u);
    EXPECT_EQ(ReadSome(file, 20), "c\n\r\n\r");
    file.Close();

    ASSERT_EQ(file.Open(zccOpenMode::Append, false), kStatusOk);
    file.Write(AsBytes("z\n"));
    file.Close();
    EXPECT_THAT(ReadWholeFile("t"), testing::EndsWith("\rz\r\n"));
}

// Lines long and short, CR LF pairs close together and at every place of a run of bytes, lone CRs before them; read
// whole and in pieces of many sizes, which must add up to the same bytes.
TEST_F(File, TextModeTranslatesLineEndsOfAnyRunAndPiece) {
    std::string written;
    std::mt19937 random(7);
    for (int line = 0; line < 400; ++line) {
        const int length = static_cast<int>(random() % (line % 5 == 0 ? 60 : 20));
        for (int at = 0; at < length; ++at)
            written += random() % 9 == 0 ? '\r' : static_cast<char>('a' + random() % 26);
        written += random() % 4 == 0 ? "\n" : "\r\n";
    }
    // Each CR right before an LF goes, and nothing else.
    std::string expected;
    for (size_t at = 0; at < written.size(); ++at) {
        if (written[at] != '\r' || at + 1 == written.size() || written[at + 1] != '\n')
            expected += written[at];
    }
    WriteWholeFile("t", written);
    for (const size_t piece :
         {size_t{1}, size_t{7}, size_t{16}, size_t{17}, size_t{100}, size_t{4096}, written.size()}) {
        zccFile file = FileOf("t");
        ASSERT_EQ(file.Open(zccOpenMode::Read, false), kStatusOk);
        std::string read;
        for (std::string some; !(some = ReadSome(file, piece)).empty();)
            read += some;
        EXPECT_EQ(read, expected) << piece;
    }
}

TEST_F(File, RenamingNeverReplaces) {
    WriteWholeFile("a", "first");
    WriteWholeFile("b", "second");
    EXPECT_EQ(RenameFile("a", "B"), kStatusFileExists);
    EXPECT_EQ(DeleteFile("B"), kStatusOk);
    EXPECT_EQ(DeleteFile("b"), kStatusFileNotFound);
    EXPECT_EQ(RenameFile("A", "b"), kStatusOk);
    EXPECT_EQ(ReadWholeFile("b"), "first");
}

TEST_F(Directory, ScanListsFilesOrSubdirectoriesInOrder) {
    for (const char* name : {"d/b.1pa", "d/A very long name.1PB", "d/a.txt", "d/README", "d/SUB/x.1pa"})
        WriteWholeFile(name, "abc");
    fs::create_symlink("nowhere", "d/dangling.1pa");
    zccDirectory directory(PathOf("D"));
    const zccPtrArray<zccDirEntry> nothing;
    zccPtrArrayCursor cursor(nothing);
    EXPECT_EQ(directory.AttachCursor(cursor), kStatusFileNotFound);

    const auto scan = [&](const char* pattern, bool directoriesOnly) {
        EXPECT_EQ(directory.Scan(pattern, directoriesOnly), kStatusOk);
        EXPECT_EQ(directory.AttachCursor(cursor), kStatusOk);
        std::vector<std::string> names;
        for (const zccDirEntry* entry = cursor.First(); entry; entry = cursor.Next())
            names.push_back(entry->GetFileName().ToStdString());
        return names;
    };
    EXPECT_THAT(scan("", true), ElementsAre("SUB"));
    EXPECT_THAT(scan("*.*", false), ElementsAre("a.txt", "A very long name.1PB", "b.1pa", "README"));
    EXPECT_THAT(scan("*.1p?", false), ElementsAre("A very long name.1PB", "b.1pa"));
    EXPECT_THAT(scan("sub\\*.1PA", false), ElementsAre("x.1pa"));
    EXPECT_EQ(directory.Entries()[0].Size(), 3u);
    EXPECT_LT(CompareDirEntries({"z", true, {}, 0}, {"a", false, {}, 0}), 0);
}

TEST_F(Directory, PathNamesTheDirectoryItself) {
    zccStatus status = kStatusOk;
    EXPECT_EQ(zccDirectory(status).Path().Directory(), Here());
    zccDirectory directory(status, "x/y.z");
    EXPECT_EQ(directory.Path().Directory(), Here() + "/x/y.z");
    EXPECT_FALSE(directory.Exists());
    EXPECT_EQ(directory.FixPath(), kStatusOk);
    EXPECT_EQ(directory.SetPathText(".."), kStatusOk);
    EXPECT_TRUE(directory.Exists());

    zccFile file;
    file.SetDirectoryAndName(directory, "f.txt");
    EXPECT_EQ(file.FullName(), Here() + "/f.txt");
}
