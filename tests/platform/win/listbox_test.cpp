#include "tests/platform/win/controltest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kRow = 16;

class Lists : public ControlTest {
protected:
    void MakeList(DWORD style, int count = 10) {
        Make("LISTBOX", style | LBS_NOTIFY | WS_VSCROLL, {120, 4 * kRow + 5});
        for (int i = 0; i < count; ++i)
            Send(LB_ADDSTRING, 0, std::string(1, static_cast<char>('a' + i % 5)).c_str());
        m_user.Settle();
    }

    POINT Row(int row) const { return At(10, row * kRow + 8); }

    // The indexes of the selected entries.
    std::string Selected() const {
        std::string indexes;
        for (int i = 0; i < Send(LB_GETCOUNT); ++i)
            indexes += Send(LB_GETSEL, i) ? std::to_string(i) : "";
        return indexes;
    }
};

TEST_F(Lists, KeysSelectAndKeepTheSelectionInView) {
    MakeList(0);
    EXPECT_EQ(GetClientRect(m_control).bottom, 4 * kRow);
    const std::tuple<UINT, int, int> steps[] = {{VK_DOWN, 0, 0}, {VK_DOWN, 1, 0}, {VK_NEXT, 4, 1},  {VK_END, 9, 6},
                                                {'B', 1, 1},     {'B', 6, 3},     {VK_PRIOR, 3, 3}, {VK_HOME, 0, 0}};
    for (const auto& [key, selection, top] : steps) {
        m_user.Press(key);
        EXPECT_EQ(Send(LB_GETCURSEL), selection) << key;
        EXPECT_EQ(Send(LB_GETTOPINDEX), top) << key;
        EXPECT_THAT(TakeNotes(), ElementsAre(LBN_SELCHANGE)) << key;
    }
    Send(LB_SETCURSEL, 2);
    m_user.Press('X');
    EXPECT_THAT(TakeNotes(), IsEmpty());
    EXPECT_EQ(ScreenPixel(At(60, 2 * kRow + 8)), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Lists, TheMouseSelectsScrollsAndDoubleClicks) {
    MakeList(0);
    m_user.DoubleClick(Row(2));
    EXPECT_EQ(Selected(), "2");
    EXPECT_THAT(TakeNotes(), ElementsAre(LBN_SELCHANGE, LBN_DBLCLK));
    m_user.ButtonDown(Row(0));
    m_user.MoveTo(Row(5));
    m_user.Wait(1000);
    m_user.ButtonUp(Row(5));
    EXPECT_EQ(Selected(), "9");
    m_user.Click(At(GetClientRect(m_control).right + 8, 8));
    EXPECT_EQ(Send(LB_GETTOPINDEX), 5);
    EXPECT_EQ(GetScrollPos(m_control, SB_VERT), 5);

    Send(LB_RESETCONTENT);
    EXPECT_EQ(GetClientRect(m_control).right, 120);
    TakeNotes();
    m_user.Click(Row(0));
    m_user.Press(VK_SPACE);
    EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(Lists, SeveralEntriesByTogglingOrByShiftAndCtrl) {
    MakeList(LBS_MULTIPLESEL);
    for (int row : {0, 2, 3, 2})
        m_user.Click(Row(row));
    m_user.Press(VK_UP);
    m_user.Press(VK_SPACE);
    EXPECT_EQ(Selected(), "013");
    int indexes[2];
    EXPECT_EQ(Send(LB_GETSELITEMS, 2, indexes), 2);
    EXPECT_EQ(Send(LB_SETCURSEL, 1), LB_ERR);
    Send(LB_SETSEL, TRUE, -1);
    Send(LB_SELITEMRANGE, FALSE, MAKELPARAM(2, 50));
    EXPECT_EQ(Selected(), "01");

    MakeList(LBS_EXTENDEDSEL);
    m_user.Drag(Row(3), Row(1));
    EXPECT_EQ(Selected(), "123");
    m_user.Click(Row(2), User::kCtrl);
    EXPECT_EQ(Selected(), "13");
    m_user.Click(Row(0), User::kShift);
    EXPECT_EQ(Selected(), "012");
    m_user.Press(VK_END, User::kShift);
    EXPECT_EQ(Selected(), "23456789");
}

TEST_F(Lists, SortSearchAndKeepDataAndSelectionWithTheirEntry) {
    MakeList(LBS_SORT, 0);
    for (LPCSTR text : {"Zinsen", "arbeit", "Ärzte"_ansi, "Beiträge"_ansi})
        Send(LB_ADDSTRING, 0, text);
    EXPECT_EQ(Send(LB_SELECTSTRING, -1, "är"_ansi), 1);
    EXPECT_EQ(Send(LB_FINDSTRING, 2, "A"), 0);
    EXPECT_EQ(Send(LB_FINDSTRINGEXACT, -1, "Zins"), LB_ERR);
    Send(LB_SETITEMDATA, 1, 77);
    EXPECT_EQ(Send(LB_INSERTSTRING, 0, "zuerst"), 0);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(Send(LB_GETITEMDATA, 2), 77);
    EXPECT_EQ(Send(LB_DELETESTRING, 2), 4);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    char text[20];
    EXPECT_EQ(Send(LB_GETTEXT, 3, text), 6);
    EXPECT_STREQ(text, "Zinsen");
    for (UINT message : {LB_GETTEXT, LB_GETITEMDATA, LB_DELETESTRING, LB_GETITEMRECT, LB_SETCURSEL, LB_INSERTSTRING})
        EXPECT_EQ(Send(message, 5, text), LB_ERR) << message;
}

TEST_F(Lists, TheOwnerMeasuresDrawsFreesAndMayTakeKeys) {
    std::vector<LPARAM> freed;
    m_answer = [&](UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam); message == WM_MEASUREITEM)
            item->itemHeight = static_cast<UINT>(item->itemData);
        if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam); message == WM_DRAWITEM)
            FillSolidRect(item->hDC, item->rcItem, RGB(item->itemData, item->itemState, 0));
        if (message == WM_DELETEITEM)
            freed.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->itemData);
        return message == WM_VKEYTOITEM && wParam == VK_NEXT ? std::optional<LRESULT>(-2) : std::nullopt;
    };
    MakeList(LBS_OWNERDRAWVARIABLE | LBS_WANTKEYBOARDINPUT, 0);
    for (LPARAM height : {10, 50, 30})
        Send(LB_ADDSTRING, 0, height);
    m_user.Click(At(5, 59));
    m_user.Press(VK_NEXT);
    EXPECT_EQ(ScreenPixel(At(5, 9)), RGB(10, 0, 0));
    EXPECT_EQ(ScreenPixel(At(5, 10)), RGB(50, ODS_SELECTED | ODS_FOCUS, 0));
    m_user.Press(VK_DOWN);
    RECT rect;
    Send(LB_GETITEMRECT, 1, &rect);
    EXPECT_EQ(rect.top, -50);
    DestroyWindow(m_control);
    EXPECT_THAT(freed, testing::UnorderedElementsAre(10, 30, 50));
}

