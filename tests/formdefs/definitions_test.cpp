/*
 * Tests forms and form sets as they are read from definition files: header texts, field and line
 * tables, and the resources beneath them. The tables can be read while a zfdTableLock holds them;
 * without the lock their records are not handed out. A zccResourceHandle picks one block among
 * several files by owner, type and index, and keeps it locked from Load to Unload. The later tests
 * trace when such a block is released, discarded and read again, which decides how long a pointer
 * into it may be used.
 */
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdDefResource.h"
#include "platform/kernel/memory.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

namespace {

TEST(Definition, TakesItsTextsFromTheHeader) {
    const TestProduct product(R"(
        set S { title "Set"; second_name "Second"; display_name "Federal" }
        form MAIN main { title "Short"; flags 0x20 }
        form SUB associated of MAIN { title "Short"; long_title "Long"; subtitle "Sub"; number 42 }
        form FIVE attachment { copies 3; flags 4; header_count 5 }
        form BARE main { title "never read"; header_count 4 })");

    EXPECT_EQ(product.FormSet().GetTitle(), "Set");
    EXPECT_EQ(product.FormSet().GetSecondName(), "Second");
    EXPECT_EQ(product.FormSet().GetDisplayName(), "Federal");

    const zfdFormDef& main = product.Form("MAIN");
    EXPECT_FALSE(main.HasLongTitle());
    // Without a long title the short one stands in for it.
    EXPECT_EQ(main.GetLongTitle(), "Short");
    // One bit in common with the second mask is enough: 0x20 meets 0x30 but not 0x10, and the
    // matching 0x20 in the first argument does not make up for that.
    EXPECT_TRUE(main.TestFlags(0, 0x30));
    EXPECT_FALSE(main.TestFlags(0x20, 0x10));
    EXPECT_EQ(main.GetHeaderString(17), "");

    const zfdFormDef& sub = product.Form("SUB");
    EXPECT_EQ(sub.GetLongTitle(), "Long");
    EXPECT_EQ(sub.GetHeaderText8(), "Sub");
    EXPECT_EQ(sub.GetHeaderNumber9(), 42);
    EXPECT_EQ(sub.GetParentFormName(), "MAIN");

    EXPECT_EQ(product.Form("FIVE").GetFlags(), 4u);
    EXPECT_EQ(product.Form("FIVE").GetMaxCopies(), 0);
    EXPECT_EQ(product.Form("BARE").GetNumber(), 0);
    EXPECT_EQ(product.Form("BARE").GetHeaderString(zfdFormHeader::kName), "");
}

// The fields are numbered through both parts from 1: ZUVE, LABC, WHAT, COST and, from the second
// part, AGE as 5. The lines are COSTS (1) with fields 3 and 4, and KIDS (2) with field 5.
constexpr std::string_view kTables = R"(
    set S
    form MAIN main {
        field ZUVE money round_up attribute 3 extra 77
        field LABC text
        line COSTS rows 3 label "a" continued MORE { field WHAT text "Wofür"; field COST amount }
        second_part
        line KIDS rows unlimited label "3" { field AGE integer }
        block 1901 { u16 1 name "AGE" u8 10 5 u16 0x40 0 }
    }
    form MORE associated of MAIN { copies 0 })";

TEST(Tables, CountAcrossBothPartsAndNeedTheLock) {
    const TestProduct product(kTables);
    const zfdFormDef& form = product.Form("MAIN");
    {
        const zfdTableLock lock(form);
        { const zfdTableLock nested(form); }
        EXPECT_EQ(form.GetFieldCount(), 5);
        // Field numbers run from 1 to 5, so 0 and 6 give no record. This leaves 0 free to mean
        // "not found" in FindField and "in no line" in the line searches.
        EXPECT_EQ(form.GetFieldRecord(0), nullptr);
        EXPECT_EQ(form.GetFieldRecord(6), nullptr);
        EXPECT_EQ(form.FindField("age"), 5);
        EXPECT_EQ(form.FindField("NONE"), 0);
        EXPECT_FALSE(form.IsSecondaryField(4));
        EXPECT_TRUE(form.IsSecondaryField(5));
        EXPECT_EQ(form.GetFieldRecord(1)->attribute, 3);
        EXPECT_EQ(form.GetFieldRecord(5)->attribute, 0);

        EXPECT_EQ(form.FindLineOfField(2), 0);
        EXPECT_EQ(form.FindLineOfFieldName("COST"), 1);
        EXPECT_EQ(form.FindLineOfFieldName("NONE"), 0);
        EXPECT_EQ(form.FindLineIndexByKey("KIDS"), 2);
        EXPECT_EQ(form.FindLineRecordByName("NONE"), nullptr);
        EXPECT_EQ(form.GetRowCountOfField(3), 3);
        EXPECT_EQ(form.GetRowCountOfField(5), zfdLineRecord::kUnlimitedRows);
        EXPECT_EQ(form.GetLineCodeOfField(4), 'a');

        // The pointer is taken before the release and read after it, so it would dangle if a
        // locked table could be dropped.
        const zfdFieldRecord* record = form.GetFieldRecord(1);
        product.FormSet().ReleaseUnused();
        EXPECT_EQ(record->name, "ZUVE") << "locked tables stay";
    }
    EXPECT_EQ(form.GetFieldRecord(1), nullptr);
    product.FormSet().ReleaseUnused();
    // After the release the new lock has to bring the tables back, second part included.
    const zfdTableLock again(form);
    EXPECT_EQ(form.FindField("AGE"), 5);
}

