#include "helptools/media/zmvMediaWindow.h"

#include "helptools/media/mediaconstants.h"
#include "helptools/media/zmvControlPanel.h"
#include "helptools/media/zmvMciWindow.h"
#include "helptools/media/zmvMenuPanel.h"
#include "helptools/media/zmvPictureDC.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/wndmessages.h"
#include "platform/services/mci.h"
#include "shell/zafAppBase.h"
#include "uikit/zafDib.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafPalette.h"
#include "uikit/zafPaletteSelector.h"

#include <algorithm>

namespace {

constexpr int kCreatedWidth = 172;
constexpr int kCreatedHeight = 170;
constexpr int kCreatedPanelTop = 196;
constexpr int kPanelWidth = 480;
constexpr int kPanelHeight = 24;
constexpr int kMenuWidth = 173;
constexpr int kMenuHeight = 159;
constexpr int kSoundWidth = 160;
constexpr int kSoundHeight = 120;
// Content of w x h sits at (5, 7) in a window of (w + 13) x (h + 39), the panel 16 below the content's top edge
// plus its height.
constexpr int kContentX = 5;
constexpr int kContentY = 7;
constexpr int kExtraWidth = 13;
constexpr int kExtraHeight = 39;
constexpr int kPanelGap = 16;
// The frame picture's pieces: 8-pixel corners and edges, a bottom band 34 high whose left 104 pixels are drawn once.
constexpr int kFrameEdge = 8;
constexpr int kFrameBottom = 34;
constexpr int kFrameBottomLeft = 104;
constexpr size_t kMinimumName = 5;
constexpr size_t kFolderLength = 4;
constexpr CPoint kAnimationPlace{40, 30};
constexpr int kAnimationFrames = 5;
constexpr DWORD kClipStyle = WS_CHILD | WS_VISIBLE | MCIWNDF_NOAUTOSIZEWINDOW | MCIWNDF_NOPLAYBAR |
                             MCIWNDF_NOAUTOSIZEMOVIE | MCIWNDF_NOMENU | MCIWNDF_NOTIFYMODE | MCIWNDF_NOTIFYPOS;

// The frame of a sound's animation strip that the next tick draws; program-wide, as all media windows share the
// one strip layout.
int s_animationFrame = 0;

bool EndsWith(const std::string& text, const char* ending) {
    const size_t length = std::char_traits<char>::length(ending);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(text[text.size() - length + i])) != ending[i])
            return false;
    return true;
}

// Item names come from the navigator's library: one that leaves its folder is refused.
bool IsSafeName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

} // namespace

BEGIN_MESSAGE_MAP(zmvMediaWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_MESSAGE(MCIWNDM_NOTIFYMODE, OnNotifyMode)
    ON_MESSAGE(MCIWNDM_NOTIFYPOS, OnNotifyPosition)
END_MESSAGE_MAP()

zmvMediaWindow::zmvMediaWindow(CWnd* owner, zafPalette* palette)
    : m_kind(kKindVideo), m_panelTop(kCreatedPanelTop), m_owner(owner), m_palette(palette) {}

zmvMediaWindow::~zmvMediaWindow() {
    if (m_hWnd && m_opened)
        KillTimer(kAnimationTimer);
    m_mci.reset();
    m_menu.reset();
    m_panel.reset();
}

zafPalette* zmvMediaWindow::GetPalette() const {
    return zafDrawingResources::GetColorClass() >= zafDrawingResources::kPalette ? m_palette : nullptr;
}

zccStatus zmvMediaWindow::Create(int x, int y, DWORD style, UINT id) {
    if (!CWnd::Create(nullptr, "", style, CRect(x, y, x + kCreatedWidth, y + kCreatedHeight), m_owner, id))
        return kStatusOutOfMemory;
    m_panel = std::make_unique<zmvControlPanel>(this);
    m_panel->Create(CRect(0, m_panelTop, kPanelWidth, m_panelTop + kPanelHeight), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    kIdcNone);
    m_mci = std::make_unique<zmvMciWindow>(this);
    m_menu = std::make_unique<zmvMenuPanel>(this);
    m_menu->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, kIdcNone);
    ShowWindow(SW_HIDE);
    return kStatusOk;
}

