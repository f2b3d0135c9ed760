#include "import/importconstants.h"
#include "import/zcvUpdateDataVersion.h"
#include "import/zimConversionJob.h"
#include "import/zimFormListCheck.h"
#include "import/zimImageInStream.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/returnfiles.h"

#include <gtest/gtest.h>

namespace {

// A main set and a state set that is updated from it, in one return.
constexpr std::string_view kDefinitions = R"(
    set BUND { display_name "Federal"; lead_form MAIN }
    form MAIN main in BUND { field NAME text; field ORT text }
    set LAND {
        display_name "State"; lead_form LMAIN
        conversion update "BUND" "Bundesdaten" { carry MAIN.NAME to LMAIN.NAME; carry MAIN.ORT to LMAIN.TOWN }
    }
    form LMAIN main in LAND { field NAME text; field TOWN text }
)";

class Update : public testing::Test {
protected:
    Update() {
        Enter(AddForm(main, "MAIN"), "NAME", "Jörg");
        zccStatus status = kStatusOk;
        const zimFormListCheck list(status, "", "LAND", zimProductNames::kUpdate, false);
        EXPECT_EQ(list.GetEntry(0, entry), kStatusOk);
    }
    // The return as it stands in memory, edits not saved included, is the update's source.
    zccStatus RunUpdate(zCalcCancelHook cancel = {}) {
        zfsImageStream image;
        zccStatus status = file.SaveBinary(image, false);
        zimImageInStream source(image.Image());
        zimConversionJob job(status, state, entry, "");
        job.SetInput(source);
        return status != kStatusOk ? status : job.Run(std::move(cancel), true);
    }
    std::string StateName() {
        const zfsForm* form = state.FindForm("LMAIN");
        return form ? Shown(*form, "NAME") : "";
    }

    TestEnvironment product{kDefinitions};
    zfsReturnFile& file = product.NewEmptyReturn();
    zfsFormSet& main = AddFormSet(file, "BUND");
    zfsFormSet& state = AddFormSet(file, "LAND");
    zimProductNames entry;
};

TEST_F(Update, AnUnchangedSourceIsNotConvertedAgainAndAChangedOneIs) {
    ASSERT_EQ(RunUpdate(), kStatusOk);
    EXPECT_EQ(StateName(), "Jörg");
    ASSERT_NE(zcvUpdateDataVersion::Find(state, entry.GetIndex()), nullptr);

    // What the first run converted, changed as if by another: an unchanged source leaves it.
    Enter(*state.FindForm("LMAIN"), "NAME", "anders", 0, kCellConverted);
    ASSERT_EQ(RunUpdate(), kStatusOk);
    EXPECT_EQ(StateName(), "anders");

    // An edit of the main set, not saved, raises its data version and reaches the update.
    Enter(*main.FindForm("MAIN"), "NAME", "Jörn");
    ASSERT_EQ(RunUpdate(), kStatusOk);
    EXPECT_EQ(StateName(), "Jörn");
}

TEST_F(Update, AFailedRunLeavesNoStampAndTheNextConvertsAgain) {
    EXPECT_EQ(RunUpdate([] { return true; }), kStatusConversionCancelled);
    EXPECT_EQ(zcvUpdateDataVersion::Find(state, entry.GetIndex()), nullptr);
    EXPECT_EQ(StateName(), "");
    ASSERT_EQ(RunUpdate(), kStatusOk);
    EXPECT_EQ(StateName(), "Jörg");
}

} // namespace
