// The dialog that chooses the form line of a link, at the headless screen, over a map of two forms.

#include "import/zimLinkEngine.h"
#include "import/zimLinkToLineDialog.h"
#include "import/zimTaxLineMap.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "uikit/zafMessageBoxDialog.h"

#include <gmock/gmock.h>

namespace {

class LinkToLine : public testing::Test {
protected:
    LinkToLine() {
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        WriteWholeFile(dir.File("tax.scd"),
                       ".form KSO\n20 S Anlage KSO\n256 L Zinsen\n321 L Veraeusserung\n"
                       "322 L Andere Einkuenfte\n850 L Intern\n.form EST1A\n1 S Mantelbogen\n"
                       "300 L Spenden\n810 L Gewinne\n900 L Grenze\n");
        WriteWholeFile(dir.File("tax.thp"), ".256 Zinsen aus Sparguthaben\n.20 Einkuenfte aus Kapitalvermoegen\n");
        zccStatus status = kStatusOk;
        map = std::make_unique<zimTaxLineMap>(dir.File("tax.scd"), dir.File("tax.thp"), status);
        EXPECT_EQ(status, kStatusOk);
    }

    HWND Dialog() const { return ::GetActiveWindow(); }
    std::string Rows() const {
        std::string rows;
        const auto* dialog = dynamic_cast<zimLinkToLineDialog*>(CWnd::FromHandlePermanent(Dialog()));
        for (int i = 0; dialog && i < const_cast<zimLinkToLineDialog*>(dialog)->GetList().RowCount(); ++i)
            rows += const_cast<zimLinkToLineDialog*>(dialog)->GetList().RowAt(i)->text + "|";
        return rows;
    }
    // Which of Link, Expand and Collapse are enabled.
    std::string Buttons() const {
        std::string buttons;
        for (const auto& [id, name] :
             {std::pair{zimLinkToLineDialog::kLink, "link"}, std::pair{zimLinkToLineDialog::kExpand, "expand"},
              std::pair{zimLinkToLineDialog::kCollapse, "collapse"}})
            if (::IsWindowEnabled(::GetDlgItem(Dialog(), id)))
                buttons += std::string(buttons.empty() ? "" : " ") + name;
        return buttons;
    }
    std::string HelpText() const { return GetWindowText(::GetDlgItem(Dialog(), zimLinkToLineDialog::kHelpText)); }

    TempDirectory dir;
    std::unique_ptr<zimTaxLineMap> map;
    CWinApp m_app;
    User m_user;
};

TEST_F(LinkToLine, FormsOpenAndShutAndTheCapitalGainsLinesAreRefused) {
    std::vector<std::string> seen;
    std::string told;
    m_user.Then([&] {
        KeepScreenshot("bridgewell-link-to-line", Dialog());
        seen.push_back(Rows());
        seen.push_back(Buttons() + " / " + HelpText());
        m_user.Click(::GetDlgItem(Dialog(), zimLinkToLineDialog::kCollapse));
    });
    m_user.Then([&] {
        seen.push_back(Rows());
        seen.push_back(Buttons());
        m_user.Click(::GetDlgItem(Dialog(), zimLinkToLineDialog::kExpand));
    });
    m_user.Then([&] {
        seen.push_back(Rows());
        ::SetFocus(::GetDlgItem(Dialog(), zimLinkToLineDialog::kList));
        m_user.Press(VK_DOWN);
    });
    m_user.Then([&] {
        seen.push_back(Buttons() + " / " + HelpText());
        m_user.Press(VK_DOWN);
        m_user.Click(::GetDlgItem(Dialog(), zimLinkToLineDialog::kLink));
    });
    m_user.Then([&] {
        told = GetWindowText(::GetDlgItem(Dialog(), zafMessageBoxDialog::kTextId));
        m_user.Press(VK_RETURN);
    });
    m_user.Then([&] {
        ::SetFocus(::GetDlgItem(Dialog(), zimLinkToLineDialog::kList));
        m_user.Press(VK_DOWN);
        m_user.Click(::GetDlgItem(Dialog(), zimLinkToLineDialog::kLink));
    });
    zimLinkToLineDialog dialog(*map, zimLinkEngine::kFinanceProgram, [] { return false; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_user.Settle();
    EXPECT_THAT(seen, testing::ElementsAre(
                          "Anlage KSO|Zinsen|Veraeusserung|Andere Einkuenfte|Mantelbogen|Spenden|Grenze|",
                          "collapse / Einkuenfte aus Kapitalvermoegen", "Anlage KSO|Mantelbogen|Spenden|Grenze|",
                          "expand", "Anlage KSO|Zinsen|Veraeusserung|Andere Einkuenfte|Mantelbogen|Spenden|Grenze|",
                          "link / Zinsen aus Sparguthaben"));
    EXPECT_THAT(told, testing::StartsWith("You cannot Link items to Schedule D")) << "321 stays refused";
    EXPECT_EQ(dialog.ChosenLine(), 322);
}

TEST_F(LinkToLine, ALostConnectionCancels) {
    m_user.Then([&] {
        ::SetFocus(::GetDlgItem(Dialog(), zimLinkToLineDialog::kList));
        m_user.Press(VK_DOWN);
        m_user.Click(::GetDlgItem(Dialog(), zimLinkToLineDialog::kLink));
    });
    zimLinkToLineDialog dialog(*map, zimLinkEngine::kFinanceProgram, [] { return true; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    m_user.Settle();
    EXPECT_EQ(dialog.ChosenLine(), 0);
}

TEST(LinkToLineFilter, HidesTheLinesOfTheEightHundreds) {
    for (const auto& [number, offered] :
         {std::pair{799, true}, {800, false}, {850, false}, {899, false}, {900, true}, {321, true}, {0, true}})
        EXPECT_EQ(zimLinkToLineDialog::IsOffered(static_cast<uint16_t>(number)), offered) << number;
}

} // namespace
