#include "foundation/zccByteWords.h"
#include "foundation/zccPackedRecord.h"
#include "foundation/zccSafeFileOutStream.h"
#include "foundation/zccTextRecordIO.h"
#include "tests/foundation/support/streams.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <numeric>
#include <random>
#include <sys/resource.h>

namespace fs = std::filesystem;
using enum zccStreamMode;

namespace {

void PutEveryType(zccStream& out, std::string_view gap) {
    out.PutChar('A').PutString(gap).PutUShort(0x1234).PutString(gap).PutInt(-5).PutString(gap);
    out.PutLong(-2)
        .PutString(gap)
        .PutULong(4'000'000'000)
        .PutString(gap)
        .PutFloat(1.5f)
        .PutString(gap)
        .PutDouble(-2.25);
}

void ExpectEveryType(zccStream& in, size_t gap) {
    const auto get = [&]<typename T>(zccStream& (zccStream::*operation)(T&), size_t skip) {
        T value{};
        in.GetString(skip);
        (in.*operation)(value);
        return value;
    };
    EXPECT_EQ(get(&zccStream::GetChar, 0), 'A');
    EXPECT_EQ(get(&zccStream::GetUShort, gap), 0x1234);
    EXPECT_EQ(get(&zccStream::GetInt, gap), -5);
    EXPECT_EQ(get(&zccStream::GetLong, gap), -2);
    EXPECT_EQ(get(&zccStream::GetULong, gap), 4'000'000'000);
    EXPECT_EQ(get(&zccStream::GetFloat, gap), 1.5f);
    EXPECT_EQ(get(&zccStream::GetDouble, gap), -2.25);
    EXPECT_EQ(in.ReadStatus(), kStatusOk);
}

Bytes Counting(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i % 251);
    return bytes;
}

// While it lives, no file grows beyond the size, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t size) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    void (*m_handler)(int);
    rlimit m_before;
};

class FileStream : public testing::Test {
protected:
    std::ptrdiff_t FileCount() const { return std::distance(fs::directory_iterator(temp.Path()), {}); }

    TempDirectory temp;
    std::string path = temp.File("data");
    zccStatus status = kStatusOk;
};

} // namespace

TEST(Stream, BinaryNumbersGoMostSignificantByteFirst) {
    const Bytes golden = {'A',  0x12, 0x34, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFE, 0xEE, 0x6B, 0x28, 0x00,
                          0x3F, 0xC0, 0,    0,    0xC0, 0x02, 0,    0,    0,    0,    0,    0};
    EXPECT_EQ(BytesWritten([](zccStream& out) { PutEveryType(out, ""); }), golden);
    ExpectEveryType(*StreamSource(golden, Binary), 0);
}

// Each number starts at every offset around the end of the buffer, where putting and getting take another way.
TEST(Stream, BinaryNumbersCrossTheBufferAtEveryOffset) {
    const std::vector<Bytes> numbers = {{0x12, 0x34},
                                        {0xFF, 0xFB},
                                        {0xFF, 0xFF, 0xFF, 0xFE},
                                        {0xEE, 0x6B, 0x28, 0x00},
                                        {0x3F, 0xC0, 0, 0},
                                        {0xC0, 0x02, 0, 0, 0, 0, 0, 0}};
    for (size_t gap = zccStream::kBufferSize - 9; gap <= zccStream::kBufferSize; ++gap) {
        SCOPED_TRACE(gap);
        const std::string filler(gap, 'x');
        Bytes expected = {'A'};
        for (const Bytes& number : numbers) {
            expected.insert(expected.end(), filler.begin(), filler.end());
            expected.insert(expected.end(), number.begin(), number.end());
        }
        EXPECT_EQ(BytesWritten([&](zccStream& out) { PutEveryType(out, filler); }), expected);
        ExpectEveryType(*StreamSource(expected, Binary), gap);
    }
    // A number that ends the data ends it at once, and was read whole.
    Bytes data = Counting(zccStream::kBufferSize);
    std::copy(numbers[3].begin(), numbers[3].end(), data.end() - 4);
    StreamSource in(data, Binary);
    in->GetString(data.size() - 4);
    uint32_t number = 0;
    EXPECT_EQ(in->GetULong(number).Status(), kStatusEndOfData);
    EXPECT_EQ(in->ReadStatus(), kStatusOk);
    EXPECT_EQ(number, 0xEE6B2800u);
}

// Room is handed out behind what was put, at every offset around the end of the buffer, which is spilled first when
// it lacks the room; what is taken of it follows in order, and more than the buffer holds is never handed out.
TEST(Stream, RoomIsFilledWhereItGoesAndSpilledFirstWhenTheBufferLacksIt) {
    for (size_t gap = zccStream::kBufferSize - 12; gap <= zccStream::kBufferSize; ++gap) {
        SCOPED_TRACE(gap);
        const std::string filler(gap, 'x');
        const Bytes written = BytesWritten([&](zccStream& out) {
            out.PutString(filler);
            char* const room = out.PutRoom(10);
            ASSERT_NE(room, nullptr);
            std::memcpy(room, "0123456789", 10);
            out.TakeRoom(7);
            EXPECT_EQ(out.PutRoom(zccStream::kBufferSize + 1), nullptr);
            out.PutString("|");
            ASSERT_NE(out.PutRoom(zccStream::kBufferSize), nullptr);
            out.TakeRoom(0);
        });
        EXPECT_EQ(std::string(AsText(written)), filler + "0123456|");
    }
    StreamSource in("abc");
    EXPECT_EQ(in->PutRoom(1), nullptr);
}

