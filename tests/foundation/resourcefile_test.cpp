#include "foundation/zccResourceFileCache.h"
#include "foundation/zccResourceModule.h"
#include "platform/kernel/resourcelibrary.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

// Two resources: (5, 2) holds "hi" and (6, 1) is empty.
const Bytes kLittleEndianFile = {
    'X', 'P', 'R', 'F', 0,  1, 16, 12, 10, 0, 2,   0,   2, 0, 0, 0, //
    5,   0,   2,   0,   40, 0, 0,  0,  12, 0, 0,   0,               //
    6,   0,   1,   0,   52, 0, 0,  0,  10, 0, 0,   0,               //
    12,  0,   0,   0,   2,  0, 0,  0,  0,  0, 'h', 'i',             //
    10,  0,   0,   0,   0,  0, 0,  0,  0,  0,
};
const Bytes kBigEndianFile = {
    'X', 'P', 'R', 'F', 1, 1, 16, 12, 10, 0, 0,   2,   0, 0, 0, 2, //
    0,   5,   0,   2,   0, 0, 0,  40, 0,  0, 0,   12,              //
    0,   6,   0,   1,   0, 0, 0,  52, 0,  0, 0,   10,              //
    0,   0,   0,   12,  0, 0, 0,  2,  0,  0, 'h', 'i',             //
    0,   0,   0,   10,  0, 0, 0,  0,  0,  0,
};

class ResourceFile : public testing::Test {
protected:
    zccPath PathOf(std::string_view name) { return zccPath(status, temp.File(name)); }
    zccFile Named(std::string_view name) { return zccFile(status, PathOf(name)); }
    void Store(std::string_view name, const Bytes& bytes) { WriteWholeFile(temp.File(name), AsText(bytes)); }

    template <typename Source>
    static std::string Load(Source& source, uint16_t type, uint16_t id) {
        zccGlobalBlock block;
        const zccStatus loaded = source.LoadResource(block, type, id);
        return loaded == kStatusOk ? std::string(AsText(zccBlockLock(block).Data()))
                                   : "status " + std::to_string(loaded);
    }

    TempDirectory temp;
    zccStatus status = kStatusOk;
    zccResourceFile* file = nullptr;
};

class ResourceFileInOrder : public ResourceFile, public testing::WithParamInterface<ByteOrder> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, ResourceFileInOrder, testing::Values(ByteOrder::Little, ByteOrder::Big));

TEST_P(ResourceFileInOrder, WriterGivesTheExactBytes) {
    ASSERT_EQ(WriteEmptyResourceFile(Named("r"), GetParam()), kStatusOk);
    ASSERT_EQ(CreateResourceFile(Named("r"), file), kStatusOk);
    EXPECT_EQ(Load(*file, 5, 2), "status 149");
    EXPECT_EQ(file->WriteResource(5, 2, AsBytes("hi")), kStatusOk);
    EXPECT_EQ(file->WriteResource(6, 1, {}), kStatusOk);
    EXPECT_EQ(file->WriteResource(0, 0, {}), kStatusBadIndex);
    EXPECT_EQ(ReleaseResourceFile(file), kStatusOk);
    EXPECT_EQ(ReadWholeFile(temp.File("r")), AsText(GetParam() == ByteOrder::Big ? kBigEndianFile : kLittleEndianFile));
}

