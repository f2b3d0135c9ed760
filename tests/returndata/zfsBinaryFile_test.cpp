#include "foundation/zccFileStream.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsImageStream.h"
#include "tests/returndata/filingtest.h"
#include "tests/returndata/support/fixturewriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <thread>

namespace {

class BinaryFile : public FilingTest {
protected:
    FixtureFile Fixture() const {
        const FixtureForm main{
            "MAIN",
            1,
            0,
            {{"NAME", 1, kTypeText, "Otto"}, {"BETRAG", 2, kTypeAmount, -123456}, {"WHAT", 12, kTypeText, "Bahn", 2}}};
        const FixtureForm child{
            "KIND", 7, 1, {{"NAME", 1, kTypeText, "Anna"}}, {{"FAHRT", 9, 1, {{"KM", 1, kTypeInteger, 15}}}}};
        return {{{"BUND", {child, main}}, {"LAND", {{"LMAIN", 1, 0, {{"TOWN", 1, kTypeText, "Ulm"}}}}}}, Checksum()};
    }

    static constexpr std::string_view kFixtureContents =
        "KIND[1]\nKIND[1].NAME = Anna\nKIND[1]:FAHRT[1]\n"
        "KIND[1]:FAHRT[1].KM = 15\nMAIN\nMAIN.BETRAG = -1234,56\n"
        "MAIN.NAME = Otto\nMAIN.WHAT[2] = Bahn\n";
};

TEST_F(BinaryFile, RoundTripKeepsEverythingAndNeedsNoRecalculation) {
    zfsFormSet& original = FilledReturn();
    Enter(*original.FindForm("KIND", 1), "AGE", "3", 0, kCellCalculated);
    m_product.Calc().TakeChanges();
    const uint32_t dataVersion = original.GetSetting(kKindClassOwn);
    const uint32_t idCounter = original.GetIdCounter();
    const std::string expected = SaveAndClose(original);
    const std::string bytes = ReadWholeFile(m_path);

    m_product.Calc().TakeEvents();
    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    EXPECT_EQ(DescribeFile(*opened.file), expected);
    EXPECT_EQ(opened.formSet->GetSetting(kKindClassOwn), dataVersion);
    EXPECT_EQ(opened.formSet->GetIdCounter(), idCounter);
    EXPECT_FALSE(opened.file->IsModified());
    EXPECT_TRUE(WasQueued("attach MAIN loaded without build"));
    EXPECT_FALSE(WasQueued("queue all of BUND"));
    EXPECT_FALSE(GetReadContext().IsActive());

    ASSERT_EQ(SaveReturn(*opened.file, m_path), kStatusOk);
    EXPECT_TRUE(ReadWholeFile(m_path) == bytes);
}

TEST_F(BinaryFile, MatchesTheGoldenFile) {
    const std::string expected = SaveAndClose(FilledReturn());
    ExpectGolden("filled.ste", WithPlaceholder(ReadWholeFile(m_path), Checksum()));
    // With the placeholder for a checksum, every cell finds its field by name.
    EXPECT_EQ(DescribeFile(*OpenBytes(ReadWholeFile(SourcePath("tests/fixtures/returnfiles/filled.ste"))).file),
              expected);
}

TEST_F(BinaryFile, WritesTheBytesOfTheLayout) {
    zfsReturnFile& empty = m_product.NewEmptyReturn();
    empty.SetHeaderWord(0x0102);
    ASSERT_EQ(SaveReturn(empty, m_path), kStatusOk);
    EXPECT_EQ(WithPlaceholder(ReadWholeFile(m_path), Checksum()),
              FromHex("C0 45 01 5F 0A") +
                  "CSUM\6"
                  "6.00.1" +
                  FromHex("0102 C7 0001 0001 09000000 CD 0001 0000 FFFFFFFF C1C1"));

    const FixtureForm form{"LEER", 4, 1, {{"A", 1, kTypeText, "Ulm"}, {"SIBLING", 2, kTypeLink, 1}}};
    const std::string bytes = FixtureFile{{{"BUND", {form}}}, Checksum()}.Write();
    ASSERT_EQ(SaveReturn(*OpenBytes(bytes).file, m_path), kStatusOk);
    EXPECT_EQ(ReadWholeFile(m_path), bytes);
}

TEST_F(BinaryFile, WorkThatWasPendingIsQueuedAgain) {
    zfsFormSet& formSet = FilledReturn();
    Enter(*formSet.FindForm("MAIN"), "NAME", "neu");
    SaveAndClose(formSet);
    EXPECT_EQ(Open().status, kStatusOk);
    EXPECT_TRUE(WasQueued("queue all of BUND"));
}

TEST_F(BinaryFile, TwoOpenCopiesKeepTheirTextsApart) {
    SaveAndClose(FilledReturn());
    const OpenedReturn first = Open();
    const OpenedReturn second = Open();
    zfsForm& one = *first.formSet->FindForm("MAIN");
    zfsForm& other = *second.formSet->FindForm("MAIN");
    EXPECT_NE(one.GetHeapId(), other.GetHeapId());
    Enter(one, "NAME", "anders");
    EXPECT_EQ(Shown(other, "NAME"), "Müller=Otto");
}

TEST_F(BinaryFile, ReadsEveryByteOrderAndVersion) {
    const struct {
        uint8_t kind;
        uint8_t version;
        uint8_t settingsTag;
    } cases[] = {{1, 10, 0xDA}, {2, 9, 0xD9}, {3, 10, 0xDA}, {4, 9, 0xDA}, {1, 8, 0xC2}, {3, 8, 0xC2}, {1, 4, 0xC2},
                 {1, 5, 0xC2},  {1, 6, 0xC2}, {4, 5, 0xD9},  {1, 3, 0xD9}, {1, 2, 0xD9}, {3, 4, 0xC2}};
    for (const auto& [kind, version, settingsTag] : cases) {
        for (const uint32_t checksum : {Checksum(), Checksum() + 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << int{kind} << ", version " << int{version});
            FixtureFile file = Fixture();
            file = {file.formSets, checksum, kind, version, settingsTag};
            const OpenedReturn opened = OpenBytes(file.Write());
            ASSERT_EQ(opened.status, kStatusOk);
            EXPECT_EQ(Describe(*opened.formSet), kFixtureContents);
            EXPECT_EQ(opened.stored.GetAt(0)->checksumMatches, checksum == Checksum());
            EXPECT_EQ(opened.formSet->IsUpToDate(), checksum == Checksum());
            EXPECT_EQ(opened.formSet->GetIdCounter(), 9u);
            zccStatus status = kStatusOk;
            EXPECT_EQ(opened.formSet->FindForm("MAIN")->GetRowCountByName(status, "COSTS"), 2);
        }
    }
}

TEST_F(BinaryFile, ReadsTheGoldenFilesOfOtherWriters) {
    const uint32_t placeholder = GetBigEndian32(AsBytes(kChecksumPlaceholder).data());
    const std::pair<const char*, FixtureFile> files[] = {
        {"swapped.ste", {Fixture().formSets, placeholder, 3}},
        {"version4.ste", {Fixture().formSets, placeholder, 1, 4, 0xC2}}};
    for (const auto& [name, file] : files) {
        ExpectGolden(name, file.Write());
        const OpenedReturn opened = OpenBytes(WithChecksum(file.Write(), Checksum()));
        ASSERT_EQ(opened.status, kStatusOk);
        EXPECT_EQ(Describe(*opened.formSet), kFixtureContents);
        EXPECT_TRUE(opened.formSet->IsUpToDate());
    }
}

TEST_F(BinaryFile, CopiesThroughWhatWasNotLoaded) {
    zfsFormSet& bund = FilledReturn();
    Enter(AddForm(AddFormSet(*bund.GetReturnFile(), "LAND"), "LMAIN"), "TOWN", "Ulm");
    const std::string contents = Describe(bund);
    SaveAndClose(bund);
    const std::string before = ReadWholeFile(m_path);
    {
        const OpenedReturn opened = Open("LAND");
        ASSERT_EQ(opened.stored.Count(), 2u);
        EXPECT_TRUE(opened.stored.GetAt(0)->federal);
        EXPECT_TRUE(opened.stored.GetAt(1)->state);
        Enter(*opened.formSet->FindForm("LMAIN"), "TOWN", "Neu-Ulm");
        ASSERT_EQ(SaveReturn(*opened.file, m_path), kStatusOk);
    }
    const size_t start = before.find("BUND");
    EXPECT_NE(ReadWholeFile(m_path).find(before.substr(start, before.find("LAND") - 3 - start)), std::string::npos);
    EXPECT_EQ(Describe(*Open("BUND").formSet), contents);

    const OpenedReturn opened = Open();
    EXPECT_EQ(Shown(*opened.formSet->FindForm("LMAIN"), "TOWN"), "Neu-Ulm");
    opened.file->AddDirectoryEntry("BUND");
    ASSERT_EQ(SaveReturn(*opened.file, m_path), kStatusOk);
    EXPECT_EQ(Open().stored.Count(), 1u);
}

TEST_F(BinaryFile, CopiesTheOtherByteOrderThroughMemory) {
    FixtureFile file = Fixture();
    file.kind = 4;
    WriteWholeFile(m_path, file.Write());
    const OpenedReturn opened = Open("LAND");
    ASSERT_EQ(SaveReturn(*opened.file, m_path), kStatusOk);
    EXPECT_EQ(opened.file->FormSetCount(), 1u);
    EXPECT_FALSE(opened.file->DefinitionsChanged());

    const OpenedReturn again = Open("BUND");
    EXPECT_TRUE(again.file->IsNativeOrder());
    EXPECT_EQ(Describe(*again.formSet), kFixtureContents);
}

TEST_F(BinaryFile, SaveFailsRatherThanDropAFormSet) {
    FixtureFile file = Fixture();
    file.kind = 3;
    file.formSets.insert(file.formSets.begin() + 1, {"UNKNOWN", {}});
    const OpenedReturn swapped = OpenBytes(file.Write());
    EXPECT_EQ(SaveReturn(*swapped.file, m_path), kStatusUnknownFormSetName);

    const OpenedReturn opened = OpenBytes(Fixture().Write());
    opened.formSet->SetCents(false);
    EXPECT_EQ(SaveReturn(*opened.file, m_path, zccStreamMode::Text), kStatusNotSupported);
    zccStatus status = kStatusOk;
    for (const size_t length : {size_t{20}, Fixture().Write().size() - 50}) {
        BytesInStream damaged(Fixture().Write().substr(0, length));
        opened.file->DetachStream(status);
        opened.file->AttachStream(damaged);
        EXPECT_EQ(SaveReturn(*opened.file, m_path), kStatusEndOfData);
    }
    EXPECT_TRUE(opened.file->IsModified());
    EXPECT_TRUE(opened.formSet->IsModified());
}

TEST_F(BinaryFile, LoadingAnotherFormSetKeepsUnsavedChangesMarked) {
    const OpenedReturn opened = OpenBytes(Fixture().Write());
    Enter(*opened.formSet->FindForm("MAIN"), "NAME", "neu");
    ASSERT_EQ(opened.file->LoadFormSet(opened.stored.GetAt(1)), kStatusOk);
    EXPECT_TRUE(opened.file->IsModified());
}

TEST_F(BinaryFile, ChangedDefinitionsPlaceValuesByName) {
    zfsFormSet& original = FilledReturn();
    Enter(*original.FindForm("KIND", 1), "AGE", "3", 0, kCellCalculated);
    SaveAndClose(original);
    ChangeDefinitions({{"field NAME text length 20", "field NEW1 text; field NEW2 money; field NAME text length 5"},
                       {"field BETRAG money", "field BETRAG text"},
                       {"field TAXNO id_number;", ""},
                       {"field RATE decimal4", "field RATE decimal2"},
                       {"field KM integer", "field __POR__ check; field KM money"}});

    const OpenedReturn opened = Open();
    ASSERT_EQ(opened.status, kStatusOk);
    zfsForm& main = *opened.formSet->FindForm("MAIN");
    zfsForm& child = *opened.formSet->FindForm("KIND", 2);
    EXPECT_EQ(Shown(main, "NEW1") + Shown(main, "NEW2"), "");
    EXPECT_EQ(Shown(main, "NAME"), "Müller=Otto");
    EXPECT_EQ(Shown(main, "BETRAG"), "-1234,56");
    EXPECT_EQ(Shown(main, "RATE"), "0,08");
    EXPECT_EQ(Shown(*child.FindChildForm("FAHRT", 2), "KM"), "15,00");
    EXPECT_TRUE(main.FindCell(FieldOf(main, "TOTAL"), 0, true)->HasFlags(kCellOverridden));
    EXPECT_TRUE(main.FindCell(FieldOf(main, "NAME"))->GetValue().GetFlags() & kValueInError);
    EXPECT_TRUE(main.FindItemizationForm(FieldOf(main, "COST"), 3));
    EXPECT_TRUE(child.FindLinkRecord(main, FieldOf(main, "FIRST"), 0));
    EXPECT_EQ(child.GetTitleFieldIndex(), FieldOf(child, "NAME"));
    EXPECT_EQ(main.GetValueHeap()->GetItemCount(), 5); // name, date, amount, postcode, costs
    EXPECT_TRUE(opened.file->IsModified());
    EXPECT_TRUE(WasQueued("queue all of BUND"));

    EXPECT_EQ(Shown(*opened.formSet->FindForm("KIND", 1), "AGE"), "");
    const OpenedReturn keeping(m_product, m_path, {}, kLoadModeKeepCalculated);
    EXPECT_EQ(Shown(*keeping.formSet->FindForm("KIND", 1), "AGE"), "3");
}

TEST_F(BinaryFile, ReportsWhatChangedDefinitionsHaveNoPlaceFor) {
    SaveAndClose(FilledReturn());
    const struct {
        const char* from;
        const char* to;
        zccStatus status;
        const char* name;
        size_t forms;
    } cases[] = {
        {"form LEER", "form VOLL", kStatusFormDefNotFound, "LEER", 6},
        {"form FAHRT", "form REISE", kStatusFormDefNotFound, "FAHRT", 6},
        {"field COST money", "field PRICE money", kStatusFormDefNotFound, "ITEM", 7},
        {"form LEER attachment", "form LEER main", kStatusOtherProgramVersion, "LEER", 6},
        {"field WHAT text", "field WHAT integer", kStatusNameNotFound, "WHAT", 8},
    };
    for (const auto& [from, to, status, name, forms] : cases) {
        SCOPED_TRACE(to);
        ChangeDefinitions({{from, to}});
        const OpenedReturn opened = Open();
        EXPECT_EQ(opened.status, status);
        EXPECT_EQ(opened.errorForm, name);
        ASSERT_TRUE(opened.formSet);
        EXPECT_EQ(opened.formSet->FormCount(), forms);
        EXPECT_EQ(opened.formSet->Records().Count(), 2u);
    }
}

// A second top-level form of a name and copy that is there already is refused; the copies after it still load.
TEST_F(BinaryFile, RefusesASecondTopLevelFormOfTheSameCopy) {
    FixtureFile file = Fixture();
    std::vector<FixtureForm>& forms = file.formSets[0].forms;
    FixtureForm twin = forms[0];
    twin.id = 10;
    twin.cells = {{"NAME", 1, kTypeText, "Berta"}};
    twin.children.clear();
    FixtureForm second = twin;
    second.id = 11;
    second.copy = 2;
    second.cells = {{"NAME", 1, kTypeText, "Carla"}};
    forms.insert(forms.begin() + 1, {twin, second});
    const OpenedReturn opened = OpenBytes(file.Write());
    EXPECT_EQ(opened.status, kStatusOtherProgramVersion);
    EXPECT_EQ(opened.errorForm, "KIND");
    ASSERT_TRUE(opened.formSet);
    EXPECT_EQ(Shown(*opened.formSet->FindForm("KIND", 1), "NAME"), "Anna");
    ASSERT_TRUE(opened.formSet->FindForm("KIND", 2));
    EXPECT_EQ(Shown(*opened.formSet->FindForm("KIND", 2), "NAME"), "Carla");
    EXPECT_EQ(opened.formSet->FormsNamed("KIND").size(), 2u);
}

TEST_F(BinaryFile, ValuesWithoutNamesAreDroppedRatherThanMisplaced) {
    FixtureFile file = Fixture();
    file.checksum = 1;
    file.formSets[0].forms[1].cells[0].name.clear();
    const OpenedReturn opened = OpenBytes(file.Write());
    EXPECT_EQ(opened.status, kStatusNameNotFound);
    EXPECT_EQ(opened.errorForm, "MAIN");
    EXPECT_EQ(opened.formSet->FindForm("MAIN")->GetCellCount(), 0);
    EXPECT_EQ(Shown(*opened.formSet->FindForm("KIND", 1), "NAME"), "Anna");
}

// A file of the definitions of now places its cells by their numbers. A number beyond the form's fields is damage:
// its value is reported under the form's name and stored nowhere, and the other values are read as they stand.
TEST_F(BinaryFile, ACellBeyondTheFormsFieldsIsReportedAndStoredNowhere) {
    for (const uint16_t field : {uint16_t{14}, uint16_t{99}, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(field);
        FixtureFile file = Fixture();
        file.formSets[0].forms[1].cells[0].field = field;
        const OpenedReturn opened = OpenBytes(file.Write());
        EXPECT_EQ(opened.status, kStatusNameNotFound);
        EXPECT_EQ(opened.errorForm, "MAIN");
        ASSERT_NE(opened.formSet, nullptr);
        EXPECT_EQ(Describe(*opened.formSet), Replaced(std::string(kFixtureContents), "MAIN.NAME = Otto\n", ""));
    }
}

TEST_F(BinaryFile, PassesOverRecordsItCannotUse) {
    zfsFormSet& formSet = m_product.NewReturn("BUND");
    for (const char* text : {"unknown", "stale", "kept"})
        AddNote(text, formSet);
    SaveAndClose(formSet);
    EXPECT_EQ(DescribeFile(*OpenBytes(Replaced(ReadWholeFile(m_path), "NoteSet", "NoteSat")).file),
              "BUND cents commas\nset note 0/0 kept\n");
}

TEST_F(BinaryFile, DamageGivesAStatusAndLeavesNoFormSet) {
    SaveAndClose(FilledReturn());
    const std::string good = ReadWholeFile(m_path);
    const size_t index = good.find('\xC7', 16);
    const size_t settings = good.find("BUND") - 3;
    const size_t forms = settings + 30;
    const size_t form = good.find("KIND") - 3;
    const size_t cells = good.find(FromHex("C9 0004 0004"));
    const size_t firstSlot = good.find(FromHex("D8 01"), cells) + 9;
    const struct {
        const char* what;
        size_t offset;
        const char* bytes;
        zccStatus status;
    } cases[] = {
        {"magic", 1, "46", 507},
        {"kind", 2, "05", 507},
        {"newer version", 4, "0B", 548},
        {"tag of the index", index, "C8", 510},
        {"more entries than capacity", index + 3, "0003", 507},
        {"entry inside the table", index + 5, "01000000", 507},
        {"entry far away", index + 9, "00000070", 146},
        {"tag of the settings", settings, "DB", 512},
        {"name of the form set", settings + 3, "58", 539},
        {"entries lead backwards", forms + 9, "FFFF0000", 507},
        {"tag of a form", form, "C5", 512},
        {"name of nine characters", form + 1, "0009", 507},
        {"cells reach beyond their form", cells + 17, "00100000", 507},
        {"compressed cells", cells + 21, "F0", 152},
        {"text that is not in the heap", firstSlot + 6, "0900", 507},
        {"source of a link with a long name", good.find("MAIN", form) - 2, "0400", 507},
        {"marker of a record", good.find("NoteSet") - 2, "CC", 510},
        {"class name too long", good.find("NoteReturn") - 1, "65", 510},
        {"odd count of record entries", good.rfind(FromHex("CF 0004 0004")) + 3, "0003", 507},
    };
    for (const auto& [what, offset, bytes, status] : cases) {
        SCOPED_TRACE(what);
        const OpenedReturn opened = OpenBytes(Patched(good, offset, bytes));
        EXPECT_EQ(opened.status, status);
        EXPECT_EQ(opened.file->FormSetCount(), 0u);
        EXPECT_EQ(GetValueHeapRegistry().GetCount(), 1u);
    }
}

// Each text belongs to one cell: a cell that names the text of another is damage, even where the text is live.
TEST_F(BinaryFile, RefusesTwoCellsThatNameOneText) {
    const std::string good = Fixture().Write();
    // The slot of MAIN.WHAT[2], the second text of its form: its heap id, handle, row and field.
    const size_t what = good.find(FromHex("0200 0100 0200 0C00"));
    ASSERT_NE(what, std::string::npos);
    ASSERT_EQ(OpenBytes(good).status, kStatusOk);
    const OpenedReturn opened = OpenBytes(Patched(good, what + 2, "0000"));
    EXPECT_EQ(opened.status, kStatusBadRecord);
    EXPECT_EQ(opened.file->FormSetCount(), 0u);
}

TEST_F(BinaryFile, ADamagedChildIsNoticedAfterAFormThatHadNoPlace) {
    SaveAndClose(FilledReturn());
    const std::string good = ReadWholeFile(m_path);
    ChangeDefinitions({{"form FAHRT", "form WEG"}});
    EXPECT_EQ(Open().status, kStatusFormDefNotFound);
    EXPECT_EQ(OpenBytes(Patched(good, good.find("ITEM") - 3, "00")).status, kStatusNotBinaryLayout);
}

TEST_F(BinaryFile, EveryTruncationFails) {
    const std::string good = Fixture().Write();
    constexpr size_t kEndMark = 2;
    for (size_t length = 0; length < good.size() - kEndMark; ++length) {
        BytesInStream stream(good.substr(0, length));
        const std::unique_ptr<zfsReturnFile> file(&m_product.NewEmptyReturn());
        const zfsNamedEntry second{.name = "LAND", .slot = 1};
        zccStatus status = file->AttachStream(stream);
        status = status ? status : file->LoadFormSet(&second);
        status = status ? status : file->ReadReturnRecords();
        ASSERT_FALSE(IsUsableLoad(status)) << length;
    }
}

// A load keeps memory for the next one: the image of the file, the blocks of cells, heaps and tables, the names it
// has seen. None of it may show through. Each cut and each changed byte of a small return gives the same status, error
// form and forms after a larger return and all the files before it as on a thread that has loaded nothing before.
TEST_F(BinaryFile, ALoadGivesTheSameAfterOtherLoadsAsOnAFreshThread) {
    SaveAndClose(FilledReturn());
    const std::string larger = ReadWholeFile(m_path);
    const std::string good = Fixture().Write();
    ASSERT_LT(good.size(), larger.size());
    // What the description gives, or why it cannot be made of what was loaded.
    const auto observe = [this](const std::string& bytes) {
        const OpenedReturn opened = OpenBytes(bytes);
        std::string seen = std::to_string(opened.status) + " " + opened.errorForm.ToText() + "\n";
        try {
            seen += opened.file->FormSetCount() > 0 ? DescribeFile(*opened.file) : std::string();
        } catch (const std::runtime_error& error) {
            seen += error.what();
        }
        return seen;
    };
    ASSERT_EQ(observe(larger).substr(0, 2), "0 ");
    std::vector<std::string> damaged;
    for (size_t offset = 0; offset < good.size(); ++offset) {
        damaged.push_back(good.substr(0, offset));
        damaged.push_back(good);
        damaged.back()[offset] ^= 0x5A;
    }
    for (const std::string& bytes : damaged) {
        std::string fresh;
        std::thread([&] { fresh = observe(bytes); }).join();
        ASSERT_EQ(observe(bytes), fresh) << "a file of " << bytes.size() << " bytes, first unlike the intact one at "
                                         << std::ranges::mismatch(bytes, good).in1 - bytes.begin();
    }
}

TEST_F(BinaryFile, RefusesEndlessNestingAndStrayHeapIds) {
    FixtureFile file = Fixture();
    file.formSets[0].forms[1].heapId = GetSharedHeapId();
    {
        const OpenedReturn opened = OpenBytes(file.Write());
        EXPECT_EQ(Describe(*opened.formSet), kFixtureContents);
    }
    FixtureForm* innermost = &file.formSets[0].forms[0];
    for (uint32_t id = 10; id < 200; ++id)
        innermost = &innermost->children.emplace_back(FixtureForm{"FAHRT", id, 1});
    EXPECT_EQ(OpenBytes(file.Write()).status, kStatusBadRecord);
}

TEST(BlockIndex, RefusesMisuse) {
    zccStatus status = kStatusOk;
    zfsImageStream stream;
    zfsBlockWriter block(status, zfsBlockTag::Forms, 0);
    EXPECT_EQ(block.FinishBlock(stream), kStatusBlockNotWritten);
    block.WriteBlockHeader(stream);
    block.AddEntry(status, stream);
    block.AddEntry(status, stream);
    EXPECT_EQ(status, kStatusFull);
    EXPECT_EQ(block.FinishBlock(stream), kStatusOk);
    zccStatus tooLarge = kStatusOk;
    zfsBlockWriter(tooLarge, zfsBlockTag::Forms, size_t{UINT16_MAX} + 1);
    EXPECT_EQ(tooLarge, kStatusOutOfMemory);

    // The one entry that fitted is read back, and no entry behind it.
    stream.PutUChar(0);
    BytesArchive archive(AsText(stream.Image()));
    zfsBlockIndex read(zfsBlockTag::Forms);
    ASSERT_EQ(read.ReadBlockHeader(archive), kStatusOk);
    EXPECT_EQ(read.UsedCount(), 1);
    EXPECT_EQ(read.SeekEntry(archive, 0), kStatusOk);
    EXPECT_EQ(read.SeekEntry(archive, 1), kStatusBadIndex);
}

// A block of a few entries keeps them in its index, a larger one in a table: both lead to every item, also from a copy
// of the index and after the index has read a block of the other size.
TEST(BlockIndex, FindsEveryItemOfSmallAndLargeBlocks) {
    zfsImageStream stream;
    std::vector<std::pair<size_t, std::vector<uint32_t>>> blocks;
    for (const size_t count : {1u, 7u, 8u, 9u, 300u}) {
        std::vector<uint32_t> starts;
        EXPECT_EQ(WriteItemBlock(stream, zfsBlockTag::Links, count,
                                 [&](size_t item) {
                                     starts.push_back(stream.Tell());
                                     return stream.PutULong(static_cast<uint32_t>(item * 3 + 1)).Status();
                                 }),
                  kStatusOk);
        blocks.emplace_back(count, starts);
    }
    stream.PutUChar(0);
    BytesArchive archive(AsText(stream.Image()));
    zfsBlockIndex index(zfsBlockTag::Links);
    zfsBlockIndex copy(zfsBlockTag::Links);
    for (size_t block = 0; block < blocks.size(); ++block) {
        const auto& [count, starts] = blocks[block];
        SCOPED_TRACE(count);
        ASSERT_EQ(index.ReadBlockHeader(archive), kStatusOk);
        ASSERT_EQ(index.ItemCount(), count);
        for (size_t item = 0; item < count; ++item)
            EXPECT_EQ(index.EntryPosition(item), starts[item]);
        // The copy of the block before still leads to its own items.
        if (block > 0) {
            const auto& [copiedCount, copiedStarts] = blocks[block - 1];
            ASSERT_EQ(copy.ItemCount(), copiedCount);
            for (size_t item = 0; item < copiedCount; ++item)
                EXPECT_EQ(copy.EntryPosition(item), copiedStarts[item]);
        }
        ASSERT_EQ(index.SeekEntry(archive, count / 2), kStatusOk);
        uint32_t value = 0;
        EXPECT_EQ(archive.ReadULong(value).ReadStatus(), kStatusOk);
        EXPECT_EQ(value, count / 2 * 3 + 1);
        ASSERT_EQ(index.SeekLast(archive), kStatusOk);
        copy = index;
    }
}

// The block tables are written again in place. The image does it without moving, into what it holds and what its
// buffer still holds, and must leave the same bytes as a file that seeks there and back.
TEST(ImageStream, OverwritesInPlaceAsAFileDoes) {
    const std::string path = testing::TempDir() + "/image_overwrite.bin";
    zccStatus status = kStatusOk;
    zccFileOutStream file(status, path, zccStreamMode::Binary);
    zfsImageStream image;
    ASSERT_EQ(status, kStatusOk);
    Bytes bytes(5000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::array<uint8_t, 6> patch{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    const auto both = [&](auto step) {
        step(static_cast<zccStream&>(file));
        step(static_cast<zccStream&>(image));
        ASSERT_EQ(file.Tell(), image.Tell());
    };
    // While the image has nothing yet, all of it is buffered.
    both([&](zccStream& s) {
        s.PutBlock(ByteSpan(bytes).first(200));
        EXPECT_EQ(s.Overwrite(113, patch), kStatusOk);
        s.PutBlock(bytes).PutBlock(ByteSpan(bytes).first(100));
    });
    // Long written, across what was passed on and what is still buffered, the very last bytes, past the end.
    for (const uint32_t back : {5300u, 103u, 6u, 3u}) {
        SCOPED_TRACE(back);
        both([&](zccStream& s) {
            EXPECT_EQ(s.Overwrite(s.Tell() - back, patch), back >= patch.size() ? kStatusOk : kStatusSeekFailed);
        });
    }
    // After a seek back the image is longer than where it goes on.
    both([&](zccStream& s) {
        EXPECT_EQ(s.Seek(2000), kStatusOk);
        s.PutBlock(ByteSpan(bytes).first(10));
        EXPECT_EQ(s.Overwrite(1995, patch), kStatusOk);
        EXPECT_EQ(s.Overwrite(4000, patch), kStatusSeekFailed);
    });
    ASSERT_EQ(file.Commit(), kStatusOk);
    const ByteSpan written = image.Image();
    EXPECT_EQ(std::string(written.begin(), written.end()), ReadWholeFile(path));
    EXPECT_EQ(written[0], 0xA1);
    EXPECT_EQ(written[113], 0xA1);
    EXPECT_EQ(written[1995], 0xA1);
    EXPECT_EQ(written[2001], bytes[1]);
    EXPECT_EQ(written[5300 - 103], 0xA1);
    EXPECT_EQ(written[5299], 0xA6);
}

// The image lends the stream its own memory, which grows while it is filled: numbers across the end of a room, a place
// larger than a stream's buffer, blocks larger than a room, and a seek back, must leave the bytes that a file gets.
TEST(ImageStream, GrowsUnderThePutsAsAFileIsWritten) {
    const std::string path = testing::TempDir() + "/image_growth.bin";
    zccStatus status = kStatusOk;
    zccFileOutStream file(status, path, zccStreamMode::Binary);
    zfsImageStream image;
    ASSERT_EQ(status, kStatusOk);
    Bytes bytes(700'000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 % 253);
    const std::array<uint8_t, 4> patch{0xB1, 0xB2, 0xB3, 0xB4};
    const auto both = [&](auto step) {
        step(static_cast<zccStream&>(file), false);
        step(static_cast<zccStream&>(image), true);
        ASSERT_EQ(file.Tell(), image.Tell());
    };
    for (int round = 0; round < 3; ++round) {
        both([&](zccStream& s, bool) {
            for (uint32_t i = 0; i < 50'000; ++i)
                s.PutUChar(static_cast<uint8_t>(i)).PutULong(i * 2654435761u).PutUShort(static_cast<uint16_t>(i));
        });
        both([&](zccStream& s, bool lends) {
            const size_t size = 70'000;
            const std::span<uint8_t> place = s.PutInPlace(size);
            EXPECT_EQ(place.empty(), !lends);
            if (place.empty())
                s.PutBlock(ByteSpan(bytes).first(size));
            else
                std::copy_n(bytes.begin(), size, place.begin());
            char* const room = s.PutRoom(3000);
            EXPECT_EQ(room == nullptr, !lends);
            if (room) {
                std::copy_n(bytes.begin() + 5, 3000, room);
                s.TakeRoom(3000);
            } else {
                s.PutBlock(ByteSpan(bytes).subspan(5, 3000));
            }
            s.PutBlock(bytes);
        });
    }
    both([&](zccStream& s, bool) {
        const uint32_t end = s.Tell();
        EXPECT_EQ(s.Overwrite(end - 300'000, patch), kStatusOk);
        EXPECT_EQ(s.Seek(1000), kStatusOk);
        s.PutBlock(patch).PutULong(0xC0FFEE);
        EXPECT_EQ(s.Overwrite(996, patch), kStatusOk);
        EXPECT_EQ(s.Overwrite(end - 4, patch), kStatusSeekFailed);
    });
    ASSERT_EQ(file.Commit(), kStatusOk);
    const ByteSpan written = image.Image();
    EXPECT_EQ(written.size(), 3 * (50'000 * 7 + 70'000 + 3000 + bytes.size()));
    EXPECT_EQ(std::string(written.begin(), written.end()), ReadWholeFile(path));
    EXPECT_EQ(written[996], 0xB1);
    EXPECT_EQ(written[1007], 0xEE);
    EXPECT_EQ(written[written.size() - 300'000], 0xB1);
    EXPECT_EQ(written[written.size() - 1], bytes.back());
}

// Loading reads a binary file from memory. Wherever it seeks, even behind the end, it must see what the file shows.
TEST(ImageInStream, ReadsWhatTheFileShowsAndLeavesTheFileWhereItWas) {
    const std::string path = testing::TempDir() + "/image_in_stream.bin";
    std::string contents;
    for (int i = 0; i < 5000; ++i)
        contents += static_cast<char>(i * 7 % 251);
    std::ofstream(path, std::ios::binary) << contents;

    zccStatus status = kStatusOk;
    zccFileInStream file(status, path, zccStreamMode::Binary);
    ASSERT_EQ(status, kStatusOk);
    ASSERT_EQ(file.Seek(100), kStatusOk);
    const std::unique_ptr<zfsImageInStream> image = zfsImageInStream::ReadWhole(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(file.Tell(), 100u);
    EXPECT_EQ(image->Tell(), 100u);
    for (const uint32_t position : {0u, 100u, 2047u, 2048u, 4999u, 5000u, 6000u}) {
        SCOPED_TRACE(position);
        ASSERT_EQ(file.Seek(position), image->Seek(position));
        std::array<uint8_t, 3000> fromFile{};
        std::array<uint8_t, 3000> fromImage{};
        EXPECT_EQ(file.GetBlock(fromFile), image->GetBlock(fromImage));
        EXPECT_EQ(fromFile, fromImage);
        EXPECT_EQ(file.Tell(), image->Tell());
        EXPECT_EQ(file.Status(), image->Status());
        EXPECT_EQ(file.ReadStatus(), image->ReadStatus());
    }
}

} // namespace
