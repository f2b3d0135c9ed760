// The compiler's output against bytes laid out by hand. Raw blocks spell the expected bytes.

#include "formdefs/zfdCatalog.h"
#include "tests/formdefs/support/testproduct.h"
#include "tools/formc/compiler.h"

#include <gtest/gtest.h>

namespace {

// A block of the last definition in the source; nothing when it has none of that type.
std::optional<Bytes> BlockOf(const std::string& source, uint16_t type) {
    const formc::Resources resources = formc::Compile(source).at("FORMS.1PA");
    uint16_t lastId = 0;
    for (const auto& [key, data] : resources)
        lastId = std::max(lastId, key.second);
    const auto found = resources.find({type, lastId});
    return found == resources.end() ? std::nullopt : std::optional(found->second);
}

struct ExpectedBlock {
    uint16_t type;
    const char* data; // null: no such block
};

void ExpectBlocks(const std::string& source, std::initializer_list<ExpectedBlock> blocks) {
    for (const auto& [type, data] : blocks) {
        const auto expected = data ? BlockOf(std::string("set S { block 1 {") + data + "} }", 1) : std::nullopt;
        EXPECT_EQ(BlockOf(source, type), expected) << "block " << type;
    }
}

TEST(Blocks, RawData) {
    EXPECT_EQ(BlockOf(R"(set S { block 9 { u8 1 -1; u16 0x0203 be16 0x0203; u32 -2; be32 7; zeros 2
                                           text "ß"; ztext "a"; chars "b\n"; name AB } })",
                      9),
              (Bytes{1, 255, 3,    2,   2, 3,   254,  255, 255, 255, 0,   0,   0,   7,   0,
                     0, 1,   0xDF, 'a', 0, 'b', '\n', 'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '}));
    const Bytes longText = BlockOf("set S { block 9 { text \"" + std::string(255, 'x') + "\" } }", 9).value();
    EXPECT_EQ(Bytes(longText.begin(), longText.begin() + 4), (Bytes{255, 255, 0, 'x'}));
    ExpectBlocks(
        "set S; form F main { field A text \"a\"; omit 2110; block 2100 { u8 7 }; header_type 11000\n"
        "header_count 2; header 1 \"T\" }",
        {{2110, nullptr}, {2100, "u8 7"}, {18000, nullptr}, {11000, R"(u32 0 u16 2 text "F" "T")"}});
}

TEST(Blocks, HeadersAndLists) {
    ExpectBlocks(
        R"(
        set S { revision 4 }
        form M main { line L rows 2 { field A text } }
        form K associated of M {
            revision 3; flags hidden 0x8000; copies 5; number 12; title_field T; master M.L; siblings K M
            title "t"; long_title "l"; subtitle "s"; new_copy_text "n"
            outline 20 group "g" note "x" under M alternative 7 M unlisted
            field T text
        })",
        {{18000, R"(u16 17 text "K" "S" "3" "4" "-32692" "4" "t" "l" "s" "12" "5" "M" "T" "n" "M" "L" "G96.1")"},
         {4160, "u16 2 name K M"},
         {5000, R"(u16 9 text "g" "" "" "x" "20" "M" "7" "M" "1")"}});
    ExpectBlocks(R"(
        form M main in Set { field A text }
        set Set {
            flags navigator import; title "t"; display_name "d"; second_name "2"
            lead_form M; text 7000 2 "c" "d"; names 4340 M; plan_mode M.A; insert_code "c" "d" M.A
            import_link 9 B X "" kind "C" word7 3 texts "t"
            import_link 7 C X Y part 2
            import_link 7 A X Y
        })",
                 {{18500, R"(u16 8 text "Set" "1" "129" "2" "d" "" "t" "G96.1")"},
                  {7000, R"(u16 4 text "M" "" "c" "d")"},
                  {4340, "u16 1 name M"},
                  {4140, "name M A"},
                  {4315, R"(u16 1 ztext "c" "d" name M A)"},
                  {4410, R"(u16 3 8 32 56
                            u8 10 u16 0 7 0 0 u8 0 1 0 0 0 text "A" "X" "Y" "" "" "" ""
                            u8 10 u16 2 9 0 3 chars "C" u8 1 0 0 0 text "B" "X" "" "t" "" "" ""
                            u8 10 u16 1 7 0 0 u8 0 2 0 0 0 text "C" "X" "Y" "" "" "" "")"}});
}

