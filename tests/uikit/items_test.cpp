/*
 * Checks graphic and text items, the layered list that holds them, the rectangle list and the
 * memory DC. Items report changes to a host, and the recording host here lets tests compare the
 * notices in order or take items out of a list in the middle of a deletion. The item tests share
 * one small picture cut into frames, with a key colour that counts as a hole for hit tests and
 * transparent drawing. Drawing goes to bitmaps in memory, which are then read back pixel by pixel.
 */
#include "platform/kernel/module.h"
#include "tests/uikit/testpictures.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafMemoryDC.h"
#include "uikit/zafObList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

struct Notice {
    int kind;
    uint16_t serial;
    CRect rect;
    CRect second;
    bool operator==(const Notice&) const = default;
};

// Writes down what it hears, and may take items out of a list as they go.
class Host : public zafGraphicItemHost {
public:
    std::vector<Notice> notices;
    zafObList* removeFrom = nullptr;

    void ItemChanged(zafGraphicItem* item, int kind, uint16_t serial, const CRect* rect, const CRect* second) override {
        // A null rectangle is written down as an empty one, so {} in an expected notice stands for
        // a rectangle that was not given.
        notices.push_back({kind, serial, rect ? *rect : CRect(), second ? *second : CRect()});
        // Taking the item out from inside its own deletion notice changes the list while DeleteAll
        // is still working on it. Remove must succeed, so the item has to be in the list at that
        // moment.
        if (removeFrom && kind == kDeleted) {
            EXPECT_TRUE(removeFrom->Remove(item));
        }
    }
};

// A 2 x 3 grid of 4 x 5 frames; red is the key colour, frame (0, 0) has it in its top-left pixel.
class Items : public testing::Test {
protected:
    Items() {
        TestPicture picture = TestPicture::Pattern(24);
        // Size and pixels of the pattern are replaced: 12 / 3 columns gives a frame width of 4,
        // and 10 / 2 rows a height of 5. Pixels are written as 0xRRGGBB, the reverse byte order of
        // a COLORREF, so 0x336699 reads back as RGB(0x33, 0x66, 0x99).
        picture.width = 12;
        picture.height = 10;
        picture.pixels.assign(120, 0x336699);
        picture.pixels[0] = 0xFF0000;
        picture.pixels[static_cast<size_t>(1 * 12 + 5)] = 0x00FF00; // frame (0, 1), local (1, 1)
        ResourceLibrary library;
        library.Add(RT_BITMAP, MAKEINTRESOURCE(1), picture.Packed());
        SetProgramResources(std::move(library));
    }

    std::unique_ptr<zafGraphicItem> Item() {
        zccStatus status = kStatusOk;
        auto item = std::make_unique<zafGraphicItem>(status, 1, false, 2, 3, RGB(255, 0, 0), nullptr);
        EXPECT_EQ(status, kStatusOk);
        return item;
    }
};

TEST_F(Items, ChangesAreToldToTheHostAndUnchangedValuesAreNot) {
    Host host;
    auto item = Item();
    EXPECT_EQ(item->GetRect(), CRect(0, 0, 4, 5));
    item->SetHost(&host);
    // Setting a value the item already has returns false and sends no notice, even with TRUE as
    // the last argument.
    EXPECT_FALSE(item->MoveTo(0, 0, TRUE));
    EXPECT_FALSE(item->SetLayer(0, TRUE));
    EXPECT_FALSE(item->SetFrame(0, 0, TRUE));
    EXPECT_TRUE(host.notices.empty());

    // The serial is kept because the item no longer exists when the notices are compared.
    const uint16_t serial = item->Serial();
    // A move reports the old and the new rectangle, the other changes only the current one. The
    // notice is sent with FALSE as the last argument too.
    EXPECT_TRUE(item->MoveTo(10, 20, FALSE));
    EXPECT_TRUE(item->SetLayer(5, TRUE));
    EXPECT_TRUE(item->SetFrame(1, 2, FALSE));
    item->Invalidate(TRUE);
    item.reset();
    const CRect at(10, 20, 14, 25);
    EXPECT_THAT(host.notices,
                ElementsAre(Notice{1, serial, CRect(0, 0, 4, 5), at}, Notice{8, serial, at, {}},
                            Notice{16, serial, at, {}}, Notice{32, serial, at, {}}, Notice{64, serial, at, {}}));
}

TEST_F(Items, SerialNumbersFollowOneAnother) {
    zafGraphicItem first, second;
    zafTextItem third;
    EXPECT_EQ(second.Serial(), first.Serial() + 1);
    // Text items draw from the same counter as graphic items, so a serial identifies an item
    // across both types.
    EXPECT_EQ(third.Serial(), second.Serial() + 1);
}

