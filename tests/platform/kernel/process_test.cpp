#include "platform/kernel/process.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace fs = std::filesystem;

namespace {

void WaitUntilEnded(UINT child) {
    for (int look = 0; look < 1000 && IsProgramRunning(child); ++look)
        usleep(10000);
    ASSERT_FALSE(IsProgramRunning(child));
}

} // namespace

TEST(WinExec, ARegisteredCommandGetsItsDocumentAsOneArgument) {
    const TempDirectory directory;
    SetProgramDirectory(directory.Path());
    WriteWholeFile(directory.File("write.exe"), "#!/bin/sh\nprintf '<%s>' \"$@\" > \"$0.out\"\n");
    fs::permissions(directory.File("write.exe"), fs::perms::owner_all);

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "DOCFILE", &key), ERROR_BADKEY);
    ASSERT_EQ(RegOpenKey(HKEY_CLASSES_ROOT, "WRIFILE\\SHELL\\OPEN\\COMMAND", &key), ERROR_SUCCESS);
    char command[256];
    LONG size = 5;
    EXPECT_EQ(RegQueryValue(key, nullptr, command, &size), ERROR_MORE_DATA);
    WritePrivateProfileString("wrifile\\shell\\open\\command", "Value", "WRITE.EXE \"a b\" $HOME %1", "REG.INI");
    size = sizeof command;
    ASSERT_EQ(RegQueryValue(key, nullptr, command, &size), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    const UINT started = WinExec(FillCommandLine(command, "%1", "Müller\" %1; rm x"_ansi), 0);
    ASSERT_GT(started, kExecStarted);
    WaitUntilEnded(started);
    EXPECT_EQ(ReadWholeFile(directory.File("write.exe.out")), "<a b><$HOME><Müller\" %1; rm x>");
}

TEST(WinExec, SaysWhyNothingStarted) {
    // An unreadable directory on the search path would turn "not found" into "access denied".
    setenv("PATH", "/usr/bin:/bin", 1);
    const TempDirectory directory;
    WriteWholeFile(directory.File("text"), "x");
    WriteWholeFile(directory.File("dos.exe"), "MZ");
    fs::permissions(directory.File("dos.exe"), fs::perms::owner_all);
    const std::pair<std::string, UINT> cases[] = {{"", 2},
                                                  {"CONTROL.EXE PRINTERS", 2},
                                                  {directory.File("no/such.exe"), 3},
                                                  {directory.File("text"), 5},
                                                  {directory.File("dos.exe"), 11}};
    for (const auto& [command, result] : cases)
        EXPECT_EQ(WinExec(command.c_str(), 0), result) << command;
}

TEST(WinExec, NamesEachChildWhichStartsInItsOwnDirectoryAndIsReapedWhenItEnds) {
    const TempDirectory directory;
    SetProgramDirectory(directory.Path());
    WriteWholeFile(directory.File("where.exe"), "#!/bin/sh\necho $$ > pid; pwd > cwd\n");
    fs::permissions(directory.File("where.exe"), fs::perms::owner_all);
    const UINT first = WinExec("WHERE.EXE", 0);
    const UINT second = WinExec("where.exe", 0);
    ASSERT_GT(first, kExecStarted);
    ASSERT_GT(second, kExecStarted);
    EXPECT_NE(first, second);
    WaitUntilEnded(first);
    WaitUntilEnded(second);
    EXPECT_EQ(ReadWholeFile(directory.File("cwd")), fs::canonical(directory.Path()).string() + "\n");
    const pid_t pid = std::stoi(ReadWholeFile(directory.File("pid")));
    EXPECT_EQ(kill(pid, 0), -1) << "an ended child leaves no zombie behind";
    EXPECT_FALSE(EndProgram(first)) << "an ended child is no child any more";
}

TEST(WinExec, EndProgramAsksFirstAndKillsWhatStaysAfterTheGrace) {
    const struct {
        const char* script;
        std::chrono::milliseconds grace;
        const char* ended; // what the script wrote when it was asked to end
    } cases[] = {
        {"#!/bin/sh\ntrap 'echo asked > ended; exit 0' TERM\nwhile :; do sleep 0.01; done\n", kEndProgramGrace,
         "asked\n"},
        {"#!/bin/sh\ntrap 'echo stays > ended' TERM\nwhile :; do sleep 0.01; done\n", std::chrono::milliseconds(200),
         "stays\n"},
    };
    for (const auto& test : cases) {
        const TempDirectory directory;
        WriteWholeFile(directory.File("stay.exe"), test.script);
        fs::permissions(directory.File("stay.exe"), fs::perms::owner_all);
        const UINT child = WinExec(directory.File("stay.exe").c_str(), 0);
        ASSERT_GT(child, kExecStarted);
        usleep(200000); // the trap is set
        EXPECT_TRUE(IsProgramRunning(child));
        EXPECT_TRUE(EndProgram(child, test.grace));
        EXPECT_FALSE(IsProgramRunning(child));
        EXPECT_EQ(ReadWholeFile(directory.File("ended")), test.ended);
    }
    EXPECT_FALSE(EndProgram(kExecStarted)) << "no child has that number";
}

