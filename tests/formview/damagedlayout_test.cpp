// Layout blocks cut short at every length, and bytes that name what the layout does not have: each gives its status.

#include "formview/formviewconstants.h"
#include "formview/zweRowTable.h"
#include "tests/formview/formcanvas.h"
#include "tests/returndata/support/testreturn.h"
#include "tools/formc/compiler.h"

#include <gtest/gtest.h>

namespace {

constexpr char kForm[] = R"(
set DEMO { lead_form MAIN }
form MAIN main {
    title "Testbogen"
    field NAME text "Name"
    line POSTEN rows 6 { field WAS text "Art"; field WERT money summable "Betrag" }
    layout {
        masthead "Testbogen"
        section "Angaben" {
            row "Name" NAME
            table POSTEN rows 3
            picture 96 {
                "#..#"
                ".##."
            }
        }
    }
%BLOCK%
}
)";

std::string WithBlock(uint16_t type, ByteSpan data) {
    std::string block;
    if (!data.empty() || type != 0) {
        block = "block " + std::to_string(type) + " {";
        if (!data.empty()) {
            block += " u8";
            for (const uint8_t byte : data)
                block += " " + std::to_string(byte);
        }
        block += " }";
    }
    std::string text = kForm;
    text.replace(text.find("%BLOCK%"), 7, type == 0 ? "" : block);
    return text;
}

// The screen blocks of MAIN as the compiler writes them.
formc::Resources MainBlocks() {
    const formc::DefinitionFiles files = formc::Compile(WithBlock(0, {}));
    for (const auto& [name, resources] : files) {
        for (const auto& [key, data] : resources) {
            if (key.first == 9126 && key.second == 2)
                return resources;
        }
    }
    return {};
}

// The first status of attaching, painting, hit-testing, walking and navigating the form.
zccStatus UseLayout(TestEnvironment& env) {
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& form = formSet.FindForm("MAIN") ? *formSet.FindForm("MAIN") : AddForm(formSet, "MAIN");
    Enter(form, "NAME", "Erika Muster");
    for (uint16_t row = 1; row <= 5; ++row)
        Enter(form, "WERT", std::to_string(row), row);
    zccStatus status = kStatusOk;
    zweFormPageLayout layout(status, &form, false);
    if (status != kStatusOk)
        return status;
    FormCanvas canvas(400, 300);
    layout.SetDevice(status, &canvas.Device());
    uint16_t field = 0;
    uint16_t row = 0;
    zweDeviceRect rect;
    zweRowTable table(layout);
    zweNavKind kind = zweNavKind::NoMove;
    const uint16_t line = LineOf(form, "POSTEN");
    for (const zccStatus result : {
             layout.PaintArea(0, 0, 400, 300, false, true),
             layout.PaintArea(0, 0, 400, 300, true, false),
             [&] {
                 const zccStatus hit = layout.HitTest(30, 40, field, row);
                 return hit == kStatusNoFieldAtPoint ? kStatusOk : hit;
             }(),
             layout.EnumFieldRects([](uint16_t, uint16_t, int, int, int, int) { return kStatusOk; }),
             layout.GetTableRect(line, rect),
             layout.GetRowRect(line, 2, rect),
             table.MapRowToPage(kind, field, row, line, zweNavDirection::Down, FieldOf(form, "WAS"), 3, line),
         }) {
        if (result != kStatusOk && !IsTextNotice(result))
            return result;
    }
    return kStatusOk;
}

TEST(DamagedLayout, EveryCutOfABlockGivesAStatus) {
    const formc::Resources blocks = MainBlocks();
    ASSERT_FALSE(blocks.empty());
    TestEnvironment env{WithBlock(0, {})};
    ASSERT_EQ(UseLayout(env), kStatusOk);
    for (const uint16_t type : {9126, 9121, 9106, 9111, 9116, 9101, 9136, 9141}) {
        const Bytes& full = blocks.at({type, 2});
        // The header ends in the list of printed pages, which only printing reads.
        const size_t read = type == 9126 ? 14 + 4 * size_t{full[12]} : full.size();
        // Every length of the first bytes, where the counts and offsets are, then lengths spread over the rest; the
        // fuzz target for layouts goes through all of them.
        for (size_t length = 0; length < read; length += length < 16 ? 1 : std::max<size_t>(read / 16, 1)) {
            env.Restart(WithBlock(type, ByteSpan(full).first(length)));
            EXPECT_NE(UseLayout(env), kStatusOk) << type << " cut to " << length << " of " << full.size();
        }
        env.Restart(WithBlock(type, ByteSpan(full).first(read - 1)));
        EXPECT_NE(UseLayout(env), kStatusOk) << type << " cut by one";
        env.Restart(WithBlock(type, full));
        EXPECT_EQ(UseLayout(env), kStatusOk) << type;
    }
}

// A font past the table, a section record that names boxes, tables and texts the form does not have, a layout of
// another version: statuses, never a read past what the block holds.
TEST(DamagedLayout, NumbersThatNameNothingGiveAStatus) {
    const formc::Resources blocks = MainBlocks();
    struct Case {
        uint16_t type;
        size_t offset;
        uint8_t value;
        zccStatus status;
    } const cases[] = {
        {9106, 2 + 4, 250, kStatusDeviceFailed}, // the font of NAME's box
        {9106, 2 + 4, 240, kStatusDeviceFailed}, {9106, 2 + 4, 239, kStatusOk},
        {9126, 0, 2, kStatusLayoutVersion},      {9126, 6, 3, kStatusLayoutVersion}, // values three bytes wide
    };
    TestEnvironment env{WithBlock(0, {})};
    for (const Case& c : cases) {
        Bytes data = blocks.at({c.type, 2});
        ASSERT_LT(c.offset, data.size());
        data[c.offset] = c.value;
        env.Restart(WithBlock(c.type, data));
        EXPECT_EQ(UseLayout(env), c.status) << c.type << " at " << c.offset << " = " << int{c.value};
    }
}

} // namespace
