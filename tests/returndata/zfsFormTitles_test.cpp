#include "tests/returndata/formfixture.h"

namespace {

using FormTitlesTest = FormFixture;
using FormContentTest = FormFixture;

TEST_F(FormTitlesTest, DisplayNamesNameParentsCopiesAndItemizedFields) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    zfsForm& loan = AddChild(house, "LOAN");
    EXPECT_EQ(Shown(house, "NAME"), "ohne Titel");
    house.SetCopyTitle("Seeblick");
    house.SetCopyTitle("Bergblick", true, true);
    Enter(loan, "BANK", "");

    EXPECT_EQ(mainForm.GetDisplayNameWithTitle(status), "Mantelbogen");
    EXPECT_EQ(mainForm.GetDisplayNameWithTitle(status, true), "Hauptvordruck: 1996");
    EXPECT_EQ(house.GetDisplayNameWithTitle(status), "Haus (Seeblick): Vermietung");
    EXPECT_EQ(loan.GetDisplayName(status), "Haus (Seeblick) -- Darlehen (ohne Titel)");
    EXPECT_EQ(loan.GetDisplayName(status, false, false), "Darlehen (ohne Titel)");
    EXPECT_EQ(AddItemization(mainForm, "FARE", 3).GetDisplayName(status), "Mantelbogen/Fahrpreis-c Einzelaufstellung");
    EXPECT_EQ(mainForm.SetCopyTitle("none"), kStatusNoSuchResource);
}

TEST_F(FormTitlesTest, AnItemizationsTitleFollowsThatOfItsParent) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    zfsForm& itemization = AddItemization(house, "RENT");
    Enter(house, "NAME", "Seeblick");
    EXPECT_EQ(Shown(itemization, "TTL"), "Haus (Seeblick)/Miete");
    Enter(house, "NAME", std::string(90, 'x'));
    EXPECT_EQ(Shown(itemization, "TTL"), "Haus (" + std::string(74, 'x'));
}

TEST_F(FormContentTest, OnlyTheUsersOwnValuesAreData) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    const uint16_t rent = FieldOf(house, "RENT");
    EXPECT_TRUE(house.HasEnteredData(false));
    EXPECT_FALSE(house.HasEnteredData(true));

    Enter(house, "NAME", "");
    house.SetFieldValueFromCalc(status, false, rent, 0, MakeValue(kTypeAmount, 5), false);
    EXPECT_TRUE(house.IsEmptyTree());
    Enter(house, "RENT", "", 0, kCellOverridden);
    EXPECT_FALSE(house.IsEmptyTree());

    Enter(house, "RENT", "");
    house.StoreItemizationTotal(rent, 0, MakeValue(kTypeAmount, 5));
    EXPECT_TRUE(house.HasEnteredData(true));
    EXPECT_TRUE(house.IsEmptyTree());

    house.SetFieldValueFromCalc(status, false, house.GetMarkerFieldIndex(), 0, MakeValue(kTypeInteger, 1), false);
    EXPECT_TRUE(house.IsPorSet());
    EXPECT_FALSE(house.IsEmptyTree());
    EXPECT_FALSE(mainForm.IsEmptyTree()) << "the lead form always stays";
}

TEST_F(FormContentTest, HiddenChildrenCountOnlyWithData) {
    const auto summaryOf = [](const zfsForm& form) {
        const zfsDataSummary summary = form.HasDataSummary();
        return std::pair<bool, int>(summary.empty, summary.flags);
    };
    zfsForm& house = AddForm(formSet, "HOUSE");
    Enter(house, "NAME", "");
    zfsForm& helper = AddChild(house, "HELPER");
    EXPECT_TRUE(house.IsEmptyTree());
    Enter(helper, "VALUE", "1");
    EXPECT_FALSE(house.IsEmptyTree());
    EXPECT_EQ(summaryOf(house), std::pair(true, 0x02));

    Enter(helper, "VALUE", "");
    AddItemization(house, "RENT");
    EXPECT_FALSE(house.IsEmptyTree());
    EXPECT_EQ(summaryOf(house), std::pair(true, 0x06));
    AddChild(house, "LOAN");
    EXPECT_EQ(summaryOf(house), std::pair(false, 0x0E));
    EXPECT_EQ(summaryOf(mainForm), std::pair(false, 0x01));
}

} // namespace