TEST_F(Items, HitTestsGoByTheFramesPixels) {
    auto item = Item();
    // The 4 x 5 frame now covers x from 100 to 103 and y from 50 to 54, so 104 is the first column
    // past it.
    item->MoveTo(100, 50, FALSE);
    EXPECT_FALSE(item->HitTest({100, 50})); // the key colour
    EXPECT_TRUE(item->HitTest({101, 50}));
    EXPECT_FALSE(item->HitTest({104, 50}));      // outside
    EXPECT_TRUE(item->HitTest({100, 50}, 0, 1)); // the same place in another frame
    item->SetFrame(0, 1, FALSE);
    EXPECT_TRUE(item->HitTest({100, 50}));
    // An item without a picture cannot be hit, not even at its origin.
    EXPECT_FALSE(zafGraphicItem().HitTest({0, 0}));
}

TEST_F(Items, AnItemDrawsItsFrameWithTheKeyColourLeftOut) {
    auto item = Item();
    // With the item at (2, 3), the green pixel at local (1, 1) of frame (0, 1) lands at (3, 4),
    // and x = 6 is the first column to the right of the frame.
    item->MoveTo(2, 3, FALSE);
    item->SetFrame(0, 1, FALSE);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(20, 20, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    FillSolidRect(dc.GetSafeHdc(), {0, 0, 20, 20}, RGB(255, 255, 255));
    EXPECT_EQ(item->Draw(&dc, CRect(0, 0, 20, 20), TRUE, FALSE, {0, 0}), kStatusOk);
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 3, 4), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 2, 3), RGB(0x33, 0x66, 0x99));
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 6, 3), RGB(255, 255, 255));

    // Frame (0, 0) transparently, through an origin that moves it to the corner.
    item->SetFrame(0, 0, FALSE);
    FillSolidRect(dc.GetSafeHdc(), {0, 0, 20, 20}, RGB(255, 255, 255));
    // The origin is added to the item's position: (2, 3) and (-2, -3) give (0, 0). The key pixel
    // there leaves the white ground showing, while its neighbour is painted.
    EXPECT_EQ(item->Draw(&dc, CRect(0, 0, 20, 20), TRUE, TRUE, {-2, -3}), kStatusOk);
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 1, 0), RGB(0x33, 0x66, 0x99));
    // GDI does not delete a bitmap that is selected into a DC, so the old one goes back before the
    // local bitmap is destroyed.
    dc.SelectObject(previous);
}

