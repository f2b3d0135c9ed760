#include "returndata/zfsFieldChecks.h"

#include "platform/kernel/codepage.h"
#include "returndata/zfsDateText.h"
#include "returndata/zfsFieldCell.h"
#include "tests/formdefs/support/testproduct.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

TEST(FieldChecks, MarkWhatTheDefinitionDoesNotAllow) {
    const TestProduct product(R"(
        set T
        form MAIN main {
            field AMOUNT money min 100.00 max 199.99
            field NAME text length 3
            field FREE integer
            field DAY day_month
            field FAITH text { choice "ev"; choice "rö" "römisch-katholisch" }
            field RATE money { choice "8"; choice "9,00" }
            field NOLIST integer flags 0x100
        }
        form PLAIN main { field DAY date; omit 2160 })");
    const struct {
        const char* form;
        const char* field;
        const char* text;
        zccStatus status;
    } cases[] = {
        {"MAIN", "AMOUNT", "100", 0},    {"MAIN", "AMOUNT", "99,99", 537}, {"MAIN", "AMOUNT", "199,99", 0},
        {"MAIN", "AMOUNT", "200", 538},  {"MAIN", "NAME", "abc", 0},       {"MAIN", "NAME", "abcd", 536},
        {"MAIN", "FREE", "-1234567", 0}, {"MAIN", "DAY", "28.2", 0},       {"MAIN", "DAY", "1.2.96", 1},
        {"MAIN", "FAITH", "RÖ", 0},      {"MAIN", "FAITH", "r", 546},      {"MAIN", "RATE", "9", 0},
        {"MAIN", "RATE", "8,01", 546},   {"MAIN", "NOLIST", "1", 546},     {"PLAIN", "DAY", "1.2.96", 0},
        {"PLAIN", "DAY", "30.2.96", 1},
    };
    // A second time as a reader checks: in a scope that keeps what it found of each field, where the store gives the
    // checks the field's record and the text it has just stored.
    for (const bool asReader : {false, true}) {
        std::optional<zfsFieldCheckScope> scope;
        if (asReader)
            scope.emplace();
        for (const auto& [form, field, text, expected] : cases) {
            SCOPED_TRACE(testing::Message() << field << " " << text << (asReader ? " as a reader" : ""));
            const zfdFormDef& definition = product.Form(form);
            const zfdTableLock lock(definition);
            zfsFieldCell cell;
            cell.SetFieldIndex(definition.FindField(field));
            const zfdFieldRecord& record = *definition.GetFieldRecord(cell.GetFieldIndex());
            cell.GetValue().ParseValueText(record.type, Utf8ToAnsi(text), false, true);

            zccStatus status = CheckFieldLength(&definition, cell);
            if (!asReader) {
                status = status ? status : CheckFieldDate(cell);
                status = status ? status : CheckFieldChoice(&definition, cell);
            } else {
                status = status ? status : CheckFieldDate(cell, cell.GetValue().TextView());
                status = status ? status : CheckFieldChoice(definition, record, cell);
            }
            EXPECT_EQ(status, expected);
            EXPECT_EQ(cell.GetValue().GetFlags(), expected == kStatusOk ? 0 : kValueInError);
            ReleaseFieldValue(cell);
        }
    }
    EXPECT_EQ(GetSharedValueHeap().GetItemCount(), 0);

    zfsFieldCell stray;
    stray.SetFieldIndex(99);
    EXPECT_EQ(CheckFieldChoice(&product.Form("MAIN"), stray), kStatusNameNotFound);
    EXPECT_EQ(CheckFieldChoice(nullptr, stray), kStatusItemMissing);
}

// What a reader keeps of a field: a field the limits say nothing of passes the length check with any value, one with a
// length, a minimum or a maximum does not, and a definition without limits has none for any field.
TEST(FieldChecks, TellWhichFieldsTheLimitsSayNothingOf) {
    const TestProduct product(R"(
        set T
        form MAIN main { field AMOUNT money min 100.00; field NAME text length 3; field FREE integer; field WHO text }
        form PLAIN main { field NAME text length 3; omit 2160 })");
    const struct {
        const char* form;
        const char* field;
        bool unlimited;
        const char* value;
    } cases[] = {
        {"MAIN", "AMOUNT", false, "1"},    {"MAIN", "NAME", false, "abcd"}, {"MAIN", "FREE", true, "-99999"},
        {"MAIN", "WHO", true, "abcdefgh"}, {"PLAIN", "NAME", true, "abcd"},
    };
    for (const bool inScope : {false, true}) {
        std::optional<zfsFieldCheckScope> scope;
        if (inScope)
            scope.emplace();
        for (const auto& [form, field, unlimited, value] : cases) {
            SCOPED_TRACE(testing::Message() << form << " " << field << (inScope ? " in a scope" : ""));
            const zfdFormDef& definition = product.Form(form);
            const zfdTableLock lock(definition);
            zfsFieldCell cell;
            cell.SetFieldIndex(definition.FindField(field));
            EXPECT_EQ(HasNoFieldLimits(definition, cell.GetFieldIndex()), unlimited);
            // Each value breaks the limit the field has, if any.
            cell.GetValue().ParseValueText(definition.GetFieldRecord(cell.GetFieldIndex())->type, value, false, true);
            EXPECT_EQ(CheckFieldLength(&definition, cell) == kStatusOk, unlimited);
            ReleaseFieldValue(cell);
        }
    }
}

