// Layout blocks cut short at every length, and bytes that name what the layout does not have: each gives its status.

#include "tests/formview/layoutprobe.h"

#include <gtest/gtest.h>

namespace {

using namespace layoutprobe;

// MAIN of a new return of the environment's own definitions.
zccStatus UseLayout(TestEnvironment& env) {
    zfsFormSet& formSet = env.NewReturn();
    zfsForm& form = formSet.FindForm("MAIN") ? *formSet.FindForm("MAIN") : AddForm(formSet, "MAIN");
    return layoutprobe::UseLayout(form);
}

TEST(DamagedLayout, EveryCutOfABlockGivesAStatus) {
    BlockProbe probe;
    ASSERT_TRUE(probe.HasBlocks());
    ASSERT_EQ(UseLayout(probe.product), kStatusOk);
    for (const uint16_t type : {9126, 9121, 9106, 9111, 9116, 9101, 9136, 9141}) {
        const Bytes& full = probe.Block(type);
        std::vector<BlockProbe::Damage> cuts;
        const auto cut = [&](size_t length) { cuts.push_back({type, Bytes(full.begin(), full.begin() + length)}); };
        // The header ends in the list of printed pages, which only printing reads.
        const size_t read = type == 9126 ? 14 + 4 * size_t{full[12]} : full.size();
        // Every length of the first bytes, where the counts and offsets are, then lengths spread over the rest; the
        // fuzz target for layouts goes through all of them.
        for (size_t length = 0; length < read; length += length < 16 ? 1 : std::max<size_t>(read / 16, 1))
            cut(length);
        cut(read - 1);
        cut(full.size());
        const std::vector<zccStatus> statuses = probe.UseEach(cuts);
        ASSERT_EQ(statuses.size(), cuts.size());
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            EXPECT_NE(statuses[i], kStatusOk) << type << " cut to " << cuts[i].data.size() << " of " << full.size();
        EXPECT_EQ(statuses.back(), kStatusOk) << type;
    }
}

// A font past the table, a section record that names boxes, tables and texts the form does not have, a layout of
// another version: statuses, never a read past what the block holds.
TEST(DamagedLayout, NumbersThatNameNothingGiveAStatus) {
    struct Case {
        uint16_t type;
        size_t offset;
        uint8_t value;
        zccStatus status;
    } const cases[] = {
        {9106, 2 + 4, 250, kStatusDeviceFailed}, // the font of NAME's box
        {9106, 2 + 4, 240, kStatusDeviceFailed},
        {9106, 2 + 4, 239, kStatusOk},
        {9126, 0, 2, kStatusLayoutVersion},
        {9126, 6, 3, kStatusLayoutVersion}, // values three bytes wide
        // Counts of tables and continued rows far past the records the blocks hold: POSTEN's record is still found.
        {9111, 1, 255, kStatusOk},
        {9136, 1, 255, kStatusOk},
    };
    BlockProbe probe;
    for (const Case& c : cases) {
        Bytes data = probe.Block(c.type);
        ASSERT_LT(c.offset, data.size());
        data[c.offset] = c.value;
        EXPECT_EQ(probe.Use(c.type, data), c.status) << c.type << " at " << c.offset << " = " << int{c.value};
    }
}

} // namespace