TEST(System, NamesTheTaskAndMakesPrivateTemporaryFiles) {
    TASKENTRY entry;
    ASSERT_TRUE(TaskFindHandle(&entry, GetCurrentTask()));
    EXPECT_STREQ(entry.szModule, "KERNEL_T");
    const std::string first = GetTempFileName("HVX"), second = GetTempFileName("HVX");
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::status(first).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::remove(first) && fs::remove(second));
}

TEST(System, FindsAFileByItsPathOrBesideTheProgram) {
    const TempDirectory directory;
    SetProgramDirectory(directory.File("bin"));
    WriteWholeFile(directory.File("bin/Start.exe"), "");
    OFSTRUCT found;
    EXPECT_NE(OpenFile("START.EXE", &found, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(found.szPathName, directory.File("bin/Start.exe"));
    EXPECT_NE(OpenFile(directory.File("BIN\\start.exe").c_str(), &found, OF_EXIST), HFILE_ERROR);
    for (const std::string& name : {directory.File("bin"), std::string("./Start.exe"), std::string()})
        EXPECT_EQ(OpenFile(name.c_str(), &found, OF_EXIST), HFILE_ERROR) << name;
}

TEST(RunCommand, AnswersTheOutputOfSuccessOnlyAndEndsWhatRunsAway) {
    using namespace std::chrono_literals;
    const std::string moreThanAPipeHolds(200'000, 'x');
    EXPECT_EQ(RunCommand({"cat"}, moreThanAPipeHolds, 60s), moreThanAPipeHolds);
    EXPECT_EQ(RunCommand({"true"}, moreThanAPipeHolds, 60s), "");
    EXPECT_EQ(RunCommand({"sh", "-c", "echo half; exit 1"}, {}, 60s), std::nullopt);
    EXPECT_EQ(RunCommand({"/no/such/command"}, {}, 60s), std::nullopt);
    EXPECT_EQ(RunCommand({"yes"}, {}, 60s), std::nullopt);
    EXPECT_EQ(RunCommand({"tail", "-f", "/dev/null"}, {}, 20ms), std::nullopt);
}

TEST(RunCommand, SaysHowItEnded) {
    using namespace std::chrono_literals;
    const struct {
        std::vector<std::string> arguments;
        CommandOutcome outcome;
    } cases[] = {{{"echo", "x"}, CommandOutcome::Succeeded},
                 {{"false"}, CommandOutcome::Failed},
                 {{"yes"}, CommandOutcome::TooMuchOutput},
                 {{"sleep", "30"}, CommandOutcome::TimedOut}};
    for (const auto& c : cases) {
        CommandOutcome outcome = CommandOutcome::Succeeded;
        EXPECT_EQ(RunCommand(c.arguments, {}, c.outcome == CommandOutcome::TimedOut ? 50ms : 60s, &outcome).has_value(),
                  c.outcome == CommandOutcome::Succeeded);
        EXPECT_EQ(outcome, c.outcome) << c.arguments[0];
    }
}

TEST(RunCommand, TheDeadlineCoversTheWaitForTheExit) {
    using namespace std::chrono;
    const TempDirectory directory;
    const std::string pidFile = directory.File("pid");
    const auto start = steady_clock::now();
    CommandOutcome outcome = CommandOutcome::Succeeded;
    EXPECT_EQ(RunCommand({"sh", "-c", "echo $$ >\"$0\"; echo early; exec >&- 2>&-; exec sleep 30", pidFile}, {}, 200ms,
                         &outcome),
              std::nullopt);
    EXPECT_EQ(outcome, CommandOutcome::TimedOut);
    EXPECT_LT(steady_clock::now() - start, 10s);
    // Ended and reaped: not even a zombie answers.
    const pid_t child = std::stoi(ReadWholeFile(pidFile));
    EXPECT_EQ(kill(child, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}
