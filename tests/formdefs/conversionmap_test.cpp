/*
 * Tests the maps that tell a conversion which fields and lines a form has. The first tests write
 * the map blocks by hand and read them through zfdBlockTable and zfdPairedTable, whose form
 * entries are then searched with zfdBlockEntryA for fields and zfdBlockEntryB for lines. The last
 * test has the definitions compiled and checks that parameters, maps and program belonging to one
 * conversion are found together. A table must be loaded before it is searched, and a released one
 * finds nothing.
 */
#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdConversionMap.h"
#include "formdefs/zfdConversionProgramBlock.h"
#include "formdefs/zfdFormSetDef.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

namespace {

// Writes the given number of empty forms, F0 up to F(count - 1), as lines for the body of a
// conversion.
std::string OldForms(int count) {
    std::string forms;
    for (int i = 0; i < count; ++i)
        forms += "reads F" + std::to_string(i) + " main { }\n";
    return forms;
}

TEST(ConversionMap, NamesTheFieldsAndLinesOfAForm) {
    // The form entry N begins at offset 4. Its field offsets 8, 17 and 34 count from the word 3
    // before them; names take 8 bytes, so a field has 9 bytes and LINK with its second name 17.
    // Name and two bytes (10), fields (43) and lines (2 + 2 * 15) add up to the expected size of
    // 85.
    const TestProduct product(R"(set S { block 3220 {
        u16 1 4;  name N u8 2 9
        u16 3 8 17 34;  u8 7 name ZULU;  u8 22 name LINK OTHER;  u8 11 name ALPHA
        u16 2;  u16 2 3 40 chars "A" name ROWS;  u16 0x8000 0xFFFF 1 chars "1" name HIGH } }
        form F main)");
    zfdBlockTable table(&product.FormSet(), 0, false, 0);
    zfdBlockEntryC form;
    ASSERT_EQ(table.Load(), kStatusOk);
    ASSERT_TRUE(table.FindRecord("N", form));
    EXPECT_EQ(std::tuple(form.GetWord(), form.GetKindByte(), form.Size()), std::tuple(2, 9, 85u));

    // The second pass repeats the lookups after CountMatches has run and must get the same
    // answers. OTHER is the second name of the kind 22 field, not a field of its own.
    for (const char* search : {"walked", "indexed"}) {
        uint16_t position = 0;
        EXPECT_TRUE(zfdBlockEntryA::Match(form, "ALPHA", position) && position == 3) << search;
        EXPECT_FALSE(zfdBlockEntryA::Match(form, "OTHER", position)) << search;
        EXPECT_EQ(zfdBlockEntryA::CountMatches(form), kStatusOk);
    }
    zfdBlockEntryA field;
    zccNameKey name;
    // Field numbers start at 1, so with three fields both 0 and 4 are refused. ReadKind22 also
    // refuses field 1, whose kind is 7.
    EXPECT_TRUE(zfdBlockEntryA::Locate(form, 2, field) && field.ReadKind22(name) && name == "OTHER");
    EXPECT_TRUE(zfdBlockEntryA::Locate(form, 1, field) && !field.ReadKind22(name));
    EXPECT_FALSE(zfdBlockEntryA::Locate(form, 0, field) || zfdBlockEntryA::Locate(form, 4, field));

    // Both ends of a line's range count as inside: 2 and 3 for ROWS. HIGH runs from 0x8000 to
    // 0xFFFF, so indexes must be compared as unsigned numbers, or 0x9000 would fall out.
    for (const auto& [index, inside] : {std::pair{1, false}, {2, true}, {3, true}, {4, false}, {0x9000, true}})
        EXPECT_EQ(zfdBlockEntryB::ContainsIndex(form, index), inside) << index;
    zfdBlockEntryB range;
    EXPECT_TRUE(zfdBlockEntryB::FindByKey(form, "ROWS", range) && range.GetFlagByte() == 'A');
    EXPECT_FALSE(zfdBlockEntryB::FindByKey(form, "ROW", range));
}

