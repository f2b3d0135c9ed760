// The import with the finance program's link as the interview's import step runs it (mode 3), on the headless
// display with a user at the dialogs, against the stand-in finance program as a process of its own: started here,
// found once its service answers, asked in the order of its version, its TXF file imported, ended again. Each case
// of the table sets the stand-in up by its settings and names what the user meets, the status and the commands the
// stand-in logged.

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimDdeConversation.h"
#include "import/zimImport.h"
#include "import/zimImportSourceDialog.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/profile.h"
#include "shell/ztfDocument.h"
#include "standins/pennlow/PennlowData.h"
#include "tests/import/importfixture.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/childprocess.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <signal.h>

namespace fs = std::filesystem;

namespace {

constexpr char kProfile[] = "PENNLOW.INI";
constexpr char kPassword[] = "geheim";

// What the user meets: a window's caption and its message, or for the link's dialogs the name they show.
struct Shown {
    // Both strings hold ANSI bytes as the window returned them, and are compared in that form.
    std::string caption;
    std::string text;
    bool operator==(const Shown&) const = default;
};
// Found by gtest when a comparison fails. The conversion serves the printed message alone.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << AnsiToUtf8(shown.caption) << ": " << AnsiToUtf8(shown.text) << "}";
}

// Joins the strings with nothing between them, as a message can be built from several resources:
// the Version19 case expects 12576 to 12579 as one text.
std::string Texts(std::initializer_list<UINT> ids) {
    std::string text;
    for (UINT id : ids)
        text += zccResString(static_cast<uint16_t>(id)).View();
    return text;
}
Shown LinkError(std::initializer_list<UINT> ids) {
    return {Texts({zimResource::kIdsImportErrorCaption}), Texts(ids)};
}
// The reference text comes last, so WithReference(12565) expects string 12565 directly followed by
// it.
Shown WithReference(UINT id) {
    return LinkError({id, zimLinkText::kDdeReference});
}
// The name is the data file's base name in capitals: the default belongs to LinkCase's
// "Finanzen.pld". A case with another dataName has to pass its own.
Shown Confirm(const std::string& name = "FINANZEN.PLD") {
    return {"Pennlowdatei-Import", name};
}
// The caption has an umlaut-like letter outside ASCII, so it needs _ansi to match the bytes read
// from the window.
Shown Password(const std::string& name = "FINANZEN.PLD") {
    return {"Paßwort benötigt"_ansi, name};
}
// The box after a wrong password. In the table Enter leads back to the password dialog, and Escape
// ends the import with kStatusUserCancelled.
Shown AgainPassword() {
    return {Texts({zimResource::kIdsPennlowImportCaption}), Texts({zimLinkText::kInvalidPassword})};
}
// Under the application's title, which the test's application leaves empty.
Shown Done() {
    return {"", Texts({zimResource::kIdsImportDone})};
}

// What the user does there: clicks a control, types, then presses a key.
struct Act {
    // First in the struct, so that {kPassword} is enough for "type this, then press Enter".
    std::string typed;
    UINT key = VK_RETURN;
    int click = 0;
};
const Act kOk{};
const Act kCancel{"", VK_ESCAPE};

// Where PENNLOW.INI's ExePath leads.
enum class Program { Registered, NotExecutable, NoEntry, Missing };

// The table fills this by position, so a new member belongs at the end or every row shifts. A row
// may stop early: the defaults then stand for a registered program, a data file without a password
// and a return that stays without imported values.
struct LinkCase {
    const char* name;
    const char* version;                                            // as --register writes it
    std::vector<std::pair<const char*, std::string>> settings = {}; // of the stand-in
    std::vector<std::pair<Shown, Act>> steps = {};
    zccStatus status = kStatusOk;
    std::vector<std::string> commands = {}; // the stand-in's log
    bool imported = false;                  // the TXF file's values are in the return
    std::string password = {};              // the data file's, if it has one
    std::string dataName = "Finanzen.pld";
    Program program = Program::Registered;
};