TEST(Tables, GiveFieldInformationDescriptionsAndLinks) {
    const TestProduct product(kTables);
    const zfdFormDef& form = product.Form("MAIN");
    zccStatus status = kStatusOk;

    const zfdFieldInfo plain(status, &form, 1);
    // ZUVE has no text of its own, so its label is made from its name.
    EXPECT_EQ(plain.label, "Zuve");
    EXPECT_EQ(plain.flags, zfdFieldRecord::kInput | zfdFieldRecord::kRoundUp);
    EXPECT_EQ(plain.value, 77);
    EXPECT_EQ(plain.GetLineCodeIndex(1), 0);
    const zfdFieldInfo lettered(status, &form, "COST");
    EXPECT_EQ(std::tuple(lettered.lineIndex, lettered.firstField, lettered.lastField), std::tuple(1, 3, 4));
    // Line codes count on from the label of the first row: row 3 of "a" is 'c', and row 2 of "3"
    // is 4. Field 1 is in no line and gets 0.
    EXPECT_EQ(lettered.GetLineCodeChar(3), 'c');
    const zfdFieldInfo numbered(status, &form, "AGE");
    EXPECT_FALSE(numbered.HasNonDigitLineCode());
    EXPECT_EQ(numbered.GetLineCodeIndex(2), 4);
    // A field number beyond the table is no error, just a type of 0; a missing form sets the
    // status.
    EXPECT_EQ(zfdFieldInfo(status, &form, 9).type, 0);
    EXPECT_EQ(status, kStatusOk);
    zfdFieldInfo(status, nullptr, 1);
    EXPECT_EQ(status, kStatusNoObject);

    // The definition text is UTF-8, while the description comes back with one byte for the umlaut.
    EXPECT_EQ(form.GetFieldDescription(3), "Wof\xFCr");
    // A field without a text whose name is L and a line number is described by that line, in lower
    // case.
    EXPECT_EQ(form.GetFieldDescription(2), "Line abc");
    EXPECT_EQ(form.GetFieldDescription(9), "");
    EXPECT_EQ(form.GetFieldDescriptionByName("L12A"), "Line 12a");

    zccNameKey name;
    EXPECT_EQ(form.GetLinkedNamesOfLine("COSTS", name), kStatusOk);
    EXPECT_EQ(name, "MORE");
    // The name is blanked when nothing is found, so the MORE of the call before cannot be taken
    // for an answer.
    EXPECT_EQ(form.GetLinkedNamesOfLineIndex(2, name), kStatusKeyNotFound);
    EXPECT_TRUE(name.IsBlank());
    // The itemization form depends on the field's type: money gives ITEM, amount ITEMD and integer
    // ITEMI, while text has none.
    for (const auto& [field, itemization] : {std::pair{1, "ITEM"}, {4, "ITEMD"}, {5, "ITEMI"}, {2, ""}}) {
        EXPECT_EQ(form.GetItemizationFormName(field, name), *itemization ? kStatusOk : kStatusNoItemizationForm);
        EXPECT_EQ(name, itemization);
    }
}

