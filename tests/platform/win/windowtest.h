#pragma once

#include "tests/platform/win/support/testwindow.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

// What the window manager's tests start from.
class WindowTest : public testing::Test {
protected:
    using Answer = std::optional<LRESULT>;
    using Order = TestWindows::Order;
    using Log = std::vector<LoggedMessage>;

    static constexpr DWORD kFrame = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    static constexpr DWORD kPopup = WS_POPUP | WS_VISIBLE;
    static constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    static constexpr RECT kPlace{100, 100, 500, 400};
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kGreen = RGB(0, 255, 0);
    static constexpr COLORREF kBlue = RGB(0, 0, 255);

    // The middle of the part of a window's frame that answers with this hit-test code.
    static POINT PartOf(HWND window, int hit) {
        const RECT whole = GetWindowRect(window);
        RECT part;
        for (int y = whole.top; y < whole.bottom; y += 2) {
            for (int x = whole.left; x < whole.right; x += 2) {
                const RECT pixel{x, y, x + 1, y + 1};
                if (DefWindowProc(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit)
                    UnionRect(&part, &part, &pixel);
            }
        }
        EXPECT_FALSE(IsRectEmpty(&part)) << "no part " << hit;
        return CenterOf(part);
    }

    static POINT ItemOf(HMENU menu, int position) {
        RECT rect;
        EXPECT_TRUE(GetMenuItemRect(menu, position, &rect)) << "the menu is not showing";
        return CenterOf(rect);
    }

    // The screen must not depend on the way by which the windows came to where they are.
    void ExpectScreenAsIfRedrawn() {
        user.Settle();
        const Surface before = Screenshot();
        FillSolidRect(ScopedDC(nullptr), before.Bounds(), RGB(1, 2, 3));
        InvalidateRect(nullptr, nullptr, TRUE);
        user.Settle();
        const Surface after = Screenshot();
        RECT differing;
        for (int y = 0; y < after.Height(); ++y) {
            for (int x = 0; x < after.Width(); ++x) {
                if (const RECT pixel{x, y, x + 1, y + 1}; after.Pixel(x, y) != before.Pixel(x, y))
                    UnionRect(&differing, &differing, &pixel);
            }
        }
        EXPECT_EQ(differing, RECT{});
    }

    User user;
    TestWindows windows;
};