// Without this gtest would print the parameter as raw bytes.
void PrintTo(const LinkCase& test, std::ostream* out) {
    *out << test.name;
}

const std::string kVersion = "[GetPennlowVersion]()";
const std::string kProbe = "[SumValue](1/1/96, 12/31/96, .., .., _RlzdGain, ..)";
const std::string kOldFile = "[GetPennlowFile]()";
const std::string kNewFile = "[GetLastOpenedFile]()";
// This and kCreate are only the beginnings of a command; Commands() shortens the logged lines to
// them, because the paths behind them change with each run.
const std::string kOpen = "[OpenFile]";
const std::string kCreate = "[CreateTXFFile](1/1/96, 12/31/96, ";

// The table expects this road for 2.1 and 2.9, and the new one for 3.0 and 5.0. The old road has
// no OpenFile and so no place to give a password, which is why a protected file ends there with
// kStatusNoDataFile. 2.05 takes the old road too, with kProbe after the version.
const std::vector<std::string> kOldRoad = {kVersion, kOldFile, kCreate};
const std::vector<std::string> kNewRoad = {kVersion, kNewFile, kOpen, kCreate};

// The number of kOpen entries counts the attempts to open the file. WrongThenRightPassword has
// three: one with an empty password, one with "falsch", one with the right password. A list of
// commands that stops early shows where the conversation broke off, as NoFile does after kNewFile.
// Rows without steps expect that no window comes at all.
const LinkCase kCases[] = {
    {"Version19", "1.9", {}, {{LinkError({12576, 12577, 12578, 12579}), kOk}}, kStatusVersionTooOld, {kVersion}},
    {"Version20", "2.0", {}, {{LinkError({12580, 12581, 12582}), kOk}}, kStatusVersionTwo, {kVersion}},
    {"Version205",
     "2.05",
     {},
     {{Confirm(), kOk}, {Done(), kOk}},
     kStatusOk,
     {kVersion, kProbe, kOldFile, kCreate},
     true},
    {"Version205WithoutProbe",
     "2.05",
     {{"Silent", "SumValue"}},
     {{WithReference(12565), kOk}},
     kStatusNoProbeCommand,
     {kVersion, kProbe}},
    {"Version21", "2.1", {}, {{Confirm(), kOk}, {Done(), kOk}}, kStatusOk, kOldRoad, true},
    {"Version29", "2.9", {}, {{Confirm(), kOk}, {Done(), kOk}}, kStatusOk, kOldRoad, true},
    {"Version30", "3.0", {}, {{Confirm(), kOk}, {Done(), kOk}}, kStatusOk, kNewRoad, true},
    {"Version50", "5.0", {}, {{Confirm(), kOk}, {Done(), kOk}}, kStatusOk, kNewRoad, true},
    {"NoVersion",
     "5.0",
     {{"Silent", "GetPennlowVersion"}},
     {{WithReference(12564), kOk}},
     kStatusNoVersion,
     {kVersion}},
    {"NoFile",
     "5.0",
     {{"Silent", "GetLastOpenedFile"}},
     {{WithReference(12572), kOk}},
     kStatusNoDataFile,
     {kVersion, kNewFile}},
    {"NoFileOfAnOldVersion",
     "2.1",
     {{"Silent", "GetPennlowFile"}},
     {{WithReference(12566), kOk}},
     kStatusNoDataFile,
     {kVersion, kOldFile}},
    {"AFileReplyEndingInASeparator",
     "5.0",
     {{"FileReply", "/home/anna/"}},
     {{WithReference(12572), kOk}},
     kStatusNoDataFile,
     {kVersion, kNewFile}},
    {"ConfirmCancelled", "5.0", {}, {{Confirm(), kCancel}}, kStatusUserCancelled, {kVersion, kNewFile}},
    {"RightPassword",
     "5.0",
     {},
     {{Confirm(), kOk}, {Password(), {kPassword}}, {Done(), kOk}},
     kStatusOk,
     {kVersion, kNewFile, kOpen, kOpen, kCreate},
     true,
     kPassword},
    {"WrongThenRightPassword",
     "5.0",
     {},
     {{Confirm(), kOk}, {Password(), {"falsch"}}, {AgainPassword(), kOk}, {Password(), {kPassword}}, {Done(), kOk}},
     kStatusOk,
     {kVersion, kNewFile, kOpen, kOpen, kOpen, kCreate},
     true,
     kPassword},
    {"WrongPasswordThenCancel",
     "5.0",
     {},
     {{Confirm(), kOk}, {Password(), {"falsch"}}, {AgainPassword(), kCancel}},
     kStatusUserCancelled,
     {kVersion, kNewFile, kOpen, kOpen},
     false,
     kPassword},
    {"PasswordCancelled",
     "5.0",
     {},
     {{Confirm(), kOk}, {Password(), kCancel}},
     kStatusUserCancelled,
     {kVersion, kNewFile, kOpen},
     false,
     kPassword},
    {"AnOldVersionCannotOpenAFileWithAPassword",
     "2.1",
     {},
     {{WithReference(12566), kOk}},
     kStatusNoDataFile,
     {kVersion, kOldFile},
     false,
     kPassword},
    {"Rejected",
     "5.0",
     {{"CreateReply", "Rejected"}},
     {{Confirm(), kOk}, {LinkError({12573}), kOk}},
     kStatusNoLink,
     kNewRoad},
    {"AnErrorTextIsNoFile",
     "5.0",
     {{"CreateReply", "Fehler: Platte voll"}},
     {{Confirm(), kOk}, {WithReference(12568), kOk}},
     kStatusNoLink,
     kNewRoad},
    {"NamesWithBlanksUmlautsCommasAndParentheses",
     "5.0",
     {{"TxfName", "Steuer (1996), Öl.txf"_ansi}},
     {{Confirm("MEINE FINANZEN, ÖL (1996).PLD"_ansi), kOk},
      {Password("MEINE FINANZEN, ÖL (1996).PLD"_ansi), {"ge,h\"e)i]m"}},
      {Done(), kOk}},
     kStatusOk,
     {kVersion, kNewFile, kOpen, kOpen, kCreate},
     true,
     "ge,h\"e)i]m",
     "Meine Finanzen, Öl (1996).pld"_ansi},
    {"APeerThatEndsMidConversation",
     "5.0",
     {{"EndAt", "OpenFile"}},
     {{Confirm(), kOk}, {WithReference(12567), kOk}},
     kStatusNoLink,
     {kVersion, kNewFile, kOpen}},
    {"ALateReply",
     "5.0",
     {{"Late", "CreateTXFFile"}, {"LateBy", "3000"}},
     {{Confirm(), kOk}, {WithReference(12568), kOk}},
     kStatusNoLink,
     kNewRoad},
    {"AStartThatNeverAnswers", "5.0", {{"Answer", "0"}}, {{WithReference(12569), kOk}}, kStatusNoLink, {}},
    {"AStartThatFails",
     "5.0",
     {},
     {{{LinkError({12569, 12570}).caption, LinkError({12569, 12570}).text + "5"}, kOk}},
     kStatusNoLink,
     {},
     false,
     {},
     "Finanzen.pld",
     Program::NotExecutable},
    {"NoExePath", "5.0", {}, {}, kStatusFinanceProgramMissing, {}, false, {}, "Finanzen.pld", Program::NoEntry},
    {"AnExePathToNoFile", "5.0", {}, {}, kStatusFinanceProgramMissing, {}, false, {}, "Finanzen.pld", Program::Missing},
};

