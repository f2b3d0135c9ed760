// The picture thumb of a position slider, dragged with the mouse.

#include "platform/mfc/dc.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/wndmessages.h"
#include "shell/shellconstants.h"
#include "shell/zafDibDragOwner.h"
#include "shell/zafDibDragWnd.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

constexpr UINT kPicture = 30001; // the toolbar's pictures, a resource every program has

// Stands in for the slider that owns the thumb: it records each ScrollTo report and each press
// command, so a test can compare what the thumb told it with where the thumb stands on screen.
class OwnerWnd : public CWnd, public zafDibDragOwner {
public:
    CWnd* GetOwnerWindow() override { return this; }
    const zafPalette* GetPalette() override { return nullptr; }
    void ScrollTo(int offset, BOOL dragging) override { moves.push_back({offset, dragging != FALSE}); }

    // The offset counts from the left end of the range, not from the owner's edge: with the thumb
    // created at x = 20, a left edge at 70 is offset 50. The flag tells a mouse drag from a move
    // made by code.
    struct Move {
        int offset;
        bool dragging;
        bool operator==(const Move&) const = default;
    };
    std::vector<Move> moves;
    int presses = 0;
    HWND pressedThumb = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) != kCmdThumbPressed)
            return CWnd::OnCommand(wParam, lParam);
        ++presses;
        // The command carries the thumb's window handle as a number in the low word of lParam.
        pressedThumb = HandleFromNumber<HWND>(LOWORD(lParam));
        return TRUE;
    }
};

class Thumb : public testing::Test {
protected:
    Thumb() {
        owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 100, nullptr, nullptr);
        user.Settle();
    }
    ~Thumb() override {
        // The window is destroyed here, while the C++ objects behind it still exist; members are
        // destroyed only after this body.
        owner.DestroyWindow();
        user.Settle();
    }

    // The thumb's left edge in the owner's client area.
    int ThumbX() const {
        CRect rect;
        thumb->GetWindowRect(&rect);
        POINT origin{0, 0};
        ClientToScreen(owner.GetSafeHwnd(), &origin);
        return rect.left - origin.x;
    }
    // Screen point three pixels inside the thumb's top left corner, shifted by dx. Both ends of a
    // drag are computed before it starts, so the grip stays the same and an unhindered thumb moves
    // by exactly dx.
    POINT OnThumb(int dx = 0) const {
        CRect rect;
        thumb->GetWindowRect(&rect);
        return {rect.left + 3 + dx, rect.top + 3};
    }

    // Declaration order matters: the user outlives both windows, and the thumb is given the
    // address of an owner that is already constructed.
    User user;
    OwnerWnd owner;
    zafDibDragWnd thumbWindow{&owner};
    zafDibDragWnd* thumb = &thumbWindow;
};

TEST_F(Thumb, TakesItsPicturesSizeAndFailsWithoutAPicture) {
    ASSERT_EQ(thumb->Create(20, 10, 200, kPicture, WS_VISIBLE, 7), kStatusOk);
    user.Settle();
    CRect rect;
    thumb->GetClientRect(&rect);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);
    EXPECT_EQ(ThumbX(), 20);
    // The picture 1:1 at the window's origin.
    zccStatus status = kStatusOk;
    zafDib picture(status, kPicture, nullptr, nullptr);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(rect.Size(), CSize(picture.Width(), picture.Height()));
    CDC memory;
    CBitmap bitmap;
    const HDC dc = GetDC(thumb->GetSafeHwnd());
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(picture.Width(), picture.Height(), 1, 32, nullptr));
    CBitmap* const previous = memory.SelectObject(&bitmap);
    ASSERT_EQ(picture.DrawAt(&memory, 0, 0), kStatusOk);
    // Mismatches are summed so that a wrong picture gives one failure, not one for each pixel.
    int wrong = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            wrong += GetPixel(dc, x, y) != memory.GetPixel(x, y);
    EXPECT_EQ(wrong, 0);
    // The bitmap is destroyed before the memory DC, so it must be deselected first.
    memory.SelectObject(previous);
    ReleaseDC(thumb->GetSafeHwnd(), dc);

    zafDibDragWnd missing(&owner);
    EXPECT_EQ(missing.Create(0, 0, 10, 4711, WS_VISIBLE, 8), kStatusOutOfMemory);
    EXPECT_EQ(missing.GetSafeHwnd(), nullptr);
}

TEST_F(Thumb, FollowsTheMouseOnlyWhenEnabledAndStaysInItsRange) {
    ASSERT_EQ(thumb->Create(20, 10, 200, kPicture, WS_VISIBLE, 7), kStatusOk);
    user.Drag(OnThumb(), OnThumb(50));
    EXPECT_EQ(ThumbX(), 20) << "a thumb that is not enabled stays";
    EXPECT_EQ(owner.presses, 0);

    // With no drag running, this call is what enables the thumb.
    thumb->EndDrag(TRUE);
    user.Drag(OnThumb(), OnThumb(50));
    EXPECT_EQ(ThumbX(), 70);
    EXPECT_EQ(owner.presses, 1);
    EXPECT_EQ(owner.pressedThumb, thumb->GetSafeHwnd());
    ASSERT_FALSE(owner.moves.empty());
    EXPECT_EQ(owner.moves.back(), (OwnerWnd::Move{50, true}));
    EXPECT_FALSE(thumb->IsDragging());
    EXPECT_EQ(GetCapture(), nullptr);

    // Far past either end of the range, and back: the thumb waits at the end.
    user.Drag(OnThumb(), OnThumb(1000));
    // The range of 200 starts at x = 20, so the left edge stops at 220 and the last offset
    // reported is 200.
    EXPECT_EQ(ThumbX(), 220);
    EXPECT_EQ(owner.moves.back(), (OwnerWnd::Move{200, true}));
    user.Drag(OnThumb(), OnThumb(-1000));
    EXPECT_EQ(ThumbX(), 20);
    EXPECT_EQ(owner.moves.back(), (OwnerWnd::Move{0, true}));
}

TEST_F(Thumb, ADragAfterAMoveStartsWhereTheThumbWasMoved) {
    ASSERT_EQ(thumb->Create(20, 10, 200, kPicture, WS_VISIBLE, 7), kStatusOk);
    thumb->EndDrag(TRUE);
    thumb->MoveTo(100);
    user.Settle();
    EXPECT_EQ(ThumbX(), 120);
    EXPECT_EQ(owner.moves.back(), (OwnerWnd::Move{100, false}));
    user.Drag(OnThumb(), OnThumb(-30));
    EXPECT_EQ(ThumbX(), 90);
    EXPECT_EQ(owner.moves.back(), (OwnerWnd::Move{70, true}));

    // A lower limit narrows the range; ending the drag while it runs lets the mouse go.
    thumb->SetLimit(116);
    user.Drag(OnThumb(), OnThumb(500));
    // The limit is not itself an offset: 116 stops the left edge at 100, which is offset 80.
    EXPECT_EQ(ThumbX(), 100);
    // The button stays down, so EndDrag meets a drag in progress and has to release the capture
    // itself.
    user.ButtonDown(OnThumb());
    EXPECT_TRUE(thumb->IsDragging());
    thumb->EndDrag(FALSE);
    EXPECT_FALSE(thumb->IsDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    user.ButtonUp(OnThumb());
}

} // namespace