TEST_F(Items, ATextItemPaintsItsTextInItsColourWithAShadow) {
    Host host;
    zafTextItem text;
    text.SetHost(&host);
    CFont font;
    font.CreateFont(16, 0, 0, 0, 700, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(text.RenderText("Weiter", &font, CRect(5, 6, 200, 40), DT_LEFT, true), kStatusOk);
    EXPECT_EQ(text.Rows(), 2);
    EXPECT_EQ(text.X(), 5);
    EXPECT_GT(text.FrameWidth(), 8);

    // Black and red are already the colours after rendering, so nothing changes and no notice is
    // sent. The next call accounts for the single one.
    EXPECT_FALSE(text.SetColors(RGB(0, 0, 0), RGB(255, 0, 0), TRUE));
    EXPECT_TRUE(text.SetColors(RGB(0, 0, 255), RGB(200, 200, 200), TRUE));
    EXPECT_EQ(host.notices.size(), 1u);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(200, 60, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    FillSolidRect(dc.GetSafeHdc(), {0, 0, 200, 60}, RGB(0, 128, 0));
    EXPECT_EQ(text.Draw(&dc, CRect(0, 0, 200, 60), TRUE, TRUE, {0, 0}), kStatusOk);
    std::map<COLORREF, int> colours;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ++colours[GetPixel(dc.GetSafeHdc(), x, y)];
    dc.SelectObject(previous);
    EXPECT_GT(colours[RGB(0, 0, 255)], 20);
    EXPECT_GT(colours[RGB(200, 200, 200)], 5);
    // Exactly text, shadow and background: a blended edge or a leftover key colour would add a
    // fourth entry. The checks above have shown that the text and shadow colours really occur.
    EXPECT_EQ(colours.size(), 3u);
    // Nothing outside the item rectangle.
    EXPECT_GT(colours[RGB(0, 128, 0)], 200 * 60 - text.FrameWidth() * (text.FrameHeight() + 1));
}

TEST_F(Items, TheListKeepsLayersAndHitsTheLowestFirst) {
    Host host;
    zafObList list(&host);
    auto low = Item(), high = Item(), same = Item();
    high->SetLayer(2, FALSE);
    low->SetLayer(1, FALSE);
    same->SetLayer(1, FALSE);
    EXPECT_TRUE(list.InsertSorted(high.get()));
    EXPECT_TRUE(list.InsertSorted(low.get()));
    EXPECT_TRUE(list.InsertSorted(same.get()));
    EXPECT_EQ(low->Host(), &host);
    // The list runs from the lowest layer up, and within a layer a new item goes in front of those
    // already there. Inserting layers 2, 1 and 1 therefore gives same, low, high.
    POSITION at = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(at), same.get());
    EXPECT_EQ(list.GetNext(at), low.get());
    EXPECT_EQ(list.GetNext(at), high.get());

    // All three overlap at (1, 1); the first in list order wins, though drawn below.
    EXPECT_EQ(list.HitTest({1, 1}), same.get());
    // All three show the key colour at (0, 0), so the search passes through each of them and finds
    // nothing.
    EXPECT_EQ(list.HitTest({0, 0}), nullptr);
    EXPECT_EQ(list.FindBySerial(high->Serial()), high.get());

    high->SetLayer(0, FALSE);
    // After the change from layer 2 to 0, Reorder moves the item from the tail to the head.
    EXPECT_TRUE(list.Reorder(high.get()));
    EXPECT_EQ(list.ItemAt(list.GetHeadPosition()), high.get());

    zafGraphicItem stranger;
    EXPECT_FALSE(list.Remove(&stranger));
    EXPECT_TRUE(list.Remove(low.get()));
    EXPECT_EQ(list.GetCount(), 2);
    // With false the item is only unlinked and not deleted, as the unique_ptr still owns it. A
    // second call finds no such serial.
    EXPECT_TRUE(list.RemoveBySerial(same->Serial(), false));
    EXPECT_FALSE(list.RemoveBySerial(same->Serial(), false));
    EXPECT_EQ(list.GetCount(), 1);
    // The items are destroyed before the list, which was declared earlier. It is emptied without
    // deleting them, so that it does not keep pointers to freed items.
    list.RemoveAll();
}

TEST_F(Items, DeletingAllWhileTheHostRemovesItemsNeitherRecursesNorLosesAny) {
    Host host;
    auto* list = new zafObList(&host);
    host.removeFrom = list;
    std::vector<uint16_t> serials;
    for (int i = 0; i < 5; ++i) {
        // The unique_ptr gives up ownership because DeleteAll deletes the items it holds.
        auto* item = Item().release();
        serials.push_back(item->Serial());
        list->InsertSorted(item);
    }
    list->DeleteAll();
    EXPECT_EQ(list->GetCount(), 0);
    // Items of one layer go before each other, so the list holds them newest first.
    ASSERT_EQ(host.notices.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(host.notices[i].serial, serials[4 - i]);
    delete list;
}

TEST(RectList, KeepsNoRectangleInsideAnother) {
    zafRectList list;
    auto rects = [&] {
        std::vector<CRect> all;
        for (POSITION next = list.GetHeadPosition(); next;) {
            // The rectangle is read before GetNext, which moves the position on and makes it null
            // after the last one.
            all.push_back(list.RectAt(next));
            list.GetNext(next);
        }
        return all;
    };
    // Add returns true even when nothing is stored. The rectangle without width, the duplicate and
    // the one inside the first are dropped; (5, 5, 25, 15) overlaps two others but lies in
    // neither, so it stays.
    EXPECT_TRUE(list.Add(CRect(0, 0, 0, 10)));
    EXPECT_TRUE(list.Add(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(list.Add(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(list.Add(CRect(2, 2, 5, 5)));
    EXPECT_TRUE(list.Add(CRect(20, 0, 30, 10)));
    EXPECT_TRUE(list.Add(CRect(5, 5, 25, 15)));
    EXPECT_EQ(rects(), (std::vector<CRect>{{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 5, 25, 15}}));
    // This one encloses all three stored rectangles and replaces them.
    EXPECT_TRUE(list.Add(CRect(-1, -1, 31, 16)));
    EXPECT_EQ(rects(), (std::vector<CRect>{{-1, -1, 31, 16}}));
}

TEST(MemoryDC, CopiesStretchOnlyBetweenRectanglesOfDifferentSizes) {
    zccStatus status = kStatusOk;
    zafMemoryDC source(status, nullptr, 4, 4);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(source.GetWidth(), 4);
    EXPECT_EQ(source.GetHeight(), 4);
    FillSolidRect(source.GetSafeHdc(), {0, 0, 4, 4}, RGB(10, 20, 30));
    // The top-left quarter is red and the rest dark, so a probe shows which source pixel arrived
    // where.
    FillSolidRect(source.GetSafeHdc(), {0, 0, 2, 2}, RGB(200, 0, 0));

    zafMemoryDC target(status, &source, 10, 10);
    FillSolidRect(target.GetSafeHdc(), {0, 0, 10, 10}, RGB(255, 255, 255));
    // CopyFrom takes the source rectangle first. Shifted by (1, 1), source pixel (1, 1) arrives
    // red at (2, 2), and (5, 5) lies just past the exclusive edge and stays white.
    EXPECT_TRUE(target.CopyFrom(&source, CRect(0, 0, 4, 4), CRect(1, 1, 5, 5)));
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 2, 2), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 3, 3), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 5, 5), RGB(255, 255, 255));
    // One pixel more in each direction stretches.
    EXPECT_TRUE(source.CopyTo(&target, CRect(0, 0, 8, 8), CRect(0, 0, 4, 4)));
    // CopyTo takes the target rectangle first. At double size, source pixel (1, 1) covers target
    // pixels 2 to 3 and (3, 3) covers 6 to 7 in each direction, so (3, 3) is red and (7, 7) dark.
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 3, 3), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(target.GetSafeHdc(), 7, 7), RGB(10, 20, 30));

    zafMemoryDC empty;
    EXPECT_EQ(empty.GetWidth(), 0);
}

} // namespace