TEST(Blocks, FieldsAndLines) {
    const std::string source = R"(
        set S
        form N attachment { field W amount }
        form F main {
            field A money "a" round_down min -1.5 help 2 extra 9
            line L rows unlimited label "a" removable sort C continued N.W title "t" continuation_title "c" {
                field B text attribute 2 length 5 { choice "x" "y"; choice "z" }
                field C amount output summable "c"
            }
            second_part
            field G one_of; field X check
            after X goto B[2]
        })";
    ExpectBlocks(
        source,
        {
            {1900, "u16 3; name A u8 11 0 0x80 0x20 u16 9; name B u8 7 2 0xC0 1 u16 0; name C u8 12 0 0x40 2 u16 0"},
            {1901, "u16 2; name G u8 1 0 0x80 0 u16 0; name X u8 3 0 0x80 0 u16 0"},
            {2000, "u16 1; name L u16 2 3 0xFFF0 chars \"a\" u8 0"},
            {2001, nullptr},
            {2100, R"(u16 2 6 10; u16 1 text "a"; u16 3 text "c")"},
            {2101, R"(u16 1 1 text "c")"},
            {4121, R"(u16 1 1 text "t")"},
            {2150, "u16 1 2 name N W"},
            {2160, "u16 2; u16 1 u32 -150 0 u16 0 u8 1 0; u16 2 u32 0 0 u16 5 u8 4 0"},
            {2165, "u16 1 1 u8 1 0 1 u16 3"},
            {2170, R"(u16 1 4; u16 2 2 text "x" "y" "z" "z")"},
            {2175, "u16 1 1 u8 2"},
            {2110,
             "u16 1 12 26 38 48 50; u16 3 1 0 0xFDE8 0 5 0; u16 1 4 1 2 2 3; u16 2 1 0 5 2; u16 0; u16 2 2 1 0 3 1 1"},
            {2111, "u16 1 5 0 2 2"},
            {2600, nullptr},
        });
    ExpectBlocks(
        "set S; form F main { field A text; line L rows 2 { field B text; field C text }\n"
        "order B[2] A; order line L(C) }",
        {{2110, "u16 1 12 26 36 42 50; u16 3 2 2 1 0 0xFDE8 0; u16 1 4 1 1 3; u16 1 1 1; u16 1 2 2 0; u16 1 3 2 0"}});
}

TEST(Blocks, DependenciesOfItems) {
    const std::string forms = R"(
        form N attachment in S { field W amount; field V amount = W }
        form F main in S {
            field G one_of; field X check; field A amount; field B amount = A + N[1].V + copies(N)
            function checked() { return X }
            calc FIRST { A = checked() }
            calc LAST { check B > N[2].V }
            independent LAST of N.V
            table t integer decimal1 { -1 0.5; 7 2 }
        })";
    ExpectBlocks(forms, {
                            {2401, "u32 11"},
                            {2600, R"(u16 3 1 14 2 20 3 25 ztext "FIRST" "LAST" "B")"},
                            {2700, "u16 3 8 14 18; u16 2 1 2; u16 1 4; u16 1 3"},
                            {2800, "u16 3 8 12 14; u16 1 3; u16 0; u16 1 4"},
                            {2900, "u16 3 8 10 28; u16 0; u16 1 name N V; u16 3 name N V N __FMCDP_ N __FMDDP_"},
                            {3000, "u16 2 2 3 3 1"},
                            {3100, "u16 1 name N"},
                            {3105, R"(u16 1 2 name N text "V")"},
                            {14001, "u16 2 u8 10 13 u32 -1 5 7 20"},
                        });
    ExpectBlocks(forms + "\nset S { link_table }", {{3110, R"(u16 1; u16 1 4 text "F"; u16 1 4 text "N"; u16 1 3 1)"}});
}

TEST(Blocks, Assembler) {
    ExpectBlocks(R"(
        set S
        form F main {
            field A amount; field B amount
            asm function twice(x money) { load_parameter x; set_result }
            asm ITEM {
                var i integer; var list text[4]
                top: field_reference B row; load_field A; call twice
                name Z; name M; path 2; used_rows path L
                case_with_default done top 7; in 0 1; push_decimal -1.5; push_truth false; u8 200
                done:
            }
            asm block 16001 conversion (n integer) result { load_parameter n; path 1 2 }
        })",
                 {{13300, "u8 1 u16 1 u8 11; u16 8 4 0 0; u8 129 u16 0 u8 128"},
                  {13000,
                   "u16 14 54 2 1 u8 10 7 u16 1 4\n"
                   "u8 118 u16 2 u8 1; u8 116 u16 1 u8 0; u8 103 u16 1\n"
                   "u8 121 u16 1; u8 121 u16 0; u8 122 u16 2; u8 94 1 name L\n"
                   "u8 35 u16 2 68 14 7; u8 6 u16 2 u8 0 1; u8 73 u32 -15 u16 1; u8 74 chars \"0\"; u8 200"},
                  {16001, "u8 1 u16 1 u8 10; u16 8 7 0 0; u8 125 u16 0; u8 121 u16 1 u8 2"},
                  {3100, "u16 2 name M Z"},
                  {2700, "u16 1 4 1 1"},
                  {2800, "u16 1 4 1 2"}});
}

TEST(Files, RecompilingLeavesNoStaleDirectoryCache) {
    const TempDirectory directory;
    const auto scanTrustingCache = [&](zccStatus& status) {
        return ScanCatalog(status, {DirectoryPath(directory.Path())}, false);
    };
    formc::CompileInto("set OLD", directory.Path());
    formc::WriteDirectoryCache(directory.Path());
    formc::CompileInto("set NEW; file \"MORE.4PB\"; form A main; form B main", directory.Path());
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "ctfcache"));

    formc::WriteDirectoryCache(directory.Path());
    zccStatus status = kStatusOk;
    const auto catalog = scanTrustingCache(status);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(catalog->FindFormSetDef("OLD"), nullptr);
    ASSERT_NE(catalog->FindFormSetDef("NEW"), nullptr);
    EXPECT_EQ(catalog->FindFormSetDef("NEW")->GetFormDefs().size(), 2u);
}

} // namespace
