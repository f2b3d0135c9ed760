#include "foundation/zccDate.h"
#include "foundation/zccDecimal.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfdFieldRef.h"
#include "returndata/zfsInputMask.h"
#include "returndata/zfsNumberText.h"
#include "tests/returndata/support/testreturn.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kUp = kValueRoundedUp;
constexpr uint8_t kDown = kValueRoundedDown;
constexpr int32_t kNewYear96 = 2450084;

class ValueText : public testing::Test {
protected:
    static std::string Formatted(const zfsValueCell& value, int mode, uint8_t kind, zccStatus expected = kStatusOk) {
        zccString text("left over");
        EXPECT_EQ(value.Format(text, mode, kind), expected);
        return AnsiToUtf8(text);
    }

    static zfsValuePtr Stored(uint8_t type, std::string_view text) {
        zccStatus status = kStatusOk;
        zfsValuePtr value = MakeValue(type);
        value->StoreText(status, Utf8ToAnsi(text));
        return value;
    }

    TestEnvironment m_product{"set T\nform MAIN main { field A text }"};
};

TEST_F(ValueText, ReadsNumbers) {
    const struct {
        uint8_t type;
        const char* text;
        int32_t payload;
        uint8_t flags = 0;
        zccStatus status = kStatusOk;
    } cases[] = {
        {1, "3", 3},
        {1, " x", 1},
        {1, "0", 0},
        {2, "-12", -12},
        {2, "2,5", 3, kUp},
        {3, "X", 1},
        {3, "17", 1},
        {3, "", 0},
        {3, "nein", 0},
        {10, "1.234.567", 1234567},
        {10, "12,5", 13, kUp},
        {10, "-12,49", -12, kDown},
        {10, "999999999", 999999999},
        {10, "1234567890", 0, 0, 9},
        {10, "1234567890,5", 0, 0, 9},
        {10, "999999999,5", 0, kUp, 9},
        {11, "12,345", 1235, kUp},
        {11, "12,341", 1234, kDown},
        {11, "-12,345", -1235, kUp},
        {11, "7", 700},
        {11, ",5", 50},
        {11, "1 234,5", 123450},
        {11, "1, 5", 105},
        {11, "", 0},
        {11, "(1.234,50)", -123450},
        {11, "(1.234,50", 123450},
        {11, "12m", -1200},
        {11, "12-", -1200},
        {11, "+12-", 1200},
        {11, "9.999.999,99", 999999999},
        {11, "12345678,95", 0, kUp, 9},
        {11, "1,2,3", 0, 0, 510},
        {11, "12 DM", 0, 0, 510},
        {11, "12a", 1200},
        {11, "t12", 1200, 0x10},
        {11, "u12", 1200, 0x90},
        {11, "?12", 1200, 0x90},
        {11, "a?12", 1200},
        {11, " -0-, ", 0},
        {11, "Ä0Ä", 0},
        {11, "100,00~e!", 10000, 0x90},
        {11, "100,00~!xe", 10000, 0x80},
        {11, "100,00 est", 10000, 0x10},
        {11, "5e ", 500, 0x10},
        {11, "5???", 500},
        {11, "5?", 500},
        {12, "1.234,50", 1235, kUp},
        {13, "1,25", 13, kUp},
        {13, "99999999,9", 999999999},
        {14, "1,2", 120},
        {15, "0,0004", 0, kDown},
        {15, "1000000", 0, 0, 9},
        {16, "3,14159", 31416, kUp},
        {17, "-2,5", -250000},
        {18, "999,999999", 999999999},
        {18, "1000", 0, 0, 9},
        {19, "0,12345674", 1234567, kDown},
        {20, "0,123456785", 12345679, kUp},
        {20, "10", 0, 0, 9},
        {22, "2", 2},
    };
    for (const auto& [type, text, payload, flags, expectedStatus] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << text);
        zccStatus status = kStatusOk;
        zfsScopedValue value;
        value.SetText(status, type, Utf8ToAnsi(text));
        EXPECT_EQ(status, expectedStatus);
        EXPECT_EQ(value.GetType(), type);
        EXPECT_EQ(value.GetPayload(), payload);
        EXPECT_EQ(value.GetFlags(), flags);
    }
}

