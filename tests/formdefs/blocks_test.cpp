/*
 * Compiles small form definitions from source text, loads single blocks from them and checks what
 * lookups return for present, missing and damaged data. A view or handle is made for a form or
 * form set, loaded, and then asked to fill a record that the caller owns. Many blocks are written
 * byte by byte, so that counts, offsets and lengths can contradict the data behind them. The
 * checks also cover what is left in the caller's record or buffer after a failure, since the same
 * object is reused from one lookup to the next.
 */
#include "formdefs/zccCodeRecord.h"
#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdBlock4315.h"
#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfsLineBlockView.h"
#include "tests/formdefs/support/testproduct.h"

#include <gmock/gmock.h>

namespace {

TEST(KeyedBlocks, FindTheirKeysInUnsignedOrder) {
    // The counts and lengths are written by hand. Block 2165 announces nine records and ends after
    // the key of the second, block 2101 has key 5 behind key 9, and the last text of block 4121
    // claims 50 bytes with none following.
    const TestProduct product(R"(form F main in S {
        block 2175 { u16 4; u16 3 u8 1; u16 7 u8 2; u16 9 u8 3; u16 0xFFFF u8 1 }
        block 2165 { u16 9; u16 1 u8 1 0 1 u16 4 }
        block 2101 { u16 3; u16 2 text "two"; u16 9 text "nine"; u16 5 text "out of order" }
        block 4121 { u16 2; u16 2 text "two"; u16 9 u8 50 } })");
    const zfdFormDef* form = &product.Form("F");

    zccFlagsBlock flags(form);
    zccFlagsRecord record;
    ASSERT_EQ(flags.Load(), kStatusOk);
    // The second number holds both flags, so 3 means both are set. Key 0xFFFF must rank above 9;
    // compared as signed it would be -1 and break the search. The keys with 0 lie below, between
    // and above the small keys, and also show that a miss clears the flags left by the hit before.
    for (const auto& [key, bits] : {std::pair{3, 1}, {7, 2}, {9, 3}, {0xFFFF, 1}, {0, 0}, {8, 0}, {10, 0}}) {
        EXPECT_EQ(flags.Find(key, record), bits ? kStatusOk : kStatusKeyNotFound) << key;
        EXPECT_EQ(record.Flag0() + 2 * record.Flag1(), bits) << key;
    }

    zfsBlock2165View cutShort(form);
    zfsBlock2165Record table;
    ASSERT_EQ(cutShort.Load(), kStatusOk);
    // Load accepts the short block, and the missing bytes come to light in the lookup, even for
    // the first key.
    EXPECT_EQ(cutShort.FindByKey(1, table), kStatusNoDataToAttach);

    zfdFieldBlock2101 walked(form);
    zccCountedText text;
    ASSERT_EQ(walked.Load(), kStatusOk);
    EXPECT_EQ(walked.FindByField(9, text), kStatusOk);
    EXPECT_EQ(text.View(), "nine");
    EXPECT_EQ(walked.FindByField(5, text), kStatusKeyNotFound) << "the walk stops at a greater key";
    zfdFieldBlock4121 overrun(form);
    ASSERT_EQ(overrun.Load(), kStatusOk);
    EXPECT_EQ(overrun.FindByField(9, text), kStatusNoDataToAttach);
}

// Fields are numbered through the form: NAME 1, SUM 2, KIND 3, and the columns A and B of the
// table 4 and 5. The tests use these numbers. PLAIN has neither limits nor an order exception, so
// the blocks for them are absent there.
constexpr std::string_view kFieldBlocks = R"(
    set S
    form F main {
        field NAME text length 30
        field SUM money min -1.00 max 99.99
        field KIND text { choice "a" "first"; choice "b" "second" }
        line T rows 4 removable sort B { field A text; field B text }
        after B[2] goto NAME
        after B goto SUM
    }
    form PLAIN main { field NAME text })";

TEST(FieldBlocks, LimitsArePresentOneByOne) {
    const TestProduct product(kFieldBlocks);
    zfsBlock2160View block(&product.Form("F"));
    zfsBlock2160Record limits;
    // The status is ignored on purpose of the comparison: one record serves all three fields, so
    // field 3 would show the limits of field 2 if GetRecord did not clear it.
    const auto limitsOf = [&](uint16_t field) {
        block.GetRecord(field, limits);
        return std::tuple(limits.GetMinimum(), limits.GetMaximum(), limits.GetOptionalNumber());
    };
    constexpr auto none = std::nullopt;
    ASSERT_EQ(block.Load(), kStatusOk);
    EXPECT_TRUE(limitsOf(1) == std::tuple(none, none, 30));
    // Money limits are counted in hundredths: -1.00 is -100 and 99.99 is 9999.
    EXPECT_TRUE(limitsOf(2) == std::tuple(-100, 9999, none));
    EXPECT_TRUE(limitsOf(3) == std::tuple(none, none, none));

    // A new owner needs a new Load. After it fails, the view must not answer from the block of the
    // former form.
    block.SetOwner(&product.Form("PLAIN"));
    EXPECT_EQ(block.Load(), kStatusNoSuchResource);
    EXPECT_EQ(block.GetRecord(1, limits), kStatusKeyNotFound) << "no block means no limits";
}

