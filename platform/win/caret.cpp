#include "platform/win/caret.h"

#include "platform/display/screen.h"
#include "platform/kernel/reset.h"
#include "platform/win/input.h"
#include "platform/win/message.h"
#include "platform/win/windowtree.h"

using namespace wm;

namespace {

constexpr UINT kBlinkTicks = 530;

struct Caret {
    HWND window = nullptr;
    RECT rect = {};
    int hideCount = 1;
    bool lit = false;
} caret;

const ResetHook resetCaret(ResetStage::Win, [] { caret = {}; });

bool OwnsCaret(HWND window) {
    return caret.window && (!window || window == caret.window);
}

// A caret that has just moved or appeared is lit for a whole period.
void RestartBlinking() {
    caret.lit = caret.hideCount == 0;
    if (caret.lit)
        SetSystemTimer(caret.window, kCaretTimerId, kBlinkTicks,
                       [](HWND, UINT, UINT, DWORD) { caret.lit = !caret.lit; });
    else
        KillSystemTimer(caret.window, kCaretTimerId);
}

} // namespace

void wm::UpdateCaretOverlay() {
    Region lit;
    if (const WindowPtr window = caret.lit ? Find(caret.window) : nullptr)
        lit = DrawableRegion(*window, Area::Client) & Moved(caret.rect, window->ClientOrigin());
    SetInvertedArea(lit.Rects());
}

void wm::ScrollCaret(HWND window, const RECT& scrolled, POINT shift) {
    if (OwnsCaret(window) && Contains(scrolled, TopLeft(caret.rect)))
        caret.rect = Moved(caret.rect, shift);
}

void wm::ForgetCaret(HWND window) {
    if (OwnsCaret(window))
        DestroyCaret();
}

void CreateCaret(HWND window, HANDLE, int width, int height) {
    DestroyCaret();
    if (IsWindow(window))
        caret = {.window = window, .rect = {0, 0, std::max(width, 1), std::max(height, 1)}};
}

void DestroyCaret() {
    KillSystemTimer(caret.window, kCaretTimerId);
    caret = {};
}

void SetCaretPos(int x, int y) {
    if (!caret.window)
        return;
    caret.rect = Moved(caret.rect, Difference({x, y}, TopLeft(caret.rect)));
    RestartBlinking();
}

void GetCaretPos(POINT* point) {
    *point = TopLeft(caret.rect);
}

void ShowCaret(HWND window) {
    if (!OwnsCaret(window) || caret.hideCount == 0)
        return;
    --caret.hideCount;
    RestartBlinking();
}

void HideCaret(HWND window) {
    if (!OwnsCaret(window))
        return;
    ++caret.hideCount;
    RestartBlinking();
}

UINT GetCaretBlinkTime() {
    return kBlinkTicks;
}