// A number of a file read by the file's reader (ParseText) gives the status, payload and flags of the general one.
void ExpectReadAsTheGeneralReaderDoes(uint8_t type, const std::string& text) {
    SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << text);
    zccStatus status = kStatusOk;
    zfsScopedValue general;
    general.SetText(status, type, text);
    zfsScopedValue file;
    file.Init(status, type);
    EXPECT_EQ(file.ParseText(text), status);
    EXPECT_EQ(file.GetPayload(), general.GetPayload());
    EXPECT_EQ(file.GetFlags(), general.GetFlags());
}

// A number of a file is read by a shortcut for the plain shape, which must agree with the general reader in every
// type, at the limits of each, in its roundings and after a failure.
TEST_F(ValueText, ReadsFileNumbersAsTheGeneralReaderDoes) {
    // clang-format off
    const char* const numbers[] = {"0", "7", "-7", "-0", "-0,00", "-0,004",
                                   "-0,005", "12,80", "1.234,56", "-1.234,565", ",5", "5,",
                                   "0,0004", "999999999", "1234567890", "9.999.999,99", "99999999,995", "10",
                                   "999,999999", "0,123456785", "1,2,3", "12-", "1 2", "-",
                                   "", ".", "--1", "1.2.3,4.5", "9,99999999", "-999999,5",
                                   "12345678,95", ",1234567845", "021.,.7604", "1.,.", "12.345.678,9.5",
                                   "1.234.567,8.9", "-.,5"};
    // clang-format on
    const char* const markers[] = {"~", "~e", "~e!", "~!x", "", "~~", " ~"};
    for (uint8_t type = kTypeInteger; type <= kTypeDecimal8; ++type) {
        for (const char* number : numbers) {
            for (const char* marker : markers) {
                const std::string text = std::string(number) + marker;
                ExpectReadAsTheGeneralReaderDoes(type, text);
            }
        }
    }
}

// A number with the type's own decimals is read inline, and any other by the one-pass reader: texts of every length up
// to and past nine digits, with commas, a sign, group marks and stray bytes (those next to a digit or a comma in value,
// a letter, a space and a byte above 127) at every place.
TEST_F(ValueText, ReadsRandomFileNumbersAsTheGeneralReaderDoes) {
    constexpr std::string_view kBytes = "0123456789,,,-.+/:a \xff";
    std::mt19937 random(1996);
    for (int round = 0; round < 20000; ++round) {
        const size_t size = random() % 12;
        std::string number;
        for (size_t at = 0; at < size; ++at)
            number += random() % 3 == 0 ? kBytes[random() % kBytes.size()] : static_cast<char>('0' + random() % 10);
        const auto type = static_cast<uint8_t>(kTypeInteger + random() % (kTypeDecimal8 - kTypeInteger + 1));
        const std::string text = number + "~";
        ExpectReadAsTheGeneralReaderDoes(type, text);
    }
}

TEST_F(ValueText, ReadsTextsDatesAndMaskedNumbers) {
    const struct {
        uint8_t type;
        const char* text;
        const char* stored;
        zccStatus status = kStatusOk;
        uint8_t flags = 0;
    } cases[] = {
        {4, "1.2.96", "01.02.1996"},
        {4, "31/12/1997", "31.12.1997"},
        {4, "311296", "31.12.1996"},
        {4, "31121996", "31.12.1996"},
        {4, "24.12", "24.12.1996"},
        {4, "0396", "01.03.1996"},
        {4, "31126", "31.12.1906"},
        {4, "1.2.96 e", "01.02.1996", 0, 0x10},
        {4, "29.2.97", "29.2.97", 1},
        {4, "1.2.96x", "1.2.96x", 1},
        {5, "1.5", "1.5"},
        {5, "31.4", "31.4", 1},
        {5, "1.5.96", "1.5.96", 1},
        {6, "3/96", "3/96"},
        {6, "0396", "0396"},
        {6, "396", "396", 1},
        {6, "13.96", "13.96", 1},
        {7, " Straße ", " Straße "},
        {7, "Miete", "Miete"},
        {7, "wer?", "wer?"},
        {7, "wer???", "wer"},
        {7, "a~b~e", "a~b", 0, 0x10},
        {7, "", ""},
        {8, "123.45.6789", "123-45-6789"},
        {8, "123456789 ", "123-45-6789"},
        {8, "1234", "123-40-0000"},
        {8, "123/45/6789", "123/45/6789"},
        {8, "12345678901", "12345678901"},
        {8, "", ""},
        {9, "12.3456789", "12-3456789"},
        {9, "NRA", "NRA"},
        {21, "(089) 123-4567", "0891234567"},
    };
    for (const auto& [type, text, stored, expectedStatus, flags] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << text);
        zccStatus status = kStatusOk;
        zfsScopedValue value;
        value.SetText(status, type, Utf8ToAnsi(text));
        EXPECT_EQ(status, expectedStatus);
        EXPECT_EQ(AnsiToUtf8(value.TextView()), stored);
        EXPECT_EQ(value.GetFlags(), flags);
    }
    EXPECT_EQ(GetSharedValueHeap().GetItemCount(), 0);
}

