#include "platform/win/system.h"

#include "platform/display/screen.h"
#include "platform/kernel/reset.h"
#include "platform/win/message.h"
#include "platform/win/paint.h"

#include <utility>

namespace {

constexpr size_t kRememberedBeeps = 64;

std::vector<UINT> beeps;
const ResetHook resetBeeps(ResetStage::Win, [] { beeps.clear(); });

struct Metric {
    int index;
    int value;
};

// The sizes of a caption and of a scroll bar include the lines on both sides.
constexpr Metric kFixedMetrics[] = {
    {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},     {SM_CYVSCROLL, 17},     {SM_CXHSCROLL, 17},   {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},   {SM_CYCAPTION, 20},     {SM_CYMENU, 18},        {SM_CXSIZE, 18},      {SM_CYSIZE, 18},
    {SM_CXBORDER, 1},    {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 4},     {SM_CYDLGFRAME, 4},   {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},     {SM_CXICON, 32},        {SM_CYICON, 32},        {SM_CXCURSOR, 32},    {SM_CYCURSOR, 32},
    {SM_CXMIN, 102},     {SM_CYMIN, 26},         {SM_CXMINTRACK, 102},   {SM_CYMINTRACK, 26},  {SM_CXDOUBLECLK, 8},
    {SM_CYDOUBLECLK, 8}, {SM_CXICONSPACING, 96}, {SM_CYICONSPACING, 56}, {SM_MOUSEPRESENT, 1},
};

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return ScreenSurface().Width();
    case SM_CYSCREEN:
        return ScreenSurface().Height();
    case SM_CYFULLSCREEN:
        return ScreenSurface().Height() - GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    }
    for (const Metric& metric : kFixedMetrics) {
        if (metric.index == index)
            return metric.value;
    }
    return 0;
}

void SetSysColors(int count, const int* indexes, const COLORREF* colors) {
    for (int i = 0; i < count; ++i)
        SetSysColor(indexes[i], colors[i]);
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE);
    InvalidateRect(nullptr, nullptr, TRUE);
}

void MessageBeep(UINT kind) {
    if (beeps.size() == kRememberedBeeps)
        beeps.erase(beeps.begin());
    beeps.push_back(kind);
    Backend().Beep();
}

std::vector<UINT> TakeBeeps() {
    return std::exchange(beeps, {});
}
