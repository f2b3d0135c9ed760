#include "foundation/zccMemoryStream.h"
#include "import/zimFieldRefText.h"
#include "returndata/zfsValueCell.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldRefText, AReferenceGoesIntoItsHolderAndBack) {
    zCalcFieldRef reference;
    reference.SetNumber(7);
    reference.SetNames("N", "BRUTTO");
    zimFieldRefHolder holder;
    CopyFieldRefToHolder(reference, holder);
    EXPECT_EQ(holder.number, 7);
    EXPECT_EQ(holder.formName, "N");
    EXPECT_EQ(holder.fieldName, "BRUTTO");
    zCalcFieldRef back;
    CopyFieldRefFromHolder(back, holder);
    EXPECT_TRUE(back.IsEqual(reference));
}

TEST(FieldRefText, AKeyedItemIsWrittenAndReadAgainWithItsReferenceBehindIt) {
    zimKeyedFieldRef item;
    item.values.AddEntry(3).value = zCalcValue(MakeValue(kTypeInteger, 42));
    item.reference.SetNumber(2);
    item.reference.SetNames("EST1A", "KINDER");
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    zccMemoryOutStream out(status, chunks, zccStreamMode::Text);
    WriteKeyedFieldRefText(status, out, item);
    out.Flush();
    ASSERT_EQ(status, kStatusOk);

    zccMemoryInStream in(status, chunks, zccStreamMode::Text);
    zimKeyedFieldRef read;
    ReadKeyedFieldRefText(status, in, read);
    ASSERT_EQ(status, kStatusOk);
    EXPECT_TRUE(read.reference.IsEqual(item.reference));
    zCalcValue value;
    read.values.GetValue(3, value);
    ASSERT_FALSE(value.IsEmpty());
    EXPECT_EQ(value.GetCell()->GetPayload(), 42);

    zccStatus failed = kStatusBadRecord;
    zimKeyedFieldRef untouched;
    zccMemoryInStream again(status, chunks, zccStreamMode::Text);
    ReadKeyedFieldRefText(failed, again, untouched);
    EXPECT_EQ(failed, kStatusBadRecord);
    EXPECT_EQ(untouched.values.GetCount(), 0u) << "a set status reads nothing";
}

} // namespace