TEST_F(ValueText, MarkersAndDateNormalisationAreOptional) {
    zccStatus status = kStatusOk;
    EXPECT_EQ(MakeValueFromText(status, kTypeText, "a~e")->TextView(), "a~e");
    const zfsValuePtr date = MakeValue(kTypeDate);
    EXPECT_EQ(date->ParseText("1.2.96~!"), kStatusOk);
    EXPECT_EQ(date->TextView(), "1.2.96");
    EXPECT_EQ(date->GetFlags(), kValueInError);
    EXPECT_EQ(MakeValueFromText(status, kTypeAmount, "-0-", kValueEstimated)->GetFlags(), 0);
}

TEST_F(ValueText, WritesNumbers) {
    const struct {
        uint8_t type;
        int32_t payload;
        int mode;
        uint8_t kind;
        const char* text;
        uint8_t flags = 0;
    } cases[] = {
        {0, 5, 1, 0, ""},
        {23, 5, 1, 0, ""},
        {1, 2, 1, 0, "2"},
        {2, -99, 1, 0, "-99"},
        {3, 1, 1, 0, "X"},
        {3, 0, 1, 0, ""},
        {10, -1234567, 1, 0, "-1.234.567"},
        {10, -123, 1, 0, "-123"},
        {10, 1234, 3, 0, "1234"},
        {10, INT32_MIN, 1, 0, "-2.147.483.648"},
        {11, 123456789, 0, 0, "1.234.567,89~"},
        {11, -5, 1, 0, "-0,05"},
        {11, 123456, 1, 1, "1234,56"},
        {11, 123456, 3, 0, "1234,56"},
        {11, 1250, 4, 0, "13,", kUp},
        {11, -1250, 4, 0, "-13,", kUp},
        {11, 1249, 4, 0, "12,", kDown},
        {11, -30, 4, 0, "0,", kDown},
        {11, 1200, 4, 0, "12,"},
        {12, 1234, 1, 0, "1.234"},
        {12, 1234, 1, 1, "1234"},
        {12, 1234, 1, 2, "1234"},
        {13, 12345, 1, 0, "1.234,5"},
        {14, 5, 1, 0, "0,05"},
        {14, 5, 1, 1, ",05"},
        {14, -5, 1, 1, "-0,05"},
        {15, -1, 1, 0, "-0,001"},
        {16, 31416, 1, 0, "3,1416"},
        {17, 123456789, 2, 0, "1.234,56789~"},
        {18, 0, 1, 0, "0,000000"},
        {19, 15000000, 1, 0, "1,5000000"},
        {20, 1, 1, 1, ",00000001"},
        {22, 2, 1, 0, "2"},
    };
    for (const auto& [type, payload, mode, kind, text, flags] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << payload);
        const zfsValuePtr value = MakeValue(type, payload);
        EXPECT_EQ(Formatted(*value, mode, kind), text);
        EXPECT_EQ(value->GetFlags(), flags);
        // A line of a file has its start before the value.
        std::string line = "0,";
        EXPECT_EQ(value->AppendFormatted(line, mode, kind), kStatusOk);
        EXPECT_EQ(line, "0," + std::string(text));
    }
    EXPECT_EQ(Formatted(*MakeValue(kTypeAmount, 100, kValueEstimated | kValueInError), kFormatForFile, 0), "1,00~e!");
}

