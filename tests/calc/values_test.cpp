/*
 * Checks that calculation values, arrays, keyed lists and field references keep their contents
 * through copying and through their text form, and what damaged input does to them. Written and
 * ReadInto carry a record through a memory stream in text mode, and most values are given in the
 * "type:text" form.
 */
#include "calc/zCalcFieldRef.h"
#include "calc/zCalcKeyedValueList.h"
#include "foundation/zccMemoryStream.h"
#include "tests/calc/support/valuetext.h"

#include <gtest/gtest.h>

namespace {

template <typename Record>
std::string Written(const Record& record) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    zccMemoryOutStream out(status, chunks, zccStreamMode::Text);
    record.WriteText(status, out);
    EXPECT_EQ(status, kStatusOk);
    out.Flush();
    return zccMemoryInStream(status, chunks, zccStreamMode::Text).GetString(10'000);
}

// Returns the status unchecked, so that a case can expect a particular failure.
template <typename Record>
zccStatus ReadInto(Record& record, std::string_view text) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    zccMemoryOutStream out(status, chunks, zccStreamMode::Text);
    out.PutString(text);
    out.Flush();
    zccMemoryInStream in(status, chunks, zccStreamMode::Text);
    record.ReadText(status, in);
    return status;
}

// An empty string adds an empty value, which still counts as an element.
zCalcValueArray ArrayOf(std::initializer_list<const char*> values) {
    zCalcValueArray array;
    for (const char* value : values) {
        array.Resize(array.GetCount() + 1);
        array.SetAt(array.GetCount() - 1, zCalcValue(ValueFrom(value)));
    }
    return array;
}

TEST(CalcValue, CopiesAreIndependentAndReplacingForgetsTheCellFlags) {
    zCalcValue value(ValueFrom("7:text"));
    value.SetCellFlags(8);
    const zCalcValue copy = value;
    value.SetInteger(0);
    EXPECT_EQ(std::pair(Describe(copy.GetCell()), copy.GetCellFlags()), std::pair(std::string("7:text"), uint16_t{8}));
    EXPECT_EQ(value.GetCellFlags(), 0);
    // An amount counts as true from 0,50 upwards, while a text is true even when it is empty.
    for (const auto& [text, truth] :
         {std::pair{"", false}, {"7:", true}, {"11:0,49", false}, {"11:0,50", true}, {"0:1", false}})
        EXPECT_EQ(zCalcValue(ValueFrom(text)).IsTrue(), truth) << text;
}

TEST(CalcValueArray, TextsAreReadBackByTheirLength) {
    // The array starts with its count. The length before a text includes the closing "~":
    // "01.02.1996" has ten characters and is written with 11. Going by length lets a text contain
    // line ends and "~" itself.
    const std::string text = "4\n0\n1\n7\n5\n1\n2~~1\n11\n10\n1.234,50~e1\n4\n11\n01.02.1996~";
    EXPECT_EQ(Written(ArrayOf({"", "7:1\n2~", "11:1234,5/10", "4:01.02.1996"})), text);
    zCalcValueArray array = ArrayOf({"10:1"});
    EXPECT_EQ(ReadInto(array, text), kStatusOk);
    // Assigning the array to itself must not lose its elements.
    array.Assign(array);
    EXPECT_EQ(Written(array), text);
}

TEST(CalcValue, ADamagedTextLeavesTheValueAlone) {
    // 263 is 256 + 7, so a type cut to one byte would pass as the valid type 7; it has to be
    // refused. In the second case the length promises more characters than follow.
    for (const auto& [text, status] : {std::pair{"1\n10\n2\nx~", kStatusTagMismatch},
                                       {"1\n7\n9\nshort", kStatusEndOfData},
                                       {"x\n", kStatusBadRecord},
                                       {"1\n263\n1\n~", kStatusBadRecord},
                                       {"", kStatusEndOfData}}) {
        zCalcValue value(ValueFrom("10:5"));
        EXPECT_EQ(ReadInto(value, text), status) << text;
        EXPECT_EQ(value.GetInteger(), 5);
    }
}

TEST(KeyedValueList, IsFilledFromAKeyRecordAndSurvivesItsTextForm) {
    const Bytes keys = ByteWriter().U16(4).U16(9).U16(3).Text("abc").U16(2).Text("xy").Data();
    zCalcKeyedValueList list;
    // The keys a, b and c take the values passed in, while x and y start out empty. So three
    // values fit and give five entries; two are too few, four too many, and the count then shows
    // how far filling got.
    for (const auto& [values, expected, count] : {std::tuple{ArrayOf({"10:1", "10:2"}), kStatusTooFewValues, 2u},
                                                  {ArrayOf({"", "", "", ""}), kStatusTooManyValues, 3u},
                                                  {ArrayOf({"10:1", "7:two", ""}), kStatusOk, 5u}}) {
        zccStatus status = kStatusOk;
        list.FillFromTokens(status, keys, values);
        EXPECT_EQ(status, expected);
        EXPECT_EQ(list.GetCount(), count);
    }
    list.SetValue('y', zCalcValue(ValueFrom("10:9")));
    // "?" is not among the keys, so setting it has no effect, and reading it below empties the
    // value that held 5.
    list.SetValue('?', zCalcValue(ValueFrom("10:9")));

    zCalcKeyedValueList copy;
    EXPECT_EQ(ReadInto(copy, Written(list)), kStatusOk);
    for (const auto& [key, expected] : {std::pair{'b', "7:two"}, {'y', "10:9"}, {'x', ""}, {'?', ""}}) {
        zCalcValue value(ValueFrom("10:5"));
        copy.GetValue(key, value);
        EXPECT_EQ(Describe(value.GetCell()), expected);
    }

    zccStatus status = kStatusOk;
    // Cuts the key record short inside its data.
    list.FillFromTokens(status, ByteSpan(keys).first(12), ArrayOf({"", "", ""}));
    EXPECT_EQ(status, kStatusNoDataToAttach);
}

TEST(CalcFieldRef, IsThreeLinesAndComparesExactly) {
    zCalcFieldRef reference;
    reference.SetNumber(7);
    reference.SetNames("", "Lohn");
    EXPECT_EQ(Written(reference), "7\n\nLohn\n");
    // The last case differs only in capitals, which is enough to be unequal.
    for (const auto& [text, equal] : {std::pair{"7\n\nLohn\n", true}, {"8\n\nLohn\n", false}, {"7\n\nLOHN\n", false}}) {
        zCalcFieldRef read;
        EXPECT_EQ(ReadInto(read, text), kStatusOk);
        EXPECT_EQ(read.IsEqual(reference), equal) << text;
    }
}

} // namespace
