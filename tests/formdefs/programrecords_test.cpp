#include "formdefs/zfdProgramRecords.h"
#include "tests/formdefs/support/programbytes.h"

#include <gtest/gtest.h>

using namespace programbytes;

namespace {

const Bytes kPath = List({Named("KIND", Variable(1)), Named("BLATT")});
const Bytes kReference = Join({Named("ALTER", Integer(2)), kPath});
const Bytes kValues = List({Integer(1), Number("2")});

// The view takes exactly these bytes, whatever follows, and refuses them when any is missing.
template <typename View>
void ExpectExtent(const Bytes& bytes) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    View view;
    const Bytes followed = Join({bytes, {1, 1, 1}});
    EXPECT_TRUE(view.Attach(followed));
    EXPECT_EQ(view.Size(), bytes.size());
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(view.Attach(std::span(bytes).first(size))) << size;
}

Bytes ProgramRecord() {
    return Join({Word(6), Word(10), Word(11), List({{4}, {5}}), {0x42}, Program({{0}, {3}})});
}

} // namespace

TEST(ProgramRecords, EveryLayoutKnowsItsEnd) {
    for (const Bytes& value :
         {Number("1.5"), Field(Named("A"), kPath), Variable(3), Operator(7, {Integer(1), Operator(8, {})}),
          Join({{4}, kPath}), Join({{5}, kReference}), Join({{7}, Counted("T"), kPath}), Integer(1), Bytes{12}})
        ExpectExtent<zfdTaggedValue>(value);
    ExpectExtent<zfdNamedValueRec>(ByteWriter().Text("NAME    ").U8(2).Data());
    ExpectExtent<zfdKind1Rec>(Join({{1, 0}, kReference, Integer(1)}));
    ExpectExtent<zfdKind1Rec>(Join({{1, 1, 7}, Integer(1)}));
    ExpectExtent<zfdKind2Rec>({2, 0, 9, 0});
    ExpectExtent<zfdKind2Rec>(Join({{2, 2, 9, 0}, Variable(1)}));
    ExpectExtent<zfdKind4Rec>(Join({{4}, kReference, kPath}));
    ExpectExtent<zfdTextPairListRec>(Join({{51, 2}, Counted("a"), Counted("bc"), kValues}));
    ExpectExtent<zfdKind54Rec>({54});
    ExpectExtent<zfdKind103Rec>({103, 0, 0});
    ExpectExtent<zfdKind105Rec>(Join({{105, 1, 0}, kPath}));
    ExpectExtent<zfdListRecD>(Join({{2, 0}, Integer(1)}));
    ExpectExtent<zfdListRecD>(Join({{3, 0, 1}, Integer(1), {0, 8}}));
    ExpectExtent<zfdListRecD>(Join({{5, 0}, Integer(1), {1}, Named("A"), kValues}));
    ExpectExtent<zfdListRecC>(Join({{1}, kReference, kValues}));
    ExpectExtent<zfdOffsetListRecE>(Join({{9}, ProgramRecord()}));
    ExpectExtent<zfdOffsetListRecB>(Join({Word(0), Word(2), ProgramRecord()}));
}

TEST(ProgramRecords, NestingIsBounded) {
    Bytes value = Integer(1);
    for (unsigned depth = 1; depth < zfdTaggedValue::kMaxDepth; ++depth)
        value = depth % 2 ? Operator(5, {value}) : Field(Named("A", value), List({}));
    zfdTaggedValue view;
    EXPECT_FALSE(view.Attach(Operator(5, {value})));
    EXPECT_TRUE(view.Attach(value));
}

TEST(ProgramRecords, AQuestionHandsOutItsParts) {
    const Bytes bytes = Join({{52, 2, 1},
                              Integer(77),
                              Counted(""),
                              Counted("Frage"),
                              Counted("Hilfe"),
                              kReference,
                              {255},
                              List({Join({{1, 4}, Variable(1)}), Join({{7, 5, 6}, Variable(2), {0, 8}, kValues})})});
    zfdKind52Rec question;
    ASSERT_TRUE(question.Attach(bytes));
    zfdTaggedValue value;
    zfdWordItem word;
    EXPECT_FALSE(question.ReadOptionalA(value));
    EXPECT_TRUE(question.ReadOptionalB(value) && value.ReadPayload(word));
    EXPECT_EQ(word.GetValue(), 77);
    zccString first, second;
    EXPECT_FALSE(question.ReadFirstText(first));
    question.ReadTexts(first, second);
    EXPECT_EQ(first += second, "FrageHilfe");
    EXPECT_FALSE(question.GetCode() || question.IsUnset());

    zfdListRecD answer;
    zfdByteRec byte;
    zfdNamedValueRec named;
    ASSERT_TRUE(question.Next(answer));
    EXPECT_FALSE(answer.ReadPartB(named) || answer.ReadPartC(byte) || answer.Next(value));
    ASSERT_TRUE(question.Next(answer));
    EXPECT_TRUE(answer.ReadPartC(byte) && answer.Next(value));
    EXPECT_EQ(std::tuple(answer.GetWordA(), answer.GetWordB(), answer.GetFlagA(), byte.GetValue()),
              std::tuple(7, 5, 6, 8));
    EXPECT_FALSE(question.Next(answer));
}

TEST(ProgramRecords, AProgramRecordLeadsToItsPrefixesPartsAndStatements) {
    const Bytes bytes =
        Join({Word(1), {0}, kPath, kValues, Word(1), {5, 2}, Counted("a"), Counted("b"), kValues, ProgramRecord()});
    zfdOffsetListRecB record;
    ASSERT_TRUE(record.Attach(bytes));
    const auto prefix = zfdDetachPointer8(record);
    ASSERT_TRUE(prefix && prefix->GetValueB() && !prefix->GetValueA());
    EXPECT_EQ(prefix->GetValueB()->GetCount(), 2);
    EXPECT_EQ(zfdDetachPointer8(record), nullptr);
    EXPECT_EQ(zfdDetachPointer12(record)->GetSecondWord(), 2);

    zfdItemArray keys;
    zfdByteRec byte;
    EXPECT_TRUE(zfdPassDataAfterSkip(record, keys) && keys.Next(byte));
    EXPECT_EQ(byte.GetValue(), 4);
    EXPECT_TRUE(zfdPassDataAtWordOffset(record, byte));
    EXPECT_EQ(byte.GetValue(), 0x42);

    zfdWordListArray program;
    ASSERT_TRUE(zfdPassDataAtOffset(record, program));
    zfdKindRec plain;
    zfdKind100Rec tooLong;
    uint8_t kind = 9;
    EXPECT_FALSE(program.Next(tooLong));
    EXPECT_TRUE(program.Next(plain) && program.NextByte(kind));
    EXPECT_EQ(kind, 3);
    program.Seek(2);
    EXPECT_FALSE(program.NextByte(kind) || program.Next(plain));
}