// Scales beyond those of the types are written too, and the longest numbers fit.
TEST(FixedPoint, WritesEveryScaleAndMagnitude) {
    const struct {
        int32_t mantissa;
        uint16_t scale;
        bool grouping, stripZero;
        const char* text;
    } cases[] = {
        {5, 14, false, false, "0,00000000000005"},
        {5, 14, false, true, ",00000000000005"},
        {-5, 14, true, true, "-0,00000000000005"},
        {-1234567891, 13, true, false, "-0,0001234567891"},
        {INT32_MIN, 12, true, false, "-0,002147483648"},
        {INT32_MIN, 0, true, false, "-2.147.483.648,"},
        {2147483647, 2, true, false, "21.474.836,47"},
        {1000, 0, true, false, "1.000,"},
        {999, 0, true, false, "999,"},
        {42, 0, true, false, "42,"},
        {1000000, 0, false, false, "1000000,"},
        {100100, 2, true, false, "1.001,00"},
        {-1234567, 3, true, false, "-1.234,567"},
        {5, 1, false, true, ",5"},
        {0, 0, false, true, ","},
        // The count of digits at each power of ten, below and above the scale.
        {9, 0, true, false, "9,"},
        {10, 0, true, false, "10,"},
        {99, 2, true, false, "0,99"},
        {100, 2, true, false, "1,00"},
        {999999999, 0, true, false, "999.999.999,"},
        {1000000000, 0, true, false, "1.000.000.000,"},
        {-1000000000, 9, true, false, "-1,000000000"},
        {1000000000, 8, false, false, "10,00000000"},
    };
    for (const auto& [mantissa, scale, grouping, stripZero, text] : cases) {
        SCOPED_TRACE(testing::Message() << mantissa << " scale " << scale);
        std::string line = "0,";
        AppendFixedPoint(line, mantissa, scale, grouping, stripZero);
        EXPECT_EQ(line, "0," + std::string(text));
    }
}

// Whole numbers and amounts with group marks are put by groups of three from tables: they must come out as the digits
// put one by one do, at every count of digits and groups, with both signs, and at the ends of the range. The bytes
// behind the number may be written, but none past the sixteenth.
TEST(FixedPoint, WholeNumbersAndAmountsPutByGroupsAsDigitByDigit) {
    std::vector<int32_t> mantissas = {0, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    for (int64_t power = 1; power <= int64_t{1} << 31; power *= 10) {
        for (const int64_t near : {power - 2, power - 1, power, power + 1, 100 * power / 99}) {
            if (near <= INT32_MAX) {
                mantissas.push_back(static_cast<int32_t>(near));
                mantissas.push_back(static_cast<int32_t>(-near));
            }
        }
    }
    std::mt19937 random(96);
    for (int i = 0; i < 20000; ++i)
        mantissas.push_back(static_cast<int32_t>(random()) >> (random() % 31));
    for (const int32_t mantissa : mantissas) {
        for (const bool cents : {false, true}) {
            SCOPED_TRACE(testing::Message() << mantissa << (cents ? " in cents" : " whole"));
            std::array<char, sizeof(zfsShownNumber)> expected;
            const char* const expectedEnd = PutFixedPoint(expected.data(), mantissa, cents ? 2 : 0, true) - !cents;
            std::array<char, sizeof(zfsShownNumber)> put;
            put.fill('#');
            const char* const end = PutGroupedFixedPoint(put.data(), mantissa, cents);
            ASSERT_EQ(std::string_view(put.data(), static_cast<size_t>(end - put.data())),
                      std::string_view(expected.data(), static_cast<size_t>(expectedEnd - expected.data())));
            EXPECT_EQ(std::string_view(put.data() + 16, put.size() - 16), std::string(put.size() - 16, '#'));
        }
    }
}

// The numbers of a file's cell lines are put in place by their own way, which must give what is appended for a file.
TEST_F(ValueText, NumbersForAFileArePutAsTheyAreAppended) {
    const int32_t payloads[] = {0,       1,         -1,        9,         10,     99,        -100,
                                999,     1000,      -1000,     99999,     123456, 999999999, 1000000000,
                                -999999, INT32_MAX, INT32_MIN, -12345678, 50,     7};
    for (uint8_t type = 0; type <= kTypeLink + 1; ++type) {
        if (IsHeapValueType(type))
            continue;
        for (const int32_t payload : payloads) {
            for (const uint8_t flags : {uint8_t{0}, uint8_t{kValueEstimated | kValueInError}, kValueInError}) {
                SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << payload << " flags " << int{flags});
                const zfsValuePtr value = MakeValue(type, payload, flags);
                std::string appended;
                ASSERT_EQ(value->AppendFormatted(appended, kFormatForFile), kStatusOk);
                std::array<char, zfsValueCell::kMostNumberForFile> put;
                const char* const end = value->PutNumberForFile(put.data());
                EXPECT_EQ(std::string_view(put.data(), static_cast<size_t>(end - put.data())), appended);
            }
        }
    }
}

