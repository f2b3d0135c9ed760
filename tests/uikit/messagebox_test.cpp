/*
 * Opens real message boxes and checks their buttons, answers, layout, check box, captions and
 * place on the screen. Most tests build a box from a style word and hand it to Show, which queues
 * a callback and then blocks in the modal loop until that callback, or a step it queues, closes
 * the box. Expectations on the open window therefore sit inside the callbacks, while those on the
 * answer follow after Show. The button sets and layouts are driven by tables, with a trace naming
 * the failing row.
 */
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafMessageBox.h"
#include "uikit/zafMessageBoxDialog.h"
#include "uikit/zafResourceModuleSwitch.h"

#include <gmock/gmock.h>

using testing::ElementsAreArray;

namespace {

// The defaulted comparison lets a whole row of buttons be matched at once, by label and result
// together.
struct Button {
    std::string text;
    uint16_t result;
    bool operator==(const Button&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so a failed match prints label and result
// instead of raw bytes.
void PrintTo(const Button& button, std::ostream* out) {
    *out << '"' << button.text << "\" " << button.result;
}

std::vector<Button> ButtonsOf(const zafMessageBox& box) {
    std::vector<Button> buttons;
    for (int i = 0; i < box.ButtonCount(); ++i)
        buttons.push_back({box.ButtonText(i).CStr(), box.ButtonResult(i)});
    return buttons;
}

// Boxes of an application called "Taldor97", over its own resources.
class MessageBoxes : public testing::Test {
protected:
    MessageBoxes() { m_app.m_pszAppName = "Taldor97"; }

    // The box as the user meets it: `act` runs while it is up, with the dialog window.
    uint16_t Show(zafMessageBox& box, const std::function<void(HWND)>& act) {
        // The callback has to be queued before DoModal, which does not return while the box is up.
        // It must lead to the box being closed, or the test hangs. Capturing act by reference
        // works because Show stays on the stack until then.
        m_user.Then([&] { act(GetActiveWindow()); });
        return box.DoModal(nullptr);
    }

    CWinApp m_app;
    User m_user;
};

struct SetCase {
    uint16_t style;
    std::vector<Button> buttons;
    // A zero-based position in the row, not a result value.
    int defaultButton;
    int escape; // the answer of Esc, or 0 when the box stays
    const char* shot;
};

// Adding 0x0100 moves the default: 0x0024 starts on "Ja", 0x0124 on "Nein", and 0x4400 reaches the
// fourth button. A row too short for the request still gets a valid default: 0x0303 with three
// buttons expects index 1, and 0x0206 with one button expects 0. The bit 0x4000 turns set 3 into
// the four-button row but leaves set 2 as it is.
const SetCase kSets[] = {
    {0x0000, {{"OK", 1}}, 0, 1, "ok"},
    {0x0001, {{"OK", 1}, {"Abbrechen", 2}}, 0, 2, "okcancel"},
    {0x0012, {{"A&bbruch", 3}, {"&Wiederholen", 4}, {"&Ignorieren", 5}}, 0, 0, "abortretryignore"},
    {0x0033, {{"&Ja", 6}, {"&Nein", 7}, {"Abbrechen", 2}}, 0, 2, "yesnocancel"},
    {0x0024, {{"&Ja", 6}, {"&Nein", 7}}, 0, 0, "yesno"},
    {0x0124, {{"&Ja", 6}, {"&Nein", 7}}, 1, 0, nullptr},
    {0x0045, {{"&Wiederholen", 4}, {"Abbrechen", 2}}, 0, 2, "retrycancel"},
    {0x4000, {{"&Ja", 6}, {"&Alle", 8}, {"&Nein", 7}, {"Abbrechen", 2}}, 0, 2, "yesallnocancel"},
    {0x4003, {{"&Ja", 6}, {"&Alle", 8}, {"&Nein", 7}, {"Abbrechen", 2}}, 0, 2, nullptr},
    {0x4400, {{"&Ja", 6}, {"&Alle", 8}, {"&Nein", 7}, {"Abbrechen", 2}}, 3, 2, nullptr},
    {0x4002, {{"A&bbruch", 3}, {"&Wiederholen", 4}, {"&Ignorieren", 5}}, 0, 0, nullptr},
    {0x0303, {{"&Ja", 6}, {"&Nein", 7}, {"Abbrechen", 2}}, 1, 2, nullptr},
    {0x2030, {{"OK", 1}}, 0, 1, nullptr},
    {0x0206, {{"OK", 1002}}, 0, 0, "customone"},
    {0x0008, {{"OK", 1002}, {"Abbrechen", 1003}, {"&Alle", 1004}}, 0, 0, "customthree"},
    {0x8000, {{"OK", 1002}, {"Abbrechen", 1003}, {"&Alle", 1004}, {"&Ja", 1005}}, 0, 0, "customfour"},
    // A style without a button set still gives a way out.
    {0x000C, {{"OK", 1}}, 0, 1, "nobuttonset"},
};

TEST_F(MessageBoxes, EveryButtonSetHasItsButtonsDefaultAndEscape) {
    for (const SetCase& set : kSets) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << set.style);
        // The literal is split after \xF6 because the following "c" is a hex digit and would be
        // read as part of the escape. The four label ids are passed for each style, but show up
        // only in the rows whose results start at 1002.
        zafMessageBox box(zccString("M\xF6"
                                    "chten Sie die Erkl\xE4rung jetzt speichern?"),
                          set.style, -1, nullptr, -1, 0, 0, kIdsOk, kIdsCancel, kIdsAll, kIdsYes);
        EXPECT_THAT(ButtonsOf(box), ElementsAreArray(set.buttons));
        EXPECT_EQ(box.DefaultButton(), set.defaultButton);
        EXPECT_STREQ(box.Caption().CStr(), "Taldor97");

        // Esc answers or does nothing; the default button has the focus and Enter presses it.
        const uint16_t answer = Show(box, [&](HWND dialog) {
            ASSERT_NE(dialog, nullptr);
            const HWND focused = GetFocus();
            // Button controls are numbered by position from 1002, so a default at index 1 has the
            // id 1003, whatever its result is.
            EXPECT_EQ(GetDlgCtrlID(focused), 1002 + set.defaultButton);
            EXPECT_TRUE(GetWindowStyle(focused) & BS_DEFPUSHBUTTON);
            if (set.shot)
                KeepScreenshot(std::string("messagebox-") + set.shot, dialog);
            m_user.Press(VK_ESCAPE);
            if (set.escape == 0) {
                // Queued as a further step so that the Esc has been handled before the window is
                // checked. The handle is captured by value because the enclosing callback, whose
                // parameter it is, has returned by then.
                m_user.Then([&, dialog] {
                    EXPECT_TRUE(IsWindow(dialog));
                    m_user.Press(VK_RETURN);
                });
            }
        });
        // For 0x0124 the escape is 0, so Enter decides: the default index 1 gives "Nein" and the
        // answer 7. For 0x0001 Esc itself answers 2.
        EXPECT_EQ(answer, set.escape ? set.escape : set.buttons[set.defaultButton].result);
    }
}

TEST_F(MessageBoxes, AClickAnswersWithThatButton) {
    // A box closes with its first answer, so each of the four buttons gets a new one. Control 1002
    // + index must yield the result stored at that index: 6, 8, 7 and 2 in turn.
    for (int index = 0; index < 4; ++index) {
        zafMessageBox box(zccString("Alle Formulare \xFC"
                                    "bernehmen?"),
                          0x4000);
        const uint16_t answer = Show(box, [&](HWND dialog) { m_user.Click(GetDlgItem(dialog, 1002 + index)); });
        EXPECT_EQ(answer, box.ButtonResult(index));
    }
}

// Where everything lies in the laid-out box, with an icon or without, short or wrapped, with the check box or not.
struct LayoutCase {
    const char* name;
    uint16_t style;
    int textLength;
    bool withFlag;
};

const LayoutCase kLayouts[] = {
    {"short", 0x0000, 20, false},         {"short with icon", 0x0030, 20, false},
    {"wrapped", 0x0001, 400, false},      {"wrapped with icon", 0x0013, 400, false},
    {"with check box", 0x0040, 60, true}, {"wrapped with icon and check box", 0x4020, 300, true},
};

TEST_F(MessageBoxes, TheBoxIsLaidOutAroundItsText) {
    for (const LayoutCase& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        std::string text;
        // The sentence is 32 characters long, so a length of 60 takes two copies, 64 characters,
        // and is then cut back to 60.
        while (static_cast<int>(text.size()) < layout.textLength)
            text += "Die Angaben zur Einkommensteuer ";
        text.resize(static_cast<size_t>(layout.textLength));
        uint16_t flag = 0;
        // A flag pointer is what asks for the check box; null leaves it out.
        zafMessageBox box{zccString(text), layout.style, -1, layout.withFlag ? &flag : nullptr};
        Show(box, [&](HWND dialog) {
            // FromHandlePermanent returns only an object already attached to the window, never a
            // temporary wrapper, which is what makes the downcast valid.
            auto* shown = static_cast<zafMessageBoxDialog*>(CWnd::FromHandlePermanent(dialog));
            ASSERT_NE(shown, nullptr);
            KeepScreenshot(std::string("messagebox-layout-") + layout.name, dialog);
            const int line = shown->LineHeight();
            const int margin = shown->Margin();
            RECT client, textRect, first, last;
            GetClientRect(dialog, &client);
            auto inClient = [&](HWND child, RECT& rect) {
                GetWindowRect(child, &rect);
                // The null source window means screen coordinates, and the count of 2 converts the
                // rectangle as its two corner points.
                MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            };
            const HWND textControl = GetDlgItem(dialog, 1000);
            inClient(textControl, textRect);
            inClient(GetDlgItem(dialog, 1002), first);
            // With two buttons the last id is 1001 + 2 = 1003; with one button, first and last are
            // the same control.
            inClient(GetDlgItem(dialog, 1001 + box.ButtonCount()), last);

            // The text starts one line down, after the margin and the icon block.
            const int iconBlock = box.Icon() ? GetSystemMetrics(SM_CXICON) + margin : 0;
            EXPECT_EQ(textRect.top, line);
            EXPECT_EQ(textRect.left, margin + iconBlock);
            // The icon block takes its share of the maximum text width, so text beside an icon
            // wraps earlier.
            EXPECT_LE(textRect.right - textRect.left, zafMessageBoxDialog::kMaxTextWidth - iconBlock);
            const int textHeight = textRect.bottom - textRect.top;
            const int lines = textHeight / line;
            EXPECT_EQ(lines > 1, layout.textLength > 100);
            // The text's lines fit the box: three lines, the margin, the text or icon, the buttons, the extras.
            const int tallest = std::max(textHeight, box.Icon() ? GetSystemMetrics(SM_CYICON) : 0);
            RECT window;
            GetWindowRect(dialog, &window);
            // The extra line is due when the text is taller than the icon, and without an icon any
            // text is. With a line of 13, one line of text and no icon this gives 39 + bottom
            // margin + 13 + button height, then 13 more.
            int height = 3 * line + shown->BottomMargin() + tallest + shown->ButtonSize().cy;
            if (textHeight > (box.Icon() ? GetSystemMetrics(SM_CYICON) : 0))
                height += line;
            if (layout.withFlag)
                height += 2 * line;
            EXPECT_LE(std::abs(window.bottom - window.top - height), 1);

            // The row of buttons is centred, ends a bottom margin above the window's bottom, and has equal gaps.
            POINT windowBottom{0, window.bottom};
            // The button row is measured against the window's outer edge, not the client area, so
            // the screen position is converted to client coordinates first.
            ScreenToClient(dialog, &windowBottom);
            EXPECT_EQ(first.bottom, windowBottom.y - shown->BottomMargin());
            EXPECT_EQ(first.bottom - first.top, shown->ButtonSize().cy);
            EXPECT_GE(first.right - first.left, shown->ButtonSize().cx);
            const int windowWidth = window.right - window.left;
            POINT windowLeft{window.left, 0};
            ScreenToClient(dialog, &windowLeft);
            // The client origin lies inside the frame, so windowLeft.x is negative with a border:
            // -3 and a first button at 97 leave 100 pixels. The tolerance of 2 allows for
            // rounding.
            const int leftSpace = first.left - windowLeft.x;
            const int rightSpace = windowLeft.x + windowWidth - last.right;
            EXPECT_LE(std::abs(leftSpace - rightSpace), 2);

            const HWND check = GetDlgItem(dialog, 1006);
            EXPECT_EQ(check != nullptr, layout.withFlag);
            if (check) {
                RECT checkRect;
                inClient(check, checkRect);
                EXPECT_EQ(checkRect.left, margin);
                // Placed from the taller of text and icon: with 32 the check box spans 58 to 74.
                EXPECT_EQ(checkRect.top, tallest + 26);
                EXPECT_EQ(checkRect.bottom, tallest + 42);
                EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 0);
            }
            m_user.Press(VK_RETURN);
        });
    }
}

