#include "formdefs/zweFieldNavigator.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum zweMoveKind;

enum : uint16_t { A = 1, B, X, Y, Z, C, D };

//     A....  B....
//     X1 Y1 Z1
//     X2 Y2 Z2
//     X3 Y3 Z3
//                    C
//     D...........
class FakeLayout : public zweNavigationLayout {
public:
    explicit FakeLayout(const std::string& exceptions = "", std::initializer_list<uint16_t> unplaced = {})
        : m_product(
              "form F main in S { field A text; field B text\n"
              "line L rows 3 { field X text; field Y text; field Z text }; field C text; field D text\n" +
              exceptions + "}") {
        m_places = {{{D, 0}, {0, 50, 109, 59}},
                    {{C, 0}, {150, 40, 159, 49}},
                    {{B, 0}, {70, 0, 119, 9}},
                    {{A, 0}, {0, 0, 49, 9}}};
        for (const uint16_t field : {X, Y, Z}) {
            for (uint16_t row = 1; row <= 3; ++row)
                m_places.push_back({{field, row}, {(field - X) * 30, row * 10, (field - X) * 30 + 19, row * 10 + 9}});
        }
        std::erase_if(m_places, [&](const auto& place) { return std::ranges::count(unplaced, place.first.field); });
    }

    const zfdFormDef* GetFormDef() const override { return &m_product.Form("F"); }

    zccStatus GetFieldRect(uint16_t field, uint16_t row, int& left, int& top, int& width, int& height) override {
        for (const auto& [position, rect] : m_places) {
            if (position == zweFieldPosition{field, row}) {
                std::tie(left, top, width, height) = std::tuple(rect.left, rect.top, rect.right - rect.left + 1, 10);
                return kStatusOk;
            }
        }
        return kStatusBadFieldIndex;
    }

    zccStatus EnumFieldRects(const Visitor& visitor) override {
        for (const auto& [position, rect] : m_places)
            visitor(position, rect);
        return failure;
    }

    zccStatus failure = kStatusOk;

private:
    TestProduct m_product;
    std::vector<std::pair<zweFieldPosition, zweFieldRect>> m_places;
};

struct Move {
    zweMoveKind kind;
    bool backwards;
    zweFieldPosition from;
    std::optional<zweFieldPosition> to;
    int step = 0;
};

void ExpectMoves(FakeLayout&& layout, std::initializer_list<Move> moves) {
    zweFieldNavigator navigator(layout);
    for (const Move& move : moves) {
        SCOPED_TRACE(&move - moves.begin());
        zweFieldPosition to;
        EXPECT_EQ(navigator.Move(move.kind, move.from, to, move.backwards, move.step),
                  move.to ? kStatusOk : kStatusNoFurtherField);
        const zweFieldPosition expected = move.to.value_or(move.from);
        EXPECT_EQ(std::pair(to.field, to.row), std::pair(expected.field, expected.row));
    }
}

TEST(FieldNavigator, FindsFieldsByTheirPlace) {
    ExpectMoves(FakeLayout(), {{Vertical, false, {B, 0}, {{Z, 1}}},
                               {Vertical, false, {Y, 3}, {{D, 0}}},
                               {Vertical, true, {Y, 1}, {{A, 0}}},
                               {Vertical, true, {D, 0}, {{X, 3}}},
                               {Vertical, false, {C, 0}, {}},
                               {Vertical, true, {B, 0}, {}},
                               {Reading, false, {Z, 1}, {{X, 2}}},
                               {Reading, true, {X, 1}, {{B, 0}}},
                               {Reading, false, {D, 0}, {{A, 0}}},
                               {Reading, true, {A, 0}, {{D, 0}}},
                               {Page, false, {Y, 1}, {{Y, 3}}, 20},
                               {Page, true, {Y, 3}, {{Z, 1}}, 15},
                               {Page, false, {B, 0}, {{D, 0}}, 32767},
                               {Page, true, {C, 0}, {{A, 0}}, 500},
                               {End, false, {Y, 2}, {{D, 0}}},
                               {End, true, {Y, 2}, {{A, 0}}}});
}

