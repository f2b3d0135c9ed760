#include "import/importconstants.h"
#include "import/zimTransferRequest.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferRequest, ReportsEachStatusWithItsTextAndResult) {
    struct Case {
        zccStatus status;
        UINT text;
        int result;
    };
    using namespace zimTransferResource;
    const Case cases[] = {
        {kStatusOk, kIdsDone, 1},
        {kStatusNameNotFound, kIdsFormsMissing, 1},
        {kStatusFormDefNotFound, kIdsFormsMissing, 1},
        {kStatusOtherProgramVersion, kIdsFormsMissing, 1},
        {kStatusOutOfMemory, kIdsNoMemory, 0},
        {kStatusWriteError, kIdsWriteError, 0},
        {kStatusOpenFailed, kIdsFileError, 0},
        {kStatusBadRecord, kIdsDamaged, 0},
        {kStatusSourceDamaged, kIdsDamaged, 0},
        {kStatusSourceCutShort, kIdsDamaged, 0},
        {kStatusUsFormsMissing, kIdsFormsMissingUs, 0},
        {kStatusNotTransferable, kIdsCannotTransfer, 0},
        {kStatusChooseAnotherReturn, kIdsChooseAnother, 0},
        {kStatusFormSetDefNotFound, kIdsInternalError, 0},
    };
    const zimTransferRequest transfer(nullptr, zimTransferRequest::kTransfer);
    for (const Case& c : cases) {
        UINT text = 0, caption = 0;
        EXPECT_EQ(transfer.ReportResult(c.status, text, caption), c.result) << c.status;
        EXPECT_EQ(text, c.text) << c.status;
        EXPECT_EQ(caption, kIdsTransferCaption);
    }
    UINT text = 0, caption = 0;
    EXPECT_EQ(zimTransferRequest(nullptr, zimTransferRequest::kUpdate).ReportResult(kStatusOk, text, caption), 1);
    EXPECT_EQ(std::pair(text, caption), std::pair(kIdsUpdateDone, kIdsUpdateCaption));
}

TEST(TransferRequest, KnowsAUsPriorYearFileByItsExtensionOrABrace) {
    for (const auto& [path, us, kind] : {std::tuple{"C:\\ALT\\MEIER.94F", true, 0},
                                         {"/alt/meier.94f", true, 0},
                                         {"/alt/{__MEIER/x.ste", true, 1},
                                         {"/alt/meier.ste", false, 0},
                                         {"/alt/meier.94fx", false, 0},
                                         {"", false, 0}}) {
        uint16_t usKind = 7;
        EXPECT_EQ(IsUsPriorYearFile(path, usKind), us) << path;
        if (us) {
            EXPECT_EQ(usKind, kind) << path;
        }
    }
}

} // namespace