// A stored text is copied for a file in steps of several bytes, which tell on the way whether it holds a byte below 14
// or a "~": at every length, whichever byte is one of them, and with bytes that are none (a blank, 14, "}", bytes with
// the high bit) everywhere else.
TEST(StoredTextCopy, CopiesEveryLengthAndFindsEveryMarkedByte) {
    const std::string plain = "ab 0\x0e}\x7f\x8d\xfe~"; // its last byte is marked, the others are not
    for (size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (size_t i = 0; i < size; ++i)
            text += plain[i % (plain.size() - 1)];
        for (size_t marked = 0; marked <= size; ++marked) {
            for (const char mark : {'\0', '\n', '\r', '\x0d', '~'}) {
                std::string copied = text;
                if (marked < size)
                    copied[marked] = mark;
                SCOPED_TRACE(testing::Message() << "size " << size << ", marked at " << marked << ": " << int{mark});
                std::array<char, 48> put;
                put.fill('#');
                const bool found = zfsValueCell::CopyStoredText(put.data(), copied);
                EXPECT_EQ(found, marked < size);
                EXPECT_EQ(std::string_view(put.data(), size), copied);
                EXPECT_EQ(put[size], '#');
            }
        }
    }
}

// A cell's value and flags as a cell line of a file holds them; a text with a line end has no such form.
TEST_F(ValueText, CellValuesForAFile) {
    constexpr uint16_t kValue = kCellHasValue;
    const struct {
        uint8_t type;
        const char* stored;
        uint8_t valueFlags;
        uint16_t cellFlags;
        const char* line;
        zccStatus status = kStatusOk;
    } cases[] = {
        {kTypeText, "Hallo", 0, kValue, "Hallo~"},
        {kTypeText, "a~b", kValueEstimated, kValue, "a~b~e"},
        {kTypeText, "blanks  ", 0, kValue | kCellCalculated, "blanks  ~c"},
        {kTypeText, "seven 7", 0, kValue, "seven 7~"},
        {kTypeText, "eight 88", 0, kValue, "eight 88~"},
        {kTypeText, "a tab\there and more", kValueInError, kValue, "a tab\there and more~!"},
        {kTypeText, "", 0, kValue, "~"},
        {kTypeText, "\rfirst", 0, kValue, "", kStatusNoFormat},
        {kTypeText, "seventh\n", 0, kValue, "", kStatusNoFormat},
        {kTypeText, "a little longer\rtext", 0, kValue, "", kStatusNoFormat},
        {kTypeText, "sixteen letters\n", 0, kValue, "", kStatusNoFormat},
        {kTypeDate, "01.02.1960", 0, kValue, "01.02.1960"},
        {kTypeDate, "01.02.1960", kValueEstimated, kValue, "01.02.1960~e"},
        {kTypeDate, "01.02.1960", kValueInError, kValue | kCellOverridden, "01.02.1960o"},
        {kTypeDate, "1.2.96  ", 0, kValue, "1.2.96~"},
        {kTypeDate, "01.02.1960\n", 0, kValue, "01.02.1960~"},
        {kTypeDate, "1~2.1960", 0, kValue, "1~2.1960~"},
        {kTypeDayMonth, "01.02", 0, kValue, "01.02~"},
        {kTypeIdNumber, "123456789 ", 0, kValue, "123456789~"},
        {kTypeText, "gone", 0, kCellCalculated | kCellOverridden, "~co"},
        {kTypeAmount, nullptr, kValueEstimated,
         kValue | kCellConverted | kCellItemized | kCellImported | kCellFromFinanceProgram, "0,00~eCiml"},
    };
    for (const auto& [type, stored, valueFlags, cellFlags, line, status] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << (stored ? stored : "no text"));
        const zfsValuePtr value = stored ? Stored(type, stored) : MakeValue(type);
        value->SetFlags(valueFlags);
        std::string written = "A/1:7=";
        EXPECT_EQ(zfdFieldRef::AppendValueText(written, *value, cellFlags), status);
        if (status == kStatusOk) {
            EXPECT_EQ(written, "A/1:7=" + std::string(line));
        }
    }
}