TEST(Stream, TextNumbersAreDecimal) {
    const std::string golden = "A 4660 -5 -2 4000000000 1.500000 -2.250000";
    EXPECT_EQ(TextWritten([](zccStream& out) { PutEveryType(out, " "); }), golden);
    ExpectEveryType(*StreamSource(golden), 1);
    TextWritten([](zccStream& out) { EXPECT_EQ(out.PutDouble(1e100).Status(), kStatusNumberTooLong); });
    TextWritten([](zccStream& out) { EXPECT_EQ(out.PutBlock(AsBytes("x")).Status(), kStatusNotSupported); });
}

TEST(Stream, TokensEndWhereTheNumberDoes) {
    const struct {
        const char* text;
        bool floating, isSigned;
        const char* token;
    } cases[] = {
        {"-5\n", false, true, "-5"},    {"-5\n", false, false, ""},     {" 5\n", false, true, ""},
        {"1.5\n", false, true, "1"},    {"1.5.2\n", true, true, "1.5"}, {".5\n", true, true, ""},
        {"-.5e3\n", true, true, "-.5"}, {"5-3\n", false, true, "5"},
    };
    for (const auto& c : cases) {
        StreamSource in(c.text);
        const std::string token = in->ReadNumberToken(c.floating, c.isSigned);
        EXPECT_EQ(token, c.token) << c.text;
        EXPECT_EQ(in->PeekByte(), c.text[token.size()]) << c.text;
    }
}

TEST(Stream, BadTokensLeaveTheTargetAlone) {
    int16_t number = 77;
    EXPECT_EQ(StreamSource("x")->GetShort(number).Status(), kStatusOk);
    EXPECT_EQ(StreamSource("-\n")->GetShort(number).Status(), kStatusBadNumberToken);
    EXPECT_EQ(StreamSource("-")->GetShort(number).Status(), kStatusBadNumberToken);
    EXPECT_EQ(StreamSource(std::string(80, '1'))->GetShort(number).Status(), kStatusNumberTooLong);
    EXPECT_EQ(number, 77);
    EXPECT_EQ(StreamSource(std::string(100, '1'))->ReadNumberToken(false, false).size(), 79u);
    EXPECT_EQ(StreamSource(std::string(78, '0') + "3\n")->GetShort(number).Status(), kStatusOk);
    EXPECT_EQ(number, 3);
}

TEST(Stream, EndOfDataComesWithTheLastByteAndRunningShortShowsApart) {
    for (const size_t size : {size_t{3}, zccStream::kBufferSize, 3 * zccStream::kBufferSize + 1}) {
        const Bytes data = Counting(size);
        StreamSource in(data, Binary);
        Bytes head(size - 1);
        EXPECT_EQ(in->GetBlock(head), size - 1);
        EXPECT_TRUE(std::equal(head.begin(), head.end(), data.begin()));
        EXPECT_EQ(in->Status(), kStatusOk);
        uint8_t last = 0;
        EXPECT_EQ(in->GetUChar(last).Status(), kStatusEndOfData);
        EXPECT_EQ(in->ReadStatus(), kStatusOk);
        EXPECT_EQ(in->GetUChar(last).ReadStatus(), kStatusEndOfData);
        EXPECT_EQ(last, data.back());
    }
    uint32_t number = 9;
    EXPECT_EQ(StreamSource(Counting(3), Binary)->GetULong(number).ReadStatus(), kStatusEndOfData);
    EXPECT_EQ(number, 9u);
}

TEST(Stream, LinesAreTakenWholeEvenWhenCutOrUnterminated) {
    StreamSource in("ABCDEF\nskipped\n\rend");
    char line[4];
    EXPECT_EQ(in->ReadLine(line), 3u);
    EXPECT_STREQ(line, "ABC");
    in->SkipLine();
    EXPECT_EQ(in->ReadLine(line), 0u);
    in->ReadLine(line);
    EXPECT_STREQ(line, "end");
    EXPECT_EQ(in->ReadStatus(), kStatusOk);
    EXPECT_EQ(in->ReadLine(line), 0u);
    EXPECT_EQ(in->ReadStatus(), kStatusEndOfData);
}

// A view is taken from the buffer only when the buffer holds the line's end and more; a line that reaches the
// buffer's last byte or crosses it, or a CR or LF inside the eight bytes looked at in one step, reads the same.
TEST(Stream, LineViewsReadWhatLinesDoAtEveryPlaceInTheBuffer) {
    for (size_t before = zccStream::kBufferSize - 12; before <= zccStream::kBufferSize + 2; ++before) {
        SCOPED_TRACE(before);
        std::string text = std::string(before, 'a') + "\nb\r\ncdefghijk\n\n" + std::string(30, 'z') + "\nlast";
        text[before / 2] = '\r';
        // The data may also end with the line end on the buffer's last byte, which must be the end of the data then.
        for (const std::string& data : {text, std::string(before, 'a') + "\n"}) {
            StreamSource lines(data);
            StreamSource views(data);
            std::string spill;
            for (int line = 0; line < 8; ++line) {
                const std::string expected = lines->ReadLine(20);
                ASSERT_EQ(views->ReadLineView(spill, 20), expected) << line;
                ASSERT_EQ(views->ReadStatus(), lines->ReadStatus()) << line;
                ASSERT_EQ(views->Status(), lines->Status()) << line;
            }
        }
    }
}

