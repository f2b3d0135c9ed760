// The stand-in finance program: a headless server of the DDE service "Pennlow", topic "System", for the tests of the
// tax program's link. `pennlow --register [version]` writes its entries of PENNLOW.INI and ends; without arguments
// it serves until the conversation's peer asks it to end (SIGTERM) or a setting ends it.
//
// Settings, in section [Standin] of PENNLOW.INI (the tax program never writes them):
//   DataFile   the data file (".pld"), by default Finanzen.pld beside this program
//   Log        where every command is logged, by default pennlow.log beside this program; passwords never are
//   Version    the version it answers, by default [Pennlow] Version
//   Silent     commands, separated by ",", that get no reply
//   FileReply  the data file's name as it is answered; CreateReply likewise for the TXF file
//   TxfName    the TXF file's name (in the directory asked for) in place of the one asked for
//   Late, LateBy  a command that is answered late, and by how many ms
//   EndAt      a command at which it ends without an answer
//   Summaries  1: TS summaries in place of TD details
//   Answer     0: it runs but never offers its service
//   AnswerAfter  ms it waits after its start before it offers its service

#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/files.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/services/ddeml.h"
#include "platform/win/message.h"
#include "standins/pennlow/PennlowServer.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unistd.h>

namespace {

constexpr char kProfile[] = "PENNLOW.INI";
constexpr char kSection[] = "Standin";
constexpr char kTopic[] = "System";
constexpr char kReplyItem[] = "ReturnMessage";
constexpr UINT kLookForEnd = 50; // ms

struct Running {
    DWORD instance = 0;
    PennlowServer* server = nullptr;
    std::string reply;
    std::string logPath;
};
Running s_running;

volatile std::sig_atomic_t s_asked = 0;

std::string Setting(const char* key, const std::string& fallback = {}) {
    return GetPrivateProfileString(kSection, key, fallback.c_str(), kProfile);
}

void Log(const std::string& line) {
    std::ofstream log(s_running.logPath, std::ios::app);
    log << line << '\n';
}

std::string TextOf(HDDEDATA data) {
    std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
    DdeGetData(data, text.data(), static_cast<DWORD>(text.size()), 0);
    return text.substr(0, text.find('\0'));
}

bool Is(HSZ name, const char* text) {
    char buffer[256] = {};
    DdeQueryString(s_running.instance, name, buffer, sizeof buffer, CP_WINANSI);
    return EqualsIgnoringCase(buffer, text);
}

HDDEDATA Answer(const std::string& text, HSZ item) {
    return DdeCreateDataHandle(s_running.instance, text.c_str(), static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT,
                               0);
}

HDDEDATA Callback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA data, DWORD, DWORD) {
    if (type == XTYP_CONNECT)
        return HandleFromNumber<HDDEDATA>(Is(first, kTopic));
    if (type == XTYP_REQUEST) {
        if (Is(second, kReplyItem))
            return Answer(s_running.reply, second);
        char item[256] = {};
        DdeQueryString(s_running.instance, second, item, sizeof item, CP_WINANSI);
        const std::optional<std::string> answer = s_running.server->Item(item);
        return answer ? Answer(*answer, second) : nullptr;
    }
    if (type != XTYP_EXECUTE)
        return nullptr;
    const PennlowServer::Outcome outcome = s_running.server->Execute(TextOf(data));
    Log(outcome.logged);
    if (outcome.end) {
        Log("end");
        _exit(0);
    }
    if (outcome.delay > 0)
        usleep(static_cast<useconds_t>(outcome.delay) * 1000);
    s_running.reply = outcome.reply.value_or(std::string());
    return HandleFromNumber<HDDEDATA>(outcome.reply ? DDE_FACK : DDE_FNOTPROCESSED);
}

std::set<std::string> Names(const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

int Register(const char* version) {
    const std::string path = FileNameToAnsi(ProgramDirectory() + "/pennlow");
    return WritePrivateProfileString("Pennlow", "ExePath", path.c_str(), kProfile) &&
                   WritePrivateProfileString("Pennlow", "Version", version, kProfile)
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--register")
        return Register(argc > 2 ? argv[2] : "5.0");

    std::signal(SIGTERM, [](int) { s_asked = 1; });
    const std::string directory = ProgramDirectory();
    s_running.logPath = Setting("Log", directory + "/pennlow.log");
    Log("start " + std::to_string(getpid()));

    PennlowSettings settings;
    settings.version = Setting("Version", GetPrivateProfileString("Pennlow", "Version", "5.0", kProfile));
    settings.silent = Names(Setting("Silent"));
    if (const std::string reply = Setting("FileReply", "\x01"); reply != "\x01")
        settings.fileReply = reply;
    if (const std::string reply = Setting("CreateReply", "\x01"); reply != "\x01")
        settings.createReply = reply;
    settings.txfName = Setting("TxfName");
    settings.lateCommand = Setting("Late");
    settings.lateBy = GetPrivateProfileInt(kSection, "LateBy", 0, kProfile);
    settings.endAt = Setting("EndAt");
    settings.summaries = GetPrivateProfileInt(kSection, "Summaries", 0, kProfile) != 0;

    const std::string dataFile = Setting("DataFile", FileNameToAnsi(directory + "/Finanzen.pld"));
    std::ifstream in(NativePath(dataFile), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    PennlowServer server(settings, dataFile, ReadPennlowData(bytes.str()));
    s_running.server = &server;

    if (GetPrivateProfileInt(kSection, "Answer", 1, kProfile) != 0) {
        usleep(static_cast<useconds_t>(std::max(GetPrivateProfileInt(kSection, "AnswerAfter", 0, kProfile), 0)) * 1000);
        DdeInitialize(&s_running.instance, Callback, APPCLASS_STANDARD, 0);
        const HSZ service = DdeCreateStringHandle(s_running.instance, "Pennlow", CP_WINANSI);
        if (!DdeNameService(s_running.instance, service, nullptr, DNS_REGISTER)) {
            Log("service not offered");
            return 1;
        }
    }
    // The message loop serves the conversations; a short timer lets it look at the end request.
    SetTimer(nullptr, 1, kLookForEnd, [](HWND, UINT, UINT, DWORD) {
        if (s_asked)
            PostQuitMessage(0);
    });
    for (MSG message; GetMessage(&message, nullptr, 0, 0);)
        DispatchMessage(&message);
    Log("end");
    return 0;
}