TEST_F(ValueText, WritesTextsInTheirDisplayKind) {
    const struct {
        uint8_t type;
        const char* stored;
        uint8_t kind;
        const char* text;
        int mode = kFormatDisplay;
        zccStatus status = kStatusOk;
    } cases[] = {
        {4, "3.2.96", 0, "3.2.96"},
        {4, "03.02.1996", 1, "03.02.1996"},
        {4, "03.02.1996", 2, "030296"},
        {4, "03.02.1996", 3, "03.02.96"},
        {4, "03.02.1996", 4, "03-02-96"},
        {4, "03.02.1996", 5, "03.02.96"},
        {4, "3.2.96", 6, "3.2.96"},
        {4, "03.02.1996", 7, "030296"},
        {4, "Geerbt ", 3, "Geerbt"},
        {4, "03.02.1996", 8, "03.02.1996", 1, 6},
        {5, "1.5", 1, "01.05"},
        {5, "1.5", 2, "1.5", 1, 6},
        {6, "3.96", 1, "0396"},
        {6, "3/96", 2, "03.96"},
        {6, "12.05", 3, "12.05"},
        {6, "0396", 4, "03.96"},
        {7, "Mü 1-ß ", 0, "Mü 1-ß "},
        {7, "Mü 1-ß", 1, "Mü ß"},
        {7, "Mü 1-ß", 2, "MÜ 1-ß"},
        {7, "Mü 1-ß", 3, "MÜ ß"},
        {7, "Mü 1-ß", 4, "MÜ 1ß"},
        {7, "Mü 1-ß", 5, "Müß"},
        {7, "Mü 1-ß", 6, "MÜß"},
        {8, "123-45-6789", 1, "123.45.6789"},
        {8, "123-45-6789", 2, "123456789"},
        {8, "123456789", 0, "123-45-6789"},
        {8, "123456789", 1, "123456789~", 0},
        {8, "Applied For", 1, "Applied For"},
        {9, "12-3456789", 1, "12.3456789"},
        {9, "12-3456789", 2, "123456789"},
        {9, "123456789", 0, "12-3456789"},
        {21, "0891234567", 0, "0891234567"},
        {21, "80331", 1, "80331"},
        {21, "803311234", 1, "80331-1234"},
        {21, "0891234567", 2, "(089) 123-4567"},
        {21, "96", 3, "0096"},
        {21, "12345", 4, "12345"},
        {21, "0891234567", 5, "(089)1234567"},
        {21, "(089)123-4567", 2, "(089) 123-4567"},
        {21, "089/123", 2, "089/123", 1, 510},
        {21, "0891234567", 2, "0891234567", 3},
        {21, "", 3, ""},
    };
    for (const auto& [type, stored, kind, text, mode, status] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << " kind " << int{kind} << ": " << stored);
        EXPECT_EQ(Formatted(*Stored(type, stored), mode, kind, status), text);
    }
}

TEST_F(ValueText, DisplayFollowsTheActiveFormSet) {
    zfsFormSet& formSet = m_product.NewReturn();
    const zfsValuePtr amount = MakeValue(kTypeAmount, 123456);
    formSet.SetCents(false);
    EXPECT_EQ(Formatted(*amount, kFormatDisplay, 0), "1.235,");
    formSet.SetShowCommas(false);
    EXPECT_EQ(Formatted(*amount, kFormatDisplayMarked, 0), "1235,~");
    EXPECT_EQ(Formatted(*amount, kFormatForFile, 0), "1.234,56~");
}

