#include "foundation/errortrap.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(Status, MapsSystemErrorsOrFallsBack) {
    for (const auto& [error, status] : {std::pair{0, 0}, {2, 117}, {65, 124}, {80, 136}, {7, 113}, {65538, 113}})
        EXPECT_EQ(MapRunTimeError(error, kStatusOpenFailed), status) << error;
    for (const auto& [error, status] : {std::pair{ENOENT, 117}, {EACCES, 124}, {EDOM, 113}, {0, 113}}) {
        errno = error;
        EXPECT_EQ(LastRunTimeError(kStatusOpenFailed), status) << error;
    }
}

TEST(ErrorTrap, AFailingStepEndsOnlyItsOwnOperation) {
    std::string steps;
    const zccStatus outer = EnterErrorTrap([&] {
        const zccStatus inner = EnterErrorTrap([&] {
            RaiseIfFailed(kStatusOk);
            steps += 'a';
            RaiseIfFailed(kStatusBadRecord);
            steps += 'b';
        });
        EXPECT_EQ(inner, kStatusBadRecord);
        EXPECT_EQ(TrapDepth(), 1u);
        steps += 'c';
    });
    EXPECT_EQ(outer, kStatusOk);
    EXPECT_EQ(steps, "ac");
    EXPECT_EQ(LastTrapCode(), kStatusBadRecord);
}

zccStatus Nest(unsigned levels) {
    return EnterErrorTrap([&] { RaiseIfFailed(levels == 0 ? kStatusReadError : Nest(levels - 1)); });
}

TEST(ErrorTrap, NestsWithoutALimit) {
    EXPECT_EQ(Nest(200), kStatusReadError);
    EXPECT_EQ(TrapDepth(), 0u);
}

} // namespace
