#include "foundation/zccMemoryStream.h"
#include "import/zgiPersistentData.h"
#include "import/zimFormCursor.h"
#include "tests/returndata/formfixture.h"

namespace {

using CopyTagTest = FormFixture;

TEST(CopyTag, OldCopyAndLineKeysReadAsTheSmallerNumber) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"C12L3Cabc", "3Cabc"}, {"C2L07CX", "2CX"},   {"C05L5CX", "5CX"}, // equal: the line's digits
        {"C1L2C", "1C"},        {"CL2Cx", "CL2Cx"},   {"C1LCx", "C1LCx"}, {"C1L2x", "C1L2x"},
        {"c1L2Cx", "c1L2Cx"},   {"Haus 2", "Haus 2"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeCopyTag(c.stored), c.read) << c.stored;
}

TEST_F(CopyTagTest, ChildrenAreFoundByTagIgnoringCaseOrByCopyWithoutOne) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    zimFormCursor cursor(&house);
    zimFormCursor first, second, third;
    ASSERT_EQ(cursor.CreateChildForm("LOAN", first), kStatusOk);
    ASSERT_EQ(cursor.CreateChildForm("LOAN", second), kStatusOk);
    ASSERT_EQ(cursor.CreateChildForm("LOAN", third), kStatusOk);
    EXPECT_EQ(second.AttachTag("Bank A"), kStatusOk);
    EXPECT_EQ(third.AttachTag(""), kStatusOk);
    EXPECT_EQ(third.GetForm()->FindRecordByType(zgiPersistentData::kClassId), nullptr) << "an empty key makes no tag";

    EXPECT_TRUE(second.HasTag("BANK a"));
    EXPECT_FALSE(second.HasTag("Bank B"));
    EXPECT_FALSE(first.HasTag(""));

    zimFormCursor found(&house);
    EXPECT_EQ(cursor.FindTaggedChild("LOAN", "bank a", found), kStatusOk);
    EXPECT_EQ(found.GetForm(), second.GetForm());
    EXPECT_EQ(cursor.FindTaggedChild("LOAN", "Bank B", found), kStatusOk);
    EXPECT_TRUE(found.IsEmpty());
    EXPECT_EQ(cursor.FindUntaggedChild("LOAN", 2, found), kStatusOk);
    EXPECT_TRUE(found.IsEmpty()) << "copy 2 carries a tag";
    EXPECT_EQ(cursor.FindUntaggedChild("LOAN", 3, found), kStatusOk);
    EXPECT_EQ(found.GetForm(), third.GetForm());

    zimFormCursor empty;
    EXPECT_EQ(empty.AttachTag("x"), kStatusNoObject);
    EXPECT_EQ(empty.FindTaggedChild("LOAN", "x", found), kStatusNoObject);
    EXPECT_FALSE(empty.HasTag("x"));
}

TEST_F(CopyTagTest, TheTagIsStoredWithItsLengthsAndCheckedWhenRead) {
    zfsForm& house = AddForm(formSet, "HOUSE");
    auto* tag = new zgiPersistentData(status, house);
    tag->SetText("C4L2CMiete");
    zccChunkBuffer chunks;
    {
        zccMemoryOutStream out(status, chunks, zccStreamMode::Binary);
        EXPECT_EQ(tag->Write(out), kStatusOk);
        out.Flush();
    }
    const auto readBack = [&](zccChunkBuffer& bytes, zccString& text) {
        zccStatus local = kStatusOk;
        zccMemoryInStream in(local, bytes, zccStreamMode::Binary);
        zccArchive archive(local, in);
        zgiPersistentData copy(local, AddForm(formSet, "HOUSE"));
        bool valid = false;
        const zccStatus read = copy.Read(archive, valid);
        text = copy.GetText();
        return read;
    };
    zccString text;
    EXPECT_EQ(readBack(chunks, text), kStatusOk);
    EXPECT_EQ(text.ToStdString(), "2CMiete");

    // A length byte that disagrees with the stored size, and a size of 0.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{0, 4, 9, 'a', 'b', 'c'}, {0, 0}}) {
        zccChunkBuffer bad;
        zccStatus local = kStatusOk;
        {
            zccMemoryOutStream out(local, bad, zccStreamMode::Binary);
            for (const uint8_t byte : bytes)
                out.PutUChar(byte);
            out.Flush();
        }
        EXPECT_EQ(readBack(bad, text), kStatusBadRecord);
    }
}

} // namespace