TEST(FieldBlocks, ChoiceListsAndTableInformation) {
    const TestProduct product(kFieldBlocks);
    zfsBlock2170View lists(&product.Form("F"));
    zfsFieldViewRecord list;
    zfsStringRecordArray choices;
    zfsStringRecord choice;
    // The list has not been attached to a record yet, so it has nothing to hand over.
    EXPECT_EQ(list.ApplyTo(choices), kStatusOutOfMemory);
    ASSERT_EQ(lists.Load(), kStatusOk);
    ASSERT_EQ(lists.FindRecordByKey(3, list), kStatusOk);
    ASSERT_EQ(list.ApplyTo(choices), kStatusOk);
    // Items count from 0, so 1 is the second choice. Asking for item 2, one past the end, empties
    // the record that still holds "b".
    choices.GetItem(1, choice);
    EXPECT_EQ(choice.GetText(), "b");
    EXPECT_EQ(choice.GetSecondText(), "second");
    choices.GetItem(2, choice);
    EXPECT_EQ(choice.GetText(), "");

    zfsBlock2165View tables(&product.Form("F"));
    zfsBlock2165Record table;
    ASSERT_EQ(tables.Load(), kStatusOk);
    ASSERT_EQ(tables.FindByKey(1, table), kStatusOk);
    EXPECT_TRUE(table.GetRowsRemovable() && !table.GetRowFrame() && table.GetSortable());
}

TEST(FieldBlocks, OrderExceptionsLeadBothWays) {
    const TestProduct product(kFieldBlocks);
    zfsBlock2111View block(&product.Form("F"));
    // Field and row go in and come out through the same variables, so the result shows both the
    // status and whether a miss left them as they were. No Load comes before these lookups.
    const auto ask = [&](auto lookup, uint16_t field, uint16_t row) {
        const zccStatus status = (block.*lookup)(field, row, field, row);
        return std::tuple<int, int, int>(status, field, row);
    };
    // Row 2 of column B leads to NAME, outside the table and therefore row 0. Row 3 has no
    // exception of its own, and the general one for B answers to row 0, not to row 3.
    EXPECT_EQ(ask(&zfsBlock2111View::Lookup, 5, 2), std::tuple(0, 1, 0));
    EXPECT_EQ(ask(&zfsBlock2111View::Lookup, 5, 3), std::tuple(200, 5, 3));
    EXPECT_EQ(ask(&zfsBlock2111View::Lookup, 5, 0), std::tuple(0, 2, 0));
    EXPECT_EQ(ask(&zfsBlock2111View::ReverseLookup, 1, 0), std::tuple(0, 5, 2));
    EXPECT_EQ(ask(&zfsBlock2111View::ReverseLookup, 3, 0), std::tuple(200, 3, 0));
    block.SetOwner(&product.Form("PLAIN"));
    EXPECT_EQ(ask(&zfsBlock2111View::ReverseLookup, 1, 0), std::tuple(202, 1, 0));
}

TEST(FieldBlocks, ADamagedFieldOrderDoesNotLoad) {
    // The numbers are 16-bit words. The six leading ones take 12 bytes, so offset 12 points at the
    // word right behind them. FORMAT starts with 2 instead of 1, OFFSET points to byte 99 beyond
    // the end, and COUNT leads to a 2 at byte 14 with too little data after it.
    const TestProduct product(R"(
        set S
        form FORMAT main { block 2110 { u16 2 12 12 12 12 12 0 } }
        form OFFSET main { block 2110 { u16 1 12 12 12 12 99 0 } }
        form COUNT main { block 2110 { u16 1 14 12 12 12 12 0 2 1 0 } })");
    for (const auto& [form, expected] : {std::pair{"FORMAT", 215}, {"OFFSET", 203}, {"COUNT", 203}}) {
        zfsLineBlockView block(&product.Form(form));
        EXPECT_EQ(block.Load(), expected) << form;
        EXPECT_FALSE(block.IsLoaded());
        EXPECT_EQ(block.GetLineCount(), 0);
    }
}