TEST_P(ResourceFileInOrder, SurvivesAddingReplacingDeletingAndCompacting) {
    std::mt19937 random(7);
    std::map<zccResourceKey, std::string> model;
    ASSERT_EQ(WriteEmptyResourceFile(Named("r"), GetParam()), kStatusOk);
    for (int session = 0; session < 4; ++session) {
        ASSERT_EQ(CreateResourceFile(Named("r"), file), kStatusOk);
        for (int change = 0; change < 400; ++change) {
            const zccResourceKey key{static_cast<uint16_t>(1 + random() % 40 * 1500),
                                     static_cast<uint16_t>(random() % 12)};
            if (random() % 5 == 0) {
                model.erase(key);
                ASSERT_EQ(file->DeleteResource(key.type, key.id), kStatusOk);
            } else {
                model[key] = std::string(random() % 700, static_cast<char>(random())) + std::to_string(change);
                ASSERT_EQ(file->WriteResource(key.type, key.id, AsBytes(model[key])), kStatusOk);
            }
        }
        ASSERT_EQ(ReleaseResourceFile(file), kStatusOk);

        ASSERT_EQ(OpenResourceFile(Named("r"), file), kStatusOk);
        size_t compactSize = zccResourceFile::kHeaderSize;
        std::vector<zccResourceKey> keys;
        std::set<uint16_t> types;
        for (const auto& [key, data] : model) {
            ASSERT_EQ(Load(*file, key.type, key.id), data);
            compactSize += zccResourceFile::kEntrySize + zccResourceFile::kRecordHeaderSize + data.size();
            types.insert(key.type);
        }
        file->ListEntries(keys);
        EXPECT_EQ(keys.size(), model.size());
        EXPECT_EQ(file->TypeCount(), types.size());
        EXPECT_EQ(file->Size(), compactSize);
        ReleaseResourceFile(file);
    }
}

TEST_F(ResourceFile, DamageGivesItsStatus) {
    constexpr size_t kWhole = 62;
    const struct {
        const char* what;
        std::map<size_t, uint8_t> changes;
        size_t size;
        zccStatus opening, loading;
    } cases[] = {
        {"none", {}, kWhole, kStatusOk, kStatusOk},
        {"byte order", {{4, 2}}, kWhole, kStatusBadFileFormat, 0},
        {"version", {{5, 2}}, kWhole, kStatusBadFileFormat, 0},
        {"short header", {}, 10, kStatusEndOfData, 0},
        {"huge entry count", {{15, 0xFF}}, kWhole, kStatusEndOfData, 0},
        {"unsorted", {{28, 4}}, kWhole, kStatusBadFileFormat, 0},
        {"duplicate", {{28, 5}, {30, 2}}, kWhole, kStatusBadFileFormat, 0},
        {"pair of zeros", {{16, 0}, {18, 0}}, kWhole, kStatusBadFileFormat, 0},
        {"offset 0", {{20, 0}}, kWhole, kStatusOk, kStatusResourceNotFound},
        {"offset in the directory", {{20, 24}}, kWhole, kStatusOk, kStatusBadFileFormat},
        {"offset beyond the file", {{23, 0xFF}}, kWhole, kStatusOk, kStatusBadFileFormat},
        {"lengths disagree", {{40, 13}}, kWhole, kStatusOk, kStatusBadFileFormat},
        {"reserved bytes", {{49, 1}}, kWhole, kStatusOk, kStatusBadFileFormat},
        {"huge record", {{43, 0x7F}, {47, 0x7F}}, kWhole, kStatusOk, kStatusEndOfData},
        {"cut record", {}, 51, kStatusOk, kStatusEndOfData},
    };
    for (const auto& c : cases) {
        Bytes bytes = kLittleEndianFile;
        for (const auto& [offset, value] : c.changes)
            bytes[offset] = value;
        bytes.resize(c.size);
        Store(c.what, bytes);
        zccResourceModule module;
        EXPECT_EQ(module.SetPath(PathOf(c.what)), c.opening) << c.what;
        EXPECT_EQ(IsResourceFileCached(module), c.opening == kStatusOk) << c.what;
        zccGlobalBlock block;
        EXPECT_EQ(module.LoadResource(block, 5, 2), c.opening ? kStatusNoResourceFile : c.loading) << c.what;
        EXPECT_EQ(block.IsEmpty(), c.opening || c.loading) << c.what;
    }
    CloseUnusedResourceFiles();
    EXPECT_EQ(CreateResourceFile(Named("offset in the directory"), file), kStatusBadFileFormat);
    EXPECT_EQ(CreateResourceFile(Named("cut record"), file), kStatusEndOfData);
}