// A known text is taken from the buffer only where a reader of lines could have taken the same bytes without a refill:
// the buffer must start with it and hold a byte more. Otherwise nothing is taken, and the lines read as before.
TEST(Stream, AKnownTextIsSkippedOnlyWhereTheBufferHoldsItAndMore) {
    const std::string known = "title\n0\n**\n";
    for (size_t before = zccStream::kBufferSize - known.size() - 2; before <= zccStream::kBufferSize + 1; ++before) {
        SCOPED_TRACE(before);
        const std::string head(before, 'a');
        StreamSource in(head + "\n" + known + "next\n");
        in->ReadLine(SIZE_MAX);
        // The text starts a buffer of its own once the first is full.
        const bool fits = before + 1 >= zccStream::kBufferSize || before + 1 + known.size() < zccStream::kBufferSize;
        ASSERT_EQ(in->SkipBufferedText(known), fits);
        if (!fits) {
            EXPECT_EQ(in->ReadLine(SIZE_MAX), "title");
            in->ReadLine(SIZE_MAX);
            in->ReadLine(SIZE_MAX);
        }
        EXPECT_EQ(in->ReadLine(SIZE_MAX), "next");
        EXPECT_EQ(in->ReadStatus(), kStatusOk);
    }
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"title\n0\n**\n", known},       // nothing behind the text
        {"title\n0\n**\rnext\n", known}, // another line end
        {"title\n00\n**\nnext\n", known}, {"xtitle\n0\n**\nnext\n", known},
        {"title\n0\n**\nnext\n", ""}, // an empty text is never taken
    };
    for (const auto& [data, text] : refused) {
        SCOPED_TRACE(data);
        StreamSource in(data);
        EXPECT_FALSE(in->SkipBufferedText(text));
        EXPECT_EQ(in->ReadLine(SIZE_MAX), data.substr(0, data.find_first_of("\r\n")));
    }
}

// The first byte sought is found at every place of a word, with bytes next to its value around it and with more of
// them above it, which the carries of the subtraction must not hide nor fake below the first.
TEST(ByteWords, TheFirstEqualByteIsFoundAtEveryPlaceOfAWord) {
    for (const uint8_t sought : {uint8_t{0}, uint8_t{'\r'}, uint8_t{' '}, uint8_t{0x80}, uint8_t{0xFF}}) {
        for (size_t place = 0; place <= 8; ++place) {
            std::array<uint8_t, 8> bytes;
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = i < place ? static_cast<uint8_t>(sought ^ (i % 2 == 0 ? 1 : 0x81)) : sought;
            if (place < 8 && place + 1 < 8)
                bytes[place + 1] = static_cast<uint8_t>(sought + 1);
            uint64_t word;
            std::memcpy(&word, bytes.data(), sizeof word);
            const uint64_t found = BytesEqualTo(word, sought);
            SCOPED_TRACE(testing::Message() << int{sought} << " at " << place);
            EXPECT_EQ(found == 0 ? 8 : std::countr_zero(found) / 8, static_cast<int>(place));
        }
    }
}

// The end of a line is found at every place among the bytes that are compared together, and bytes a bit away from CR
// and LF are no line end.
TEST(Stream, LineEndsAreFoundAtEveryPlaceOfTheBytesComparedTogether) {
    constexpr std::string_view kNearLineEnds = "\x0c\x0e\x8d\x8a\x09\x0b\x1a\x2d";
    for (size_t length = 0; length <= 40; ++length) {
        std::string line;
        for (size_t i = 0; i < length; ++i)
            line += kNearLineEnds[i % kNearLineEnds.size()];
        for (const char end : {'\r', '\n'}) {
            SCOPED_TRACE(testing::Message() << length << (end == '\r' ? " CR" : " LF"));
            StreamSource in(line + end + "next\n");
            std::string spill;
            EXPECT_EQ(in->ReadLineView(spill, 64), line);
            EXPECT_EQ(in->ReadLine(64), "next");
        }
    }
}

TEST(TextRecords, CountedStringsSurviveLineEndsAndTheEndOfData) {
    zccStatus status = kStatusOk;
    const auto write = [&](zccStream& out) {
        zccTextRecordIO records(status, out, 8);
        records.WriteString(status, "Ha\nlo");
        records.WriteStringRaw(status, "du");
    };
    EXPECT_EQ(TextWritten(write), "5\nHa\nlo2du");
    EXPECT_EQ(BytesWritten(write), (Bytes{0, 5, '\n', 'H', 'a', '\n', 'l', 'o', 0, 2, 'd', 'u'}));

    StreamSource in("a long line\n5\nHa\nlo2du");
    zccTextRecordIO records(status, *in, 8);
    EXPECT_EQ(records.ReadLine(status), "a long ");
    EXPECT_EQ(records.ReadString(status), "Ha\nlo");
    EXPECT_EQ(records.ReadStringRaw(status), "du");
    EXPECT_EQ(status, kStatusOk);

    StreamSource cut("9\nshort");
    EXPECT_EQ(zccTextRecordIO(status, *cut, 8).ReadString(status), "");
    EXPECT_EQ(status, kStatusEndOfData);
}

