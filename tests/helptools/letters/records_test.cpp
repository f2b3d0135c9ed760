#include "foundation/zccMemoryStream.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kDefinitions = R"(
set S {
    lead_form A
    insert_code "Name" "Name" A.NAME
    insert_code "Ort" "Wohnort" A.ORT
}
form A main in S { field NAME text length 40; field ORT text length 40 }
)";

// What the program's environment gives every attached form set: the cache and its helper.
class LetterRecords : public zfdFormSetRecords {
public:
    zccStatus EnsureAlertRecord(zfsFormSet&) override { return kStatusOk; }
    zccStatus BuildInsertCodeCache(zfsFormSet& formSet) override {
        return zclPersistentInsertCodeCache::Build(*formSet.GetReturnFile());
    }
    zccStatus EnsureCacheHelper(zfsFormSet& formSet) override { return zclPersistentCacheHelper::Ensure(formSet); }
    zccStatus ReleaseInsertCodeTable() override { return kStatusOk; }
};

class LetterRecordsTest : public testing::Test {
protected:
    LetterRecordsTest() { m_product.environment.SetFormSetRecords(std::make_unique<LetterRecords>()); }

    static zclPersistentInsertCodeCache& CacheOf(const zfsFormSet& formSet) {
        zclPersistentInsertCodeCache* cache = zclPersistentInsertCodeCache::Of(*formSet.GetReturnFile());
        EXPECT_NE(cache, nullptr);
        return *cache;
    }
    static std::string ValueOf(const zfsFormSet& formSet, const char* code) {
        zclCodeRecord record;
        EXPECT_EQ(CacheOf(formSet).Lookup(zccString(code), record), kStatusOk) << code;
        return record.HasValue() ? std::string(record.GetValueText().View()) : "(none)";
    }
    static size_t CachesOf(zfsReturnFile& file) {
        size_t count = 0;
        for (const zccPersistentBase* record : file.GetRecordList())
            count += record->IsClassId(zclPersistentInsertCodeCache::kClassId);
        return count;
    }

    TestEnvironment m_product{kDefinitions};
    TempDirectory m_directory;
};

TEST_F(LetterRecordsTest, ASavedCacheHoldsTheValuesOfTheMomentOfSavingAndOpensWithThem) {
    zfsFormSet& formSet = m_product.NewReturn();
    Enter(AddForm(formSet, "A"), "NAME", "Ann");
    for (const zccStreamMode mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        const std::string path = (m_directory.Path() / "a.ste").string();
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path, mode), kStatusOk);
        EXPECT_EQ(ValueOf(formSet, "Name"), "Ann");
        const OpenedReturn opened(m_product, path);
        ASSERT_EQ(opened.status, kStatusOk);
        // As the document does once the form set is loaded.
        ASSERT_EQ(m_product.environment.AttachFormSet(*opened.formSet), kStatusOk);
        EXPECT_EQ(CachesOf(*opened.file), 1u);
        // The text layout keeps no cache: it is built again on opening, without values.
        EXPECT_EQ(ValueOf(*opened.formSet, "Name"), mode == zccStreamMode::Binary ? "Ann" : "(none)");
        EXPECT_EQ(CacheOf(*opened.formSet).Count(), 2u);
    }
}

TEST_F(LetterRecordsTest, ARebuildForOtherDefinitionsKeepsTheValuesOfTheCodesThatStay) {
    zfsFormSet& formSet = m_product.NewReturn();
    Enter(AddForm(formSet, "A"), "NAME", "Ann");
    zclPersistentInsertCodeCache& cache = CacheOf(formSet);
    ASSERT_EQ(cache.RefreshFromFormSet(formSet), kStatusOk);
    const uint32_t checksum = cache.GetChecksum();
    // The same checksum changes nothing, another one builds the records anew from the catalogue.
    ASSERT_EQ(cache.Rebuild(formSet.GetReturnFile()->GetCatalogue(), checksum), kStatusOk);
    EXPECT_EQ(ValueOf(formSet, "Name"), "Ann");
    ASSERT_EQ(cache.Rebuild(formSet.GetReturnFile()->GetCatalogue(), checksum + 1), kStatusOk);
    EXPECT_EQ(cache.GetChecksum(), checksum + 1);
    EXPECT_EQ(ValueOf(formSet, "Name"), "Ann");
    EXPECT_EQ(ValueOf(formSet, "Ort"), "(none)");
}

// The bytes of a record as the return file holds them, and how each reads back.
std::vector<uint8_t> BytesOf(zccPersistentBase& record) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    {
        zccMemoryOutStream stream(status, chunks, zccStreamMode::Binary);
        EXPECT_EQ(record.Write(stream), kStatusOk);
        stream.Flush();
    }
    const auto contents = chunks.Contents();
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