class LinkRoad : public DocumentApp {
protected:
    LinkRoad() : DocumentApp(kImportDefinitions, DocumentParts()) {
        fs::copy_file(fs::path(TALDOR_PENNLOW_DIR) / "pennlow", program.Path() / "pennlow");
    }
    ~LinkRoad() override {
        zimDdeConversation::s_transactionTimeout = zimDdeConversation::kTransactionTimeout;
        if (const std::optional<pid_t> pid = StandInPid())
            kill(*pid, SIGKILL);
    }

    // How long the program waits for a reply, and for a finance program started here, where a case tries that out.
    static constexpr DWORD kPatient = 600;     // ms
    static constexpr int kStartPatience = 500; // ms

    void Install(const LinkCase& test) {
        // Names are ANSI in the table but UTF-8 in the file system. The profile entries below go
        // the other way, through FileNameToAnsi.
        dataFile = (data.Path() / AnsiToUtf8(test.dataName)).string();
        PennlowData contents;
        contents.accounts = {"Giro"};
        contents.categories = {{"Spenden", 100, "Spenden"}, {"Maut", 110, "Maut"}, {"Essen", 0, "Lebensmittel"}};
        const auto add = [&](const char* date, const char* amount, const char* category, const char* payee) {
            contents.transactions.push_back(
                {"Giro", *ReadPennlowDate(date), amount, category, {}, payee, std::nullopt, {}});
        };
        // These entries are what LinkTable looks for later: Brenner's 7.00 becomes MAIN.TOLL = 7,
        // and Diakonie, the second of the donations in 1996, becomes BELEG[2].
        add("3/1/1996", "-20.00", "Spenden", "Caritas");
        add("4/1/1996", "-5.00", "Spenden", "Diakonie");
        add("5/1/1996", "7.00", "Maut", "Brenner");
        add("6/1/1996", "-99.00", "Essen", "Markt");
        // Same category but a year earlier, so it shows whether the date range is kept: "Vorjahr"
        // may not turn up in the return.
        add("12/1/1995", "-1000.00", "Spenden", "Vorjahr");
        if (!test.password.empty())
            contents.passwordHash = PasswordHash(test.password);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any process is started that reads it. Binary mode keeps the bytes as
        // they were built.
        std::ofstream(dataFile, std::ios::binary) << WritePennlowData(contents);

        // Waits for the process to end, so that the entries below are written after its own and
        // are not overwritten by it.
        ASSERT_EQ(ChildProcess({(program.Path() / "pennlow").string(), "--register", test.version}).Wait(), 0);
        WritePrivateProfileString("Standin", "DataFile", FileNameToAnsi(dataFile).c_str(), kProfile);
        WritePrivateProfileString("Standin", "Log", FileNameToAnsi(log).c_str(), kProfile);
        for (const auto& [key, value] : test.settings)
            WritePrivateProfileString("Standin", key, value.c_str(), kProfile);
        // A file that exists but is no program, for Program::NotExecutable. That is another case
        // than Missing, where the path leads to nothing: here the start is tried and fails with a
        // message, there no window comes.
        const std::string text = (data.Path() / "kein-programm.exe").string();
        WriteWholeFile(text, "kein Programm");
        // A null value makes WritePrivateProfileString delete the key, which gives NoEntry.
        // Registered is not in the map, and at() would throw for it, hence the condition below.
        const std::map<Program, const char*> paths = {
            {Program::NotExecutable, text.c_str()}, {Program::NoEntry, nullptr}, {Program::Missing, "/kein/pennlow"}};
        if (test.program != Program::Registered)
            WritePrivateProfileString("Pennlow", "ExePath", paths.at(test.program), kProfile);
    }

