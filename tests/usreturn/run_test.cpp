/*
 * Runs whole transfers, from a prior-year data file and the side files in the program folder to a
 * saved return, and reads the result back from disk. The fixture's constructor writes a name list
 * and a table and fills the data; a test changes these as it needs, starts the transfer, and then
 * opens the saved return to look at its forms. Two tests also watch the context, since the return
 * that was active before has to be active afterwards, on success and on failure. The stored path
 * record and the visitor that removes empty forms are also tested by themselves.
 */
#include "foundation/zccChunkBuffer.h"
#include "foundation/zccMemoryStream.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/usreturn/usfixture.h"
#include "usreturn/zclFormRemovalVisitor.h"
#include "usreturn/zdxfPath.h"

#include <filesystem>

namespace {

class PriorYearRunTest : public PriorYearFixture {
protected:
    // "-" for a form that is not there.
    static std::string ShownIn(const zfsFormSet& set, const char* form, uint16_t copy, const char* field) {
        const zfsForm* found = FindFormCopy(set, form, copy);
        return found ? Shown(*found, field) : "-";
    }

    PriorYearRunTest() {
        WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({{"FSCHC", 12}, {"F2106", 14}}));
        WriteTable({
            {"F1040", "", 0, 0, 0, {{"NAME", 1, 0, 0, 1}, {"WAGES", 2, 0, 0, 1}}},
            {"FSCHC", "", 12, 2, 0, {{"BNAME", 20, 0, 0, 1}}},
        });
        data.texts = {{1, "Smith"}};
        data.reals = {{2, 40000}};
        data.present = {{12, 2}, {12, 5}};
        data.copyTexts = {{{20, 2}, "Bakery"}, {{20, 5}, "Garage"}};
    }

    // Writes the data file afresh on each call, so a test has to change data before it, and a
    // change made to the file itself would be lost. path and target are members because the
    // transfer can rewrite them, as when CLIENT becomes CLIENT.TAX.
    zccStatus Run(bool overwrite = true, bool state = false) {
        path = zccString(WriteData(data, state ? "CLIENT.CA4" : "CLIENT.94F"));
        // In a state run the file on disk is CLIENT.CA4 but the path still names CLIENT.94F; the
        // transfer has to work out the state file from it.
        if (state)
            path = zccString(work.File("CLIENT.94F"));
        target = zccString(work.File("CLIENT"));
        zusPriorYearTransfer transfer;
        return transfer.Run(path, target, 0, 0, overwrite, state);
    }

    PriorYearData data;
    zccString path;
    zccString target;
};

TEST_F(PriorYearRunTest, ARunWritesANewReturnAndGivesTheActiveOneBack) {
    zfsReturnFile& before = env.NewEmptyReturn();
    ASSERT_EQ(Run(), kStatusOk);
    EXPECT_EQ(std::string(target.View()), work.File("CLIENT.TAX"));
    EXPECT_EQ(env.Context().GetActiveReturn(), &before);
    EXPECT_EQ(env.Context().ReturnFileCount(), 1u) << "the new return is saved and gone";

    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(ShownIn(*opened.formSet, "F1040", 0, "NAME"), "Smith") << Describe(*opened.formSet);
    EXPECT_EQ(ShownIn(*opened.formSet, "F1040", 0, "WAGES"), "40000,00");
    // One copy per present prior-year copy, as many as the name list counts.
    EXPECT_EQ(ShownIn(*opened.formSet, "FSCHC", 1, "BNAME"), "Bakery");
    // Copy 5 of the prior year becomes copy 2, as the new copies are numbered without the gaps.
    EXPECT_EQ(ShownIn(*opened.formSet, "FSCHC", 2, "BNAME"), "Garage");
    EXPECT_EQ(opened.formSet->FindFirstForm("FSCHB"), nullptr) << "forms left empty go";
    const zdxfPath* record = zdxfPath::Find(*opened.file);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::string(record->GetPath().FullPath().View()), work.File("CLIENT.94F"));
}

TEST_F(PriorYearRunTest, TheNewReturnInItsTextLayout) {
    ASSERT_EQ(Run(), kStatusOk);
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    ASSERT_EQ(SaveReturn(*opened.file, work.File("CLIENT.TXT"), zccStreamMode::Text), kStatusOk);
    // One comparison covers the whole return, so a change to a transferred value, to its mark or
    // to the forms that remain shows up against the fixture file.
    const std::string text = ReadWholeFile(work.Path() / "CLIENT.TXT");
    // The values carry the mark of a transfer ("~C"); the empty forms are gone.
    EXPECT_EQ(text, ReadWholeFile(SourcePath("tests/fixtures/usreturn/client.txt")));
}

