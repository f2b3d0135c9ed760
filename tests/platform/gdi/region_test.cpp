#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

constexpr int kSide = 16;

Region RandomRegion(std::mt19937& random) {
    const auto coordinate = [&] { return static_cast<int>(random() % (kSide + 1)); };
    std::vector<RECT> rects(random() % 12);
    for (RECT& rect : rects)
        rect = {coordinate(), coordinate(), coordinate(), coordinate()};
    return Region::FromRects(rects);
}

template <typename Predicate>
Region PixelsWhere(Predicate holds) {
    Region region;
    for (int i = 0; i < kSide * kSide; ++i) {
        if (const POINT point{i % kSide, i / kSide}; holds(point))
            region |= RECT{point.x, point.y, point.x + 1, point.y + 1};
    }
    return region;
}

TEST(Region, OperationsAgreeWithSetsOfPixelsAndHaveOneForm) {
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round) {
        const Region a = RandomRegion(random);
        const Region b = RandomRegion(random);
        EXPECT_EQ(a | b, PixelsWhere([&](POINT p) { return a.Contains(p) || b.Contains(p); }));
        EXPECT_EQ(a & b, PixelsWhere([&](POINT p) { return a.Contains(p) && b.Contains(p); }));
        EXPECT_EQ(a - b, PixelsWhere([&](POINT p) { return a.Contains(p) && !b.Contains(p); }));
        EXPECT_EQ(a ^ b, PixelsWhere([&](POINT p) { return a.Contains(p) != b.Contains(p); }));
    }
}

TEST(Region, AHoleLeavesFourRectangles) {
    const Region frame = Region(RECT{0, 0, 9, 9}) - RECT{3, 3, 6, 6};
    EXPECT_EQ(frame.Rects(), (std::vector<RECT>{{0, 0, 9, 3}, {0, 3, 3, 6}, {6, 3, 9, 6}, {0, 6, 9, 9}}));
    EXPECT_FALSE(frame.Intersects({3, 3, 6, 6}));
}

TEST(Region, MovingPixelsNeverReadsWhatItHasOverwritten) {
    std::mt19937 random(2);
    for (int round = 0; round < 200; ++round) {
        std::vector<Pixel> pixels(kSide * kSide);
        std::iota(pixels.begin(), pixels.end(), 0);
        const Region destination = RandomRegion(random);
        const int dx = static_cast<int>(random() % 9) - 4;
        const int dy = static_cast<int>(random() % 9) - 4;
        MovePixels({pixels.data(), kSide, kSide, kSide}, destination, dx, dy);
        for (int i = 0; i < kSide * kSide; ++i) {
            const POINT to{i % kSide, i / kSide};
            const bool moves =
                destination.Contains(to) && Region(RECT{0, 0, kSide, kSide}).Contains({to.x - dx, to.y - dy});
            ASSERT_EQ(pixels[i], static_cast<Pixel>(moves ? i - dy * kSide - dx : i)) << "round " << round;
        }
    }
}

} // namespace