    // The user at each window that comes, in order: what it shows, then what is done there.
    void Answer(const std::vector<std::pair<Shown, Act>>& steps) {
        for (const auto& [expected, act] : steps) {
            // The action runs later, during the import, when the loop is over and a list passed as
            // a temporary is gone. So act is copied; the reference capture is used for members of
            // the fixture alone.
            user.Then([&, act] {
                const HWND window = GetActiveWindow();
                char caption[256] = {};
                GetWindowText(window, caption, sizeof caption);
                // Zeroed, so that a window from which no text is read is recorded with an empty
                // one, as the source choice expects.
                char text[1024] = {};
                // A message box keeps its text in another control than the link's dialogs, so the
                // window's class decides which control is read.
                const bool message = dynamic_cast<zafMessageBoxDialog*>(CWnd::FromHandlePermanent(window)) != nullptr;
                GetDlgItemText(window, message ? zafMessageBoxDialog::kTextId : zimResource::kConfirmName, text,
                               sizeof text);
                // Recorded before any input, since the key may close the window. Nothing is
                // compared here: the tests compare the whole list after the import, which also
                // shows windows that never came. The new size numbers the screenshot, starting
                // with 1.
                shown.push_back({caption, text});
                KeepScreenshot(shots + "-" + std::to_string(shown.size()), window);
                // The click has to come before the key: it selects, for example, kOtherPrograms,
                // and Enter then confirms that selection.
                if (act.click)
                    user.Click(GetDlgItem(window, act.click));
                if (!act.typed.empty())
                    user.Type(act.typed);
                user.Press(act.key);
            });
        }
    }

    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // The commands of the log, each up to the end of its name, and the file's paths left out of CreateTXFFile.
    std::vector<std::string> Commands() const {
        // Lines without a leading bracket, such as "start" and "end", are dropped. kCreate
        // includes the dates, so a request for another period is not shortened; it stays whole and
        // fails the comparison with the expected list.
        std::vector<std::string> commands;
        for (const std::string& line : Logged()) {
            if (line.starts_with("[OpenFile]"))
                commands.push_back(kOpen);
            else if (line.starts_with(kCreate))
                commands.push_back(kCreate);
            else if (line.starts_with("["))
                commands.push_back(line);
        }
        return commands;
    }
    std::optional<pid_t> StandInPid() const {
        const std::vector<std::string> lines = Logged();
        if (lines.empty() || !lines.front().starts_with("start "))
            return std::nullopt;
        return std::stoi(lines.front().substr(6));
    }