class Combos : public ControlTest {
protected:
    void MakeCombo(DWORD style) {
        Make("COMBOBOX", style | WS_VSCROLL, {120, 24 + 3 * kRow + 2});
        for (LPCSTR text : {"eins", "zwei", "drei", "vier", "acht"})
            Send(CB_ADDSTRING, 0, text);
        Send(CB_SETCURSEL, 0);
    }

    POINT Row(int row) const { return At(10, 24 + 1 + row * kRow + 8); }
};

TEST_F(Combos, TheMouseChoosesFromTheListOrDismissesIt) {
    MakeCombo(CBS_DROPDOWNLIST);
    EXPECT_EQ(GetClientRect(m_control), (RECT{0, 0, 120, 24}));
    m_user.Click(m_control);
    EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
    m_user.Click(At(112, 24 + 3 * kRow - 5));
    m_user.Click(Row(2));
    EXPECT_EQ(Text(), "vier");
    EXPECT_THAT(TakeNotes(), ElementsAre(CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE));
    EXPECT_EQ(GetFocus(), m_control);

    m_user.Click(m_control);
    m_user.MoveTo(Row(0));
    m_user.Click(POINT{300, 300});
    EXPECT_EQ(Send(CB_GETCURSEL), 3);
    EXPECT_THAT(TakeNotes(), ElementsAre(CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowFromPoint(Row(0)), m_host);

    m_user.Drag(At(5, 5), Row(0));
    EXPECT_EQ(Text(), "drei");
}

TEST_F(Combos, KeysChooseOpenAndTakeBack) {
    MakeCombo(CBS_DROPDOWNLIST);
    m_user.Press(VK_DOWN);
    EXPECT_THAT(TakeNotes(), ElementsAre(CBN_SELENDOK, CBN_SELCHANGE));
    m_user.Press(VK_DOWN, User::kAlt);
    m_user.Type("a");
    EXPECT_EQ(Text(), "acht");
    m_user.Press(VK_ESCAPE);
    EXPECT_EQ(Text(), "zwei");

    Send(CB_SETEXTENDEDUI, TRUE);
    m_user.Press(VK_UP);
    m_user.Press(VK_DOWN);
    EXPECT_TRUE(Send(CB_GETDROPPEDSTATE));
    m_user.Press(VK_DOWN);
    SetFocus(m_host);
    EXPECT_FALSE(Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(Text(), "drei");
}

TEST_F(Combos, AFieldCanBeTypedInOrFilledFromTheList) {
    for (DWORD style : {CBS_DROPDOWN, CBS_SIMPLE}) {
        MakeCombo(style);
        m_user.Press(VK_DOWN);
        EXPECT_EQ(Text(), "zwei");
        TakeNotes();
        m_user.Type("x");
        EXPECT_EQ(Text(), "x");
        EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
        EXPECT_THAT(TakeNotes(), ElementsAre(CBN_EDITUPDATE, CBN_EDITCHANGE));
        Send(CB_SHOWDROPDOWN, TRUE);
        m_user.Click(Row(2));
        EXPECT_EQ(Text(), "drei");
    }
}

TEST_F(Combos, TheOwnerDrawsFieldAndListWhichOpensUpwardsAtTheScreensEnd) {
    m_answer = [&](UINT message, WPARAM, LPARAM lParam) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (message == WM_DRAWITEM && item->CtlType == ODT_COMBOBOX && item->hwndItem == m_control)
            FillSolidRect(item->hDC, item->rcItem, RGB(item->itemID, 1, 1));
        return std::nullopt;
    };
    MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    Send(CB_SETITEMHEIGHT, -1, 20);
    Send(CB_SETITEMHEIGHT, 0, 10);
    MoveWindow(m_control, 20, 740, 120, 200, TRUE);
    EXPECT_EQ(Send(CB_SELECTSTRING, -1, "dr"), 2);
    m_user.Press(VK_F4);
    EXPECT_EQ(GetClientRect(m_control).bottom, 20);
    EXPECT_EQ(ScreenPixel(At(10, 10)), RGB(2, 1, 1));
    EXPECT_EQ(ScreenPixel(At(10, -5)), RGB(4, 1, 1));
    DestroyWindow(m_control);
    EXPECT_THAT(GetChildWindows(nullptr), ElementsAre(m_host));
}

} // namespace
