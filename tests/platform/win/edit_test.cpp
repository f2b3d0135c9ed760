#include "platform/kernel/clipboard.h"
#include "tests/platform/win/controltest.h"

namespace {

using testing::ElementsAre;

class Edits : public ControlTest {
protected:
    // The text with the selection in brackets.
    std::string Marked() const {
        const LRESULT selection = Send(EM_GETSEL);
        return Text().insert(HIWORD(selection), "]").insert(LOWORD(selection), "[");
    }

    int WidthOf(LPCSTR text) const { return LOWORD(GetTextExtent(ScopedDC(nullptr), text, -1)); }

    POINT Caret() const {
        POINT caret;
        GetCaretPos(&caret);
        return caret;
    }

    struct Step {
        UINT key;
        UINT modifiers;
        LPCSTR expected;
    };

    void Play(std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            m_user.Press(step.key, step.modifiers);
            ASSERT_EQ(Marked(), step.expected) << "step " << &step - steps.begin();
        }
    }
};

constexpr UINT kShift = User::kShift;
constexpr UINT kCtrl = User::kCtrl;

TEST_F(Edits, KeysMoveSelectAndUseTheClipboard) {
    Make("EDIT", ES_AUTOHSCROLL, {200, 20}, "one two three");
    Play({{VK_RIGHT, kCtrl, "one []two three"},
          {VK_RIGHT, kCtrl | kShift, "one [two ]three"},
          {'X', kCtrl, "one []three"},
          {VK_HOME, 0, "[]one three"},
          {VK_BACK, 0, "[]one three"},
          {'V', kCtrl, "two []one three"},
          {VK_END, kShift, "two [one three]"},
          {VK_LEFT, kShift, "two [one thre]e"},
          {VK_INSERT, kCtrl, "two [one thre]e"},
          {VK_LEFT, 0, "two []one three"},
          {VK_DELETE, 0, "two []ne three"},
          {VK_HOME, kShift, "[two ]ne three"},
          {VK_INSERT, kShift, "one thre[]ne three"},
          {VK_LEFT, kCtrl | kShift, "one [thre]ne three"},
          {VK_DELETE, kShift, "one []ne three"}});
    EXPECT_EQ(GetClipboardText(), "thre");
}

TEST_F(Edits, UndoTakesBackARunOfTypingOrDeletingAndThenItself) {
    Make("EDIT", ES_AUTOHSCROLL, {200, 20}, "old");
    EXPECT_FALSE(Send(EM_CANUNDO) || Send(EM_GETMODIFY));
    Send(EM_SETSEL, 0, MAKELPARAM(0, -1));
    m_user.Type("new");
    EXPECT_TRUE(Send(EM_GETMODIFY));
    Play({{'Z', kCtrl, "[old]"},
          {VK_BACK, User::kAlt, "[new]"},
          {VK_END, 0, "new[]"},
          {VK_BACK, 0, "ne[]"},
          {VK_BACK, 0, "n[]"},
          {'Z', kCtrl, "n[ew]"}});
    SetWindowText(m_control, "set");
    EXPECT_FALSE(Send(EM_CANUNDO) || Send(EM_GETMODIFY));
}

TEST_F(Edits, TellTheirOwnerAndKeepToTheLimit) {
    Make("EDIT", ES_AUTOHSCROLL | ES_UPPERCASE, {200, 20});
    Send(EM_LIMITTEXT, 4);
    m_user.Type("ä"_ansi);
    EXPECT_THAT(TakeNotes(), ElementsAre(EN_UPDATE, EN_CHANGE));
    SetClipboardText("bc\r\nsecond line");
    Send(WM_PASTE);
    m_user.Type("de");
    EXPECT_EQ(Text(), "ÄBCD"_ansi);
    EXPECT_EQ(TakeNotes().back(), EN_MAXTEXT);
    SetFocus(m_host);
    m_user.Click(m_control);
    EXPECT_THAT(TakeNotes(), ElementsAre(EN_KILLFOCUS, EN_SETFOCUS));
}

TEST_F(Edits, LongTextScrollsOrIsRefused) {
    const std::string digits(30, '8');
    Make("EDIT", ES_AUTOHSCROLL, {60, 20});
    m_user.Type(digits);
    EXPECT_EQ(Text(), digits);
    EXPECT_EQ(Caret().x, 59);
    m_user.Press(VK_HOME);
    EXPECT_EQ(Caret().x, 0);
    Make("EDIT", 0, {60, 20});
    m_user.Type(digits);
    EXPECT_EQ(static_cast<int>(Text().size()), 60 / WidthOf("8"));
}

TEST_F(Edits, APasteIsCutToTheLinesThatFit) {
    Make("EDIT", ES_MULTILINE, {200, 32});
    // Blanks hang over the edge, so any number of them fits.
    const std::string fitting = "one" + std::string(30'000, ' ') + "\r\ntwo";
    SetClipboardText(fitting + "\r\nthree");
    Send(WM_PASTE);
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), std::ssize(fitting));
    EXPECT_EQ(TakeNotes().back(), EN_MAXTEXT);
}

