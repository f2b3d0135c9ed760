#include "formview/formviewconstants.h"
#include "formview/zweTableScrollFrame.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Handler : public zweTableScrollFrame::Handler {
public:
    uint16_t GetFrameWidth() const override { return 3; }
    uint16_t GetFrameHeight() const override { return 2; }
    void OnTableScroll(UINT code, int, CWnd* bar) override {
        codes.push_back(code);
        bars.push_back(bar);
    }

    std::vector<UINT> codes;
    std::vector<CWnd*> bars;
};

TEST(TableScrollFrame, FramesTheBarAndHandsItsScrollingToTheHandler) {
    CWinApp app;
    User user;
    auto* main = new CFrameWnd;
    main->Create(nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 240));
    app.m_pMainWnd = main;
    Handler handler;
    {
        zweTableScrollFrame frame(handler);
        ASSERT_EQ(frame.Create(*main), kStatusOk);
        EXPECT_EQ(frame.Create(*main), kStatusNotSupported) << "one window per frame";
        EXPECT_EQ(frame.GetDlgCtrlID(), kIdTableScrollFrame);
        EXPECT_EQ(frame.GetScrollBar().GetDlgCtrlID(), kIdTableScrollBar);
        frame.MoveWindow(100, 20, 30, 120);
        frame.ShowWindow(SW_SHOW);
        user.Settle();

        CRect bar;
        frame.GetScrollBar().GetWindowRect(&bar);
        frame.ScreenToClient(&bar);
        EXPECT_EQ(bar, CRect(3, 2, 3 + 30 - 2 * 3 - 1, 2 + 120 - 2 * 2));
        KeepScreenshot("table-scroll-frame", main->m_hWnd);
        HDC dc = ::GetDC(frame.m_hWnd);
        EXPECT_EQ(GetPixel(dc, 1, 60), RGB(0, 0, 0)) << "left border";
        EXPECT_EQ(GetPixel(dc, 29, 60), RGB(0, 0, 0)) << "right border, one pixel wider";
        EXPECT_EQ(GetPixel(dc, 15, 0), RGB(0, 0, 0)) << "top border";
        EXPECT_EQ(GetPixel(dc, 15, 119), RGB(0, 0, 0)) << "bottom border";
        ::ReleaseDC(frame.m_hWnd, dc);

        CRect screen;
        frame.GetScrollBar().GetWindowRect(&screen);
        user.Click(CPoint((screen.left + screen.right) / 2, screen.bottom - 4));
        user.Settle();
        ASSERT_FALSE(handler.codes.empty()) << "the click on the lower arrow reaches the handler";
        EXPECT_EQ(handler.codes.front(), static_cast<UINT>(SB_LINEDOWN));
        EXPECT_EQ(handler.bars.front(), &frame.GetScrollBar());
    }
    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

} // namespace
