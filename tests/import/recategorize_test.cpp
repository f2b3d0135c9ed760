// The dialogs that choose a category or a class for selected transactions, at the headless screen.

#include "import/zimRecategorizeDialog.h"
#include "import/zimReclassifyDialog.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

namespace {

class ChooseCategory : public testing::Test {
protected:
    ChooseCategory() {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
    }

    HWND Dialog() const { return ::GetActiveWindow(); }
    std::vector<std::string> ListTexts(int list) const {
        std::vector<std::string> texts;
        HWND box = ::GetDlgItem(Dialog(), list);
        for (LRESULT i = 0; i < ::SendMessage(box, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            ::SendMessage(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.emplace_back(text);
        }
        return texts;
    }
    // Answers a message box and keeps its text.
    void Answer() {
        m_user.Then([this] {
            told.push_back(GetWindowText(::GetDlgItem(Dialog(), zafMessageBoxDialog::kTextId)));
            m_user.Press(VK_RETURN);
        });
    }
    void TypeInto(int control, const char* text) {
        m_user.Click(::GetDlgItem(Dialog(), control));
        m_user.Press(VK_END);
        m_user.Press(VK_HOME, User::kShift);
        m_user.Type(text);
    }

    std::vector<std::string> told;
    CWinApp m_app;
    User m_user;
};

const std::vector<zimLinkCategory> kCategories = {
    {1, 256, "Zinsen"}, {2, 0, "Lebensmittel"}, {3, 256, "Dividenden"}, {4, 0, "Kleidung"}};

TEST_F(ChooseCategory, OnlyTheLinesCategoriesAreOfferedAndANewNameMustFit) {
    std::vector<std::string> offered;
    m_user.Then([&] {
        offered = ListTexts(zimRecategorizeDialog::kList);
        TypeInto(zimRecategorizeDialog::kName, "Kapitalertraege1"); // 16 characters
        m_user.Click(::GetDlgItem(Dialog(), zimRecategorizeDialog::kRecategorize));
    });
    Answer();
    m_user.Then([&] {
        TypeInto(zimRecategorizeDialog::kName, "");
        m_user.Press(VK_BACK);
        m_user.Click(::GetDlgItem(Dialog(), zimRecategorizeDialog::kRecategorize));
    });
    Answer();
    m_user.Then([&] {
        TypeInto(zimRecategorizeDialog::kName, "Kapitalertraege");
        m_user.Click(::GetDlgItem(Dialog(), zimRecategorizeDialog::kRecategorize));
    });
    zimRecategorizeDialog dialog(kCategories, 256, [] { return false; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_user.Settle();
    EXPECT_THAT(offered, testing::UnorderedElementsAre("Zinsen", "Dividenden"));
    EXPECT_THAT(told, testing::ElementsAre("Geben Sie h\xF6"
                                           "chstens 15 Zeichen ein.",
                                           testing::StartsWith("Sie m\xFCssen einen g\xFCltigen Namen eingeben")));
    EXPECT_EQ(dialog.GetMode(), zimRecategorizeDialog::Mode::kNew);
    EXPECT_EQ(dialog.NewName(), "Kapitalertraege");
}

TEST_F(ChooseCategory, UnlinkingOffersTheUnlinkedCategoriesAndAnExistingOneIsChosen) {
    std::vector<std::string> offered;
    m_user.Then([&] {
        offered = ListTexts(zimRecategorizeDialog::kList);
        m_user.Click(::GetDlgItem(Dialog(), zimRecategorizeDialog::kExisting));
    });
    m_user.Then([&] { m_user.Press(VK_RETURN); });
    zimRecategorizeDialog dialog(kCategories, 0, [] { return false; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_user.Settle();
    EXPECT_THAT(offered, testing::UnorderedElementsAre("Lebensmittel", "Kleidung"));
    EXPECT_EQ(dialog.GetMode(), zimRecategorizeDialog::Mode::kExisting);
    EXPECT_TRUE(dialog.ChosenCategory() == 2 || dialog.ChosenCategory() == 4);
}

TEST_F(ChooseCategory, AClassNeedsACopyFromOneToFifteenAndANameOfItsOwn) {
    const std::vector<zimLinkClass> classes = {{1, 2, "Ehefrau"}, {2, 1, "Kind"}};
    std::vector<std::string> offered;
    m_user.Then([&] {
        KeepScreenshot("bridgewell-reclassify", Dialog());
        offered = ListTexts(zimReclassifyDialog::kList);
        TypeInto(zimReclassifyDialog::kName, "Ehefrau");
        TypeInto(zimReclassifyDialog::kCopy, "0");
        m_user.Click(::GetDlgItem(Dialog(), zimReclassifyDialog::kReclassify));
    });
    Answer();
    m_user.Then([&] {
        TypeInto(zimReclassifyDialog::kCopy, "16");
        m_user.Click(::GetDlgItem(Dialog(), zimReclassifyDialog::kReclassify));
    });
    Answer();
    m_user.Then([&] {
        TypeInto(zimReclassifyDialog::kCopy, "3");
        m_user.Click(::GetDlgItem(Dialog(), zimReclassifyDialog::kReclassify));
    });
    Answer();
    m_user.Then([&] {
        TypeInto(zimReclassifyDialog::kName, "Tochter");
        m_user.Click(::GetDlgItem(Dialog(), zimReclassifyDialog::kReclassify));
    });
    zimReclassifyDialog dialog(classes, zimLinkEngine::kFinanceProgram, [] { return false; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_user.Settle();
    EXPECT_THAT(offered, testing::UnorderedElementsAre("Ehefrau, Copy 2", "Kind, Copy 1"));
    EXPECT_THAT(told, testing::ElementsAre("Geben Sie eine ganze Zahl von 1 - 15 ein.",
                                           "Geben Sie eine ganze Zahl von 1 - 15 ein.",
                                           testing::StartsWith("Diese Klasse besteht schon in Pennlow.")));
    EXPECT_EQ(dialog.GetMode(), zimReclassifyDialog::Mode::kNew);
    EXPECT_EQ(dialog.NewName(), "Tochter");
    EXPECT_EQ(dialog.Copy(), 3);
}

TEST_F(ChooseCategory, ALostConnectionCancels) {
    m_user.Then([&] { m_user.Click(::GetDlgItem(Dialog(), zimRecategorizeDialog::kRecategorize)); });
    zimRecategorizeDialog dialog(kCategories, 256, [] { return true; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    m_user.Settle();
}

} // namespace