TEST(Tables, TheStoredFormatIsConverted) {
    // The stored tables begin with their size in bytes instead of a count: 72 is three records of
    // 24, and the blank first one is not counted. A name of up to 8 bytes ends at its zero and is
    // put in capitals, so "abc" followed by "junk" becomes ABC.
    const TestProduct product(R"(
        form OLD main in S {
            header_type 11000; header 3 "0"; title "Old"
            block 1900 { u32 72; zeros 24
                         ztext "abc" chars "junk" u16 0x1040 9 0 u8 11 zeros 9
                         chars "EIGHTCHR" u16 0 0 0 u8 7 zeros 9 }
            block 1901 { u32 24; ztext "SECOND" zeros 7 u8 10 zeros 9 }
            block 2000 { u32 10; u16 1 2 4 u8 0 65 0 0 }
        })");
    const zfdFormDef& form = product.Form("OLD");
    EXPECT_EQ(product.FormSet().GetRevision(), 0);
    EXPECT_EQ(form.GetTitle(), "Old");

    // The second round releases what the first one converted and has to arrive at the same
    // records.
    for (int round = 0; round < 2; ++round) {
        form.ReleaseUnused();
        const zfdTableLock lock(form);
        ASSERT_EQ(form.GetFieldCount(), 3);
        const zfdFieldRecord& first = *form.GetFieldRecord(1);
        EXPECT_EQ(std::tuple(first.name, first.type, first.flags, first.value), std::tuple("ABC", 11, 0x1040, 9));
        EXPECT_EQ(form.FindField("EIGHTCHR"), 2);
        EXPECT_EQ(form.FindField("SECOND"), 3);
        EXPECT_EQ(form.GetRowCountOfField(2), 4);
        EXPECT_EQ(form.GetLineCodeOfField(1), 'A');
    }
}

TEST(Tables, APartShorterThanItsCountFailsTheLock) {
    // A field record has 14 bytes, so two of them need 28, where FIELDS has 8 + 19 = 27. The size
    // in STORED is far beyond its 48 bytes. SWAPPED has its count in big-endian order: read the
    // usual way, the 1 becomes 256.
    const TestProduct product(R"(
        set S
        form FIELDS main { block 1901 { u16 2 name "A" zeros 19 } }
        form LINES main { field A text; block 2000 { u16 1 zeros 15 } }
        form STORED main { header_type 11000; block 1900 { u32 0x7FFFFFFF zeros 48 } }
        form SWAPPED main { block 1900 { be16 1 name "A" zeros 6 } })");
    for (const zfdFormDef* form : product.FormSet().GetFormDefs()) {
        EXPECT_EQ(form->LockTables(), kStatusNoDataToAttach) << form->GetName().ToText();
        EXPECT_FALSE(form->GetFieldTable().IsLocked());
    }
    // With the bytes swapped the count is 1 again, and the 14 bytes of the block are enough.
    ASSERT_EQ(product.Form("SWAPPED").LockTables(true), kStatusOk);
    EXPECT_EQ(product.Form("SWAPPED").FindField("A"), 1);
}

// The full header read last is the first source, so the order of the sources is C, B, A.
constexpr std::string_view kThreeSources = R"(
    file "A.1PA"
    set S { block 100 { chars "a" }; block 200 { chars "x" }; block 300 { } }
    =====
    file "B.1PA"
    set S { block 100 { chars "b" } }
    =====
    file "C.1PA"
    set S { block 200 { chars "z" } })";

// Loads the handle and returns its data as text, or the status as a number when the load fails.
// The text is copied before Unload gives up the lock.
std::string Contents(zccResourceHandle& handle) {
    const zccStatus status = handle.Load();
    const std::string contents = status == kStatusOk ? std::string(AsText(handle.GetData())) : std::to_string(status);
    handle.Unload();
    return contents;
}

TEST(ResourceHandle, SelectsAmongTheSources) {
    const TestProduct product(kThreeSources);
    zccResourceHandle handle(100);
    // Without an owner there is no source to search, and the load fails with 202.
    EXPECT_EQ(Contents(handle), "202");
    handle.SetOwner(&product.FormSet());
    EXPECT_EQ(Contents(handle), "b");
    // The index counts the files that have block 100: B comes first with "b", then A with "a". C
    // is not counted, and an index past the second file fails.
    for (const auto& [index, expected] : {std::pair{1, "a"}, {0, "b"}, {2, "202"}, {0xFFFF, "202"}}) {
        handle.SetIndex(index);
        EXPECT_EQ(Contents(handle), expected);
    }
    EXPECT_EQ(product.FormSet().LoadResourcesUpTo(100), 2);

    // With a sub index, the index counts the files that have block 200 instead, C and then A, and
    // block 100 is taken from the file found.
    handle.SetSubIndex(200);
    handle.SetIndex(1);
    EXPECT_EQ(Contents(handle), "a") << "from the file of the second block 200";
    handle.SetIndex(0);
    EXPECT_EQ(Contents(handle), "202") << "the file of the first block 200 has no block 100";
}

