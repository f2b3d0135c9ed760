#include "tests/calc/support/itemrunner.h"
#include "tests/calc/support/tariff1996.h"

#include <gtest/gtest.h>

namespace {

class ShippedFormulas : public testing::Test {
protected:
    int64_t Tax(int32_t taxableIncome, int persons) {
        m_runner.Enter(m_runner.Main(), "PERSONEN", "10:" + std::to_string(persons));
        m_runner.Enter(m_runner.Main(), "SPLIT", "10:" + std::to_string(persons));
        m_runner.Enter(m_assessment, "ZVE", "12:" + std::to_string(taxableIncome));
        EXPECT_EQ(m_runner.Run(m_assessment, m_tariff), kStatusOk);
        return std::stoll(m_runner.Read(m_assessment, "TARIF").substr(3));
    }

    ItemRunner m_runner;
    zfsForm& m_assessment = m_runner.Add("BERECH");
    const uint16_t m_tariff = ItemRunner::ItemNamed(m_assessment, "TARIF");
};

TEST_F(ShippedFormulas, TariffAtTheEdgesOfItsZones) {
    for (const auto& [income, tax] : {std::pair{-5000, 0},
                                      {12'095, 0},
                                      {12'096, 13},
                                      {55'727, 12'949},
                                      {55'728, 12'967},
                                      {120'041, 27'802 + 12'949},
                                      {120'042, 40'780},
                                      {100'000'000, 52'977'133}}) {
        EXPECT_EQ(Tax(income, 1), tax) << income;
        EXPECT_EQ(Tax(2 * income + 1, 2), 2 * tax) << income;
    }
}

TEST_F(ShippedFormulas, TariffAgreesWithTheReferenceOnEveryStepOfBothTables) {
    // One less than a step of the table, so that every step and every remainder comes up.
    for (int32_t income = 0; income < 260'000; income += 53) {
        ASSERT_EQ(Tax(income, 1), Grundtabelle(income)) << income;
        ASSERT_EQ(Tax(income, 2), Splittingtabelle(income)) << income;
    }
    EXPECT_TRUE(m_runner.messages.empty());
}

TEST_F(ShippedFormulas, CheckRulesRaiseTheirMessages) {
    m_runner.Enter(m_runner.Main(), "NAME", "7:Muster");
    m_runner.Enter(m_runner.Main(), "GEBURT", "4:01.01.1997");
    zfsForm& wages = m_runner.Add("N");
    m_runner.Enter(wages, "BRUTTO", "12:1000");
    m_runner.Enter(wages, "LST", "11:1000,01");
    EXPECT_EQ(m_runner.RunAll(m_runner.Main()), kStatusOk);
    EXPECT_EQ(m_runner.RunAll(wages), kStatusOk);
    EXPECT_EQ(m_runner.messages, (std::vector<std::string>{"VORNAME[0] 27", "GEBURT[0] 21", "LST[0] 9"}));
}

} // namespace