TEST(Archive, SwapsNumbersUpToTheVeryLastOne) {
    const Bytes data = {0x41, 0x12, 0x34, 1, 2, 0xFF, 0xFE, 1, 2, 3, 4};
    for (const bool swap : {false, true}) {
        StreamSource in(data, Binary);
        char letter = 0;
        uint16_t word = 0;
        Bytes block(2);
        int16_t negative = 0;
        uint32_t last = 0;
        in.Archive(swap).ReadChar(letter).ReadUShort(word).ReadBlock(block).ReadInt(negative).ReadULong(last);
        EXPECT_EQ(letter, 'A');
        EXPECT_EQ(word, swap ? 0x3412 : 0x1234);
        EXPECT_EQ(block, (Bytes{1, 2}));
        EXPECT_EQ(negative, swap ? -257 : -2);
        EXPECT_EQ(last, swap ? 0x04030201u : GetBigEndian32(&data[7]));
    }
}

// The archive reads what lies in the buffer with more behind it in place, and the rest through the stream: numbers and
// blocks read the same at every offset around the buffer's end and up to the end of the data, in both orders.
TEST(Archive, ReadsTheSameAtEveryOffsetAroundTheBuffersEnd) {
    const Bytes tail = {0x12, 0x34, 0xA1, 0xB2, 0xC3, 0xD4, 0x7F, 'x', 'y'};
    for (size_t gap = zccStream::kBufferSize - 10; gap <= zccStream::kBufferSize + 1; ++gap) {
        Bytes data = Counting(gap);
        data.insert(data.end(), tail.begin(), tail.end());
        for (const bool swap : {false, true}) {
            SCOPED_TRACE(testing::Message() << gap << (swap ? " swapped" : ""));
            StreamSource in(data, Binary);
            zccSwapArchive archive = in.Archive(swap);
            Bytes skipped(gap);
            uint16_t word = 0;
            uint32_t number = 0;
            uint8_t byte = 0;
            Bytes block(2);
            archive.ReadBlock(skipped).ReadUShort(word).ReadULong(number).ReadUChar(byte).ReadBlock(block);
            EXPECT_EQ(skipped, Counting(gap));
            EXPECT_EQ(word, swap ? 0x3412 : 0x1234);
            EXPECT_EQ(number, swap ? 0xD4C3B2A1u : 0xA1B2C3D4u);
            EXPECT_EQ(byte, 0x7F);
            EXPECT_EQ(block, (Bytes{'x', 'y'}));
            EXPECT_EQ(archive.ReadStatus(), kStatusOk);
            EXPECT_EQ(archive.ReadUShort(word).ReadStatus(), kStatusEndOfData);
            EXPECT_EQ(word, swap ? 0x3412 : 0x1234);
        }
    }
}

TEST(Archive, WritesInItsOrderAndOnlyToBinaryStreams) {
    zccStatus status = kStatusOk;
    const Bytes written = BytesWritten([&](zccStream& out) {
        zccSwapArchive archive(status, out, 1);
        archive.WriteULong(258).WriteChar('c');
        EXPECT_FALSE(archive.SetSwap(2));
        archive.WriteULong(258).WriteBlock(AsBytes("b"));
    });
    EXPECT_EQ(written, (Bytes{2, 1, 0, 0, 'c', 0, 0, 1, 2, 'b'}));

    StreamSource text("12");
    zccArchive archive(status, *text);
    uint16_t word = 0;
    EXPECT_EQ(status, kStatusStreamNotBinary);
    EXPECT_EQ(archive.ReadUShort(word).Status(), kStatusNoStream);
}

TEST(PackedRecord, FramesItsBytesAndRefusesAnyOtherFrame) {
    Bytes data = {'A', 'B', 'C'};
    const Bytes golden = {0x0F, 0, 0, 0, 3, 'A', 'B', 'C'};
    EXPECT_EQ(BytesWritten([&](zccStream& out) { zccPackedRecord(data).Write(out); }), golden);
    EXPECT_EQ(BytesWritten([&](zccStream& out) { zccPackedRecord().Write(out); }), (Bytes{0x0F, 0, 0, 0, 0}));

    const std::pair<Bytes, zccStatus> cases[] = {
        {golden, kStatusOk},
        {{0x0F, 0, 0, 0, 4, 'A', 'B', 'C', 'D'}, kStatusDamagedPackedRecord},
        {{0x0F, 0, 0, 0, 3, 'A', 'B'}, kStatusEndOfData},
        {{0xF0, 0, 0, 0, 3}, kStatusCompressedRecord},
        {{0x10}, kStatusUnknownPackedTag},
        {{}, kStatusEndOfData},
    };
    for (const auto& [frame, expected] : cases) {
        StreamSource in(frame, Binary);
        zccSwapArchive archive = in.Archive();
        Bytes read(3);
        EXPECT_EQ(zccPackedRecord(read).Read(archive), expected);
        EXPECT_EQ(read == data, expected == kStatusOk);
    }
}