    // Needs an open document of this type; the cast is not checked.
    ztfDocument& Document() { return *dynamic_cast<ztfDocument*>(app.GetActiveDocument()); }
    std::string Values() { return Describe(*Document().GetReturnData()); }

    TempDirectory data;
    std::string dataFile;
    // Built from data, so it has to be declared after it: members are initialized in the order of
    // their declaration.
    std::string log = (data.Path() / "pennlow.log").string();
    std::vector<Shown> shown;
    // The pictures of the windows met, named after the test (a case of the table after its name).
    std::string shots = [] {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test is called
        // "StatusMessagesAndCommandsFollowTheStandInsSettings/Version19" and gives
        // "ddelink-Version19". Without a slash find returns npos, and npos + 1 wraps to 0, so the
        // whole name is kept.
        return "ddelink-" + name.substr(name.find('/') + 1);
    }();
};

// A class of its own, since gtest does not allow TEST_F and TEST_P on the same fixture class.
class LinkTable : public LinkRoad, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTable, StatusMessagesAndCommandsFollowTheStandInsSettings) {
    const LinkCase& test = GetParam();
    Install(test);
    // The std::string makes this a comparison of contents; two const char* would be compared by
    // address.
    const auto sets = [&](const char* key) {
        return std::ranges::any_of(test.settings,
                                   [&](const auto& setting) { return setting.first == std::string(key); });
    };
    // Shortened just where a case has to run into the limit, so that a slow machine does not fail
    // the others. The static has to be set before the import starts; the destructor puts it back.
    if (sets("Late"))
        zimDdeConversation::s_transactionTimeout = kPatient;
    if (sets("Answer"))
        app.WriteProfileInt(zimImport::kStartWaitSection, zimImport::kStartWaitKey, kStartPatience);
    Answer(test.steps);
    zimImport target(Document(), nullptr);
    EXPECT_EQ(target.RunAndReport(zimImport::kModeLink), test.status);
    std::vector<Shown> expected;
    for (const auto& step : test.steps)
        expected.push_back(step.first);
    // Covers number, order and text of the windows at once: a missing or an extra one fails here
    // too.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Commands(), test.commands);
    const std::string values = Values();
    if (test.imported) {
        EXPECT_THAT(values, testing::HasSubstr("MAIN.TOLL = 7"));
        EXPECT_THAT(values, testing::HasSubstr("MAIN:ITEM(GIFTS).BELEG[2] = Diakonie"));
        EXPECT_THAT(values, testing::Not(testing::HasSubstr("Vorjahr"))) << "only the tax year's transactions";
    } else {
        EXPECT_THAT(values, testing::Not(testing::HasSubstr("MAIN.TOLL"))) << "no file is read after a failure";
    }
    const std::vector<std::string> lines = Logged();
    // Without a process that started there is neither a log nor a process number, so the checks
    // below do not apply.
    if (test.program != Program::Registered) {
        EXPECT_TRUE(lines.empty()) << "nothing was started";
        return;
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "end") << "the finance program started for the import ends with it";
    const std::optional<pid_t> pid = StandInPid();
    ASSERT_TRUE(pid);
    // Signal 0 sends nothing and only asks whether the process exists. A child that ended but was
    // not waited for still counts as existing, so -1 shows that it was collected too.
    EXPECT_EQ(kill(*pid, 0), -1) << "and is reaped";
    if (test.password.empty())
        return;
    // The password is in no file of the configuration directory and in no log.
    for (const auto& entry : fs::recursive_directory_iterator(config.Path())) {
        if (entry.is_regular_file()) {
            EXPECT_THAT(ReadWholeFile(entry.path()), testing::Not(testing::HasSubstr(test.password))) << entry.path();
        }
    }
    EXPECT_THAT(ReadWholeFile(log), testing::Not(testing::HasSubstr(test.password)));
}

