// The list of the link tree at the headless screen: its rows, the tab stops its columns push on, the expand box and
// the connectors of the levels above a row.

#include "import/zimLinkColumnHeader.h"
#include "import/zimLinkTree.h"
#include "import/zimLinkTreeListBox.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/framewnd.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"

#include <gmock/gmock.h>

namespace {

constexpr UINT kListId = 1000;

class ListParent : public CFrameWnd {
public:
    int doubleClicks = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK)
            ++doubleClicks;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class LinkTreeList : public testing::Test {
protected:
    LinkTreeList() {
        m_parent = new ListParent;
        m_parent->Create(nullptr, "Liste", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 400));
        m_app.m_pMainWnd = m_parent;
        m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                      CRect(0, 0, 600, 300), m_parent, kListId);
        zimLinkRecord record;
        record.name = "Bank";
        record.amount = 1000;
        record.className = "Ehefrau";
        record.transaction = 7;
        m_tree.AddRecord(record);
        m_category = m_tree.Roots()[0];
        m_class = m_category->children[0];
        m_transaction = m_class->children[0];
    }
    ~LinkTreeList() override {
        m_list.DestroyWindow();
        m_parent->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    void Fill() {
        m_list.AddRow("Zinsen\t10.00\t1\tAnlage KSO\tZinsen", 24250, 0, m_category);
        m_list.AddRow("Ehefrau\t10.00\t1", 24246, 1, m_class);
        m_list.AddRow("Bank\t10.00\t1\tAnlage KSO, 2\tZinsen", 24241, 2, m_transaction);
    }
    // Pixels of the colour in the first part of a row drawn alone.
    int PixelsLeftOf(int index, int right, COLORREF colour) {
        HDC screen = ::GetDC(m_list.GetSafeHwnd());
        CDC dc;
        dc.CreateCompatibleDC(CDC::FromHandle(screen));
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), 600, 16);
        CBitmap* previous = dc.SelectObject(&bitmap);
        m_list.DrawRow(dc, RECT{0, 0, 600, 16}, index, false, 1);
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < right; ++x)
                count += ::GetPixel(dc.GetSafeHdc(), x, y) == colour;
        dc.SelectObject(previous);
        ::ReleaseDC(m_list.GetSafeHwnd(), screen);
        return count;
    }

    CWinApp m_app;
    User m_user;
    ListParent* m_parent = nullptr;
    zimLinkTreeListBox m_list;
    zimLinkTree m_tree;
    zimLinkNode* m_category = nullptr;
    zimLinkNode* m_class = nullptr;
    zimLinkNode* m_transaction = nullptr;
};

TEST_F(LinkTreeList, RowsKnowTheirStateAndWiderColumnsPushTheStopsOn) {
    Fill();
    ASSERT_EQ(m_list.RowCount(), 3);
    EXPECT_EQ(m_list.RowAt(0)->state, zimLinkTreeListBox::kCollapsed);
    EXPECT_EQ(m_list.RowAt(2)->state, zimLinkTreeListBox::kNoChildren);
    EXPECT_EQ(m_list.RowAt(0)->bitmapWidth, 16);
    EXPECT_EQ(m_list.GetItemHeight(0), 16);
    const auto stops = m_list.TabStops();
    EXPECT_EQ(stops[0], zimLinkTreeListBox::kFirstTabStop);
    EXPECT_LT(stops[0], stops[1]);
    EXPECT_LT(stops[1], stops[2]);
    EXPECT_LT(stops[2], stops[3]);
    const int amountWidth = m_list.ColumnWidth(1);
    m_list.InsertRow(1, "Dividenden\t12,345,678.90\t1", 24250, 0, m_category);
    EXPECT_GT(m_list.ColumnWidth(1), amountWidth);
    EXPECT_EQ(m_list.TabStops()[1] - stops[1], m_list.ColumnWidth(1) - amountWidth) << "the amount's stop moves on";
    EXPECT_EQ(m_list.TabStops()[2] - m_list.TabStops()[1], stops[2] - stops[1]) << "the count's keeps its width";
    m_user.Settle();
    KeepScreenshot("bridgewell-tree-list", m_parent->GetSafeHwnd());
    m_list.RemoveRow(1);
    EXPECT_EQ(m_list.RowCount(), 3);
}