TEST_F(MessageBoxes, TheCheckBoxTogglesTheCallersFlag) {
    // Bit 0x10 is set beforehand to show that toggling touches the lowest bit alone and leaves the
    // caller's other bits standing.
    uint16_t flag = 0x10;
    zafMessageBox box(zccString("Die Zoomstufe wurde ge\xE4ndert."), 0x0040, -1, &flag);
    EXPECT_STREQ(box.CheckBoxText().CStr(), "Diesen Dialog nicht wieder anzeigen");
    Show(box, [&](HWND dialog) {
        const HWND check = GetDlgItem(dialog, 1006);
        m_user.Click(check);
        // Each check is queued behind the input it depends on, so the click or key has taken
        // effect before the flag is read.
        m_user.Then([&, dialog, check] {
            EXPECT_EQ(flag, 0x11);
            EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
            KeepScreenshot("messagebox-dontshowagain", dialog);
            m_user.Click(check);
            m_user.Then([&] {
                EXPECT_EQ(flag, 0x10);
                // The space bar reaches the check box because the click before it left the focus
                // there.
                m_user.Press(VK_SPACE);
                m_user.Then([&] {
                    EXPECT_EQ(flag, 0x11);
                    m_user.Press(VK_RETURN);
                });
            });
        });
    });
    EXPECT_EQ(flag, 0x11);
}

