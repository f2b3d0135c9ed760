// The status object of the 1040PC print image: its texts, the extra table and the first error of a sequence.

#include "usreturn/print1040pc/print1040pcconstants.h"
#include "usreturn/print1040pc/zusPrintStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const zusPrintStatus& status) {
    char buffer[zusPrintStatus::kTextBufferSize];
    const size_t written = status.GetText(buffer);
    EXPECT_EQ(written, std::string(buffer).size());
    return buffer;
}

TEST(PrintStatus, TextsOfTheBuiltInTableAndOfUnknownCodes) {
    const struct {
        int16_t code;
        const char* text;
    } cases[] = {
        {0, "No Error"},
        {2, "The file does not appear to be a valid 1040PC data file"},
        {4, "The file has a tax error, and therefore can not be filed in 1040PC format"},
        {12, "An error has prevented the processing of this 1040PC formatted return"},
        {13, "Action Canceled"},
        {14, "Successfully sent to the printer"},
        {15, "Error 15"},
        {-2, "Error -2"},
    };
    for (const auto& test : cases) {
        zusPrintStatus status;
        status.SetCode(test.code);
        EXPECT_EQ(Text(status), test.text) << test.code;
        EXPECT_EQ(status.HasError(), test.code != 0);
        EXPECT_EQ(status.IsOk(), test.code == 0);
    }
}

TEST(PrintStatus, TheExtraTableWinsAndLongTextsAreCut) {
    const std::string longText(300, 'x');
    const zusStatusText extra[] = {{0, "All well"}, {40, longText.c_str()}, {0, nullptr}};
    zusPrintStatus status(extra);
    EXPECT_EQ(Text(status), "All well");
    EXPECT_EQ(Text(status.SetCode(40)), std::string(255, 'x'));
    EXPECT_EQ(Text(status.SetCode(13)), "Action Canceled");
    const zusStatusText empty[] = {{0, nullptr}};
    EXPECT_EQ(Text(zusPrintStatus(empty)), "No Error");
}

TEST(PrintStatus, TheFirstErrorOfASequenceWins) {
    zusPrintStatus first;
    zusPrintStatus step;
    EXPECT_EQ(first.TakeFrom(step.SetCode(kPcTaxError)), kPcTaxError);
    EXPECT_EQ(first.TakeFrom(step.SetCode(kPcNoMemory)), 0);
    EXPECT_TRUE(first.IsCode(kPcTaxError));
}

} // namespace