TEST_F(PriorYearRunTest, APathLongerThanItsRecordIsNotKept) {
    // Below the work folder this adds 133 characters: 60 + 60 for the folders, 10 for CLIENT.94F
    // and 3 separators, which takes the path over the record's limit. The run still has to succeed
    // and carry its values; just the path record is left out.
    const std::filesystem::path deep = work.Path() / std::string(60, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(deep);
    WriteBytes(deep / "CLIENT.94F", WritePriorYearFile(data));
    zccString longPath((deep / "CLIENT.94F").string());
    ASSERT_GT(longPath.Length(), zdxfPath::kMostPathLength);
    zccString longTarget((deep / "CLIENT").string());
    zusPriorYearTransfer transfer;
    ASSERT_EQ(transfer.Run(longPath, longTarget, 0, 0, true, false), kStatusOk);
    OpenedReturn opened(env, (deep / "CLIENT.TAX").string());
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(ShownIn(*opened.formSet, "F1040", 0, "NAME"), "Smith");
    EXPECT_EQ(zdxfPath::Find(*opened.file), nullptr);
}

// With no count for FSCHC the group fills copy 1 from the first present copy, 2, and the Garage of
// copy 5 is not carried over.
TEST_F(PriorYearRunTest, WithoutACopyCountAGroupIsAppliedOnce) {
    WriteBytes(env.program.Path() / "PERName.X15", WriteNameList({}));
    ASSERT_EQ(Run(), kStatusOk);
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(ShownIn(*opened.formSet, "FSCHC", 1, "BNAME"), "Bakery");
    EXPECT_EQ(opened.formSet->FindForm("FSCHC", 2), nullptr);
}

TEST_F(PriorYearRunTest, AnExistingReturnIsKeptBeforeAnythingIsRead) {
    WriteWholeFile(work.Path() / "CLIENT.TAX", "mine");
    // With the location file gone, a run that read its side files before looking at the target
    // would end with kStatusFileNotFound instead.
    std::filesystem::remove(env.program.Path() / "PERXLOC.DAT");
    EXPECT_EQ(Run(false), usreturn::kStatusReturnExists);
    EXPECT_EQ(ReadWholeFile(work.Path() / "CLIENT.TAX"), "mine");
}

TEST_F(PriorYearRunTest, AStateRunReadsTheStateFileIntoTheOpenReturn) {
    zfsFormSet& open = env.NewReturn("US96");
    zfsForm& main = AddForm(open, "F1040");
    Enter(main, "OCCUP", "Baker");
    data.texts = {{1, "Smith"}};
    path = zccString(WriteData(data, "CLIENT.CA4"));
    path = zccString(work.File("CLIENT.94F"));
    zccString none;
    // Tied to the open set, the transfer writes into the form already there, so main can be read
    // afterwards, and OCCUP, for which the table has no record, keeps its value.
    zusPriorYearTransfer transfer = zusPriorYearTransfer::zusPriorYearTransferWithOwner(open);
    ASSERT_EQ(transfer.Run(path, none, 0, 0, true, true), kStatusOk);
    EXPECT_EQ(std::string(path.View()), work.File("CLIENT.CA4"));
    EXPECT_EQ(Shown(main, "NAME"), "Smith");
    EXPECT_EQ(Shown(main, "OCCUP"), "Baker");
    zccStatus status = kStatusOk;
    EXPECT_EQ(main.FindCellByName(status, "NAME")->GetFlags() & usreturn::kOriginState, usreturn::kOriginState);
    EXPECT_EQ(zdxfPath::Find(*open.GetReturnFile()), nullptr) << "a state run keeps no path";
}

TEST_F(PriorYearRunTest, EveryFailureGivesTheActiveReturnBack) {
    zfsReturnFile& before = env.NewEmptyReturn();
    const auto program = env.program.Path();
    const struct {
        const char* what;
        // Called after the good files and fresh data are in place and before the data file is
        // written, so a changed version still reaches that file.
        std::function<void()> spoil;
        zccStatus status;
    } cases[] = {
        {"no location file", [&] { std::filesystem::remove(program / "PERXLOC.DAT"); }, kStatusFileNotFound},
        {"a location file of 307 bytes", [&] { WriteBytes(program / "PERXLOC.DAT", WriteLocationFile({}, 307)); },
         kStatusEndOfData},
        {"no name list", [&] { std::filesystem::remove(program / "PERName.X15"); }, usreturn::kStatusSideFileMissing},
        {"no transfer table", [&] { std::filesystem::remove(program / "PERXFER.TBL"); },
         usreturn::kStatusSideFileMissing},
        {"a transfer table shorter than a record", [&] { WriteWholeFile(program / "PERXFER.TBL", "short"); },
         kStatusEndOfData},
        {"a form set that is not there", [&] { WriteBytes(program / "PERXFER.TBL", WriteTransferTable("NOSET", {})); },
         kStatusFormSetDefNotFound},
        {"a version of another year", [&] { data.version = 9500; }, usreturn::kStatusBadVersion},
        {"a cut data file", [&] { data.version = 0; }, kStatusEndOfData},
    };
    for (const auto& c : cases) {
        PriorYearRunTest::SetUp();
        WriteBytes(program / "PERXLOC.DAT", WriteLocationFile({}));
        WriteBytes(program / "PERName.X15", WriteNameList({{"FSCHC", 12}}));
        WriteTable({{"F1040", "", 0, 0, 0, {{"NAME", 1, 0, 0, 1}}}});
        data = {};
        c.spoil();
        // A return left by an earlier case would spoil the check for its absence at the end of the
        // loop.
        std::filesystem::remove(work.Path() / "CLIENT.TAX");
        // Version 0 is a marker for the cut file and is not written. This case cannot go through
        // the fixture's Run, which would write the file whole again after the cut to 20000 bytes.
        if (data.version == 0) {
            data.version = 9450;
            WriteData(data);
            std::filesystem::resize_file(work.Path() / "CLIENT.94F", 20000);
            path = zccString(work.File("CLIENT.94F"));
            target = zccString(work.File("CLIENT"));
            zusPriorYearTransfer transfer;
            EXPECT_EQ(transfer.Run(path, target, 0, 0, true, false), c.status) << c.what;
        } else {
            EXPECT_EQ(Run(), c.status) << c.what;
        }
        EXPECT_EQ(env.Context().GetActiveReturn(), &before) << c.what;
        EXPECT_EQ(env.Context().ReturnFileCount(), 1u) << c.what;
        EXPECT_FALSE(std::filesystem::exists(work.Path() / "CLIENT.TAX")) << c.what;
    }
}

TEST_F(PriorYearRunTest, ValuesThatCannotBeStoredMakeTheRunAWarning) {
    WriteTable({{"F1040", "", 0, 0, 0, {{"ROWV-9", 5, 0, 0, 1}, {"NAME", 1, 0, 0, 1}}}});
    data.amounts = {{5, 3}};
    EXPECT_EQ(Run(), usreturn::kStatusSomeNotStored);
    OpenedReturn opened(env, work.File("CLIENT.TAX"));
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(ShownIn(*opened.formSet, "F1040", 0, "NAME"), "Smith") << "the rest is there";
}

TEST_F(PriorYearRunTest, AFarmRentalMarkedNotToBeCarriedOverStaysBehind) {
    WriteTable({
        {"F1040", "", 0, 0, 0, {{"NAME", 1, 0, 0, 1}}},
        {"F4835", "", 0, 0, 0, {{"FNAME", 3, 0, 0, 1}}},
    });
    data.texts = {{1, "Smith"}, {3, "Meadow"}};
    // EXPECT is used inside because ASSERT needs a function that returns nothing. The opened
    // return goes out of scope before the next call overwrites its file.
    const auto transferred = [&]() {
        EXPECT_EQ(Run(), kStatusOk);
        OpenedReturn opened(env, work.File("CLIENT.TAX"));
        return opened.status == kStatusOk ? Describe(*opened.formSet) : "not opened";
    };
    const std::string whole = transferred();
    EXPECT_THAT(whole, testing::HasSubstr("F4835[1].FNAME = Meadow"));
    data.texts[usreturn::kFarmRentalDropLine] = "X";
    const std::string marked = transferred();
    EXPECT_THAT(marked, testing::Not(testing::HasSubstr("F4835")));
    // The mark's line is read for nothing else: without the farm rental the return is the same.
    std::string expected = whole;
    // Takes the heading and the one field line out of the full text. If the heading were not
    // found, erase would throw rather than let the comparison go on.
    expected.erase(expected.find("F4835[1]\n"), std::string("F4835[1]\nF4835[1].FNAME = Meadow\n").size());
    EXPECT_EQ(marked, expected);
    data.testMode = 1;
    // The drop mark is still in the data. The record's flag changes to 0 because test mode skips
    // records with 1.
    WriteTable({{"F4835", "", 0, 0, 0, {{"FNAME", 3, 0, 0, 0}}}});
    EXPECT_THAT(transferred(), testing::HasSubstr("F4835[1].FNAME = Meadow")) << "test mode carries it over";
}

TEST_F(PriorYearRunTest, ThePathRecordKeepsItsPathAndNamesTheStateFile) {
    zfsReturnFile& file = env.NewEmptyReturn();
    zccStatus status = kStatusOk;
    // 5 + 118 + 4 gives 127 characters, one below the stored length of 128 that is refused further
    // down.
    const std::string longPath = "/tax/" + std::string(118, 'n') + ".94F";
    ASSERT_EQ(longPath.size(), 127u);
    auto* record = new zdxfPath(status, file, zccPath(status, longPath));
    ASSERT_EQ(status, kStatusOk);
    zccChunkBuffer chunks;
    {
        zccMemoryOutStream out(status, chunks, zccStreamMode::Binary);
        ASSERT_EQ(record->Write(out), kStatusOk);
        out.Flush();
    }
    zccMemoryInStream in(status, chunks, zccStreamMode::Binary);
    zccArchive archive(status, in);
    auto* loaded = new zdxfPath(status, file);
    bool valid = false;
    ASSERT_EQ(loaded->Read(archive, valid), kStatusOk);
    EXPECT_TRUE(valid);
    EXPECT_EQ(std::string(loaded->GetPath().FullPath().View()), longPath);

    zccPath state;
    // Just the extension is swapped, so the length stays 127; a path without an extension comes
    // back unchanged.
    BuildStateReturnName(state, *loaded);
    EXPECT_EQ(std::string(state.FullPath().View()), "/tax/" + std::string(118, 'n') + ".CA4");
    auto* bare = new zdxfPath(status, file, zccPath(status, "/tax/CLIENT"));
    BuildStateReturnName(state, *bare);
    EXPECT_EQ(std::string(state.FullPath().View()), "/tax/CLIENT");

    // A stored length beyond the record's buffer is refused before anything is read into it.
    zccChunkBuffer badChunks;
    {
        zccMemoryOutStream out(status, badChunks, zccStreamMode::Binary);
        // The length says 128 but 127 path bytes follow. With the two bytes of the 0 after them
        // there are 129, so a read of 128 would not run out of data and the refusal has to come
        // from the length.
        out.PutUShort(128).PutBlock(ByteSpan(reinterpret_cast<const uint8_t*>(longPath.data()), longPath.size()));
        out.PutUShort(0);
        out.Flush();
    }
    zccMemoryInStream badIn(status, badChunks, zccStreamMode::Binary);
    zccArchive badArchive(status, badIn);
    // The good read left this true, so it is reset to show that the refused one does not set it.
    valid = false;
    EXPECT_EQ(loaded->Read(badArchive, valid), kStatusBadRecord);
    EXPECT_FALSE(valid);
    EXPECT_EQ(FindClassInfo("zdxfPath").classId, 20004);
}

TEST_F(PriorYearRunTest, TheRemovalVisitorRemovesEmptyFormsOnly) {
    zfsFormSet& set = env.NewReturn("US96");
    zclFormRemovalVisitor none(set, 1);
    EXPECT_EQ(none.Run(), kStatusOk);
    AddForm(set, "F1040");
    // Copy 1 gets a value and copy 2 stays empty, so the visitor has to judge copies of one form
    // separately. The address check below shows that copy 1 is still the same object.
    zfsForm& kept = AddForm(set, "FSCHC");
    Enter(kept, "BNAME", "Shop");
    AddForm(set, "FSCHC");
    AddForm(set, "FSCHB");
    zclFormRemovalVisitor visitor(set, 1);
    EXPECT_EQ(visitor.Run(), kStatusOk);
    EXPECT_EQ(set.FindFirstForm("FSCHB"), nullptr);
    EXPECT_EQ(set.FindForm("FSCHC", 2), nullptr);
    EXPECT_EQ(set.FindForm("FSCHC", 1), &kept);
    EXPECT_NE(set.FindFirstForm("F1040"), nullptr) << "the start form stays";
}

} // namespace