TEST(ResourceHandle, ADiscardedResourceIsReadAgain) {
    const TestProduct product(kThreeSources);
    zccResourceHandle handle(&product.FormSet(), 100);
    ASSERT_EQ(handle.Load(), kStatusOk);
    EXPECT_EQ(DiscardGlobalBlocks(), 0) << "not while it is locked";
    handle.Unload();
    EXPECT_EQ(DiscardGlobalBlocks(), 1);
    EXPECT_EQ(Contents(handle), "b");

    EXPECT_EQ(DiscardGlobalBlocks(), 1);
    // The files are closed first, so that the next load has to open B.1PA again. As it is gone,
    // the load fails; it does not fall back on the "a" of A.1PA.
    zfdResourceRef::CloseSharedModule();
    zccResourceModule::CloseUnusedFiles();
    std::filesystem::remove(product.program.FormsPath() / "B.1PA");
    EXPECT_EQ(Contents(handle), "202");
}

// A resource keeps its block locked between its uses, so that the next lock is a count. A lock after the last unlock
// takes the bytes as they are then, also when they changed while the resource was in use; a discard drops the bytes
// of an unused resource all the same, and a resource that ends takes its lock with it.
TEST(ResourceHandle, ALockAfterTheLastUnlockTakesTheBytesAsTheyAreThen) {
    {
        const TestProduct product(kThreeSources);
        zccResourceHandle handle(&product.FormSet(), 100);
        ASSERT_EQ(handle.Load(), kStatusOk);
        const std::string longer(200, 'n');
        // A second user of the same resource changes its block while the handle still has it
        // locked. The new text is longer, so the handle must not keep the old address or size for
        // its next load.
        const zfdResourcePtr resource = product.FormSet().AcquireResource(100);
        ASSERT_EQ(resource->GetBlock().SetData(AsBytes(longer)), kStatusOk) << "while the handle uses it";
        product.FormSet().ReleaseResource(resource);
        handle.Unload();
        EXPECT_EQ(Contents(handle), longer);
        EXPECT_EQ(Contents(handle), longer) << "taken again";
        EXPECT_EQ(DiscardGlobalBlocks(), 1);
        EXPECT_EQ(Contents(handle), "b") << "read again from its file";
    }
    EXPECT_EQ(DiscardGlobalBlocks(), 0) << "nothing is left of the product";
}

TEST(ResourceHandle, OnlyUnlockedResourcesAreReleased) {
    const TestProduct product(kThreeSources);
    const zfdFormSetDef& formSet = product.FormSet();
    zccResourceHandle idle(&formSet, 100);
    EXPECT_EQ(Contents(idle), "b");
    // The stamp tells whether resources were released since it was taken. Loading block 200 below
    // leaves it valid; a release that really drops something does not.
    uint32_t stamp = formSet.GetAcquisitionStamp();
    {
        zccResourceHandle busy(&formSet, 200);
        // The second Load adds to the lock, and no Unload follows: the end of the handle has to
        // give back both.
        busy.Load();
        busy.Load();
        formSet.ReleaseResourceIfUnused(200, 0);
        EXPECT_FALSE(formSet.ChangedSince(stamp));
        // Block 100 is idle and goes, which the stamp shows, while block 200 stays readable under
        // its lock.
        formSet.ReleaseUnused();
        EXPECT_TRUE(formSet.ChangedSince(stamp));
        EXPECT_EQ(AsText(busy.GetData()), "z");
        EXPECT_EQ(Contents(idle), "b");
    }
    // The old stamp is already outdated, so a new one is needed to see the release of block 200.
    stamp = formSet.GetAcquisitionStamp();
    formSet.ReleaseResourceIfUnused(200, 0);
    EXPECT_TRUE(formSet.ChangedSince(stamp)) << "the handle took its lock with it";
}

TEST(ResourceHandle, TellsAMissingBlockFromAnEmptyOne) {
    const TestProduct product(kThreeSources);
    // Block 300 exists in A.1PA without data, and 301 exists nowhere. Both count 0 entries, so the
    // status alone tells them apart.
    for (const auto& [type, expected] : {std::pair{300, kStatusResourceEmpty}, {301, kStatusNoSuchResource}}) {
        zccStatus status = kStatusOk;
        EXPECT_EQ(zfdDefResource(status, &product.FormSet(), type).GetCount(), 0);
        EXPECT_EQ(status, expected);
    }
    zccTextListHandle list(&product.FormSet(), 300);
    EXPECT_EQ(list.Load(), kStatusNoDataToAttach);
    EXPECT_FALSE(list.IsLoaded());
}

} // namespace