// Bytes made in the buffer come out as those put, wherever the buffer stands; those larger than it are put.
TEST(PackedRecord, AFrameWhoseBytesAreMadeInPlaceIsTheFrameOfThem) {
    for (const size_t size : {size_t{3}, zccStream::kBufferSize - 5, zccStream::kBufferSize + 1}) {
        const Bytes data = Counting(size);
        for (size_t gap = 0; gap <= zccStream::kBufferSize; gap += 7) {
            SCOPED_TRACE(testing::Message() << size << " bytes after " << gap);
            const std::string filler(gap, 'x');
            bool madeInPlace = false;
            const Bytes made = BytesWritten([&](zccStream& out) {
                out.PutString(filler);
                const std::span<uint8_t> place = zccPackedRecord::WriteFrame(out, size);
                madeInPlace = !place.empty();
                if (madeInPlace)
                    std::copy(data.begin(), data.end(), place.begin());
                else
                    out.PutBlock(data);
                out.PutChar('Z');
            });
            const Bytes put = BytesWritten([&](zccStream& out) {
                out.PutString(filler);
                zccPackedRecord(const_cast<Bytes&>(data)).Write(out);
                out.PutChar('Z');
            });
            EXPECT_EQ(made, put);
            EXPECT_EQ(madeInPlace, size <= zccStream::kBufferSize);
        }
    }
}

TEST(ChunkBuffer, ReadsAcrossChunksAndAlwaysAppends) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    const Bytes data = Counting(250);
    chunks.Write(status, std::span(data).first(200));
    EXPECT_EQ(chunks.CurrentChunk()->fill, 0u);
    chunks.Rewind();
    chunks.Write(status, std::span(data).subspan(200));
    EXPECT_EQ(chunks.Contents(), data);

    chunks.Rewind();
    Bytes read(320);
    EXPECT_EQ(chunks.Read(status, std::span(read).first(120)), 120u);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(chunks.Read(status, std::span(read).subspan(120)), 130u);
    EXPECT_EQ(status, kStatusEndOfData);
    read.resize(250);
    EXPECT_EQ(read, data);
}

TEST(ChunkBuffer, TravelsInsideAnotherStream) {
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    const auto save = [&](zccStream& out) { chunks.SaveToStream(status, out); };
    EXPECT_EQ(TextWritten(save), "0\n");
    chunks.Write(status, AsBytes("\nHi"));
    EXPECT_EQ(TextWritten(save), "3\n\nHi");
    EXPECT_EQ(BytesWritten(save), (Bytes{0, 0, 0, 3, '\n', '\n', 'H', 'i'}));

    const std::tuple<const char*, const char*, zccStatus> cases[] = {{"3\n\nHi", "\nHi", kStatusOk},
                                                                     {"2Hi!", "Hi", kStatusOk},
                                                                     {"0\n", "", kStatusOk},
                                                                     {"4000000000\nHi", "Hi", kStatusEndOfData}};
    for (const auto& [text, contents, expected] : cases) {
        status = kStatusOk;
        chunks.LoadFromStream(status, *StreamSource(text));
        EXPECT_EQ(status, expected) << text;
        if (expected == kStatusOk) {
            EXPECT_EQ(AsText(chunks.Contents()), contents);
        }
    }
    status = kStatusOk;
    StreamSource swapped(Bytes{2, 0, 0, 0, '\n', 'o', 'k'}, Binary);
    zccSwapArchive archive = swapped.Archive(true);
    chunks.LoadFromArchive(status, archive);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(AsText(chunks.Contents()), "ok");
}

TEST_F(FileStream, PositionsCountTheBytesOnDiskInBothModes) {
    for (const zccStreamMode mode : {Text, Binary}) {
        std::vector<uint32_t> positions;
        zccFileOutStream out(status, path, mode);
        for (int line = 0; line < 1500; ++line) {
            positions.push_back(out.Tell());
            out.PutString(std::to_string(line)).PutChar('\n');
        }
        ASSERT_EQ(out.Commit(), kStatusOk);
        EXPECT_EQ(positions[1], mode == Text ? 3u : 2u);

        zccFileInStream in(status, path, mode);
        for (const uint32_t position : positions) {
            ASSERT_EQ(in.Tell(), position);
            in.SkipLine();
        }
        EXPECT_EQ(in.Tell(), in.FileSize());
        EXPECT_EQ(in.Peek(), 255);
        in.SkipLine();
        EXPECT_EQ(in.Seek(positions[1234]), kStatusOk);
        EXPECT_EQ(in.ReadLine(10), "1234");
        EXPECT_EQ(in.Status(), kStatusOk);
    }
}

