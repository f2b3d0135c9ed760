#include "tests/platform/gdi/support/privatescheduler.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kScheduler[] = "/usr/sbin/cupsd";
constexpr char kServerBin[] = "/usr/lib/cups";
constexpr char kModel[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TALDOR.PPD"
*Manufacturer: "Taldor"
*Product: "(Taldor)"
*ModelName: "Taldor PDF"
*ShortNickName: "Taldor PDF"
*NickName: "Taldor PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*FileSystem: False
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 pdfcopy"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";
constexpr int64_t kLookAgainMilliseconds = 100;

bool CanConnect(const std::string& path) {
    const int handle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected = connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(handle);
    return connected;
}

// Waits for events of the watched directory until the condition holds or the deadline passes.
template <typename Condition>
bool WaitInDirectory(const std::string& directory, uint32_t events, std::chrono::seconds patience,
                     Condition condition) {
    const int watcher = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watcher < 0)
        return condition();
    inotify_add_watch(watcher, directory.c_str(), events);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool holds = condition();
    while (!holds) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        // Looks again now and then too: the scheduler listens a moment after its socket appears.
        pollfd waiting{watcher, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), kLookAgainMilliseconds))) > 0) {
            char buffer[4096];
            while (read(watcher, buffer, sizeof buffer) > 0) {
            }
        }
        holds = condition();
    }
    close(watcher);
    return holds;
}

} // namespace

PrivateScheduler::PrivateScheduler() {
    if (access(kScheduler, X_OK) != 0) {
        m_failure = std::string("no print scheduler at ") + kScheduler;
        return;
    }
    WriteConfiguration();
    const std::string root = m_directory.Path();
    const pid_t id = fork();
    if (id < 0) {
        m_failure = "cannot start the scheduler";
        return;
    }
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        const std::string main = root + "/cupsd.conf";
        const std::string files = root + "/cups-files.conf";
        execl(kScheduler, kScheduler, "-f", "-c", main.c_str(), "-s", files.c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    m_scheduler = id;
    if (!WaitForSocket(std::chrono::seconds(20))) {
        const std::string errors = Errors();
        m_failure = "the scheduler did not start" + (errors.empty() ? std::string() : ":\n" + errors);
        return;
    }
    setenv("CUPS_SERVER", (root + "/cups.sock").c_str(), 1);
}

PrivateScheduler::~PrivateScheduler() {
    Stop();
    unsetenv("CUPS_SERVER");
}

void PrivateScheduler::Stop() {
    if (m_scheduler > 0) {
        kill(m_scheduler, SIGTERM);
        waitpid(m_scheduler, nullptr, 0);
        m_scheduler = -1;
    }
}

std::string PrivateScheduler::Errors() const {
    std::ifstream log(m_directory.File("log/error_log"));
    std::string errors;
    for (std::string line; std::getline(log, line);) {
        if (line.starts_with("E ") || std::getenv("TALDOR_CUPS_LOG"))
            errors += line + "\n";
    }
    return errors;
}

void PrivateScheduler::WriteConfiguration() {
    const std::string root = m_directory.Path();
    for (const char* folder : {"root", "spool", "tmp", "cache", "state", "log", "out"})
        std::filesystem::create_directories(root + "/" + folder);
    // Run as root, the scheduler hands jobs to its own unprivileged user, who must reach the output folder.
    chmod(root.c_str(), 0711);
    chmod((root + "/out").c_str(), 0777);
    std::ofstream(root + "/cupsd.conf") << "Listen " << root << "/cups.sock\n"
                                        << "LogLevel " << (std::getenv("TALDOR_CUPS_LOG") ? "debug" : "warn")
                                        << "\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        << "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                        << "  </Limit>\n</Policy>\n";
    std::ofstream files(root + "/cups-files.conf");
    for (const char* setting :
         {"ServerRoot root", "RequestRoot spool", "TempDir tmp", "CacheDir cache", "StateDir state",
          "ErrorLog log/error_log", "AccessLog log/access_log", "PageLog log/page_log"}) {
        const std::string text = setting;
        const size_t blank = text.find(' ');
        files << text.substr(0, blank) << ' ' << root << '/' << text.substr(blank + 1) << '\n';
    }
    // A raw queue hands a file device nothing without the print service's own filters, which do not come with the
    // scheduler. So the queue has a model whose one filter copies the PDF as it is; the scheduler's helper programs
    // stay where they are.
    const std::string bin = root + "/bin";
    std::filesystem::create_directories(bin + "/filter");
    for (const char* folder : {"daemon", "backend", "notifier"}) {
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::string(kServerBin) + "/" + folder, bin + "/" + folder, ignored);
    }
    // It notes the job's title and copies as it got them.
    std::ofstream(bin + "/filter/pdfcopy") << "#!/bin/sh\nprintf '%s|' \"$3\" \"$4\" > '" << ArgumentsFile()
                                           << "'\nif [ -n \"$6\" ]; then exec cat -- \"$6\"; fi\nexec cat\n";
    chmod((bin + "/filter/pdfcopy").c_str(), 0755);
    chmod(bin.c_str(), 0755);
    chmod((bin + "/filter").c_str(), 0755);
    files << "ServerBin " << bin << "\nFileDevice Yes\n";
    if (geteuid() != 0) {
        const passwd* user = getpwuid(geteuid());
        const group* group = getgrgid(getegid());
        if (user && group)
            files << "User " << user->pw_name << "\nGroup " << group->gr_name << "\nSystemGroup " << group->gr_name
                  << '\n';
    } else {
        files << "SystemGroup root\n";
    }
    std::filesystem::create_directories(root + "/root/ppd");
    std::ofstream(root + "/root/ppd/" + kQueue + ".ppd") << kModel;
    std::ofstream(root + "/root/printers.conf") << "<DefaultPrinter " << kQueue << ">\nDeviceURI file://"
                                                << OutputFile() << "\nState Idle\nAccepting Yes\n</DefaultPrinter>\n";
}

bool PrivateScheduler::WaitForSocket(std::chrono::seconds patience) {
    const std::string socket = m_directory.File("cups.sock");
    return WaitInDirectory(m_directory.Path(), IN_CREATE | IN_ATTRIB | IN_MODIFY, patience,
                           [&] {
                               int status = 0;
                               if (waitpid(m_scheduler, &status, WNOHANG) == m_scheduler) {
                                   m_scheduler = -1;
                                   return true;
                               }
                               return CanConnect(socket);
                           }) &&
           m_scheduler > 0;
}

bool PrivateScheduler::WaitForOutput(std::chrono::seconds patience) const {
    return WaitInDirectory(m_directory.File("out"), IN_CLOSE_WRITE | IN_MOVED_TO, patience, [&] {
        std::error_code error;
        if (std::filesystem::file_size(OutputFile(), error) == 0 || error)
            return false;
        // Complete when the file ends with the trailer's end-of-file marker.
        std::ifstream file(OutputFile(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), {});
        return text.find("%%EOF", text.size() > 64 ? text.size() - 64 : 0) != std::string::npos;
    });
}