TEST_F(LinkTreeList, APressOnTheExpandBoxIsADoubleClick) {
    Fill();
    m_user.Settle();
    RECT row{};
    m_list.GetItemRect(0, &row);
    const RECT box = zimLinkTreeListBox::ExpandBox(row, 0, 16);
    POINT inside{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    m_list.ClientToScreen(&inside);
    m_user.Click(inside);
    EXPECT_EQ(m_parent->doubleClicks, 1);
    POINT beside{row.left + 300, (row.top + row.bottom) / 2};
    m_list.ClientToScreen(&beside);
    m_user.Click(beside);
    EXPECT_EQ(m_parent->doubleClicks, 1) << "a press beside the box only selects";
    m_list.GetItemRect(2, &row);
    const RECT none = zimLinkTreeListBox::ExpandBox(row, 2, 16);
    POINT transaction{(none.left + none.right) / 2, (none.top + none.bottom) / 2};
    m_list.ClientToScreen(&transaction);
    m_user.Click(transaction);
    EXPECT_EQ(m_parent->doubleClicks, 1) << "a transaction has nothing to open";
}

TEST_F(LinkTreeList, ALevelGoesOnBelowARowUnlessItsAncestorIsTheLastChild) {
    Fill();
    m_class->lastVisibleChild = true;
    m_category->lastVisibleChild = true;
    const COLORREF gray = RGB(128, 128, 128);
    // The transaction's own bitmap stands at 16 pixels (level 2, half a bitmap a level): left of it lie the levels.
    EXPECT_EQ(PixelsLeftOf(2, 16, gray), 0) << "both ancestors are last children: no connectors";
    m_class->lastVisibleChild = false;
    EXPECT_GT(PixelsLeftOf(2, 16, gray), 0) << "the class goes on below the row";
}

// On the printer (scale 5) the row is drawn as lines: the levels that go on, then the row's own corner.
TEST_F(LinkTreeList, PrintedRowsDrawTheirLevelsAndCornerAsLines) {
    Fill();
    constexpr int kScale = 5;
    constexpr int kHeight = 80;
    const auto dark = [&](int left, int right, int top, int bottom) {
        HDC screen = ::GetDC(m_list.GetSafeHwnd());
        CDC dc;
        dc.CreateCompatibleDC(CDC::FromHandle(screen));
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), 600, kHeight);
        CBitmap* previous = dc.SelectObject(&bitmap);
        m_list.DrawRow(dc, RECT{0, 0, 600, kHeight}, 2, false, kScale, m_list.TabStops());
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += ::GetPixel(dc.GetSafeHdc(), x, y) == RGB(0, 0, 0);
        dc.SelectObject(previous);
        ::ReleaseDC(m_list.GetSafeHwnd(), screen);
        return count;
    };
    // Level 2 at half a 16-pixel bitmap a level, scaled: the row's corner stands at 80.
    constexpr int kCorner = 2 * kScale * 16 / 2;
    m_class->lastVisibleChild = true;
    m_category->lastVisibleChild = true;
    EXPECT_EQ(dark(0, kCorner, 0, kHeight), 0) << "both ancestors are last children: no connectors";
    m_class->lastVisibleChild = false;
    EXPECT_GT(dark(0, kCorner, 0, kHeight), 0) << "the class goes on below the row";
    EXPECT_GT(dark(kCorner, kCorner + 1, kHeight / 2 + 2, kHeight), 0) << "a row that is not the last goes on down";
    m_transaction->lastVisibleChild = true;
    EXPECT_EQ(dark(kCorner, kCorner + 1, kHeight / 2 + 2, kHeight), 0) << "the last child's line ends at its middle";
    EXPECT_GT(dark(kCorner, kCorner + 1, 0, kHeight / 2), 0);
    EXPECT_GT(dark(kCorner + 1, kCorner + kScale * 16, kHeight / 2, kHeight / 2 + 1), 0) << "the line to the right";
}

