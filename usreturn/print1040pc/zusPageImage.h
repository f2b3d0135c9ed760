#pragma once

// The 1040PC page image: a grid of 85 x 75 character cells. Page 1 carries the fixed layout of Form 1040; below it
// and on every further page the entries of the forms run in three columns of 22 characters, each form headed by its
// title; every page carries its identification with a digit sum; a payment voucher page follows when tax is owed.
//
// Entry line (22 characters, "-" wherever nothing is written):
//   0..4  the line reference      5..  the text, or a left-justified value      ..21  the value, right-aligned
// Entries run down a column over the entry area (rows 18 to 38 on page 1, 7 to 59 after it), then on in the next
// column (x = 6, 32, 58), and after the third column on a new page, which repeats the current form's title.

#include "usreturn/print1040pc/zusPageOutput.h"

#include <functional>
#include <string>
#include <string_view>

class zusFieldFormatter;

class zusPageImage {
public:
    static constexpr int kColumns = 85;
    static constexpr int kRows = 75;
    static constexpr size_t kEntryWidth = 22;
    static constexpr size_t kMaxTitle = 47;
    static constexpr size_t kMaxLongText = 70;

    // An item of the main form, or null.
    using Item = std::function<const std::string*(std::string_view name)>;

    struct Taxpayer {
        std::string nameLine;
        std::string number;
        std::string spouseNumber;
        std::string lastName;
        int filingStatus = 1;
    };

    zusPageImage(zusPageOutput& output, zusFieldFormatter& formatter) : m_output(output), m_formatter(formatter) {}

    void SetTaxpayer(Taxpayer taxpayer) { m_taxpayer = std::move(taxpayer); }
    void StartEntryPages(int totalPages);
    // A form title longer than the title field is cut to it.
    void BeginFormEntries(std::string_view title);
    void PrintEntry(bool left, std::string_view reference, std::string_view text, std::string_view value, int textWidth,
                    int valueWidth);
    // A line of its own in the entry column, as a title is printed.
    void PrintTitleLine(std::string_view title);
    // Page 1 gets its rules and identification even when no entry followed it.
    void FinishEntryPages();
    // Gives whether the voucher is needed.
    bool DrawPageOne(const Item& item);
    void DrawVoucherPage();

    void PutEntryText(int column, int row, std::string_view text, size_t length, bool right);
    void PutLongText(int column, int row, std::string_view text);

    int PageNumber() const { return m_page; }
    int FormEntries() const { return m_formEntries; }
    const std::string& Title() const { return m_title; }
    const std::string& InternalError() const { return m_internalError; }

private:
    void PutText(int column, int row, std::string_view text) { m_output.PutCellText(column, row, text); }
    void PrintLine(const std::string& line, bool isTitle = false);
    void Advance();
    void NewPage();
    void PutNumberWithSum(int column, int row, std::string_view number);
    void SpreadShort(const std::string& reference, const std::string& text, const std::string& value, size_t allowed);
    void SpreadLong(const std::string& reference, const std::string& text, const std::string& value, bool left,
                    size_t allowed);
    std::string Format(int kind, std::string_view value, std::string_view extra = {});

    zusPageOutput& m_output;
    zusFieldFormatter& m_formatter;
    Taxpayer m_taxpayer;
    int m_page = 0;
    int m_totalPages = 0;
    int m_firstRow = 18;
    int m_lastRow = 38;
    int m_row = 18;
    int m_column = 0;
    bool m_pageBreakPending = true;
    bool m_titlePending = false;
    int m_formsPrinted = 0;
    int m_formEntries = 0;
    std::string m_title;
    std::string m_addressLine;
    std::string m_cityLine;
    std::string m_amountOwed;
    std::string m_internalError;
};
