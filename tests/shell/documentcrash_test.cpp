#include "returndata/zfsFormSet.h"
#include "tests/shell/documentsupport.h"
#include "tests/support/childprocess.h"

#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A save that dies at any moment leaves the complete old return or the complete new one, never a mix, never
// nothing. What a dead save leaves besides is its own temporary file, which no later save mistakes for a return.
class DocumentCrash : public testing::Test {
protected:
    void SetUp() override {
        document = NewFilledDocument(product);
        ASSERT_EQ(document->SaveTo(zccString(target)), kStatusOk);
        oldBytes = ReadWholeFile(target);
    }

    void SetName(std::string_view name) { Enter(*document->GetCurrentFormSet()->FindForm("MAIN"), "NAME", name); }

    // What a save of the document in its present state writes, found without changing the document.
    std::string BytesOfSave() {
        const std::string path = temp.File("probe.ste");
        RunChild([&] { return document->SaveTo(zccString(path)) == kStatusOk ? 0 : 1; });
        std::string bytes = ReadWholeFile(path);
        fs::remove(path);
        return bytes;
    }

    template <typename Body>
    int RunChild(Body body) {
        return ChildProcess(body).Wait();
    }

    std::vector<std::string> DirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Removes what dead saves left, and checks that it was only their temporary files.
    void RemoveLeftovers() {
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            const std::string name = entry.path().filename().string();
            if (name == "r.ste")
                continue;
            EXPECT_THAT(name, testing::MatchesRegex("~tvx[0-9]+-[0-9]+\\.tmp"));
            fs::remove(entry.path());
        }
    }

    TestEnvironment product{kDocumentDefinitions};
    TempDirectory temp;
    const std::string target = temp.File("r.ste");
    std::unique_ptr<ztfDocumentFile> document;
    std::string oldBytes;
};

TEST_F(DocumentCrash, DyingAtAnyWriteLeavesTheOldOrTheNewReturn) {
    SetName("Ein deutlich längerer Name");
    const std::string newBytes = BytesOfSave();
    ASSERT_NE(newBytes, oldBytes);

    // A file size limit kills the saving process at the write that crosses it. The first limit that is large
    // enough lets the save through, which ends the run.
    const size_t step = std::max<size_t>(1, newBytes.size() / 300);
    int killed = 0;
    bool saved = false;
    for (size_t limit = 0; !saved && limit <= newBytes.size() + step; limit += step) {
        const int result = RunChild([&] {
            const struct rlimit tight = {limit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &tight);
            return document->SaveTo(zccString(target)) == kStatusOk ? 0 : 1;
        });
        const std::string onDisk = ReadWholeFile(target);
        if (WIFSIGNALED(result)) {
            ++killed;
            EXPECT_EQ(WTERMSIG(result), SIGXFSZ);
            EXPECT_EQ(onDisk, oldBytes) << "killed at " << limit;
            RemoveLeftovers();
            continue;
        }
        ASSERT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == 0) << "at " << limit;
        EXPECT_EQ(onDisk, newBytes) << "at " << limit;
        EXPECT_THAT(DirectoryNames(), testing::ElementsAre("r.ste")) << "a temporary file was left";
        saved = true;
    }
    EXPECT_TRUE(saved);
    EXPECT_GT(killed, 200);
}

TEST_F(DocumentCrash, AKillAtARandomMomentLeavesAWholeReturn) {
    const std::string names[] = {"Erster", "Zweiter mit längerem Namen"};
    // A save's bytes depend on the history of the value heap, so a whole return is judged by what it holds.
    std::string versions[2];
    for (int i = 0; i < 2; ++i) {
        SetName(names[i]);
        versions[i] = Describe(*document->GetCurrentFormSet());
    }
    std::mt19937 random(1996);
    int runs = 0;
    for (; runs < 150; ++runs) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        ChildProcess child([&] {
            close(progress[0]);
            // Saves without end, one name and then the other, and says so after each save.
            for (int i = 0;; ++i) {
                SetName(names[i % 2]);
                if (document->SaveTo(zccString(target)) != kStatusOk || write(progress[1], "s", 1) != 1)
                    return 1;
            }
        });
        close(progress[1]);
        // Lets one to four saves finish, then kills the child wherever it is in the next one.
        const int saves = 1 + static_cast<int>(random() % 4);
        char byte = 0;
        for (int i = 0; i < saves; ++i)
            ASSERT_EQ(read(progress[0], &byte, 1), 1);
        child.Signal(SIGKILL);
        const int result = child.Wait();
        close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(result)) << "the child stopped by itself";

        RemoveLeftovers();
        // The child's saves replaced the file the document was read from; it is opened again as a user would.
        zccStatus status = kStatusOk;
        document.reset();
        document = OpenDocument(product, target, status);
        ASSERT_EQ(status, kStatusOk) << "run " << runs;
        const std::string onDisk = Describe(*document->GetCurrentFormSet());
        ASSERT_TRUE(onDisk == versions[0] || onDisk == versions[1]) << "run " << runs << ":\n" << onDisk;
    }
    EXPECT_EQ(runs, 150);
}

} // namespace