// The file is read a buffer at a time, so a CR LF may be cut in two by a boundary, and a lone CR may end a buffer.
TEST_F(FileStream, TextLineEndsAreJoinedAcrossEveryBufferBoundary) {
    for (size_t before = zccStream::kBufferSize - 3; before <= zccStream::kBufferSize + 2; ++before) {
        SCOPED_TRACE(before);
        const std::string head(before, 'a');
        WriteWholeFile(path, head + "\r\nb\rc\r\n\r\r\n" + head + "\r");
        zccFileInStream in(status, path, Text);
        EXPECT_EQ(in.ReadLine(SIZE_MAX), head);
        EXPECT_EQ(in.Tell(), before + 2);
        EXPECT_EQ(in.ReadLine(SIZE_MAX), "b");
        EXPECT_EQ(in.ReadLine(SIZE_MAX), "c");
        EXPECT_EQ(in.Tell(), before + 7);
        EXPECT_EQ(in.ReadLine(SIZE_MAX), "");
        EXPECT_EQ(in.ReadLine(SIZE_MAX), "");
        EXPECT_EQ(in.ReadLine(SIZE_MAX), head);
        EXPECT_EQ(in.ReadStatus(), kStatusOk);
        EXPECT_EQ(in.Status(), kStatusEndOfData);
    }
}

// The bytes of a text read one at a time, or as texts of any length, or as numbers, are those of the file with each
// CR LF read as one LF, also where the end of the first read falls between the CR and the LF or on a lone CR, and the
// position counts both bytes of a pair.
TEST_F(FileStream, TextBytesReadEveryCrLfAsOneLineFeedWhereverTheReadsEnd) {
    const auto join = [](std::string_view raw) {
        std::string joined;
        std::vector<uint32_t> placeAfter;
        for (size_t at = 0; at < raw.size(); ++at) {
            const bool pair = raw.compare(at, 2, "\r\n") == 0;
            joined += pair ? '\n' : raw[at];
            at += pair ? 1 : 0;
            placeAfter.push_back(static_cast<uint32_t>(at + 1));
        }
        return std::pair(joined, placeAfter);
    };
    for (size_t before = zccStream::kBufferSize - 4; before <= zccStream::kBufferSize + 2; ++before) {
        SCOPED_TRACE(before);
        const std::string raw =
            std::string(before, 'a') + "\r\n\r\r\n\r\rx\n\r\n12\r\n-34\r" + std::string(90, 'b') + "\r";
        WriteWholeFile(path, raw);
        const auto [joined, placeAfter] = join(raw);
        {
            zccFileInStream in(status, path, Text);
            std::string read;
            for (size_t i = 0; i < joined.size(); ++i) {
                ASSERT_EQ(in.PeekByte(), static_cast<uint8_t>(joined[i])) << i;
                read += static_cast<char>(in.GetByte());
                ASSERT_EQ(in.Tell(), placeAfter[i]) << i;
            }
            EXPECT_TRUE(read == joined);
            EXPECT_EQ(in.ReadStatus(), kStatusOk);
            EXPECT_EQ(in.Status(), kStatusEndOfData);
        }
        for (const size_t length : {size_t{1}, size_t{7}, before, before + 1, before + 2, before + 3, joined.size()}) {
            SCOPED_TRACE(length);
            zccFileInStream in(status, path, Text);
            const std::string head = in.GetString(length);
            EXPECT_TRUE(head == joined.substr(0, length));
            EXPECT_EQ(in.Tell(), placeAfter[length - 1]);
            EXPECT_TRUE(in.GetString(SIZE_MAX) == joined.substr(length));
        }
        zccFileInStream in(status, path, Text);
        ASSERT_EQ(in.Seek(static_cast<uint32_t>(raw.find("12"))), kStatusOk);
        int16_t first = 0;
        int32_t second = 0;
        char end = 0;
        in.GetShort(first).GetChar(end).GetLong(second);
        EXPECT_EQ(first, 12);
        EXPECT_EQ(end, '\n');
        EXPECT_EQ(second, -34);
        EXPECT_EQ(in.GetChar(end).ReadStatus(), kStatusOk);
        EXPECT_EQ(end, '\r');
    }
}