TEST(ConversionMap, OnlyItsSecondHalfMayBeMissingAndNoneDamaged) {
    // A table pairs block 3220 + index with 3215 + index. For index 0 both list N, with 2 in the
    // first and 1 in the second. For index 1 the second half promises a line that is not there,
    // and for index 2 the first half, 3222, is missing.
    const TestProduct product(R"(set S {
        block 3220 { u16 1 4; name N u8 2 0 u16 0 0 };  block 3215 { u16 2 6 6; name N u8 1 0 u16 0 0 }
        block 3221 { u16 0 };                           block 3216 { u16 1 4; name N u8 1 0 u16 0 1 }
        block 3217 { u16 0 } }
        form F main)");
    zfdPairedTable both(&product.FormSet(), 0, 0);
    zfdBlockEntryC form;
    ASSERT_EQ(both.Load(), kStatusOk);
    EXPECT_TRUE(both.LookupRect("N", form) && form.GetWord() == 2) << "the first half wins";
    EXPECT_EQ(both.Release(), kStatusOk);
    EXPECT_FALSE(both.LookupRect("N", form));
    EXPECT_EQ(zfdPairedTable(&product.FormSet(), 0, 1).Load(), kStatusNoDataToAttach);
    EXPECT_EQ(zfdPairedTable(&product.FormSet(), 0, 2).Load(), kStatusNoSuchResource);
}

TEST(ConversionMap, EachCompiledConversionFindsItsOwnMapsAndProgram) {
    // OLD reads F0 to F124 and OLDER reads F0 to F126, so entry 124 exists in both and entry 125
    // in OLDER alone. T has the one program and reads a form of another set.
    const TestProduct product(R"(set S {
        conversion transfer "OLD" "Vorjahr" recalculate { fills F; )" +
                              OldForms(125) + R"( }
        conversion update "T" "Abgleich" marks_values { reads G; fills N F; asm block 16000 conversion { nothing } }
        conversion transfer "OLDER" "Vorvorjahr" { )" +
                              OldForms(127) + R"( } }
        form F attachment { field A amount }
        form N attachment { field W link opens F; line L rows 4 label "a" { field X money; field Y text } }
        set T; form G main { field B date })");
    const zfdFormSetDef* set = &product.FormSet("S");
    zfdBlock3200 parameters(set);
    ASSERT_EQ(parameters.LoadAll(set), 3);
    std::set<std::string> seen;
    for (uint16_t index = 0; index < 3; ++index) {
        zccString from;
        // The order of the compiled conversions is not assumed: the source name read here decides
        // what is expected, and the set of names shows at the end that three different ones came
        // up.
        ASSERT_EQ(parameters.Load(index), kStatusOk);
        parameters.ReadTextA(from);
        seen.insert(from.ToStdString());
        zfdPairedTable source(set, index, zfdPairedTable::kSourceMap), target(set, index, zfdPairedTable::kTargetMap);
        zfdConversionProgramBlock program(set, 0);
        program.SetIndex(index);
        // The index now counts the parameter blocks, and the program is sought in the file of the
        // one selected. Without this, a conversion that has no program could be given that of T.
        program.SetSubIndex(zfdBlockType::kConversionParameters);
        EXPECT_EQ(program.Load() == kStatusOk, from == "T");
        for (zfdPairedTable* map : {&source, &target}) {
            map->SetTypeB(zfdBlockType::kConversionParameters);
            ASSERT_EQ(map->Load(), kStatusOk);
        }
        // The words reflect, in this order, an update instead of a transfer, the keyword
        // recalculate and the keyword marks_values.
        EXPECT_EQ(std::tuple(parameters.GetWordA(), parameters.GetWordB(), parameters.GetWordC()),
                  std::tuple(from == "T", from == "OLD", from == "T"));

        zfdBlockEntryC form;
        uint16_t position = 0, first = 0, last = 0;
        EXPECT_EQ(source.GetEntry(124, form) && form.GetName() == "F124", from != "T");
        EXPECT_EQ(source.GetEntry(125, form) && form.GetName() == "F125", from == "OLDER");
        EXPECT_EQ(source.LookupRectB("F126", position) && position == 126, from == "OLDER");
        if (from == "T") {
            zccNameKey name;
            zfdBlockEntryA field;
            EXPECT_TRUE(source.LookupRect("G", form) && zfdBlockEntryA::Locate(form, 1, field) &&
                        field.GetKindByte() == 4);
            ASSERT_TRUE(target.GetEntry(0, form) && form.GetWord() == zfdFormKind::kAttachment);
            EXPECT_TRUE(zfdBlockEntryA::Locate(form, 1, field) && field.ReadKind22(name) && name == "F");
            // Lines are counted from 0 here but fields from 1: W is field 1, so line L with X and
            // Y covers fields 2 to 3.
            EXPECT_TRUE(zfdBlockEntryB::GetRangeAt(form, 0, name, first, last) && name == "L" && first == 2 &&
                        last == 3);
        }
    }
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