TEST_F(LinkTreeList, AnAccountingCategoryShowsItsTotalOnlyInTheListOfAllRowsAndNoFormOrLine) {
    zimLinkTreeListBox linked;
    ASSERT_TRUE(linked.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                              CRect(0, 300, 600, 380), m_parent, kListId + 1));
    // Dark pixels of the first row in each column from the amount's on.
    const auto columns = [&](zimLinkTreeListBox& list) {
        list.AddRow("Konto 4400\t10.00\t1\tAnlage GSE\tErl\xf6se", 24248, 0, m_category);
        HDC screen = ::GetDC(list.GetSafeHwnd());
        CDC dc;
        dc.CreateCompatibleDC(CDC::FromHandle(screen));
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen), 800, 16);
        CBitmap* previous = dc.SelectObject(&bitmap);
        list.DrawRow(dc, RECT{0, 0, 800, 16}, 0, false, 1);
        const auto& stops = list.TabStops();
        const int edges[] = {stops[0], stops[1], stops[2], stops[3], 800};
        std::vector<int> dark(4);
        for (size_t column = 0; column < dark.size(); ++column)
            for (int y = 0; y < 16; ++y)
                for (int x = edges[column]; x < edges[column + 1]; ++x)
                    dark[column] += ::GetPixel(dc.GetSafeHdc(), x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        dc.SelectObject(previous);
        ::ReleaseDC(list.GetSafeHwnd(), screen);
        list.RemoveRow(0);
        return dark;
    };
    const std::vector<int> finance = columns(m_list);
    EXPECT_THAT(finance, testing::Each(testing::Gt(0))) << "the finance program's category shows every column";
    m_list.SetAccounting(true);
    linked.SetAccounting(true);
    const std::vector<int> all = columns(m_list);
    EXPECT_GT(all[0], 0) << "the total in the list of all rows";
    EXPECT_GT(all[1], 0) << "the count";
    EXPECT_EQ(all[2] + all[3], 0) << "no form or line";
    const std::vector<int> other = columns(linked);
    EXPECT_EQ(other[0], 0) << "no total in another list";
    EXPECT_GT(other[1], 0);
    linked.DestroyWindow();
}

TEST_F(LinkTreeList, TheHeaderNamesTheColumnsAtTheListsStops) {
    Fill();
    zimLinkColumnHeader header(false);
    ASSERT_TRUE(header.Create(CRect(0, 300, 600, 320), m_parent, 1028));
    const int amountWidth = m_list.ColumnWidth(1);
    m_list.Widen(header.Titles());
    EXPECT_GT(m_list.ColumnWidth(1), amountWidth) << "\"Betrag\" is wider than the amounts";
    header.SetStops(m_list.TabStops());
    m_user.Settle();
    KeepScreenshot("bridgewell-tree-header", m_parent->GetSafeHwnd());
    EXPECT_EQ(header.Titles(), "Pennlow Kategorie/Buchung\tBetrag\tPosten\tSteuerformular, Kopie\tZeile");
    EXPECT_EQ(zimLinkColumnHeader(true).Titles(), "Kontorix-Konten\tBetrag\tPosten\tSteuerformular, Kopie\tZeile");
    // The separator before each column stands just left of its stop.
    HDC dc = ::GetDC(header.GetSafeHwnd());
    for (const int stop : m_list.TabStops())
        EXPECT_EQ(::GetPixel(dc, stop - 3, 10), RGB(128, 128, 128)) << stop;
    EXPECT_NE(::GetPixel(dc, m_list.TabStops()[0] + 30, 10), RGB(128, 128, 128));
    ::ReleaseDC(header.GetSafeHwnd(), dc);
    header.DestroyWindow();
}

} // namespace