// A line taken in place ends at a CR LF, a lone CR or an LF, wherever it falls around the end of the first read, and
// a known text is taken where its LFs stand as CR LFs or LFs, but not where one of its CRs is the first half of a pair
// or where its LF is a lone CR.
TEST_F(FileStream, TextLinesAndKnownTextsTakeACrLfWhole) {
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
        for (size_t before = zccStream::kBufferSize - 8; before <= zccStream::kBufferSize + 2; ++before) {
            SCOPED_TRACE(testing::Message() << before << " " << end.size() << int{end[0]});
            std::string raw;
            std::vector<std::string> lines;
            for (const size_t length : {before, size_t{0}, size_t{3}, size_t{0}, size_t{40}}) {
                lines.push_back(std::string(length, static_cast<char>('a' + lines.size())));
                raw += lines.back() + std::string(end);
            }
            WriteWholeFile(path, raw + "last");
            zccFileInStream in(status, path, Text);
            std::string spill;
            uint32_t place = 0;
            for (const std::string& line : lines) {
                ASSERT_EQ(in.ReadLineView(spill, SIZE_MAX), line);
                place += static_cast<uint32_t>(line.size() + end.size());
                ASSERT_EQ(in.Tell(), place);
            }
            EXPECT_EQ(in.ReadLineView(spill, SIZE_MAX), "last");
            EXPECT_EQ(in.Status(), kStatusEndOfData);
        }
    }
    struct Known {
        std::string_view raw;
        std::string_view text;
        bool taken;
    };
    const Known known[] = {
        {"t\r\n0\r\n*\r\nnext", "t\n0\n*\n", true},
        {"t\n0\r\n*\nnext", "t\n0\n*\n", true},
        {"t\r\r\n0\r\nnext", "t\r\n0\n", true},
        {"t\r\n0\r\nnext", "t\r\n0\n", false},
        {"t\r0\r\nnext", "t\n0\n", false},
        {"t\r\n0\r\n", "t\n0\n", false},
        {"t\r\n0\r\nx", "t\n0\n", true},
        {"t\r\n0\r\n", "t\n0\r", false},
        {"t\r\nnext", "", false},
    };
    for (const auto& [raw, text, taken] : known) {
        SCOPED_TRACE(raw);
        WriteWholeFile(path, raw);
        zccFileInStream in(status, path, Text);
        ASSERT_EQ(in.SkipBufferedText(text), taken);
        EXPECT_EQ(in.Tell(), taken ? raw.size() - raw.substr(raw.rfind('\n') + 1).size() : 0u);
    }
    // A stream whose status is set holds nothing to take.
    WriteWholeFile(path, "t\r\n");
    zccFileInStream ended(status, path, Text);
    std::string spill;
    ASSERT_EQ(ended.ReadLineView(spill, SIZE_MAX), "t");
    ASSERT_NE(ended.Status(), kStatusOk);
    EXPECT_FALSE(ended.SkipBufferedText("t\n"));
}

