#include "helptools/tools/toolconstants.h"
#include "helptools/tools/zafCalculator.h"
#include "helptools/tools/zafCalculatorDialog.h"
#include "helptools/tools/zafCalculatorEngine.h"
#include "platform/kernel/codepage.h"
#include "tests/platform/win/support/user.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kOverflow[] = "Überlauf ";
constexpr char kDivideByZero[] = "Durch Null teilen nicht möglich ";

// Keys as a user presses them: digits, the separator, + - * / =, and B (Back), S (+/-), C (Clear), E (CE).
struct Pressed {
    std::string display;
    int beeps;
    zafCalculatorEngine::State state;
};
Pressed Press(std::string_view keys, char separator = ',') {
    int beeps = 0;
    zafCalculatorEngine engine(separator, kOverflow, kDivideByZero, [&] { ++beeps; });
    for (const char key : keys) {
        if (key >= '0' && key <= '9')
            engine.EnterDigit(key - '0');
        else if (key == separator)
            engine.DecimalPoint();
        else if (key == 'B')
            engine.Back();
        else if (key == 'S')
            engine.ChangeSign();
        else if (key == 'C')
            engine.Clear();
        else if (key == 'E')
            engine.ClearEntry();
        else
            engine.Apply(static_cast<zafCalculatorEngine::Operation>(std::string_view("+-*/=").find(key) + 1));
    }
    return {engine.Display(), beeps, engine.GetState()};
}

TEST(Calculator, KeySequencesShowWhatAPocketCalculatorShows) {
    using State = zafCalculatorEngine::State;
    const struct {
        const char* keys;
        const char* display;
        int beeps;
        State state;
    } cases[] = {
        {"", "0,", 0, State::kReady},
        {"1+2+3=", "6,", 0, State::kReady},
        {"1++", "1,", 1, State::kOperator},
        {"2/3=", "0,6667", 0, State::kReady},
        {"1/4=", "0,25", 0, State::kReady},
        {"1/8=", "0,125", 0, State::kReady},
        {"12,5*1=", "12,50", 0, State::kReady},
        {"12*1=", "12,", 0, State::kReady},
        {"5-8=", "-3,", 0, State::kReady},
        {"2*3=4+1=", "5,", 0, State::kReady},
        {"S5", "-5,", 0, State::kTyping},
        {"5S", "-5,", 0, State::kTyping},
        {",12345", "0,1234", 1, State::kTyping},
        {"1234567890123", "1234567890123,", 0, State::kTyping},
        {"12345678901234", kOverflow, 1, State::kError},
        {"9999999999999*99=", kOverflow, 1, State::kError},
        {"1B", "0,", 0, State::kTyping},
        {"12,34B", "12,3", 0, State::kTyping},
        {"12,B", "1,", 0, State::kTyping},
        {"12,34BBB", "1,", 0, State::kTyping},
        {"7/0=", kDivideByZero, 1, State::kError},
        {"7/0=5+B", kDivideByZero, 4, State::kError},
        {"7/0=C5", "5,", 1, State::kTyping},
        {"7/0=E5", "5,", 1, State::kTyping},
        {"7/0=,5", "0,5", 1, State::kTyping},
        {"3+4E5=", "8,", 0, State::kReady},
        {"3+4C5=", "5,", 0, State::kReady},
    };
    for (const auto& test : cases) {
        const Pressed run = Press(test.keys);
        EXPECT_EQ(run.display, test.display) << test.keys;
        EXPECT_EQ(run.beeps, test.beeps) << test.keys;
        EXPECT_EQ(run.state, test.state) << test.keys;
    }
    // With a point as the separator of the Windows settings.
    EXPECT_EQ(Press("1/8=", '.').display, "0.125");
}

// The dialog on the headless screen: keys typed while it is active work as its buttons.
TEST(CalculatorDialog, TakesKeysAndButtonsAndKeepsOneWindow) {
    User user;
    zafCalculator calculator;
    calculator.OnCalculator();
    user.Settle();
    zafCalculatorDialog* dialog = calculator.GetDialog();
    ASSERT_NE(dialog, nullptr);
    const auto display = [&] { return GetWindowText(GetDlgItem(dialog->m_hWnd, kCalcDisplay)); };
    EXPECT_EQ(display(), std::string("0") + dialog->GetEngine().Separator());
    // As the program's message loop offers every message to the windows it goes to.
    user.SetPreTranslate([&](MSG& message) { return dialog->PreTranslateMessage(&message); });
    user.Type("12*3=");
    EXPECT_EQ(display(), std::string("36") + dialog->GetEngine().Separator());
    user.Click(GetDlgItem(dialog->m_hWnd, kCalcChangeSign));
    EXPECT_EQ(display(), std::string("-36") + dialog->GetEngine().Separator());
    user.Click(GetDlgItem(dialog->m_hWnd, kCalcClear));
    EXPECT_EQ(display(), std::string("0") + dialog->GetEngine().Separator());
    KeepScreenshot("calculator-dialog", dialog->m_hWnd);
    // Without a form being edited there is nothing to insert into.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog->m_hWnd, kCalcInsert)));
    calculator.OnCalculator();
    EXPECT_EQ(calculator.GetDialog(), dialog) << "a second command shows the same window";
}

} // namespace
