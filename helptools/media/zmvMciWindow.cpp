#include "helptools/media/zmvMciWindow.h"

#include "foundation/zccResString.h"
#include "helptools/media/mediaconstants.h"
#include "platform/kernel/module.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/services/mci.h"
#include "shell/zafDosMemoryReserve.h"
#include "uikit/zafProfileValue.h"

#include <array>

namespace {

using MciWndCreateProc = HWND (*)(HWND, HINSTANCE, DWORD, LPCSTR);

constexpr int kErrorTextSize = 256;

} // namespace

zmvMciWindow::~zmvMciWindow() {
    if (IsOpen())
        Close(true);
    else if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

LRESULT zmvMciWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_window, message, wParam, lParam);
}

bool zmvMciWindow::LoadVideoLibrary() {
    const zccResString name(static_cast<uint16_t>(kIdsVideoLibrary));
    auto library = std::make_unique<zccLibrary>(name.CStr());
    if (!library->Handle())
        return false;
    m_library = std::move(library);
    return true;
}

bool zmvMciWindow::Open(const char* path, DWORD style) {
    if (m_window) {
        if (Send(MCI_OPEN, 0, reinterpret_cast<LPARAM>(path)) != 0)
            return false;
    } else {
        if (!m_library && !LoadVideoLibrary())
            return false;
        const auto create = reinterpret_cast<MciWndCreateProc>(m_library->GetProc(zccString("_MCIWndCreate")));
        if (!create)
            return false;
        {
            // On plain Windows 3.x the driver needs conventional memory to start; elsewhere the reserve is empty.
            zccStatus status = kStatusOk;
            zafDosMemoryReserve reserve(status, kDriverDosBlocks);
            if (status != kStatusOk)
                return false;
            FreeDosBlocks(kDriverDosBlocks);
            m_window = create(m_owner ? m_owner->GetSafeHwnd() : nullptr, GetProgramInstance(), style, path);
        }
        if (!m_window)
            return false;
        if (Send(MCIWNDM_GETERROR, 0, 0) != 0) {
            Close(true);
            return false;
        }
    }
    m_device = static_cast<UINT>(Send(MCIWNDM_GETDEVICEID));
    const zafProfileValue zoom(kIdsSystemProfile, kIdsVideoSection, kIdsZoomKey);
    if (std::atol(zoom.CStr()) != 0)
        Send(MCIWNDM_SETZOOM, 0, kHalfZoom);
    return true;
}

bool zmvMciWindow::Close(bool destroy) {
    if (!m_window)
        return true;
    if (destroy) {
        Send(WM_CLOSE);
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        m_window = nullptr;
    } else {
        Send(MCI_CLOSE);
    }
    m_device = 0;
    return true;
}

bool zmvMciWindow::Play(WORD, bool fromStart) {
    if (!IsOpen())
        return false;
    if (fromStart && !SeekToStart())
        return false;
    zccStatus status = kStatusOk;
    const zafDosMemoryReserve reserve(status, 0);
    return Send(MCI_PLAY) == 0;
}

bool zmvMciWindow::Stop(bool byWindow) {
    if (!IsOpen())
        return false;
    if (byWindow)
        return Send(MCI_STOP) == 0;
    return mciSendCommand(m_device, MCI_STOP, MCI_WAIT, 0) == 0;
}

bool zmvMciWindow::Pause() {
    return IsOpen() && Send(MCI_PAUSE) == 0;
}

bool zmvMciWindow::Seek(DWORD position) {
    return IsOpen() && Send(MCI_SEEK, 0, static_cast<LPARAM>(position)) == 0;
}

bool zmvMciWindow::SeekToStart() {
    return IsOpen() && mciSendCommand(m_device, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, 0) == 0;
}

bool zmvMciWindow::Cue() {
    if (!IsOpen())
        return false;
    zccStatus status = kStatusOk;
    const zafDosMemoryReserve reserve(status, 0);
    return mciSendCommand(m_device, MCI_CUE, MCI_WAIT | MCI_DGV_CUE_OUTPUT, 0) == 0;
}

DWORD zmvMciWindow::GetLength() const {
    return IsOpen() ? static_cast<DWORD>(Send(MCIWNDM_GETLENGTH)) : 0;
}

bool zmvMciWindow::SetPalette(const CPalette* palette) {
    if (!palette || !IsOpen())
        return true;
    return Send(MCIWNDM_SETPALETTE, HandleNumber(palette->GetSafeHandle())) == 0;
}

bool zmvMciWindow::QueryStatus(DWORD item, DWORD& value) const {
    MCI_STATUS_PARMS parameters;
    parameters.dwItem = item;
    if (mciSendCommand(m_device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<LPARAM>(&parameters)) != 0)
        return false;
    value = parameters.dwReturn;
    return true;
}

bool zmvMciWindow::IsPlaying() const {
    DWORD mode = 0;
    return m_device != 0 && QueryStatus(MCI_STATUS_MODE, mode) && mode == MCI_MODE_PLAY;
}

bool zmvMciWindow::IsAtEnd() const {
    DWORD length = 0;
    DWORD position = 0;
    return m_device != 0 && QueryStatus(MCI_STATUS_LENGTH, length) && QueryStatus(MCI_STATUS_POSITION, position) &&
           static_cast<DWORD>(length - position) < kEndTolerance;
}

bool zmvMciWindow::GetSourceSize(int& width, int& height) const {
    width = height = 0;
    if (!IsOpen())
        return false;
    RECT source{};
    if (Send(MCIWNDM_GET_SOURCE, 0, reinterpret_cast<LPARAM>(&source)) != 0)
        return false;
    width = source.right - source.left;
    height = source.bottom - source.top;
    return true;
}

LRESULT zmvMciWindow::GetErrorText(zccString& text) const {
    if (!m_window)
        return 0;
    std::array<char, kErrorTextSize> buffer{};
    const LRESULT result = Send(MCIWNDM_GETERROR, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    text.AssignText(buffer.data());
    return result;
}
