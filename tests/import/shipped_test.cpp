#include "import/importconstants.h"
#include "import/zimFormCursor.h"
#include "import/zimTxfImportJob.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace {

// The TXF files of tests/fixtures/txf into a new return of the shipped 1996 set.
class ShippedImport : public testing::Test {
protected:
    zccStatus Import(std::string_view fixture) {
        return job.RunOn(ReadWholeFile(SourcePath("tests/fixtures/txf/" + std::string(fixture))));
    }
    zfsForm& Itemization(zfsForm* form, const zccNameKey& field) {
        zimFormCursor found;
        if (!form || zimFormCursor(form).FindItemization(field, 0, found) != kStatusOk || found.IsEmpty())
            throw std::runtime_error("no itemization of " + field.ToText());
        return *found.GetForm();
    }
    bool Marked(zfsForm& form, const zccNameKey& field, uint16_t row = 0) {
        zccStatus status = kStatusOk;
        return (zimFormCursor(&form).GetCellFlags(status, field, row) & zimCellMark::kTxf) != 0;
    }

    TestEnvironment env{ShippedDefinitions{}};
    zfsFormSet& formSet = env.NewReturn();
    zimTxfImportJob job{formSet};
};

TEST_F(ShippedImport, TheSetIsMadeForTheImport) {
    EXPECT_TRUE(formSet.GetDefinition()->TestFlags(0, zfdFormSetFlag::kImport));
}

TEST_F(ShippedImport, ACouplesWagesInterestAndDonationsFindTheirLines) {
    ASSERT_EQ(Import("couple.txf"), kStatusOk);
    ASSERT_EQ(job.GetReport().Count(), 1u);
    EXPECT_EQ(job.GetReport().At(0)->GetStatus(), kStatusNoImportLink);
    EXPECT_EQ(job.GetReport().At(0)->GetCode(), 9999);

    zfsForm* self = formSet.FindForm("N", 1);
    zfsForm* spouse = formSet.FindForm("N", 2);
    ASSERT_TRUE(self && spouse);
    EXPECT_TRUE(zimFormCursor(self).HasTag("1S"));
    EXPECT_TRUE(zimFormCursor(spouse).HasTag("1E"));
    EXPECT_EQ(Shown(*self, "BRUTTO"), "52000");
    EXPECT_EQ(Shown(*self, "LST"), "8400,00");
    EXPECT_EQ(Shown(*self, "SOLZ"), "630,00");
    EXPECT_EQ(Shown(*spouse, "BRUTTO"), "31000");
    EXPECT_EQ(Shown(*spouse, "LST"), "3900,00");
    for (const char* field : {"BRUTTO", "LST"}) {
        EXPECT_TRUE(Marked(*self, field)) << field;
        EXPECT_TRUE(Marked(*spouse, field)) << field;
    }

    zfsForm& interest = Itemization(formSet.FindForm("KSO"), "ZINSEN");
    EXPECT_EQ(Shown(interest, "BELEG", 1), "Sparkasse");
    EXPECT_EQ(Shown(interest, "BELEG", 2), "Volksbank");
    EXPECT_TRUE(Marked(interest, "BETRAG", 1) && Marked(interest, "BETRAG", 2));
    zfsForm& gifts = Itemization(formSet.FindForm("EST1A"), "SPENDEN");
    EXPECT_EQ(Shown(gifts, "BELEG", 1), "Rotes Kreuz");
    EXPECT_EQ(Shown(gifts, "BETRAG", 1), "150");
    EXPECT_EQ(Shown(gifts, "BETRAG", 2), "75");
    EXPECT_TRUE(Marked(gifts, "BETRAG", 2));
}

TEST_F(ShippedImport, TheSampleOfTheDescriptionCountsEachAmountOnceWhateverItsLineEnds) {
    for (const char* fixture : {"sample.txf", "lonecr.txf"}) {
        zimTxfImportJob single(formSet);
        ASSERT_EQ(single.RunOn(ReadWholeFile(SourcePath(std::string("tests/fixtures/txf/") + fixture))), kStatusOk);
        EXPECT_TRUE(single.GetReport().IsEmpty()) << fixture;
        zfsForm& gifts = Itemization(formSet.FindForm("EST1A"), "SPENDEN");
        EXPECT_EQ(Shown(gifts, "BETRAG", 1), "500") << fixture;
        EXPECT_EQ(Shown(gifts, "BETRAG", 2), "125") << fixture;
        EXPECT_EQ(Shown(gifts, "BELEG", 1), "2/20/1996 Our Checking    1011   United Way") << fixture;
        zfsForm& interest = Itemization(formSet.FindForm("KSO"), "ZINSEN");
        EXPECT_EQ(Shown(interest, "BETRAG", 1), "90") << fixture;
        zccStatus status = kStatusOk;
        EXPECT_TRUE(zimFormCursor(&interest).IsFieldEmpty(status, "BETRAG", 3)) << fixture;
        ASSERT_EQ(single.RemoveImportedValues(zimLinkKind::kTxf), kStatusOk);
        delete &gifts;
        delete &interest;
    }
}

} // namespace

namespace {

TEST_F(ShippedImport, TheJobReadsItsFile) {
    zimTxfImportJob fromFile(formSet, SourcePath("tests/fixtures/txf/couple.txf").string());
    ASSERT_EQ(fromFile.Run(), kStatusOk);
    EXPECT_EQ(fromFile.GetReport().Count(), 1u);
    EXPECT_NE(formSet.FindForm("N", 2), nullptr);
}

} // namespace
