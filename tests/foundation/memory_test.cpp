#include "platform/kernel/memory.h"

#include "foundation/zccGlobalBlock.h"
#include "foundation/zccLibrary.h"
#include "foundation/zccObjectPool.h"
#include "foundation/zccResourceData.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

TEST(GlobalBlock, KeepsItsContentsThroughResizingAndFailure) {
    zccGlobalBlock block;
    EXPECT_EQ(block.Lock(), nullptr);
    EXPECT_EQ(block.LockBytes().data(), nullptr);
    EXPECT_FALSE(block.IsLocked());
    ASSERT_EQ(block.SetData(AsBytes("abcdef")), kStatusOk);
    EXPECT_EQ(block.Resize(1000), kStatusOk);
    EXPECT_EQ(block.Resize(3), kStatusOk);
    EXPECT_EQ(block.Resize(UINT32_MAX), kStatusOutOfMemory);
    EXPECT_EQ(AsText(zccBlockLock(block).Data()), "abc");
    // The size of a failed resize is asked of the memory itself.
    EXPECT_EQ(AsText(block.LockBytes()), "abc");
    EXPECT_TRUE(block.IsLocked());
    block.Unlock();
}

TEST(GlobalBlock, IsFreedOnlyWhenEveryLockIsGivenUpOrItsOwnerGoes) {
    zccGlobalBlock block;
    block.Resize(4);
    block.Lock();
    block.Lock();
    for (int locks = 2; locks >= 0; --locks) {
        block.Free();
        EXPECT_EQ(block.IsEmpty(), locks == 0);
        block.Unlock();
    }

    HGLOBAL handle = GlobalAllocCopy(AsBytes("xy"));
    const HGLOBAL kept = handle;
    block.Attach(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(block.Size(), 2u);
    handle = block.Detach();
    zccGlobalBlock(handle).Lock();
    EXPECT_EQ(GlobalSize(kept), 0u);
}

TEST(ObjectPool, DeletingGivesTheStorageBackToItsOwnPool) {
    struct Pooled : zccPooledObject {
        std::string text = std::string(100, 'x');
    };
    zccObjectPool first(sizeof(Pooled));
    zccObjectPool second(sizeof(Pooled));
    const zccObject* object = new (first) Pooled;
    const std::unique_ptr<zccObject> other(new (second) Pooled);
    const uintptr_t address = HandleNumber(object);
    delete object;
    EXPECT_NE(HandleNumber(second.Alloc()), address);
    EXPECT_EQ(HandleNumber(first.Alloc()), address);

    zccObjectPool tooSmall(1);
    EXPECT_THROW(delete new (tooSmall) Pooled, std::bad_alloc);
}

TEST(Library, LoadsOnlyFromTheProgramDirectoryAndFreesOnlyWhatItLoaded) {
    const TempDirectory temp;
    ResourceLibrary resources;
    resources.Add(RT_RCDATA, MAKEINTRESOURCE(5),
                  ByteWriter().U8(1).U16(0x0302).U32(70'000).ZeroTerminated("ab").Text("cd").Data());
    WriteWholeFile(temp.File("program/Pictures"), AsText(resources.Encode()));
    WriteWholeFile(temp.File("Elsewhere"), AsText(resources.Encode()));
    SetProgramDirectory(temp.File("program"));

    const zccLibrary outside(temp.File("Elsewhere"));
    EXPECT_EQ(outside.Handle(), nullptr);
    EXPECT_EQ(outside.GetProc("main"), nullptr);
    EXPECT_EQ(zccLibrary(HMODULE{}).Handle(), GetProgramInstance());

    auto library = std::make_unique<zccLibrary>("PICTURES");
    const HMODULE module = zccLibrary(*library).Handle();
    zccResourceData data(module, RT_RCDATA, 5);
    uint8_t byte = 0;
    uint16_t word = 0;
    uint32_t number = 0;
    zccString text = ">";
    ByteSpan rest = ResReadLong(ResReadWord(ResReadByte(data.Lock(), byte), word), number);
    EXPECT_EQ(std::tuple(byte, word, number), std::tuple(1, 0x0302, 70'000u));
    rest = ResReadString(ResReadString(rest, text), text);
    EXPECT_EQ(text, ">abcd");
    EXPECT_TRUE(ResReadLong(rest, number).empty());
    EXPECT_EQ(number, 0u);

    library.reset();
    EXPECT_EQ(data.Load(5, RT_RCDATA, module), kStatusResourceNotFound);
    EXPECT_TRUE(data.Lock().empty());
}
