#include "platform/display/screen.h"
#include "platform/kernel/codepage.h"
#include "tests/platform/win/windowtest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum InputEvent::Kind;

namespace {

class Input : public WindowTest {
protected:
    Input() {
        user.Settle();
        windows.ClearLog();
    }

    std::string TakeTyped() {
        const std::vector<WPARAM> characters = windows.TakeWParams(WM_CHAR);
        return {characters.begin(), characters.end()};
    }

    static Answer WithoutMenus(HWND, UINT message, WPARAM, LPARAM) {
        return message == WM_SYSCOMMAND ? Answer(0) : std::nullopt;
    }

    const HWND frame = windows.Create(kFrame, kPlace, nullptr, WithoutMenus);
    const HWND child = windows.Create(kChild, {10, 10, 110, 110}, frame);
};

TEST_F(Input, KeysTypeWhatTheGermanKeyboardHasOnThem) {
    constexpr UINT kAltGr = User::kCtrl | User::kAlt;
    const struct {
        UINT key, modifiers;
        const char* typed;
    } kCases[] = {
        {'Z', 0, "z"},
        {'Z', User::kShift, "Z"},
        {'Z', User::kCtrl, "\x1A"},
        {0xC0, 0, "ö"_ansi},
        {0xDE, User::kShift, "Ä"_ansi},
        {0xBA, 0, "ü"_ansi},
        {0xDB, 0, "ß"_ansi},
        {0xDB, User::kShift, "?"},
        {0xDB, kAltGr, "\\"},
        {'3', User::kShift, "§"_ansi},
        {'Q', kAltGr, "@"},
        {'A', kAltGr, ""},
        {0xC0, User::kCtrl, ""},
        {VK_NUMPAD7, 0, "7"},
        {VK_DECIMAL, 0, ","},
        {VK_RETURN, 0, "\r"},
        {VK_RETURN, User::kCtrl, "\n"},
        {VK_TAB, User::kShift, "\t"},
        {VK_BACK, 0, "\b"},
        {VK_ESCAPE, 0, "\x1B"},
        {VK_DELETE, 0, ""},
        {VK_F1, 0, ""},
    };
    for (const auto& each : kCases) {
        user.Press(each.key, each.modifiers);
        EXPECT_EQ(TakeTyped(), each.typed) << "key " << each.key << " with " << each.modifiers;
    }
    user.Press(VK_CAPITAL);
    user.Type("aÖ1ß"_ansi);
    EXPECT_EQ(TakeTyped(), "Aö1ß"_ansi);
    EXPECT_EQ(VkKeyScan('-'), VK_OEM_MINUS);
}

TEST_F(Input, EveryPrintableCharacterCanBeTyped) {
    std::string text;
    for (int code = ' '; code <= UINT8_MAX; ++code)
        text += static_cast<char>(code);
    user.Type(text);
    EXPECT_EQ(TakeTyped(), text);
}

TEST_F(Input, TheDesktopsLayoutOverrulesTheGermanOne) {
    InjectInput({.kind = KeyDown, .key = '2', .character = '@'});
    InjectInput({.kind = KeyDown, .key = VK_OEM_6, .character = '\0'});
    user.Settle();
    EXPECT_EQ(TakeTyped(), "@");
}

TEST_F(Input, AltMakesSystemKeysAndAloneAsksForTheMenu) {
    const auto keyMessages = [&] {
        return windows.Take({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR, WM_SYSCOMMAND});
    };
    const auto flags = [](UINT bits) { return MAKELPARAM(1, bits); };
    SetFocus(child);
    user.Press('D', User::kAlt);
    EXPECT_EQ(keyMessages(), (Log{{child, WM_SYSKEYDOWN, VK_MENU, flags(KF_ALTDOWN)},
                                  {child, WM_SYSKEYDOWN, 'D', flags(KF_ALTDOWN)},
                                  {child, WM_SYSCHAR, 'd', flags(KF_ALTDOWN)},
                                  {frame, WM_SYSCOMMAND, SC_KEYMENU, 'd'},
                                  {child, WM_SYSKEYUP, 'D', flags(KF_ALTDOWN | KF_REPEAT | KF_UP)},
                                  {child, WM_KEYUP, VK_MENU, flags(KF_REPEAT | KF_UP)}}));
    user.Press(VK_MENU);
    user.Press(VK_F10);
    user.Press(VK_F4, User::kAlt);
    EXPECT_THAT(windows.TakeWParams(WM_SYSCOMMAND), ElementsAre(SC_KEYMENU, SC_KEYMENU, SC_CLOSE));
}

TEST_F(Input, KeysTypedAheadFollowTheFocus) {
    const HWND field = windows.Create(kChild, {0, 0, 5, 5}, frame, [&](HWND, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_CHAR && wParam == '\t')
            SetFocus(child);
        return std::nullopt;
    });
    SetFocus(field);
    user.Type("a\tb");
    EXPECT_EQ(windows.TakeOrder({WM_CHAR}), (Order{{field, WM_CHAR}, {field, WM_CHAR}, {child, WM_CHAR}}));
}

