// The text view as a user meets it: it scrolls by lines with the keys and the scroll bar, names its page and lines,
// follows links and closes with Esc.

#include "app/zafTextViewWnd.h"
#include "helptools/helpids.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/wnd.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

class RecordingView : public zafTextViewWnd {
public:
    std::vector<int> pages;
    void OnPageLink(uint16_t target) override { pages.push_back(target); }
    // The window deletes nothing of its own here; the test owns it.
    void PostNcDestroy() override {}
};

class TextView : public testing::Test {
protected:
    TextView() {
        parent.CreateEx(0, AfxRegisterWndClass(0), "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 320, nullptr,
                        nullptr);
        view.Create(&parent, CRect(0, 0, 300, 200), 1);
        user.Settle();
    }
    ~TextView() override {
        if (view.m_hWnd)
            view.DestroyWindow();
        parent.DestroyWindow();
        user.Settle();
    }

    void ShowLines(int count, std::string extra = {}) {
        std::string text = extra;
        for (int i = 1; i <= count; ++i)
            text += "Zeile " + std::to_string(i) + "\r";
        ASSERT_EQ(view.ShowString(text), kStatusOk);
        user.Settle();
    }
    void Scroll(UINT code, int thumb = 0) {
        view.SendMessage(WM_VSCROLL, code, MAKELPARAM(thumb, 0));
        user.Settle();
    }
    int Position() const { return view.GetScrollPos(SB_VERT); }
    int PerPage() const {
        CRect client;
        view.GetClientRect(&client);
        return client.Height() / view.GetLayout().SegmentAt(0).height;
    }

    User user;
    CWnd parent;
    RecordingView view;
};

TEST_F(TextView, ATextThatFitsDoesNotScroll) {
    ShowLines(3);
    int low = 0;
    int high = 0;
    view.GetScrollRange(SB_VERT, &low, &high);
    EXPECT_EQ(high, 0);
    user.Press(VK_NEXT);
    user.Settle();
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(view.GetVerticalOffset(), 0);
}

TEST_F(TextView, KeysAndTheScrollBarMoveByLines) {
    view.SetScreenNumber(3);
    ShowLines(120);
    EXPECT_EQ(view.GetTitle(), "Screen_#3; Lines: 120");
    EXPECT_EQ(GetWindowText(parent.m_hWnd), "Screen_#3; Lines: 120") << "the frame shows the title";
    view.SetFocus();
    user.Press(VK_NEXT);
    user.Settle();
    EXPECT_EQ(Position(), PerPage() - 1) << "a page less one line of overlap";
    EXPECT_EQ(view.GetVerticalOffset(), Position() * view.GetLayout().SegmentAt(0).height);
    KeepScreenshot("textview-page-down", parent.m_hWnd);
    user.Press(VK_DOWN);
    user.Settle();
    EXPECT_EQ(Position(), PerPage());
    Scroll(SB_THUMBTRACK, 50);
    EXPECT_EQ(Position(), PerPage()) << "dragging the thumb scrolls only when it is let go";
    Scroll(SB_THUMBPOSITION, 50);
    EXPECT_EQ(Position(), 50);
    user.Press(VK_END);
    user.Settle();
    EXPECT_EQ(Position(), 120 - PerPage());
    user.Press(VK_HOME);
    user.Settle();
    EXPECT_EQ(Position(), 0);
    user.Press(VK_UP);
    user.Settle();
    EXPECT_EQ(Position(), 0) << "the top is the top";
}

TEST_F(TextView, FollowsLinksAndClosesWithEscape) {
    zccStatus status = kStatusOk;
    auto buffer = std::make_unique<zhpTextBuffer>();
    buffer->AppendText(status, "Mehr dazu auf ");
    buffer->AppendLink(status, 12, "Seite zwölf"_ansi);
    buffer->AppendText(status, ".", false, false);
    ASSERT_EQ(view.ShowText(std::move(buffer)), kStatusOk);
    user.Settle();
    KeepScreenshot("textview-link", parent.m_hWnd);
    const zhpTextSegment* link = view.GetLayout().FindSegmentOfChar(15);
    ASSERT_NE(link, nullptr);
    POINT point{view.GetMargin() + link->x + 3, view.GetMargin() + link->y + 3};
    view.ClientToScreen(&point);
    user.Click(point);
    user.Settle();
    EXPECT_THAT(view.pages, testing::ElementsAre(12));
    POINT margin{2, 2};
    view.ClientToScreen(&margin);
    user.Click(margin);
    user.Settle();
    EXPECT_THAT(view.pages, testing::ElementsAre(12)) << "the margin leads nowhere";

    EXPECT_EQ(view.GoToPage(4), kStatusNoHelpFile) << "no help file yet";
    EXPECT_EQ(view.GetScreenNumber(), 4);
    view.SetFocus();
    user.Press(VK_ESCAPE);
    user.Settle();
    EXPECT_FALSE(IsWindow(view.m_hWnd));
}

} // namespace