TEST(TextLists, CopyOnlyWhatFits) {
    // The four texts are numbered from 0. The second has 256 characters, too many for GetString
    // and for the small buffer below.
    const TestProduct product("set S { texts 4150 \"12345\" \"" + std::string(256, 'x') + R"(" "what" "year"
                                       block 4140 { name "PLAN" "MODE" }; names 4160 A B })");
    zccCatalogNamesHandle list(&product.FormSet());
    EXPECT_TRUE(list.GetName2().IsBlank());
    ASSERT_EQ(list.Load(), kStatusOk);
    // GetName3 reads text 3, "year", and gives it in capitals. A text number past the end, like 6,
    // gives a blank name.
    EXPECT_EQ(list.GetName3(), "YEAR");
    EXPECT_TRUE(list.GetName6().IsBlank());

    // Five characters and the closing zero. With one byte less the copy is refused and the buffer
    // emptied, so no shortened text is left behind.
    char buffer[6];
    EXPECT_EQ(list.GetText(0, buffer), kStatusOk);
    EXPECT_STREQ(buffer, "12345");
    EXPECT_EQ(list.GetText(0, std::span(buffer).first(5)), kStatusBufferTooSmall);
    EXPECT_STREQ(buffer, "");
    zccString text = "old";
    EXPECT_EQ(list.GetString(1, text), kStatusBufferTooSmall);
    EXPECT_EQ(text, "");
    // The first false is the text of 256 characters, the last one the end of the list. A text that
    // does not fit is still passed over, so false alone does not mean the end.
    for (const bool expected : {true, false, true, true, false})
        EXPECT_EQ(list.NextText(buffer), expected);

    zccNameKey first, second;
    zccNamePairHandle pair(&product.FormSet());
    ASSERT_EQ(pair.Load(), kStatusOk);
    pair.GetNames(first, second);
    EXPECT_TRUE(first == "PLAN" && second == "MODE");
    zccNameListHandle names(&product.FormSet());
    ASSERT_EQ(names.Load(), kStatusOk);
    // The third call fails and must leave B in the second key, which the next line checks.
    EXPECT_TRUE(names.NextName(first) && names.NextName(second) && !names.NextName(second));
    EXPECT_TRUE(first == "A" && second == "B");
}

TEST(ImportLinks, AreFoundByCodeAndByName) {
    // The codes are neither sorted nor unique, and 60000 does not fit a signed 16-bit number.
    const TestProduct product(R"(
        set S {
            import_link 50 A X Y kind "C" word7 1 texts "one" "two"
            import_link 40 A Z X word7 2
            import_link 30 B X X
            import_link 30 C P Q part 2
            import_link 60000 A P Q
            insert_code "NA" "Name" A.X
        }
        form A main { field X text })");
    zccCodeRecordHandle links(&product.FormSet());
    zccCodeRecord link;
    ASSERT_EQ(links.Load(), kStatusOk);
    // Code 50 comes last because the checks after the loop use the link it leaves behind.
    for (const uint16_t code : {30, 40, 60000, 50}) {
        ASSERT_EQ(links.GetByCode(code, link), kStatusOk) << code;
        EXPECT_EQ(link.Code(), code);
    }
    EXPECT_EQ(link.Byte9(), 'C');
    EXPECT_EQ(link.GetText2(), "two");
    ASSERT_EQ(links.GetByCodeAndPart(30, 2, link), kStatusOk);
    EXPECT_EQ(link.GetName1(), "C");
    EXPECT_EQ(links.GetByCodeAndPart(40, 2, link), kStatusNoImportLink);

    std::vector<zccCodeRecord> found;
    EXPECT_FALSE(links.FindByName("C", "X", found));
    EXPECT_TRUE(links.FindByName("A", "X", found));
    EXPECT_EQ(found.size(), 2u);
    // Adds to the list instead of replacing it. Of the links that name X in form A, just 40 has
    // word7 2, so the two found before become three.
    EXPECT_TRUE(links.ScanForName("A", "X", 2, found));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found.back().Code(), 40);

    zfdBlock4315 codes(&product.FormSet());
    zfdBlock4315Rec code;
    EXPECT_EQ(codes.LoadAll(), 1);
    ASSERT_TRUE(codes.Load() == kStatusOk && codes.Next(code));
    EXPECT_TRUE(code.GetCodeName() == "NA" && code.GetDescription() == "Name" && code.GetFieldName() == "X");
}

TEST(ConversionParameters, NeedTheirFormatWordAndAllTheirBytes) {
    // The three files give one block each. B has format word 4, and A ends one byte earlier than
    // C.
    const TestProduct product(R"(
        file "A.1PA"
        set S { block 3200 { u16 5 u8 1 text "OLD" "shown" u8 2 } }
        =====
        file "B.1PA"
        set S { block 3200 { u16 4 } }
        =====
        file "C.1PA"
        set S { block 3200 { u16 5 u8 1 text "OLD" "shown" u8 2 3 } })");
    zfdBlock3200 block(&product.FormSet());
    zccString text;
    // Counts the blocks without judging them, so the two that cannot be loaded are included.
    EXPECT_EQ(block.LoadAll(&product.FormSet()), 3);
    // Number 0 is the block of C.1PA, the last of the three files, and number 2 that of A.1PA,
    // which lacks the byte for the third word.
    ASSERT_EQ(block.Load(0), kStatusOk);
    block.ReadTextB(text);
    EXPECT_EQ(text, "shown");
    EXPECT_EQ(std::tuple(block.GetWordA(), block.GetWordB(), block.GetWordC()), std::tuple(1, 2, 3));
    EXPECT_EQ(block.Load(1), kStatusDefinitionVersion);
    EXPECT_EQ(block.Load(2), kStatusNoDataToAttach);
    EXPECT_EQ(block.Load(3), kStatusNoSuchResource);
}

} // namespace