TEST_F(Input, AClickReachesTheDeepestWindowThatTakesIt) {
    const HWND disabled = windows.Create(kChild | WS_DISABLED, {0, 0, 50, 50}, child);
    windows.Create(kChild, {0, 0, 50, 50}, child, [](HWND, UINT message, WPARAM, LPARAM) {
        return message == WM_NCHITTEST ? Answer(HTTRANSPARENT) : std::nullopt;
    });
    user.Click(ClientPoint(disabled, 7, 9), User::kShift);
    EXPECT_EQ(windows.Take({WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (Log{{child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 9)},
                   {child, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(7, 9)}}));
}

TEST_F(Input, ASecondClickIsDoubleOnlyWhenNearAndSoon) {
    const struct {
        DWORD pause;
        int distance;
        bool isDouble;
    } kCases[] = {{500, 4, true}, {501, 0, false}, {0, 5, false}};
    const auto click = [](POINT point) {
        InjectInput({.kind = ButtonDown, .point = point, .key = VK_LBUTTON});
        InjectInput({.kind = ButtonUp, .point = point, .key = VK_LBUTTON});
    };
    for (const auto& each : kCases) {
        user.Wait(1000);
        click(ClientPoint(child, 20, 20));
        WaitTicks(each.pause);
        click(ClientPoint(child, 20 + each.distance, 20));
        user.Settle();
        EXPECT_EQ(windows.Take({WM_LBUTTONDBLCLK}).size(), each.isDouble) << each.pause << " ms, " << each.distance;
    }
    for (int i = 0; i < 3; ++i)
        click(CenterOf(child));
    user.Settle();
    EXPECT_EQ(windows.Take({WM_LBUTTONDBLCLK}).size(), 1u) << "a third click starts afresh";
    SetClassWord(child, GCW_STYLE, 0);
    user.DoubleClick(ClientPoint(child, 1, 1));
    EXPECT_EQ(windows.Take({WM_LBUTTONDOWN}).size(), 2u);
}

TEST_F(Input, CaptureBringsTheMouseFromEverywhereUntilItIsCancelled) {
    SetCapture(child);
    user.MoveTo(ClientPoint(child, -50, -60));
    EXPECT_EQ(windows.Take({WM_MOUSEMOVE, WM_SETCURSOR}), (Log{{child, WM_MOUSEMOVE, 0, MAKELPARAM(-50, -60)}}));
    EnableWindow(frame, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, AClickActivatesUnlessTheWindowDeclines) {
    LRESULT answer = MA_NOACTIVATE;
    const HWND tool = windows.Create(kPopup, {600, 0, 700, 100}, nullptr, [&](HWND, UINT message, WPARAM, LPARAM) {
        return message == WM_MOUSEACTIVATE ? Answer(answer) : std::nullopt;
    });
    user.Click(child);
    EXPECT_THAT(windows.TakeWParams(WM_ACTIVATE), testing::Contains(WA_CLICKACTIVE));
    user.Click(tool);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(windows.Take({WM_LBUTTONDOWN}).size(), 1u);
    answer = MA_ACTIVATEANDEAT;
    user.Click(tool);
    EXPECT_EQ(GetActiveWindow(), tool);
    EXPECT_THAT(windows.Take({WM_LBUTTONDOWN}), IsEmpty());
}

TEST_F(Input, ADisabledWindowBeepsAndGetsNoInput) {
    SetFocus(child);
    EnableWindow(frame, FALSE);
    user.Click(child);
    user.Type("x");
    EXPECT_THAT(windows.Take({WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, WM_KEYDOWN}), IsEmpty());
    EXPECT_EQ(TakeBeeps().size(), 1u);
}

TEST_F(Input, TypingFindsAWindowAgainAfterNoneCouldBeActive) {
    EnableWindow(frame, FALSE);
    DestroyWindow(windows.Create(kPopup, kPlace, frame));
    EnableWindow(frame, TRUE);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    user.Type("x");
    EXPECT_EQ(TakeTyped(), "x");
}

TEST_F(Input, TheCursorFollowsWhatIsUnderItUnlessAnAncestorChooses) {
    SetClassWord(child, GCW_HCURSOR, HandleNumber(LoadCursor(nullptr, IDC_IBEAM)));
    user.MoveTo(CenterOf(child));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
    user.MoveTo({kPlace.right - 1, kPlace.bottom - 1});
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENWSE));

    const HWND busy = windows.Create(kPopup, kPlace, nullptr, [](HWND, UINT message, WPARAM, LPARAM) -> Answer {
        if (message != WM_SETCURSOR)
            return std::nullopt;
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
        return TRUE;
    });
    user.MoveTo(CenterOf(windows.Create(kChild, {0, 0, 50, 50}, busy)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
}

TEST_F(Input, TheCaretBlinksAndDrawingCannotSmearIt) {
    const POINT at = ClientPoint(child, 5, 8);
    CreateCaret(child, nullptr, 1, 10);
    SetCaretPos(5, 5);
    HideCaret(child);
    ShowCaret(child);
    EXPECT_EQ(ScreenPixel(at), RGB(255, 255, 255)) << "hiding is counted";
    ShowCaret(child);
    EXPECT_EQ(ScreenPixel(at), RGB(0, 0, 0));
    FillSolidRect(ScopedDC(child), {0, 0, 20, 20}, kRed);
    user.Wait(GetCaretBlinkTime());
    EXPECT_EQ(ScreenPixel(at), kRed);
    user.Wait(GetCaretBlinkTime());
    EXPECT_EQ(ScreenPixel(at), RGB(0, 255, 255));
    windows.Create(kPopup, kPlace, nullptr, PaintsIn(kBlue));
    user.Settle();
    EXPECT_EQ(ScreenPixel(at), kBlue);
}

TEST_F(Input, DroppedFilesGoToTheNearestWindowThatAcceptsThem) {
    const InputEvent drop{.kind = DropFiles, .point = CenterOf(child), .files = {"/tmp/Müller.t96", "/b"}};
    InjectInput(drop);
    user.Settle();
    DragAcceptFiles(frame, TRUE);
    InjectInput(drop);
    user.Settle();
    const Log log = windows.Take({WM_DROPFILES});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].window, frame);

    const HDROP files = HandleFromNumber<HDROP>(log[0].wParam);
    char name[9];
    EXPECT_EQ(DragQueryFile(files, 0xFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(files, 0, nullptr, 0), 15u);
    DragQueryFile(files, 0, name, sizeof name);
    EXPECT_STREQ(name, "/tmp/Mül"_ansi);
    EXPECT_EQ(DragQueryFile(files, 2, name, sizeof name), 0u);
    DragFinish(files);
    EXPECT_EQ(DragQueryFile(files, 0xFFFF, nullptr, 0), 0u);
}

TEST_F(Input, TheProgramFollowsTheDesktopsFocusAndCloseButton) {
    InjectInput({.kind = FocusLost});
    user.Settle();
    EXPECT_FALSE(GetActiveWindow() || GetFocus());
    InjectInput({.kind = FocusGained});
    user.Settle();
    EXPECT_THAT(windows.TakeWParams(WM_ACTIVATEAPP), ElementsAre(FALSE, TRUE));
    EXPECT_EQ(GetFocus(), frame);

    for (BOOL enabled : {FALSE, TRUE}) {
        EnableWindow(frame, enabled);
        InjectInput({.kind = CloseRequest});
        user.Settle();
        EXPECT_EQ(windows.TakeWParams(WM_SYSCOMMAND), std::vector<WPARAM>(enabled, SC_CLOSE));
    }
}

} // namespace