TEST_F(Edits, ControlTabTypesOneTabAndTheTextAfterItIsDrawnAtTheStop) {
    Make("EDIT", ES_MULTILINE, {200, 32}, "bc");
    Play({{VK_TAB, kCtrl, "\t[]bc"}});
    const int stop = Caret().x;
    SetFocus(m_host);
    const Surface tabbed = Screenshot(m_control);
    SetWindowText(m_control, "bc");
    const RECT shifted{stop, 0, 200, 32};
    Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&shifted));
    EXPECT_GT(stop, 0);
    EXPECT_EQ(Screenshot(m_control), tabbed);
}

TEST_F(Edits, ANewFontKeepsTheTabStops) {
    Make("EDIT", ES_MULTILINE, {400, 64}, "a\tb");
    const auto afterTab = [&] {
        m_user.Press(VK_END, 0);
        return Caret().x;
    };
    const int byDefault = afterTab();
    const int stops[] = {120};
    Send(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    const int given = afterTab();
    const HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const int withFont = afterTab();
    Send(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    EXPECT_NE(given, byDefault);
    EXPECT_NE(withFont, given);
    EXPECT_EQ(afterTab(), withFont);
    Send(WM_SETFONT, 0, TRUE);
    DeleteObject(font);
}

TEST_F(Edits, TheMouseSetsTheCaretDragsAndPicksWords) {
    Make("EDIT", ES_AUTOHSCROLL, {200, 20}, "one two three");
    m_user.Click(At(WidthOf("on") + 1, 8));
    EXPECT_EQ(Marked(), "on[]e two three");
    m_user.Click(At(190, 8), kShift);
    EXPECT_EQ(Marked(), "on[e two three]");
    m_user.Drag(At(WidthOf("one tw"), 8), At(-10, 30));
    EXPECT_EQ(Marked(), "[one tw]o three");
    m_user.DoubleClick(At(WidthOf("one t"), 8));
    EXPECT_EQ(Marked(), "one [two ]three");
    EXPECT_EQ(ScreenPixel(At(WidthOf("one t"), 0)), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ScreenPixel(At(2, 0)), GetSysColor(COLOR_WINDOW));
    Send(EM_SETSEL, 0, -1);
    EXPECT_EQ(Marked(), "one two []three");
}

TEST_F(Edits, APasswordIsNeitherShownNorCopiedAndReadOnlyTextStays) {
    Make("EDIT", ES_PASSWORD, {200, 20}, "abc");
    const Surface first = Screenshot(m_control);
    Make("EDIT", ES_PASSWORD, {200, 20}, "WMW");
    EXPECT_EQ(Screenshot(m_control), first);
    SetClipboardText("before");
    Play({{VK_END, kShift, "[WMW]"}, {'C', kCtrl, "[WMW]"}, {'X', kCtrl, "[WMW]"}});
    EXPECT_EQ(GetClipboardText(), "before");

    Make("EDIT", ES_READONLY, {200, 20}, "abc");
    Play({{VK_DELETE, 0, "[]abc"},
          {'Q', 0, "[]abc"},
          {'V', kCtrl, "[]abc"},
          {VK_END, kShift, "[abc]"},
          {'X', kCtrl, "[abc]"}});
}

TEST_F(Edits, ManyLinesWrapAndTheCaretKeepsItsColumn) {
    Make("EDIT", ES_MULTILINE | ES_AUTOVSCROLL, {WidthOf("1111 2222") + 4, 32}, "1111 2222 3333\r\n4\r\n5555");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 4);
    EXPECT_EQ(Send(EM_LINEINDEX, 1), 10);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 16), 2);
    Send(EM_SETSEL, 0, MAKELPARAM(3, 3));
    Play({{VK_DOWN, 0, "1111 2222 333[]3\r\n4\r\n5555"},
          {VK_DOWN, 0, "1111 2222 3333\r\n4[]\r\n5555"},
          {VK_DOWN, 0, "1111 2222 3333\r\n4\r\n555[]5"}});
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 2);
    Play({{VK_HOME, 0, "1111 2222 3333\r\n4\r\n[]5555"},
          {VK_LEFT, 0, "1111 2222 3333\r\n4[]\r\n5555"},
          {VK_DELETE, 0, "1111 2222 3333\r\n4[]5555"},
          {VK_RETURN, 0, "1111 2222 3333\r\n4\r\n[]5555"},
          {VK_BACK, 0, "1111 2222 3333\r\n4[]5555"},
          {VK_PRIOR, 0, "1[]111 2222 3333\r\n45555"},
          {VK_END, 0, "1111 2222[] 3333\r\n45555"}});
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

} // namespace