// Dates in the layout of the files are judged from their digits; the verdict is the one of reading them every way.
TEST(FieldChecks, FullDatesAsFilesGiveThem) {
    const struct {
        const char* text;
        zccStatus status;
    } cases[] = {
        {"01.03.1996", 0},
        {"29.02.1996", 0},
        {"29.02.1900", 1},
        {"29.02.2000", 0},
        {"29.02.00", 1},
        {"29.02.96", 0},
        {"31.04.96", 1},
        {"00.01.96", 1},
        {"01.00.1996", 1},
        {"01.13.1996", 1},
        {"31.12.0096", 0},
        {"31.12.9999", 0},
        {"1a.03.1996", 1},
        {"01.03.19 6", 1},
        {"01-03-1996", 0},
        {"01.03.199", 0},
        {"+1.03.1996", 0},
        {"01.03.-996", 1},
        {"01.03.96 ", 1},
        // Characters next to the digits, and every month's last day and the day after it.
        {"0:.03.1996", 1},
        {"01.0/.1996", 1},
        {"01.03.19:6", 1},
        {"01.03.199/", 1},
        {"\xB1"
         "1.03.96",
         1},
        {"01,03.1996", 0},
        {"01.03,1996", 0},
        {"31.01.96", 0},
        {"32.01.96", 1},
        {"28.02.97", 0},
        {"29.02.97", 1},
        {"31.03.96", 0},
        {"31.06.96", 1},
        {"30.06.96", 0},
        {"31.08.96", 0},
        {"31.09.96", 1},
        {"31.10.96", 0},
        {"31.11.96", 1},
        {"31.12.96", 0},
        {"99.99.99", 1},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        zfsFieldCell cell;
        cell.GetValue().ParseValueText(kTypeDate, text, false, true);
        zccStatus read = kStatusOk;
        ParseDateText(read, text, kTypeDate);
        EXPECT_EQ(CheckFieldDate(cell), expected);
        EXPECT_EQ(read, expected);
        ReleaseFieldValue(cell);
    }
}

// The quick verdict on a full date says yes only where CheckFieldDate does, and for every day of every month but the
// 29th of February in each shape: every two digits of day and month, the years of a century's turn and a leap year,
// and every byte in each place of a valid date.
TEST(FieldChecks, DatesTakenAtOnceAreThoseTheCheckPasses) {
    const auto check = [](const std::string& text) {
        zfsFieldCell cell;
        cell.GetValue().InitFresh(kTypeDate, 0, 0);
        return CheckFieldDate(cell, text);
    };
    int sure = 0;
    for (const char* year : {"1996", "1997", "1900", "2000", "0000", "96", "00", "97"}) {
        for (int day = 0; day < 100; ++day) {
            for (int month = 0; month < 100; ++month) {
                char text[16];
                std::snprintf(text, sizeof text, "%02d.%02d.%s", day, month, year);
                SCOPED_TRACE(text);
                const bool leapDay = day == 29 && month == 2;
                EXPECT_EQ(IsSurelyValidFullDate(text), check(text) == kStatusOk && !leapDay);
                sure += IsSurelyValidFullDate(text);
            }
        }
    }
    EXPECT_EQ(sure, 8 * 365);
    for (const std::string valid : {"31.12.1996", "28.02.97"}) {
        for (size_t place = 0; place < valid.size(); ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text = valid;
                text[place] = static_cast<char>(byte);
                SCOPED_TRACE(text);
                if (IsSurelyValidFullDate(text)) {
                    EXPECT_EQ(check(text), kStatusOk);
                }
            }
        }
        for (const std::string& other : {valid + "0", valid.substr(0, 7), " " + valid, valid + " "})
            EXPECT_FALSE(IsSurelyValidFullDate(other)) << other;
    }
}

} // namespace