zccStatus zmvMediaWindow::LoadMedia(const char* name) {
    const std::string item = name ? name : "";
    if (item.size() < kMinimumName || !IsSafeName(item))
        return kStatusOutOfMemory;
    m_fromMenu = false;
    m_mediaPath.reset();
    const zccString directory = GetAppBase() ? GetAppBase()->GetMediaDirectory() : zccString();
    const std::string path = std::string(directory.CStr()) + "\\" + item.substr(0, kFolderLength) + "\\" + item;
    m_mediaPath = path;
    if (item.find(';') != std::string::npos) {
        ShowSized(kMenuWidth, kMenuHeight);
        return m_menu->Load(path.c_str());
    }
    m_opened = false;
    if (m_mci && m_mci->Window())
        ::ShowWindow(m_mci->Window(), SW_HIDE);
    if (EndsWith(item, "AVI")) {
        m_kind = kKindVideo;
        return ShowPoster(path);
    }
    if (EndsWith(item, "WAV")) {
        m_kind = kKindSound;
        return SizeForSound(kSoundWidth, kSoundHeight);
    }
    return kStatusOk;
}

void zmvMediaWindow::ShowSized(int width, int height) {
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void zmvMediaWindow::PlacePanel(int top) {
    m_panelTop = top;
    if (!m_panel)
        return;
    m_panel->SetWindowPos(nullptr, 0, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_panel->ShowWindow(SW_SHOW);
}

zccStatus zmvMediaWindow::ShowPoster(const std::string& path) {
    const std::string posterPath = path.substr(0, path.size() - 3) + "BMP";
    zafPalette* palette = GetPalette();
    zccStatus status = kStatusOk;
    std::unique_ptr<zafDib> poster = zafDib::zafDibFromFile(status, posterPath.c_str(), palette);
    const bool fromFile = status == kStatusOk && poster;
    if (!fromFile) {
        status = kStatusOk;
        poster = std::make_unique<zafDib>(status, kIdbMissingPicture, palette, nullptr);
        if (status != kStatusOk)
            return kStatusMediaFailed;
    }
    const int width = poster->Width();
    const int height = poster->Height();
    if ((status = BuildBackground(width + kExtraWidth, height + kExtraHeight)) != kStatusOk)
        return status;
    ShowSized(width + kExtraWidth, height + kExtraHeight);
    if (m_panel) {
        m_panel->SetContentWidth(width);
        if (fromFile)
            PlacePanel(height + kPanelGap);
    }
    zmvPictureDC shown;
    if (shown.Create(m_background.get(), *poster, palette) != kStatusOk)
        return kStatusOutOfMemory;
    CopyPiece(*m_background, kContentX, kContentY, shown, poster->GetRect());
    return kStatusOk;
}

zccStatus zmvMediaWindow::SizeForSound(int width, int height) {
    if (const zccStatus status = BuildBackground(width + kExtraWidth, height + kExtraHeight); status != kStatusOk)
        return status;
    ShowSized(width + kExtraWidth, height + kExtraHeight);
    if (m_panel) {
        m_panel->SetContentWidth(width);
        PlacePanel(height + kPanelGap);
    }
    return kStatusOk;
}

zccStatus zmvMediaWindow::BuildBackground(int a, int b) {
    auto background = std::make_unique<zafMemoryDC>();
    if (background->Create(nullptr, a, b) != kStatusOk)
        return kStatusOutOfMemory;
    // The centre stays black where neither the poster nor the video covers it.
    background->PatBlt(0, 0, a, b, BLACKNESS);
    const zafPalette* palette = GetPalette();
    zccStatus status = kStatusOk;
    zafDib frame(status, kIdbMediaFrame, palette, nullptr);
    zmvPictureDC pieces;
    if (status != kStatusOk || pieces.Create(background.get(), frame, palette) != kStatusOk)
        return kStatusOutOfMemory;
    const int pw = frame.Width();
    const int ph = frame.Height();
    constexpr int e = kFrameEdge;
    CopyPiece(*background, 0, 0, pieces, CRect(0, 0, e, e));
    CopyPiece(*background, a - e, 0, pieces, CRect(pw - e, 0, pw, e));
    CopyPiece(*background, 0, b - kFrameBottom, pieces, CRect(0, ph - kFrameBottom, kFrameBottomLeft, ph));
    CopyPiece(*background, a - e, b - kFrameBottom, pieces, CRect(pw - e, ph - kFrameBottom, pw, ph));
    TilePiece(*background, CRect(e, 0, a - e, e), pieces, CRect(e, 0, pw - e, e));
    TilePiece(*background, CRect(kFrameBottomLeft, b - kFrameBottom, a - e, b), pieces,
              CRect(kFrameBottomLeft, ph - kFrameBottom, pw - e, ph));
    TilePiece(*background, CRect(0, e, e, b - kFrameBottom), pieces, CRect(0, e, e, ph - kFrameBottom));
    TilePiece(*background, CRect(a - e, e, a, b - kFrameBottom), pieces, CRect(pw - e, e, pw, ph - kFrameBottom));
    m_background = std::move(background);
    return kStatusOk;
}

zccStatus zmvMediaWindow::CloseMedia() {
    if (!m_mediaPath)
        return kStatusOk;
    ShowWindow(SW_HIDE);
    if (m_panel)
        m_panel->ShowWindow(SW_HIDE);
    if (m_menu)
        m_menu->ShowWindow(SW_HIDE);
    if (m_mci)
        m_mci->Close(false);
    if (m_panel) {
        m_panel->OnStop();
        m_panel->Reset();
    }
    m_mediaPath.reset();
    return kStatusOk;
}

bool zmvMediaWindow::HandleHotKey(const MSG& message) {
    return message.message == WM_CHAR && m_panel && m_panel->HandleHotKey(message);
}

zccStatus zmvMediaWindow::Play() {
    if (!m_opened && m_mediaPath) {
        m_opened = true;
        BeginWaitCursor();
        OpenClip(*m_mediaPath);
        EndWaitCursor();
        if (m_kind != kKindSound && m_mci && m_mci->Window())
            ::ShowWindow(m_mci->Window(), SW_SHOW);
    }
    SetTimer(kAnimationTimer, kAnimationPeriod, nullptr);
    if (!m_mci || m_mci->Play(0, false)) {
        m_halted = false;
        return kStatusOk;
    }
    ShowMciError();
    return kStatusMediaFailed;
}

zccStatus zmvMediaWindow::OpenClip(const std::string& path) {
    if (!m_mci->Open(path.c_str(), kClipStyle)) {
        if (m_panel)
            m_panel->OnStop();
        return kStatusMediaFailed;
    }
    if (m_kind == kKindVideo && (!m_mci->SetPalette(GetPalette()) || !PositionVideo() || !m_mci->Cue()))
        return kStatusMediaFailed;
    if (!m_mci->Stop(false))
        return kStatusMediaFailed;
    if (m_panel)
        m_panel->SetLength(m_mci->GetLength());
    return kStatusOk;
}

bool zmvMediaWindow::PositionVideo() {
    SetRedraw(FALSE);
    int width = 0;
    int height = 0;
    bool placed = m_mci->GetSourceSize(width, height);
    if (placed)
        placed = ::SetWindowPos(m_mci->Window(), nullptr, kContentX, kContentY, width, height,
                                SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
    SetRedraw(TRUE);
    return placed;
}

zccStatus zmvMediaWindow::Stop() {
    if (m_panel)
        m_panel->SetKnobFromMedia(0);
    KillTimer(kAnimationTimer);
    if (m_mci && m_mci->IsOpen()) {
        if (!m_mci->Stop(true) || !m_mci->SeekToStart()) {
            ShowMciError();
            return kStatusMediaFailed;
        }
        if (m_fromMenu && m_menu) {
            ZoomTransition(true);
            SetRedraw(FALSE);
            m_menu->ShowWindow(SW_SHOW);
            if (m_panel)
                m_panel->ShowWindow(SW_HIDE);
            SetRedraw(TRUE);
            m_menu->Invalidate(FALSE);
        }
    }
    m_halted = true;
    return kStatusOk;
}

zccStatus zmvMediaWindow::Pause() {
    KillTimer(kAnimationTimer);
    if (m_mci && m_mci->IsPlaying()) {
        if (!m_mci->Pause()) {
            ShowMciError();
            return kStatusMediaFailed;
        }
    } else if (!m_halted) {
        return kStatusMediaFailed;
    }
    m_halted = true;
    return kStatusOk;
}

zccStatus zmvMediaWindow::SeekTo(DWORD position) {
    if (m_mci && !m_mci->Seek(position)) {
        ShowMciError();
        return kStatusMediaFailed;
    }
    CClientDC dc(this);
    DrawAnimationFrame(&dc);
    m_halted = true;
    return kStatusOk;
}

void zmvMediaWindow::StartFromPanel() {
    if (m_panel)
        m_panel->OnStart();
}

void zmvMediaWindow::ShowMciError() {
    if (!m_mci)
        return;
    zccString text;
    m_mci->GetErrorText(text);
    MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBox(m_hWnd, text.CStr(), "MCI Error", MB_ICONEXCLAMATION);
}

void zmvMediaWindow::RepaintStrip(int x, int width, int height) {
    if (!m_background || width <= 0 || height <= 0)
        return;
    CClientDC dc(this);
    const zafPaletteSelector selection(&dc, GetPalette());
    dc.BitBlt(x, m_panelTop, width, height, m_background.get(), x, m_panelTop, SRCCOPY);
}

void zmvMediaWindow::ZoomTransition(bool toMenu) {
    if (!m_background)
        return;
    CClientDC dc(this);
    const zafPaletteSelector selection(&dc, GetPalette());
    m_fromMenu = true;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    const int dx = w / 16;
    const int dy = h / 16;
    const CDC* menu = m_menu ? m_menu->Background() : nullptr;
    const CDC* first = toMenu ? m_background.get() : menu;
    const CDC* second = toMenu ? menu : m_background.get();
    const auto step = [&](const CDC* picture, int n, bool wait) {
        const DWORD began = GetTickCount();
        if (picture)
            dc.StretchBlt(0, 0, w, h, picture, n * dx, n * dy, w - 2 * n * dx, h - 2 * n * dy, SRCCOPY);
        const DWORD spent = GetTickCount() - began;
        if (wait && spent < kZoomStepTicks)
            WaitTicks(kZoomStepTicks - spent);
    };
    for (int i = 1; i <= kZoomSteps; ++i)
        step(first, i, true);
    for (int j = 1; j <= kZoomSteps; ++j)
        step(second, kZoomSteps + 2 - j, j < kZoomSteps);
    if (second)
        dc.BitBlt(0, 0, w, h, second, 0, 0, SRCCOPY);
}

void zmvMediaWindow::OnPaint() {
    CPaintDC dc(this);
    if (m_menu && m_menu->IsWindowVisible())
        return;
    if (m_background) {
        const zafPaletteSelector selection(&dc, GetPalette());
        dc.BitBlt(0, 0, m_background->GetWidth(), m_background->GetHeight(), m_background.get(), 0, 0, SRCCOPY);
    }
    if (m_kind == kKindVideo && m_mci && m_mci->Window())
        ::UpdateWindow(m_mci->Window());
    DrawAnimationFrame(&dc);
}

void zmvMediaWindow::DrawAnimationFrame(CDC* dc) {
    if (!m_animation || m_frameWidth <= 0)
        return;
    zmvPictureDC strip;
    if (strip.Create(dc, *m_animation, GetPalette()) != kStatusOk)
        return;
    CopyPiece(*dc, kAnimationPlace.x, kAnimationPlace.y, strip,
              CRect(s_animationFrame * m_frameWidth, 0, (s_animationFrame + 1) * m_frameWidth, m_animation->Height()));
}

void zmvMediaWindow::OnTimer(UINT id) {
    if (id != kAnimationTimer)
        return;
    CClientDC dc(this);
    DrawAnimationFrame(&dc);
    if (--s_animationFrame < 0)
        s_animationFrame = kAnimationFrames - 1;
}

void zmvMediaWindow::OnSetFocus(CWnd*) {
    if (m_panel && m_panel->GetSafeHwnd())
        m_panel->SetFocus();
}

LRESULT zmvMediaWindow::OnNotifyMode(WPARAM, LPARAM mode) {
    if (static_cast<DWORD>(mode) == MCI_MODE_STOP && m_mci && m_mci->IsAtEnd() && !m_halted && m_panel)
        m_panel->OnStop();
    return 0;
}

LRESULT zmvMediaWindow::OnNotifyPosition(WPARAM, LPARAM position) {
    if (m_mci && m_mci->IsOpen() && m_mci->IsPlaying() && m_panel)
        m_panel->SetKnobFromMedia(static_cast<DWORD>(position));
    return 0;
}