TEST_F(ResourceFile, ReadersShareAndAWriterIsAlone) {
    Store("r", kBigEndianFile);
    zccResourceSource first(status, PathOf("r"));
    zccResourceSource second(status, PathOf("R"));
    ASSERT_EQ(first.Open(), kStatusOk);
    EXPECT_EQ(first.Open(), kStatusAlreadyOpen);
    ASSERT_EQ(second.Open(), kStatusOk);
    EXPECT_EQ(first.File(), second.File());
    EXPECT_EQ(first.Close(), kStatusOk);
    EXPECT_EQ(first.Close(), kStatusNoResourceFile);
    EXPECT_EQ(CreateResourceFile(first, file), kStatusAccessDenied);
    CloseUnusedResourceFiles();
    EXPECT_EQ(Load(second, 5, 2), "hi");
    second.Close();

    ASSERT_EQ(CreateResourceFile(first, file), kStatusOk);
    EXPECT_EQ(first.Open(), kStatusAccessDenied);
    ReleaseResourceFile(file);
    ASSERT_EQ(OpenResourceFile(first, file), kStatusOk);
    EXPECT_EQ(file->DeleteResource(5, 2), kStatusAccessDenied);
    CloseAllResourceFiles();
    EXPECT_NE(Load(*file, 5, 2), "hi");
    EXPECT_EQ(ReleaseResourceFile(file), kStatusOk);
}

TEST_F(ResourceFile, FilesThatDifferInCaseAreTwo) {
    Store("r", kLittleEndianFile);
    Store("R", kBigEndianFile);
    const zccResourceModule lower(status, PathOf("r"));
    const zccResourceModule upper(status, PathOf("R"));
    EXPECT_NE(lower.File()->Order(), upper.File()->Order());
}

TEST_F(ResourceFile, FullCacheClosesTheFileUnusedLongest) {
    const auto use = [&](size_t number) { zccResourceModule(status, PathOf(std::to_string(number))); };
    const auto isCached = [&](size_t number) { return IsResourceFileCached(Named(std::to_string(number))); };
    for (size_t number = 0; number < 60; ++number)
        Store(std::to_string(number), kLittleEndianFile);
    const zccResourceModule held(status, PathOf("0"));
    for (size_t number = 1; number < kResourceFileCacheSize - 1; ++number)
        use(number);
    use(1);
    EXPECT_TRUE(isCached(2));
    use(kResourceFileCacheSize - 1);
    EXPECT_TRUE(isCached(0) && isCached(1) && isCached(3));
    EXPECT_FALSE(isCached(2));

    std::vector<zccResourceModule> all(60);
    for (size_t number = 0; number < all.size(); ++number)
        ASSERT_EQ(all[number].SetPath(PathOf(std::to_string(number))), kStatusOk);
    EXPECT_EQ(Load(all[1], 5, 2), "hi");
    all.clear();
    size_t cached = 0;
    for (size_t number = 0; number < 60; ++number)
        cached += isCached(number);
    EXPECT_EQ(cached, kResourceFileCacheSize - 1);
}

TEST_F(ResourceFile, ModuleFallsBackToALibraryOfData) {
    ResourceLibrary library;
    library.Add(MAKEINTRESOURCE(300), MAKEINTRESOURCE(7), AsBytes("data"));
    library.Add(RT_STRING, MAKEINTRESOURCE(1), AsBytes("%1 und %1"));
    library.Add(RT_STRING, MAKEINTRESOURCE(2), AsBytes(std::string(255, 'x')));
    Store("library", library.Encode());
    Store("own", kLittleEndianFile);

    zccResourceModule module(status, PathOf("library"));
    ASSERT_EQ(status, kStatusOk);
    EXPECT_EQ(Load(module, 300, 7), "data");
    EXPECT_EQ(Load(module, 300, 8), "status 149");
    EXPECT_FALSE(module.HasResource(300, 7));
    EXPECT_EQ(*module.LoadString(1, "%1!"), "%1! und %1!");
    EXPECT_EQ(module.LoadString(2)->Length(), 254u);
    EXPECT_EQ(*module.LoadString(3), "");

    EXPECT_EQ(module.SetPath(PathOf("own")), kStatusOk);
    EXPECT_TRUE(module.HasResource(6, 1));
    EXPECT_FALSE(module.LoadString(1));
    EXPECT_EQ(module.SetPath(PathOf("missing")), kStatusFileNotFound);
    // Machine code is no resource library.
    EXPECT_EQ(module.SetPath(zccPath(status, "/proc/self/exe")), kStatusBadFileFormat);
}
