#include "tests/platform/win/support/xserver.h"

#include "platform/kernel/reset.h"
#include "platform/win/win.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr DWORD kPatienceTicks = 30000;
constexpr UINT kLookAgainTicks = 50;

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
    m_server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset",
                                              "-nolisten", "tcp"},
                     ChildProcess::Output::Captured);
    const std::string number = m_server->ReadOutput(true);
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
    m_server->Signal(SIGTERM);
    m_server->Wait();
}

std::string XServer::Run(const std::vector<std::string>& arguments) const {
    ChildProcess child(arguments, ChildProcess::Output::Captured);
    std::string output = child.ReadOutput();
    if (child.Wait() != 0)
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