TEST_F(MessageBoxes, CaptionsAndButtonTextsFromTheResources) {
    zafMessageBox own(zccString("x"), 0x0004, static_cast<int>(kIdsAll));
    EXPECT_STREQ(own.Caption().CStr(), "&Alle");
    own.SetCaption(zccString("Steuer"));
    EXPECT_STREQ(own.Caption().CStr(), "Steuer");
    // Only the label changes; the button keeps its result 7. The two calls after it, with indexes
    // 4 and -1, lie outside the row of two and must change nothing.
    own.SetButtonText(1, kIdsCancel);
    own.SetButtonText(4, kIdsAll);
    own.SetButtonText(-1, kIdsAll);
    EXPECT_THAT(ButtonsOf(own), ElementsAreArray(std::vector<Button>{{"&Ja", 6}, {"Abbrechen", 7}}));
    EXPECT_EQ(own.Icon(), nullptr);
    EXPECT_NE(zafMessageBox(zccString("x"), 0x0010).Icon(), nullptr);
    EXPECT_EQ(zafMessageBox(zccString("x"), 0x0050).Icon(), nullptr);
}

TEST_F(MessageBoxes, TheBoxTextsComeFromTheProgramWhileALibraryIsCurrent) {
    TempDirectory directory;
    SetProgramDirectory(directory.Path());
    ResourceLibrary library;
    library.Add(RT_STRING, MAKEINTRESOURCE(9010), AsBytes("Fremd"));
    const Bytes bytes = library.Encode();
    WriteWholeFile(directory.File("Other.res"), AsText(bytes));
    const zccLibrary other("Other.res");
    const zafResourceModuleSwitch current(other);
    ASSERT_TRUE(current.Switched());
    zafMessageBox box(zccString("x"), 0x0000);
    EXPECT_STREQ(box.ButtonText(0).CStr(), "OK");
    // Fetching the program's own text must not disturb the caller: the library is still the
    // current resource module afterwards.
    EXPECT_EQ(AfxGetResourceHandle(), other.Handle());
}

TEST_F(MessageBoxes, PlacementPutsTheBoxInACornerOfTheScreen) {
    // The last two arguments, 3 and 1, place the box at the right and bottom edges of the screen.
    zafMessageBox box(zccString("Ecke"), 0x0000, -1, nullptr, -1, 3, 1);
    Show(box, [&](HWND dialog) {
        RECT window;
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(window.bottom, GetSystemMetrics(SM_CYSCREEN));
        m_user.Press(VK_RETURN);
    });
}

} // namespace
