#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/services/mci.h"
#include "platform/services/sound.h"
#include "platform/services/winhelp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace {

std::string Chunk(std::string_view id, std::string_view data) {
    return std::string(AsText(ByteWriter().Text(id).U32(data.size()).Text(data).Zeros(data.size() % 2).Data()));
}

std::string Chunk(std::string_view id, const ByteWriter& data) {
    return Chunk(id, AsText(data.Data()));
}

// Ten seconds of silence.
std::string Wave() {
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", ByteWriter().U16(1).U16(1).U32(8000).U32(8000).U16(1).U16(8)) +
                             Chunk("data", std::string(80000, '\x80')));
}

// One pixel: half a second of red, half a second of blue.
std::string Video() {
    const auto header = Chunk("avih", ByteWriter().U32(500000).Zeros(12).U32(2).Zeros(12).U32(1).U32(1));
    const auto format = Chunk("strf", ByteWriter().U32(40).U32(1).U32(1).U16(1).U16(24).Zeros(24));
    const auto pictures = Chunk("00db", ByteWriter().U32(0xFF0000)) + Chunk("00db", ByteWriter().U32(0x0000FF));
    return Chunk("RIFF", "AVI " + Chunk("LIST", "hdrl" + header + Chunk("LIST", "strl" + format)) +
                             Chunk("LIST", "movi" + pictures));
}

std::vector<LPARAM> modes;
LPARAM lastPosition = 0;

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MCIWNDM_NOTIFYMODE)
        modes.push_back(lParam);
    if (message == MCIWNDM_NOTIFYPOS)
        lastPosition = lParam;
    return DefWindowProc(window, message, wParam, lParam);
}

class MediaWindow : public testing::Test {
protected:
    HWND Open(std::string_view contents) {
        modes.clear();
        WriteWholeFile(m_directory.File("clip"), contents);
        const WNDCLASS ownerClass{.lpfnWndProc = OwnerProc, .lpszClassName = "Owner"};
        RegisterClass(&ownerClass);
        const HWND owner =
            CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        const auto create =
            reinterpret_cast<decltype(&MCIWndCreate)>(GetProcAddress(LoadLibrary("msvideo.dll"), "_MCIWndCreate"));
        return create(owner, nullptr, WS_CHILD | WS_VISIBLE | MCIWNDF_NOTIFYMODE | MCIWNDF_NOTIFYPOS,
                      m_directory.File("clip").c_str());
    }

    static DWORD Status(UINT device, DWORD item) {
        MCI_STATUS_PARMS status{.dwItem = item};
        EXPECT_EQ(mciSendCommand(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<LPARAM>(&status)),
                  0u);
        return status.dwReturn;
    }

    TempDirectory m_directory;
    User m_user;
};

TEST_F(MediaWindow, PlaysPausesAndStopsAtTheEnd) {
    const HWND window = Open(Video());
    const auto device = static_cast<UINT>(SendMessage(window, MCIWNDM_GETDEVICEID));
    EXPECT_EQ(SendMessage(window, MCIWNDM_GETLENGTH), 1000);
    SendMessage(window, MCIWNDM_SETZOOM, 0, 400);
    SendMessage(window, MCI_PLAY);
    m_user.Wait(300);
    SendMessage(window, MCI_PAUSE);
    m_user.Wait(5000);
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION), 300u);
    EXPECT_EQ(ScreenPixel({3, 3}), RGB(255, 0, 0));

    SendMessage(window, MCI_PLAY);
    m_user.Wait(5000);
    EXPECT_EQ(lastPosition, 1000);
    EXPECT_EQ(ScreenPixel({3, 3}), RGB(0, 0, 255));
    EXPECT_THAT(modes,
                testing::ElementsAre(MCI_MODE_STOP, MCI_MODE_PLAY, MCI_MODE_PAUSE, MCI_MODE_PLAY, MCI_MODE_STOP));

    EXPECT_EQ(SendMessage(window, MCI_SEEK, 0, 1001), MCIERR_OUTOFRANGE);
    EXPECT_EQ(mciSendCommand(device, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, 0), 0u);
    EXPECT_EQ(Status(device, MCI_STATUS_POSITION), 0u);
    SendMessage(window, WM_CLOSE);
    EXPECT_EQ(mciSendCommand(device, MCI_STOP, MCI_WAIT, 0), MCIERR_INVALID_DEVICE_ID);
}

TEST_F(MediaWindow, ABadFileGivesAnErrorAndTheWindowServesTheNext) {
    const HWND window = Open(Video().substr(0, 40));
    char text[256];
    EXPECT_EQ(SendMessage(window, MCIWNDM_GETERROR, sizeof text, reinterpret_cast<LPARAM>(text)), MCIERR_INVALID_FILE);
    EXPECT_THAT(text, testing::HasSubstr("Mediendatei"));
    EXPECT_EQ(SendMessage(window, MCIWNDM_GETDEVICEID), 0);
    const std::string path = m_directory.File("sound.wav");
    EXPECT_EQ(SendMessage(window, MCI_OPEN, 0, reinterpret_cast<LPARAM>(path.c_str())), MCIERR_FILE_NOT_FOUND);
    WriteWholeFile(path, Wave());
    EXPECT_EQ(SendMessage(window, MCI_OPEN, 0, reinterpret_cast<LPARAM>(path.c_str())), 0);
    EXPECT_EQ(SendMessage(window, MCIWNDM_GETLENGTH), 10000);
}

TEST(Sound, IsSilentHeadlessAndReachesTheDeviceOtherwise) {
    const std::string wave = Wave();
    FreezeTickCount(0);
    EXPECT_TRUE(sndPlaySound(wave.data(), SND_SYNC | SND_MEMORY));
    EXPECT_EQ(GetTickCount(), 10000u);
    EXPECT_EQ(QueuedSoundBytes(), 0u);
    EXPECT_FALSE(sndPlaySound("no wave", SND_ASYNC | SND_MEMORY));

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    EXPECT_TRUE(sndPlaySound(wave.data(), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
    EXPECT_GT(QueuedSoundBytes(), 0u);
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_EQ(QueuedSoundBytes(), 0u);
    SDL_Quit();
}

TEST(WinHelp, RequestsAreRecordedAndReachTheViewer) {
    EXPECT_FALSE(WinHelp(nullptr, "a.hlp", HELP_CONTEXT, 0x20000 + 8695));
    ConnectHelpViewer([](const HelpRequest& request) { return request.text == "ANLN"; });
    const Bytes block = ByteWriter().U16(8).U8('T').ZeroTerminated("ANLN").Data();
    EXPECT_TRUE(WinHelp(nullptr, "a.hlp>side", HELP_MULTIKEY, reinterpret_cast<uintptr_t>(block.data())));
    EXPECT_THAT(RecordedHelpRequests(),
                testing::ElementsAre(HelpRequest{"a.hlp", "", HELP_CONTEXT, 139767},
                                     HelpRequest{"a.hlp", "side", HELP_MULTIKEY, 0, "ANLN", 'T'}));
}

} // namespace