// Lines read where they lie in the buffer end where the line take ends them: a CR LF of a text file is one end of two
// bytes, a lone CR or an LF an end of one. Taking their bytes by count leaves the stream where reading the lines would.
TEST_F(FileStream, LinesReadInTheBufferEndAndAreTakenAsTheLineTakeDoes) {
    for (const std::string_view raw :
         {"ab\r\ncd\r\nrest\n", "ab\ncd\nrest\n", "ab\rcd\rrest\r", "ab\r\rcd\r\nrest\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(raw)));
        WriteWholeFile(path, raw);
        zccFileInStream lines(status, path, Text);
        zccFileInStream in(status, path, Text);
        const std::string_view buffered = in.PeekBuffered();
        std::string spill;
        size_t size = 0;
        for (int line = 0; line < 2; ++line) {
            const size_t stop = buffered.find_first_of("\r\n", size);
            EXPECT_EQ(buffered.substr(size, stop - size), lines.ReadLineView(spill, SIZE_MAX));
            size = stop + in.LineEndLength(buffered.data() + stop);
        }
        EXPECT_FALSE(in.TakeBufferedLines(0));
        EXPECT_FALSE(in.TakeBufferedLines(buffered.size()));
        ASSERT_TRUE(in.TakeBufferedLines(size));
        EXPECT_EQ(in.Tell(), lines.Tell());
        const std::string next(lines.ReadLineView(spill, SIZE_MAX));
        EXPECT_EQ(in.ReadLineView(spill, SIZE_MAX), next);
    }
}

// A text is held in memory once it has been read, and a seek inside it moves there without reading: every place on
// disk, taken in a random order, must give the same position and the same next line as reading the file from it would.
// The places between a CR and its LF, before the start of what is held and behind its end go to the file again.
TEST_F(FileStream, TextSeeksToEveryPlaceOnDiskAndTellsItBack) {
    std::mt19937 random(11);
    std::string raw;
    while (raw.size() < 3 * zccStream::kBufferSize) {
        raw += std::string(random() % 40, static_cast<char>('a' + random() % 26));
        const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n"};
        raw += ends[random() % std::size(ends)];
    }
    raw += "last";
    WriteWholeFile(path, raw);
    // A line ends at the first CR or LF; a CR LF is taken whole.
    const auto lineAt = [&](size_t place) {
        const size_t stop = std::min(raw.find_first_of("\r\n", place), raw.size());
        const size_t next = stop + (raw.compare(stop, 2, "\r\n") == 0 ? 2 : 1);
        return std::pair(raw.substr(place, stop - place), std::min(next, raw.size()));
    };
    std::vector<uint32_t> places(raw.size() + 1);
    std::iota(places.begin(), places.end(), 0u);
    std::shuffle(places.begin(), places.end(), random);
    zccFileInStream in(status, path, Text);
    for (const uint32_t place : places) {
        SCOPED_TRACE(place);
        ASSERT_EQ(in.Seek(place), kStatusOk);
        ASSERT_EQ(in.Tell(), place);
        const auto [line, next] = lineAt(place);
        ASSERT_EQ(in.ReadLine(SIZE_MAX), line);
        ASSERT_EQ(in.Tell(), next);
        ASSERT_EQ(in.Status(), next == raw.size() ? kStatusEndOfData : kStatusOk);
    }
    EXPECT_EQ(in.Seek(static_cast<uint32_t>(raw.size() + 5)), kStatusOk);
    EXPECT_EQ(in.Status(), kStatusEndOfData);
    EXPECT_EQ(in.Tell(), raw.size() + 5);
}

// Writing turns every LF into CR LF however the lines fall on the pieces that are handed on.
TEST_F(FileStream, TextLineEndsAreWidenedInWritesOfAnySize) {
    std::string text;
    std::string onDisk;
    for (size_t line = 0; text.size() < 5 * zccStream::kBufferSize; ++line) {
        const std::string content(line % 7 == 0 ? 0 : line % 97, static_cast<char>('a' + line % 26));
        text += content + (line % 5 == 0 ? "\r" : "") + "\n";
        onDisk += content + (line % 5 == 0 ? "\r" : "") + "\r\n";
    }
    for (const size_t piece : {size_t{1}, size_t{50}, zccStream::kBufferSize, text.size()}) {
        SCOPED_TRACE(piece);
        zccFileOutStream out(status, path, Text);
        for (size_t at = 0; at < text.size(); at += piece)
            out.PutString(std::string_view(text).substr(at, piece));
        ASSERT_EQ(out.Commit(), kStatusOk);
        EXPECT_TRUE(ReadWholeFile(path) == onDisk);
        zccFileInStream in(status, path, Text);
        EXPECT_TRUE(in.GetString(SIZE_MAX) == text);
    }
}

// Only an LF is widened: no other byte value, wherever it stands beside LFs, alone or in runs.
TEST_F(FileStream, TextWritingWidensOnlyLineFeeds) {
    std::string text;
    std::string onDisk;
    for (int value = 0; value < 256; ++value) {
        for (size_t run = 0; run < 19 && value != '\n'; ++run) {
            const char byte = static_cast<char>(value);
            const std::string content(run, byte);
            text += content + (run % 3 == 0 ? "\n\n" : "\n") + byte;
            onDisk += content + (run % 3 == 0 ? "\r\n\r\n" : "\r\n") + byte;
        }
    }
    zccFileOutStream out(status, path, Text);
    out.PutString(text);
    ASSERT_EQ(out.Commit(), kStatusOk);
    EXPECT_TRUE(ReadWholeFile(path) == onDisk);
}

// A run of line feeds doubles in size, across every piece that the file writes.
TEST_F(FileStream, TextRunsOfLineFeedsAreWidenedWhole) {
    for (const size_t run : {size_t{15}, size_t{16}, size_t{17}, 3 * zccStream::kBufferSize + 5}) {
        SCOPED_TRACE(run);
        const std::string text = "a" + std::string(run, '\n') + std::string(run % 40, 'b') + "\n";
        std::string onDisk = "a";
        for (size_t feed = 0; feed < run; ++feed)
            onDisk += "\r\n";
        onDisk += std::string(run % 40, 'b') + "\r\n";
        zccFileOutStream out(status, path, Text);
        out.PutString(text);
        ASSERT_EQ(out.Commit(), kStatusOk);
        EXPECT_TRUE(ReadWholeFile(path) == onDisk);
    }
}

TEST_F(FileStream, OpeningTellsMissingFromEmptyAndReadOnly) {
    EXPECT_EQ(zccFileInStream(status, path, Binary).Status(), kStatusFileNotFound);
    EXPECT_EQ(status, kStatusFileNotFound);
    EXPECT_EQ(zccFileOutStream(status, path, Binary).PutChar('x').Commit(), kStatusFileNotFound);
    EXPECT_EQ(FileCount(), 0);

    status = kStatusOk;
    zccFileOutStream(status, path, Binary).PutString("never committed");
    zccFileInStream empty(status, path, Binary);
    EXPECT_EQ(status, kStatusOk);
    EXPECT_EQ(empty.Status(), kStatusEndOfData);
    EXPECT_FALSE(empty.IsReadOnly());
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_TRUE(zccFileInStream(status, path, Binary).IsReadOnly());
}

TEST_F(FileStream, FailuresOfTheDeviceAreReported) {
    EXPECT_EQ(zccFileOutStream(status, "/dev/full", Binary).PutChar('x').Commit(), kStatusWriteError);
    // The start of a process's memory is never mapped, so this read fails.
    EXPECT_EQ(zccFileInStream(status, "/proc/self/mem", Binary).ReadStatus(), kStatusReadError);
}

TEST_F(FileStream, SafeWriteReplacesTheFileOnlyAtTheCommit) {
    WriteWholeFile(path, "old");
    zccSafeFileOutStream(status, path, Binary).PutBlock(Counting(10'000));
    EXPECT_EQ(FileCount(), 1);

    zccSafeFileOutStream out(status, temp.File("DATA"), Binary);
    zccSafeFileOutStream rival(status, path, Binary);
    out.PutString("xew").Seek(0);
    out.PutChar('n').Sync();
    rival.PutString("rival").Sync();
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(out.Commit(), kStatusOk);
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_NE(out.PutChar('!').Commit(), kStatusOk);
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST_F(FileStream, SafeWriteKeepsTheOldFileWhenTheDiskIsFull) {
    WriteWholeFile(path, "old");
    zccSafeFileOutStream out(status, path, Binary);
    const zccStatus committed = [&] {
        const FileSizeLimit limit(100);
        return out.PutBlock(Counting(101)).Commit();
    }();
    EXPECT_EQ(committed, kStatusWriteError);
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(FileCount(), 1);

    EXPECT_EQ(zccSafeFileOutStream(status, temp.File("no/where"), Binary).Commit(), kStatusFileNotFound);
}