struct ReadResult {
    zccStatus status;
    bool valid;
};
ReadResult ReadInto(zccPersistentBase& record, const std::vector<uint8_t>& bytes) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    chunks.Write(status, bytes);
    zccMemoryInStream stream(status, chunks, zccStreamMode::Binary);
    zccArchive archive(status, stream);
    bool valid = false;
    const zccStatus read = record.Read(archive, valid);
    return {read, valid};
}

TEST_F(LetterRecordsTest, LettersReadBackAndACutRecordNeverReadsAsWhole) {
    zfsReturnFile& file = m_product.NewEmptyReturn();
    zccStatus status = kStatusOk;
    zccPath path(status, "/briefe/Anschreiben.brf");
    zclEntityLetter letter(status, file, zccString("/briefe/Anschreiben.brf"), &path);
    letter.TakeText(zccString("Hallo\n<@Name>"));
    const std::vector<uint8_t> bytes = BytesOf(letter);
    // The flag "no file" is a 16-bit number, most significant byte first, after the version.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0, 2, 0, 0}));

    zclEntityLetter read(status, file);
    ASSERT_EQ(ReadInto(read, bytes).status, kStatusOk);
    EXPECT_EQ(read.GetText().View(), "Hallo\n<@Name>");
    EXPECT_EQ(read.GetFile().FullPath().View(), "/briefe/Anschreiben.brf");
    EXPECT_FALSE(read.HasNoFile());

    for (size_t length = 0; length < bytes.size(); ++length) {
        zclEntityLetter cut(status, file);
        const ReadResult result = ReadInto(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        EXPECT_TRUE(result.status != kStatusOk) << "cut at " << length;
    }
    // Older files wrote the flag low byte first.
    zclLetter plain(status, file, zccString("ohne Datei"), nullptr);
    std::vector<uint8_t> old = BytesOf(plain);
    std::swap(old[2], old[3]);
    zclLetter fromOld(status, file);
    ASSERT_EQ(ReadInto(fromOld, old).status, kStatusOk);
    EXPECT_TRUE(fromOld.HasNoFile());
}

TEST_F(LetterRecordsTest, OtherVersionsReadAsNotValid) {
    zfsFormSet& formSet = m_product.NewReturn();
    zccStatus status = kStatusOk;
    std::vector<uint8_t> bytes = BytesOf(CacheOf(formSet));
    bytes[1] = 1;
    zclPersistentInsertCodeCache other(status, m_product.NewEmptyReturn());
    EXPECT_FALSE(ReadInto(other, bytes).valid);

    zclLetter letter(status, *formSet.GetReturnFile(), zccString("x"), nullptr);
    bytes = BytesOf(letter);
    bytes[1] = 3;
    EXPECT_FALSE(ReadInto(letter, bytes).valid);
}

TEST_F(LetterRecordsTest, ACutCacheGivesAStatusAndACrazyLengthReservesNothing) {
    zfsFormSet& formSet = m_product.NewReturn();
    Enter(AddForm(formSet, "A"), "NAME", "Ann");
    zclPersistentInsertCodeCache& cache = CacheOf(formSet);
    ASSERT_EQ(cache.RefreshFromFormSet(formSet), kStatusOk);
    const std::vector<uint8_t> bytes = BytesOf(cache);
    zccStatus status = kStatusOk;
    for (size_t length = 0; length < bytes.size(); ++length) {
        zclPersistentInsertCodeCache cut(status, m_product.NewEmptyReturn());
        EXPECT_NE(ReadInto(cut, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length)).status, kStatusOk)
            << "cut at " << length;
    }
    // version 2, checksum, one record whose name claims 4 GB
    const std::vector<uint8_t> huge = {0, 2, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    zclPersistentInsertCodeCache crafted(status, m_product.NewEmptyReturn());
    EXPECT_EQ(ReadInto(crafted, huge).status, kStatusLengthMismatch);
}

TEST_F(LetterRecordsTest, LoadFromStoredFindsALetterOfItsOwnClass) {
    zfsReturnFile& file = m_product.NewEmptyReturn();
    zccStatus status = kStatusOk;
    zccPath path(status, "/x/Brief.brf");
    zclEntityLetter stored(status, file, zccString("Brief"), &path);
    stored.TakeText(zccString("gespeichert"));
    zclEntityLetter asked(status, file, zccString("Brief"), nullptr);
    ASSERT_EQ(asked.LoadFromStored(), kStatusOk);
    EXPECT_EQ(asked.GetText().View(), "gespeichert");
    EXPECT_EQ(asked.Load(), kStatusLetterNameTaken);
    zclLetter other(status, file, zccString("x"), nullptr);
    EXPECT_EQ(other.LoadFromStored(), kStatusItemMissing);
}

} // namespace
