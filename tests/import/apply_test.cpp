#include "tests/import/importfixture.h"

namespace {

using ApplyTest = ImportFixture;
using Items = std::vector<std::unique_ptr<zimImportItem>>;

Items Of(std::unique_ptr<zimImportItem> first, std::unique_ptr<zimImportItem> second = nullptr,
         std::unique_ptr<zimImportItem> third = nullptr) {
    Items items;
    for (auto* item : {&first, &second, &third}) {
        if (*item)
            items.push_back(std::move(*item));
    }
    return items;
}

TEST(SignRules, ChangeTheMinusAsTheRuleSays) {
    const struct {
        uint8_t rule;
        const char* text;
        const char* result;
    } cases[] = {
        {'+', "-625.00", "625.00"},  {'+', "625.00", "625.00"},  {'-', "625.00", "-625.00"},
        {'-', "-625.00", "-625.00"}, {'R', "-625.00", "625.00"}, {'R', "625.00", "-625.00"},
        {'x', "-625.00", "-625.00"}, {0, "625.00", "625.00"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        zimLinkValueJob::ApplySignRule(c.rule, text);
        EXPECT_EQ(text, c.result) << c.rule << " " << c.text;
    }
}

TEST_F(ApplyTest, OneItemGoesIntoTheEmptyFieldMarkedAndASecondImportItemizesBoth) {
    ASSERT_EQ(Apply(100, Of(Item({"-625.00"}))), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.GIFTS=625,00 *\n");
    ASSERT_EQ(Apply(100, Of(Item({"-10.50"}, "1", "Rotes Kreuz"))), kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN:ITEM(GIFTS).BELEG[2]=Rotes Kreuz *\n"
              "MAIN:ITEM(GIFTS).BETRAG[1]=625,00 *\n"
              "MAIN:ITEM(GIFTS).BETRAG[2]=10,50 *\n");
    EXPECT_TRUE(job.GetReport().IsEmpty());
}

TEST_F(ApplyTest, ATypedValueMovesIntoTheItemizationUnmarked) {
    Enter(mainForm, "TOLL", "12,00");
    Enter(mainForm, "NOTE", "Brenner");
    ASSERT_EQ(Apply(110, Of(Item({"3.50"}, "1", "Tauern"))), kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN:ITEM(TOLL).BELEG[1]=Brenner\n"
              "MAIN:ITEM(TOLL).BELEG[2]=Tauern *\n"
              "MAIN:ITEM(TOLL).BETRAG[1]=12,00\n"
              "MAIN:ITEM(TOLL).BETRAG[2]=3,50 *\n");
}

TEST_F(ApplyTest, SeveralItemsOfOneFieldItemizeWithTheirDescriptions) {
    ASSERT_EQ(Apply(100, Of(Item({"-20.00"}, "1", "Caritas"), Item({"-5.00"}, "1", "Diakonie"))), kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN:ITEM(GIFTS).BELEG[1]=Caritas *\n"
              "MAIN:ITEM(GIFTS).BELEG[2]=Diakonie *\n"
              "MAIN:ITEM(GIFTS).BETRAG[1]=20,00 *\n"
              "MAIN:ITEM(GIFTS).BETRAG[2]=5,00 *\n");
}

TEST_F(ApplyTest, SignRulesOfTheMapApply) {
    ASSERT_EQ(Apply(101, Of(Item({"40.00"}))), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.GIFTS=-40,00 *\n");
    job.RemoveImportedValues(zimLinkKind::kTxf);
    ASSERT_EQ(Apply(102, Of(Item({"-40.00"}))), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.GIFTS=40,00 *\n");
}

TEST_F(ApplyTest, RowsFillInOrderAndTheLastRowBecomesAnItemization) {
    ASSERT_EQ(Apply(300, Of(Item({"1.00"}, "1", "A"), Item({"2.00"}, "1", "B"), Item({"3.00"}, "1", "C"))), kStatusOk);
    ASSERT_EQ(Apply(300, Of(Item({"4.00"}, "1", "D"))), kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN.COST[1]=1,00 *\n"
              "MAIN.COST[2]=2,00 *\n"
              "MAIN.WHAT[1]=A *\n"
              "MAIN.WHAT[2]=B *\n"
              "MAIN.WHAT[3]=Siehe Einzelaufstellung *\n"
              "MAIN:ITEM(COST[3]).BELEG[1]=C *\n"
              "MAIN:ITEM(COST[3]).BELEG[2]=D *\n"
              "MAIN:ITEM(COST[3]).BETRAG[1]=3,00 *\n"
              "MAIN:ITEM(COST[3]).BETRAG[2]=4,00 *\n");
    ASSERT_EQ(Apply(300, Of(Item({"5.00"}, "1", "E"))), kStatusOk);
    EXPECT_THAT(Values(), testing::HasSubstr("MAIN:ITEM(COST[3]).BETRAG[3]=5,00 *\n"));
    // The itemization has three rows: the next item finds none free, and says so.
    ASSERT_EQ(Apply(300, Of(Item({"6.00"}, "1", "F"))), kStatusOk);
    EXPECT_EQ(Problems(), std::vector<zccStatus>{kStatusItemizationFull});
}

TEST_F(ApplyTest, CopyKeysChooseTheCopyAndATaggedCopyIsReused) {
    ASSERT_EQ(Apply(200, Of(Item({"1000.00"}, "1", "Anna"), Item({"2000.00"}, "2", "Bernd"))), kStatusOk);
    EXPECT_EQ(Values(), "JOB[1].WAGE=1000,00 *\nJOB[2].WAGE=2000,00 *\n");
    zimFormCursor second(formSet.FindForm("JOB", 2));
    EXPECT_TRUE(second.HasTag("2N"));
    // A later import finds the copies by their tags, whatever their numbers.
    second.GetForm()->SetFieldValue(FieldOf(*second.GetForm(), "WAGE"), 0, nullptr);
    zimTxfImportJob again(formSet);
    std::vector<zimImportItem*> items;
    const auto item = Item({"5.00"}, "2");
    items.push_back(item.get());
    ASSERT_EQ(again.ApplyValue(200, items), kStatusOk);
    EXPECT_EQ(Shown(*second.GetForm(), "WAGE"), "5,00");
    // A third person finds no copy left.
    const auto third = Item({"7.00"}, "3");
    items = {third.get()};
    ASSERT_EQ(again.ApplyValue(200, items), kStatusOk);
    ASSERT_EQ(again.GetReport().Count(), 1u);
    EXPECT_EQ(again.GetReport().At(0)->GetStatus(), kStatusCopyLimitReached);
    EXPECT_EQ(formSet.FormsNamed("JOB").size(), 2u);
}

TEST_F(ApplyTest, ALineNumberSplitsIntoCopyAndRow) {
    ASSERT_EQ(Apply(210, Of(Item({"1.00"}, "1"), Item({"2.00"}, "2"), Item({"3.00"}, "3"))), kStatusOk);
    EXPECT_EQ(Values(), "JOB[1].WAGE[1]=1,00 *\nJOB[1].WAGE[2]=2,00 *\nJOB[2].WAGE[1]=3,00 *\n");
    EXPECT_TRUE(zimFormCursor(formSet.FindForm("JOB", 2)).HasTag("2L"));
}

TEST_F(ApplyTest, AnAttachmentFindsItsTaggedMainFormFirst) {
    ASSERT_EQ(Apply(220, Of(Item({"100.00"}, "2", "Sparkasse"))), kStatusOk);
    EXPECT_EQ(Values(), "JOB[1]:LOAN[1].BANK=Sparkasse *\nJOB[1]:LOAN[1].SUM=100,00 *\n");
    EXPECT_TRUE(zimFormCursor(formSet.FindForm("JOB", 1)).HasTag("2D"));
}

TEST_F(ApplyTest, SeveralValuesGoToTheirPartsAndNeverIntoAnItemization) {
    ASSERT_EQ(Apply(400, Of(Item({"1/2/96", "12/31/1996"}))), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.FROM=02.01.1996 *\nMAIN.UNTIL=31.12.1996 *\n");
    AddItemization(mainForm, "A2");
    ASSERT_EQ(Apply(401, Of(Item({"1.00", "2.00"}), Item({"1.00"}))), kStatusOk);
    EXPECT_EQ(Problems(), (std::vector<zccStatus>{kStatusItemizationFull, kStatusWrongValueCount}));
}

TEST_F(ApplyTest, DatedValuesFindTheirRangeWithBothEndsInside) {
    ASSERT_EQ(Apply(500, Of(Item({"1/1/96", "10.00"}), Item({"6/30/96", "20.00"}), Item({"5.00"}))), kStatusOk);
    EXPECT_EQ(Values(),
              "MAIN.D1=01.01.1996 *\nMAIN.D2=30.06.1996 *\nMAIN.OPEN=5,00 *\nMAIN.Q1=10,00 *\n"
              "MAIN.Q2=20,00 *\n");
    ASSERT_EQ(Apply(500, Of(Item({"12/31/95", "1.00"}), Item({"soon", "1.00"}), Item({"1", "2", "3"}))), kStatusOk);
    EXPECT_EQ(Problems(), (std::vector<zccStatus>{kStatusNoDateRange, kStatusNoDateRange, kStatusWrongValueCount}));
}

TEST_F(ApplyTest, WhatCannotBePlacedIsReportedAndTheRunGoesOn) {
    const struct {
        uint16_t code;
        zccStatus problem;
    } cases[] = {
        {999, kStatusNoImportLink},
        {600, kStatusFormDefNotFound},
        {601, kStatusNameNotFound},
        {100, kStatusWrongValueCount},
    };
    for (const auto& c : cases) {
        zimTxfImportJob single(formSet);
        std::vector<zimImportItem*> items;
        const auto item = c.problem == kStatusWrongValueCount ? Item({"1.00", "2.00"}) : Item({"1.00"});
        items.push_back(item.get());
        EXPECT_EQ(single.ApplyValue(c.code, items), kStatusOk) << c.code;
        ASSERT_EQ(single.GetReport().Count(), 1u) << c.code;
        EXPECT_EQ(single.GetReport().At(0)->GetStatus(), c.problem) << c.code;
        EXPECT_EQ(single.GetReport().At(0)->GetCode(), c.code);
    }
    EXPECT_EQ(Values(), "");
}

TEST_F(ApplyTest, RemovingAndUnlinkingTouchOnlyTheirKind) {
    ASSERT_EQ(Apply(100, Of(Item({"1.00"}))), kStatusOk);
    Enter(mainForm, "TOLL", "2,00", 0, zimCellMark::kLinked);
    Enter(mainForm, "NOTE", "getippt");
    ASSERT_EQ(job.UnlinkCode(100, zimLinkKind::kTxf), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.GIFTS=1,00\nMAIN.NOTE=getippt\nMAIN.TOLL=2,00\n");
    ASSERT_EQ(Apply(300, Of(Item({"3.00"}, "1", "A"))), kStatusOk);
    ASSERT_EQ(job.RemoveImportedValues(zimLinkKind::kTxf), kStatusOk);
    EXPECT_EQ(Values(), "MAIN.GIFTS=1,00\nMAIN.NOTE=getippt\nMAIN.TOLL=2,00\n");
}

} // namespace