TEST_F(LinkRoad, AFinanceProgramStartedHereIsFoundOnceItAnswersAndEndsWithTheImport) {
    // The start wait is not shortened here as it is for AStartThatNeverAnswers, so a service that
    // comes late is still found. Members not named keep their defaults, such as the data file's
    // name.
    Install({.name = "slow", .version = "5.0", .settings = {{"AnswerAfter", "700"}}});
    Answer({{Confirm(), kOk}, {Done(), kOk}});
    zimImport target(Document(), nullptr);
    EXPECT_EQ(target.RunAndReport(zimImport::kModeLink), kStatusOk);
    EXPECT_EQ(Commands(), kNewRoad);
    EXPECT_THAT(Values(), testing::HasSubstr("MAIN.TOLL = 7"));
    EXPECT_EQ(Logged().back(), "end");
}

TEST_F(LinkRoad, OneThatRanBeforeTheImportStays) {
    Install({.name = "running", .version = "3.0"});
    ChildProcess running({(program.Path() / "pennlow").string()});
    for (int look = 0; look < 500 && !StandInPid(); ++look)
        usleep(10000);
    ASSERT_TRUE(StandInPid());
    Answer({{Confirm(), kOk}, {Done(), kOk}});
    zimImport target(Document(), nullptr);
    EXPECT_EQ(target.RunAndReport(zimImport::kModeLink), kStatusOk);
    EXPECT_EQ(Commands(), kNewRoad);
    // An empty result means that the process did not end within these 200 ms, which also leaves
    // time for an end that the import might have caused.
    EXPECT_EQ(running.WaitFor(std::chrono::milliseconds(200)), std::nullopt) << "it still runs";
    EXPECT_NE(Logged().back(), "end");
    EXPECT_EQ(std::ranges::count(Logged(), std::string("end")), 0);
}

