#include "tests/platform/win/support/xserver.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/kernel/reset.h"
#include "platform/win/win.h"

namespace {

constexpr DWORD kPatienceTicks = 30000;
constexpr UINT kLookAgainTicks = 50;

struct Child {
    pid_t id;
    int output;
};

// The child ends with this process, even when a test crashes.
Child Start(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int ends[2];
    const pid_t id = pipe2(ends, O_CLOEXEC) == 0 ? fork() : -1;
    if (id < 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(EXIT_FAILURE);
    }
    close(ends[1]);
    return {id, ends[0]};
}

std::string ReadOutput(const Child& child, bool firstLineOnly) {
    std::string text;
    char buffer[65536];
    for (ssize_t size;
         !(firstLineOnly && text.ends_with('\n')) && (size = read(child.output, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size);
    close(child.output);
    return text;
}

// An X window dump: a header of 4-byte numbers with the most significant byte first, 12 bytes for each colour of a
// table, then the rows. At depth 24 a pixel takes 3 or 4 bytes.
Surface DecodeDump(const std::string& dump) {
    enum Field { kHeaderSize, kWidth = 4, kHeight, kByteOrder = 7, kPixelBits = 11, kRowSize, kColorCount = 19 };
    const auto number = [&](size_t offset, size_t size, bool mostSignificantFirst) {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = value << 8 | static_cast<uint8_t>(dump.at(offset + (mostSignificantFirst ? i : size - 1 - i)));
        return value;
    };
    const auto field = [&](Field index) { return number(4 * index, 4, true); };
    const bool pixelOrder = field(kByteOrder) != 0;
    const size_t pixelSize = field(kPixelBits) / 8;
    Surface picture(field(kWidth), field(kHeight));
    size_t row = field(kHeaderSize) + 12 * field(kColorCount);
    for (int y = 0; y < picture.Height(); ++y, row += field(kRowSize)) {
        for (int x = 0; x < picture.Width(); ++x)
            picture.Row(y)[x] = number(row + pixelSize * x, pixelSize, pixelOrder);
    }
    return picture;
}

} // namespace

XServer::XServer() {
    ResetProgramState();
    const Child server =
        Start({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"});
    m_server = server.id;
    const std::string number = ReadOutput(server, true);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + std::to_string(std::stoi(number))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("TALDOR_DISPLAY", "sdl", 1);
    Run({"setxkbmap", "de"});
}

XServer::~XServer() {
    ResetProgramState();
    setenv("TALDOR_DISPLAY", "headless", 1);
    unsetenv("DISPLAY");
    kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
}

std::string XServer::Run(const std::vector<std::string>& arguments) const {
    const Child child = Start(arguments);
    std::string output = ReadOutput(child, false);
    int status = 0;
    if (waitpid(child.id, &status, 0) < 0 || status != 0)
        throw std::runtime_error(arguments[0] + " failed");
    return output;
}

Surface XServer::Screenshot() const {
    return DecodeDump(Run({"xwd", "-root", "-silent"}));
}

bool XServer::RunUntil(const std::function<bool()>& condition) const {
    const UINT timer = SetTimer(nullptr, 0, kLookAgainTicks, nullptr);
    bool holds = false;
    for (const DWORD start = GetTickCount(); !holds && GetTickCount() - start < kPatienceTicks; holds = condition()) {
        WaitMessage();
        for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); DispatchMessage(&message))
            TranslateMessage(&message);
    }
    KillTimer(nullptr, timer);
    return holds;
}