TEST(FieldNavigator, TabWalksTheRowsOfALineAndBack) {
    FakeLayout layout;
    zweFieldNavigator navigator(layout);
    const zweFieldPosition order[] = {{A, 0}, {B, 0}, {X, 1}, {Y, 1}, {Z, 1}, {X, 2}, {Y, 2},
                                      {Z, 2}, {X, 3}, {Y, 3}, {Z, 3}, {C, 0}, {D, 0}};
    zweFieldPosition at = order[0];
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_TRUE(navigator.NextInOrder(at) == kStatusOk && at == order[i]) << i;
    EXPECT_EQ(navigator.NextInOrder(at), kStatusNoFurtherField);
    for (size_t i = std::size(order) - 1; i-- > 0;)
        EXPECT_TRUE(navigator.PrevInOrder(at) == kStatusOk && at == order[i]) << i;
    EXPECT_EQ(navigator.PrevInOrder(at), kStatusNoFurtherField);
    EXPECT_TRUE(at == order[0]);
}

// A field that the page does not show (the head of a group of checks, a hidden or a program's field) is no stop.
TEST(FieldNavigator, TabPassesOverFieldsWithoutAPlace) {
    ExpectMoves(FakeLayout("", {B, C}), {{Tab, false, {A, 0}, {{X, 1}}},
                                         {Tab, false, {Z, 3}, {{D, 0}}},
                                         {Tab, true, {D, 0}, {{Z, 3}}},
                                         {Tab, true, {X, 1}, {{A, 0}}}});
    ExpectMoves(FakeLayout("", {C, D}), {{Tab, false, {Z, 3}, {}}});
    ExpectMoves(FakeLayout("", {A, B}), {{Tab, true, {X, 1}, {}}});
    // An exception that leads to a field without a place goes on from there.
    ExpectMoves(FakeLayout("after A goto C", {C}), {{Tab, false, {A, 0}, {{D, 0}}}});
}

TEST(FieldNavigator, TabFollowsTheExceptions) {
    ExpectMoves(FakeLayout("after A goto X; after X goto Z; after Z goto D; after Y[2] goto B; after C goto Y[3]"),
                {{Tab, false, {A, 0}, {{X, 1}}},
                 {Tab, false, {X, 2}, {{Z, 2}}},
                 {Tab, false, {Z, 2}, {{X, 3}}},
                 {Tab, false, {Z, 3}, {{D, 0}}},
                 {Tab, false, {Y, 2}, {{B, 0}}},
                 {Tab, false, {C, 0}, {{Y, 3}}},
                 {Tab, true, {B, 0}, {{Y, 2}}},
                 {Tab, true, {D, 0}, {{Z, 3}}},
                 {Tab, true, {Y, 3}, {{C, 0}}},
                 {Tab, true, {X, 1}, {{A, 0}}},
                 {Tab, true, {X, 2}, {{Z, 1}}}});
    ExpectMoves(FakeLayout("block 2111 { u16 1; u16 1 0 99 0 }"), {{Tab, false, {A, 0}, {}}});
}

TEST(FieldNavigator, PassesOnFailuresAndStays) {
    FakeLayout layout("block 2111 { u16 5 }");
    zweFieldNavigator navigator(layout);
    zweFieldPosition to;
    EXPECT_EQ(navigator.Move(Vertical, {X, 9}, to, false), kStatusBadFieldIndex);
    EXPECT_EQ(navigator.Move(Tab, {A, 0}, to, false), kStatusNoDataToAttach);
    layout.failure = kStatusLayoutVersion;
    EXPECT_EQ(navigator.Move(Reading, {A, 0}, to, false), kStatusLayoutVersion);
    EXPECT_EQ(to.field, A);
}

} // namespace
