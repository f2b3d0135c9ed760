#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/memory.h"

#include <gtest/gtest.h>

#include <utility>

TEST(CodePage, EveryByteSurvivesUtf8) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(Utf8ToAnsiExact(AnsiToUtf8(all)), all);
    EXPECT_STREQ("Größe „€“"_ansi, "Gr\xF6\xDF\x65 \x84\x80\x93");
    EXPECT_EQ(Utf8ToAnsi("a→\xC3"), "a??");
    EXPECT_FALSE(Utf8ToAnsiExact("ł"));
}

TEST(CodePage, FileNamesConvertWithoutLossAndHideNoSeparator) {
    for (const std::string name : {"/home/jürgen", "/home/Łukasz/税", "latin\xE4.ste",
                                   "del\x7F"
                                   "C3",
                                   "\xE0\x80\xAF"})
        EXPECT_EQ(AnsiToFileName(FileNameToAnsi(name)), name);
    EXPECT_EQ(AnsiToFileName("\x7F"
                             "2F"),
              "\x7F"
              "2F");
}

TEST(GlobalMemory, LocksCountAndKeepABlockAlive) {
    const HGLOBAL block = GlobalAllocCopy(AsBytes("abc"));
    EXPECT_EQ(GlobalReAlloc(block, 5, GMEM_MOVEABLE), block);
    EXPECT_FALSE(GlobalReAlloc(block, kMaxGlobalBlockSize + 1, GMEM_MOVEABLE));
    EXPECT_EQ(AsText(GlobalBytes(block)), std::string_view("abc\0\0", 5));
    GlobalLock(block);
    GlobalLock(block);
    // A lock with the size counts as a lock like any other.
    const std::span<uint8_t> locked = GlobalLockBytes(block);
    EXPECT_EQ(locked.data(), GlobalBytes(block).data());
    EXPECT_EQ(locked.size(), 5u);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_FALSE(GlobalLock(block));
    EXPECT_TRUE(GlobalLockBytes(block).empty());
}

TEST(GlobalMemory, OnlyUnlockedDiscardableBlocksAreDiscarded) {
    const HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 4);
    const HGLOBAL locked = GlobalAlloc(GMEM_DISCARDABLE, 4);
    const HGLOBAL victim = GlobalReAlloc(GlobalAlloc(GMEM_MOVEABLE, 4), 0, GMEM_MODIFY | GMEM_DISCARDABLE);
    GlobalLock(locked);
    EXPECT_EQ(DiscardGlobalBlocks(), 1);
    EXPECT_TRUE(GlobalFlags(victim) & GMEM_DISCARDED);
    EXPECT_FALSE(GlobalLock(victim));
    EXPECT_FALSE(GlobalLockBytes(victim).data());
    GlobalReAlloc(victim, 8, GMEM_MOVEABLE);
    EXPECT_FALSE(GlobalFlags(victim) & GMEM_DISCARDED);
    GlobalUnlock(locked);
    for (HGLOBAL block : {plain, locked, victim})
        EXPECT_FALSE(GlobalFree(block));
}

namespace {

// What a discard hook keeps locked for its owner; it lets go of it when a discard is about to run.
HGLOBAL keptByHook = nullptr;
int hookRuns = 0;

void UnlockKeptBlock() {
    ++hookRuns;
    if (keptByHook)
        GlobalUnlock(std::exchange(keptByHook, nullptr));
}

} // namespace

TEST(GlobalMemory, DiscardHooksRunFirstAndOnceEach) {
    const HGLOBAL kept = GlobalReAlloc(GlobalAlloc(GMEM_MOVEABLE, 4), 0, GMEM_MODIFY | GMEM_DISCARDABLE);
    const HGLOBAL busy = GlobalReAlloc(GlobalAlloc(GMEM_MOVEABLE, 4), 0, GMEM_MODIFY | GMEM_DISCARDABLE);
    GlobalLock(kept);
    GlobalLock(busy);
    keptByHook = kept;
    EXPECT_TRUE(AddGlobalDiscardHook(UnlockKeptBlock));
    EXPECT_TRUE(AddGlobalDiscardHook(UnlockKeptBlock));
    EXPECT_EQ(DiscardGlobalBlocks(), 1) << "the block that the hook unlocked";
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(GlobalFlags(kept) & GMEM_DISCARDED);
    EXPECT_FALSE(GlobalFlags(busy) & GMEM_DISCARDED);
    GlobalUnlock(busy);
    for (HGLOBAL block : {kept, busy})
        EXPECT_FALSE(GlobalFree(block));
}

TEST(Clipboard, CrossesToTheDesktopAsUtf8) {
    std::string desktop;
    ConnectDesktopClipboard({[&] { return desktop; }, [&](const std::string& text) { desktop = text; }});
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(nullptr));
    SetClipboardData(CF_TEXT, GlobalAllocCopy(AsBytes("Maß\r\nzwei"_ansi)));
    EXPECT_EQ(desktop, "Maß\nzwei");
    desktop = "Öl\n";
    EXPECT_STREQ(AsText(GlobalBytes(GetClipboardData(CF_TEXT))).data(), "Öl\r\n"_ansi);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(GetClipboardData(CF_TEXT));
}

namespace {

TEST(DosMemory, GivesBlocksOnlyAsFarAsThe640KilobytesGoAndTakesThemBack) {
    std::vector<UINT> taken;
    for (UINT selector; (selector = LOWORD(GlobalDosAlloc(4096))) != 0;)
        taken.push_back(selector);
    EXPECT_EQ(taken.size(), kDosMemorySize / 4096);
    EXPECT_EQ(LOWORD(GlobalDosAlloc(1)), 0);
    EXPECT_EQ(GlobalDosFree(taken.back()), 0u);
    EXPECT_EQ(GlobalDosFree(taken.back()), taken.back()); // already freed
    taken.pop_back();
    // Four kilobytes came free: 256 paragraphs.
    std::vector<UINT> small;
    for (UINT selector; (selector = LOWORD(GlobalDosAlloc(16))) != 0;)
        small.push_back(selector);
    EXPECT_EQ(small.size(), 256u);
    for (const std::vector<UINT>* blocks : {&taken, &small}) {
        for (const UINT selector : *blocks)
            EXPECT_EQ(GlobalDosFree(selector), 0u);
    }
}

} // namespace