TEST_F(ValueText, TakesDecimals) {
    const struct {
        uint8_t type;
        int32_t mantissa;
        unsigned scale;
        const char* text;
        uint8_t flags = 0;
        zccStatus status = kStatusOk;
    } cases[] = {
        {1, 25, 1, "25"},
        {3, -4, 0, "X"},
        {4, kNewYear96, 0, "01.01.1996"},
        {5, kNewYear96, 0, "01.01"},
        {6, kNewYear96, 0, "01.96"},
        {7, 123456, 2, "1.234,56"},
        {8, 123456789, 0, "123-45-6789"},
        {9, 15, 1, "1,5"},
        {21, 80331, 0, "80331"},
        {21, 15, 1, "", 0, 510},
        {11, 12345, 3, "12,35", kUp},
        {11, -12345, 3, "-12,35", kUp},
        {12, -124, 1, "-12", kDown},
        {11, 30000000, 0, "21474836,47", 0, 9},
        {11, -30000000, 0, "-21474836,47", 0, 9},
    };
    for (const auto& [type, mantissa, scale, text, flags, expectedStatus] : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{type} << ": " << mantissa);
        zccStatus status = kStatusOk;
        const zfsValuePtr value = MakeValueFromDecimal(status, type, zccDecimal(mantissa, scale));
        EXPECT_EQ(status, expectedStatus);
        EXPECT_EQ(Formatted(*value, kFormatPlain, 0), text);
        EXPECT_EQ(value->GetFlags(), flags);
    }
}

TEST_F(ValueText, GivesDatesAndDecimals) {
    const struct {
        uint8_t type;
        const char* stored;
        int32_t day;
        zccStatus status = kStatusOk;
    } cases[] = {
        {4, "02.01.1996", kNewYear96 + 1},
        {4, "020196", kNewYear96 + 1},
        {4, "", 0},
        {4, "Geerbt", 0, 1},
        {5, "3.1", kNewYear96 + 2},
        {6, "2.96", kNewYear96 + 31},
        {6, "0296", kNewYear96 + 31},
        {7, "2/1/96", kNewYear96 + 1},
        {21, "96", kNewYear96},
    };
    for (const auto& [type, stored, day, status] : cases) {
        SCOPED_TRACE(stored);
        zccDate date(1);
        EXPECT_EQ(Stored(type, stored)->ToDate(date), status);
        EXPECT_EQ(date.GetDayNumber(), day);
    }
    zccDate date;
    EXPECT_EQ(MakeValue(kTypeCheckMark, 1)->ToDate(date), kStatusInvalid);

    zccDecimal number;
    EXPECT_EQ(Stored(kTypeIdNumber, "123-45-6789")->ToDecimal(number), kStatusOk);
    EXPECT_EQ(number.Mantissa(), 123456789);
    EXPECT_EQ(Stored(kTypeDate, "01.01.1996")->ToDecimal(number), kStatusOk);
    EXPECT_EQ(number.Mantissa(), kNewYear96);
    EXPECT_EQ(Stored(kTypeText, "viel")->ToDecimal(number), kStatusTagMismatch);
    EXPECT_EQ(MakeValue(kTypeDecimal3, 1500)->ToDecimal(number), kStatusOk);
    EXPECT_TRUE(number.IsEqual(zccDecimal(15, 1)));
}

TEST_F(ValueText, RangeCheckHandsBackTheSignedLimit) {
    int32_t limit = 0;
    EXPECT_TRUE(CheckNumberRange(zccDecimal(999999999, 2), kTypeAmount, &limit));
    EXPECT_EQ(limit, 9999999);
    EXPECT_FALSE(CheckNumberRange(zccDecimal(-100000), kTypeDecimal4, &limit));
    EXPECT_EQ(limit, -99999);
    EXPECT_TRUE(CheckNumberRange(zccDecimal(INT32_MAX), kTypeLink));
}

TEST_F(ValueText, ComparesByTypeAndText) {
    EXPECT_FALSE(MakeValue(kTypeInteger, 1)->Equals(*MakeValue(kTypeWholeAmount, 1)));
    EXPECT_TRUE(MakeValue(kTypeAmount, 1, kUp)->Equals(*MakeValue(kTypeAmount, 1)));
    EXPECT_FALSE(Stored(kTypeText, "Müller")->Equals(*Stored(kTypeText, "MÜLLER")));
    EXPECT_TRUE(Stored(kTypeText, "Müller")->Equals(*Stored(kTypeText, "MÜLLER"), true));
}

TEST(InputMask, NeedsTheEngineStrings) {
    EXPECT_EQ(zfsInputMask().Load(zfdStringId::kMaskIdDashes), kStatusConfigFileFailed);
    EXPECT_TRUE(CheckIdNumberFormatA("123456789"));
    EXPECT_FALSE(CheckIdNumberFormatA("123-45-6789"));
}

} // namespace