TEST_F(LinkRoad, ThePasswordLivesForOneConversation) {
    Install({.name = "twice", .version = "5.0", .password = kPassword});
    const Shown duplicates{"", Texts({zimResource::kIdsAlreadyImported})};
    // The second import asks for the password as the first did: nothing of it was kept, so no "Ungültiges Paßwort".
    // Its donations no longer fit into the itemization, which the error log says.
    const std::vector<std::pair<Shown, Act>> steps = {{Confirm(), kOk},
                                                      {Password(), {kPassword}},
                                                      {Done(), kOk},
                                                      {Confirm(), kOk},
                                                      {Password(), {kPassword}},
                                                      {duplicates, kOk},
                                                      {{"Import-Fehlerlog", ""}, kCancel},
                                                      {Done(), kOk}};
    // Queues the windows of both imports at once; the second run goes on where the first stopped.
    Answer(steps);
    zimImport target(Document(), nullptr);
    // The same object runs twice on the same document: a password kept in it would show in the
    // second run, and the values of the first run bring up the question about duplicates.
    EXPECT_EQ(target.RunAndReport(zimImport::kModeLink), kStatusOk);
    EXPECT_EQ(target.RunAndReport(zimImport::kModeLink), kStatusOk);
    std::vector<Shown> expected;
    for (const auto& step : steps)
        expected.push_back(step.first);
    EXPECT_EQ(shown, expected);
    // Two runs with two attempts each make 4.
    EXPECT_EQ(std::ranges::count(Commands(), kOpen), 4) << "an empty password first, then the one typed, each time";
}

TEST_F(LinkRoad, TheSourceChoiceLeadsToTheLinkOrToAFileOrNowhere) {
    const Shown choice{"Import von Pennlow", ""};
    const Shown fileDialog{Texts({zimResource::kIdsTxfTitle}), ""};
    const struct {
        const char* name;
        std::vector<std::pair<Shown, Act>> steps;
        zccStatus status;
        std::vector<std::string> commands;
        // What GetMode gives after the run: choosing other programs changes it to kModeFile, while
        // the link and a cancelled choice leave kModeChoice.
        uint16_t mode;
    } cases[] = {
        {"cancelled", {{choice, kCancel}}, kStatusUserCancelled, {}, zimImport::kModeChoice},
        {"other programs",
         {{choice, {"", VK_RETURN, zimImportSourceDialog::kOtherPrograms}}, {fileDialog, kCancel}},
         kStatusUserCancelled,
         {},
         zimImport::kModeFile},
        // Last, since an import that succeeded makes the next one ask first.
        {"Pennlow", {{choice, kOk}, {Confirm(), kOk}, {Done(), kOk}}, kStatusOk, kNewRoad, zimImport::kModeChoice},
    };
    Install({.name = "choice", .version = "5.0"});
    for (const auto& test : cases) {
        // Windows and log start empty for each case, because both are compared as a whole and
        // would otherwise still hold those of the case before.
        shown.clear();
        fs::remove(log);
        Answer(test.steps);
        zimImport target(Document(), nullptr);
        EXPECT_EQ(target.RunAndReport(zimImport::kModeChoice), test.status) << test.name;
        EXPECT_EQ(target.GetMode(), test.mode) << test.name;
        std::vector<Shown> expected;
        for (const auto& step : test.steps)
            expected.push_back(step.first);
        EXPECT_EQ(shown, expected) << test.name;
        EXPECT_EQ(Commands(), test.commands) << test.name;
        EXPECT_EQ(Logged().back(), "end") << test.name << ": the finance program was started for the choice";
    }
}

// The names become part of the test names, where gtest takes only letters, digits and underscores
// and no duplicates. That is why the table writes them without blanks.
INSTANTIATE_TEST_SUITE_P(Cases, LinkTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
