/*
 * Lays out the 1040PC print image on a character grid: a first page of fixed texts and return
 * items, entry lines flowing down three columns, and a payment voucher page. StartEntryPages
 * resets the position, BeginFormEntries stores a title, and PrintEntry turns a reference, text and
 * value into lines that PrintLine puts at the current cell. A new page is opened lazily: Advance
 * sets a pending flag when a page is full, and the next line or step acts on it. DrawPageOne
 * stores the address, city and amount owed that DrawVoucherPage prints, so it has to run first.
 */
#include "usreturn/print1040pc/zusPageImage.h"

#include "usreturn/print1040pc/zusFieldFormatter.h"
#include "usreturn/print1040pc/zusPageOutput.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

// Page one keeps rows 18 to 38 for entries, between the dashes on row 17 and the totals from row
// 40. That is 21 rows in three columns, or 63 lines; a later page has 53 rows, or 159 lines.
constexpr int kFirstPageFirstRow = 18;
constexpr int kFirstPageLastRow = 38;
constexpr int kPageFirstRow = 7;
constexpr int kPageLastRow = 59;
constexpr int kColumnX[] = {6, 32, 58};
constexpr int kRuleColumns[] = {30, 56};
constexpr char kRule[] = "!";
constexpr size_t kPieceWidth = 17;
constexpr size_t kLongPieceWidth = 16;
constexpr size_t kMaxPieces = 48;
constexpr char kIndent[] = "    ";

struct Placed {
    int column;
    int row;
    const char* text;
};

constexpr Placed kPageOneTexts[] = {
    {63, 4, "OMB NO. 1545-1309"},
    {11, 5, "1995  1040PC FORMAT U.S. INDIVIDUAL INCOME TAX RETURN"},
    {16, 15, "PPECF    SPECF    FS    6A-SELF"},
    {6, 40, "TOTAL INCOME    LINE 22"},
    {43, 40, "TOTAL TAX"},
    {61, 40, "LINE 54"},
    {6, 41, "TOTAL PAYMENTS  LINE 61"},
    {6, 43, "Under penalties of perjury,I declare that I have examined this return and"},
    {6, 44, "accompanying schedules and statements, and to the best of my knowledge and"},
    {6, 45, "belief,they are true, correct, and complete.If applicable,I consent that my"},
    {6, 46, "refund be directly deposited.If joint return and refund is to be directly"},
    {6, 47, "deposited, this is an irrevocable appointment of the other spouse as an"},
    {6, 48, "agent to receive the refund. Declaration of preparer (other than taxpayer)"},
    {6, 49, "is based on all information of which preparer has any knowledge."},
    {6, 54, "________________________"},
    {45, 54, "________________________"},
    {6, 58, "________________________"},
    {32, 54, "________"},
    {71, 54, "________"},
    {32, 58, "________"},
    {58, 58, "______"},
    {6, 55, "Your Signature"},
    {32, 55, "Date"},
    {45, 55, "Spouse's Signature"},
    {71, 55, "Date"},
    {45, 58, "IRS USE ONLY"},
    {6, 59, "Preparer's Signature"},
    {32, 59, "Date"},
    {6, 60, "For Paperwork Reduction Act Notice Statement, see Taxpayer Notice 974"},
};

constexpr Placed kVoucherTexts[] = {
    {12, 4, "DEPARTMENT OF THE TREASURY - INTERNAL REVENUE SERVICE"},
    {6, 5, "FORM 1040-V"},
    {63, 5, "OMB NO. 1545-1267"},
    {74, 6, "1995"},
    {23, 10, "00"},
    {31, 10, "30   9512 610"},
    {40, 12, "AMOUNT OF PAYMENT"},
    {40, 13, "DO NOT SEND CASH. DO NOT STAPLE YOUR"},
    {40, 14, "PAYMENT TO THIS FORM. MAKE CHECK OR MONEY"},
    {40, 15, "ORDER, WITH YOUR SOCIAL SECURITY NUMBER"},
    {40, 16, "CLEARLY WRITTEN ON IT, PAYABLE TO"},
    {40, 17, "INTERNAL REVENUE SERVICE."},
    {19, 18, "CUT HERE"},
    {59, 18, "FORM 1040-V 1995"},
    {57, 12, "______________________"},
};

constexpr const char* kLockboxParagraph[] = {
    "When submitting a 1040PC balance due return with a payment",
    "and payment voucher enclosed use the following lockbox addresses",
    "to send the return, payment and payment voucher.  When",
    "choosing the option of filing a 1040PC return early and",
    "submitting payment by the April 15 deadline, the payment and",
    "payment voucher should be sent to the lockbox address for",
    "processing, and the 1040PC retrun (without the payment) should",
    "be sent to the Service Center addresses located in the 1040 tax",
    "package.  The following is a list of lockbox addresses only:",
};
constexpr int kParagraphColumn = 10;
constexpr int kParagraphRow = 23;
constexpr int kLockboxRow = 33;
constexpr int kLockboxColumns[] = {10, 45};
// Indexed by printed column, box and line of the address; the two columns are printed side by
// side.
constexpr const char* kLockboxes[2][5][2] = {
    {{"P.O. Box 970016", "Saint Louis, MO 63197-0016"},
     {"P.O. Box 970011", "Saint Louis, MO 63197-0011"},
     {"P.O. Box 7704", "San Francisco, CA 94120-7704"},
     {"P.O. Box 105093", "Atlanta, GA 30348-5093"},
     {"P.O. Box 371361", "Pittsburg, PA 15250-7361"}},
    {{"P.O. Box 60000", "Los Angeles, CA 90060-6000"},
     {"P.O. Box 1187", "Newark, NJ 07101-1187"},
     {"P.O. Box 1214", "Charlotte, NC 28201-1214"},
     {"P.O. Box 6223", "Chicago, IL 60680-6223"},
     {"P.O. Box 8530", "Philadelphia, PA 19162-8530"}},
};
constexpr char kLockboxName[] = "Internal Revenue Service";

// Callers with one number pass 0 for b, since printf ignores arguments beyond those the format
// uses. The buffer limits the result to 63 characters.
std::string Printf(const char* format, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// Overwrites part of a line without changing its length. Text running past the end is dropped, and
// cells it does not cover keep their dashes.
void Place(std::string& line, size_t at, std::string_view text) {
    for (size_t i = 0; i < text.size() && at + i < line.size(); ++i)
        line[at + i] = text[i];
}

} // namespace

// The formatter holds the extra characters until they are replaced, so they are cleared
// afterwards; otherwise they would still apply to a later field.
std::string zusPageImage::Format(int kind, std::string_view value, std::string_view extra) {
    m_formatter.SetExtraCharacters(extra);
    std::string out = m_formatter.FormatFieldByKind(kind, value);
    m_formatter.SetExtraCharacters({});
    return out;
}

// The length is the width of the field: longer text loses its tail, and right-aligned text moves
// by the unused cells. With length 11 at column 29, "1234" starts at 29 + 11 - 4 = 36.
void zusPageImage::PutEntryText(int column, int row, std::string_view text, size_t length, bool right) {
    text = text.substr(0, std::min<size_t>(length, zusFieldFormatter::kMaxText));
    if (right)
        column += static_cast<int>(length) - static_cast<int>(text.size());
    PutText(column, row, text);
}

void zusPageImage::PutLongText(int column, int row, std::string_view text) {
    PutText(column, row, text.substr(0, kMaxLongText));
}

// No page is opened here. The pending break makes the first line call NewPage, which raises m_page
// from 0 to 1; without any line, FinishEntryPages does it.
void zusPageImage::StartEntryPages(int totalPages) {
    m_totalPages = totalPages;
    m_page = 0;
    m_pageBreakPending = true;
    m_titlePending = false;
    m_formsPrinted = 0;
    m_formEntries = 0;
    m_firstRow = kFirstPageFirstRow;
    m_lastRow = kFirstPageLastRow;
    m_row = m_firstRow;
    m_column = 0;
    m_internalError.clear();
}

// The title is only stored. PrintEntry prints it with the first entry that has both a reference
// and a value, so a form without one takes no space.
void zusPageImage::BeginFormEntries(std::string_view title) {
    m_title = std::string(title.substr(0, kMaxTitle));
    m_formEntries = 0;
}

// Page one keeps the row range from StartEntryPages and asks for no device page. From page two on
// the longer range applies and row 5 gets the name, number and page count. A counting run skips
// the device page but still raises m_page.
void zusPageImage::NewPage() {
    m_pageBreakPending = false;
    // If a form runs on to this page, its title is repeated above the next entry. A title line
    // that comes first clears the flag instead.
    m_titlePending = true;
    m_column = 0;
    ++m_page;
    if (m_page > 1) {
        m_firstRow = kPageFirstRow;
        m_lastRow = kPageLastRow;
        if (!m_output.IsCounting())
            m_output.NextDevicePage();
        PutEntryText(8, 5, m_taxpayer.nameLine, zusFieldFormatter::kMaxNameLine, false);
        PutEntryText(45, 5, Format(zusFieldFormatter::kSocialSecurity, m_taxpayer.number), 11, false);
        PutText(58, 5, Printf("1040PC   PAGE %02d OF %02d", m_page, m_totalPages));
    }
    m_row = m_firstRow;
    for (int rule : kRuleColumns)
        for (int row = m_firstRow; row <= m_lastRow; ++row)
            PutText(rule, row, kRule);
    // Page, total and 95 are followed by the sum of their digits: page 2 of 3 gives 020395, and
    // 0+2+0+3+9+5 = 19, so "020395 19" is printed. The sum is taken before the blank is appended,
    // because the loop treats every character as a digit.
    std::string id = Printf("%02d%02d95", m_page % 100, m_totalPages % 100);
    int sum = 0;
    for (char c : id)
        sum += c - '0';
    id += ' ' + Printf("%02d", sum, 0);
    PutText(39, 4, id);
    PutText(72, 61, id);
}

// Moves one row down, then to the top of the next column. After the third column it only marks the
// break, so a page that is exactly full is not followed by an empty one. Called on its own, it
// leaves a row blank.
void zusPageImage::Advance() {
    if (m_pageBreakPending)
        NewPage();
    if (++m_row > m_lastRow) {
        m_row = m_firstRow;
        if (++m_column > 2) {
            m_column = 0;
            m_pageBreakPending = true;
        }
    }
}

void zusPageImage::PrintLine(const std::string& line, bool isTitle) {
    if (m_pageBreakPending)
        NewPage();
    if (isTitle) {
        m_titlePending = false;
    } else if (m_titlePending) {
        // The recursive call passes isTitle and takes the other branch, so it goes one level deep.
        m_titlePending = false;
        PrintLine(kIndent + m_title, true);
        // Should the title have used the last cell, the line goes to a fresh page. NewPage raises
        // the title flag again, which is why it is cleared once more below.
        if (m_pageBreakPending)
            NewPage();
        m_titlePending = false;
    }
    PutText(kColumnX[m_column], m_row, std::string_view(line).substr(0, kEntryWidth));
    Advance();
}

void zusPageImage::PrintTitleLine(std::string_view title) {
    PrintLine(kIndent + std::string(title), true);
}

// Without any entry the page would never have been opened, and its column rules and identifier
// would be absent.
void zusPageImage::FinishEntryPages() {
    if (m_page == 0)
        NewPage();
}

void zusPageImage::PrintEntry(bool left, std::string_view referenceIn, std::string_view textIn,
                              std::string_view valueIn, int textWidth, int valueWidth) {
    const std::string reference(referenceIn.substr(0, 4));
    const std::string text = zusFieldFormatter::CollapseBlanks(textIn);
    const std::string value = zusFieldFormatter::CollapseBlanks(valueIn);
    // This test comes before the counters, so a skipped entry neither brings out the title nor
    // counts as the first of its form.
    if (reference.empty() || value.empty())
        return;
    if (m_formEntries++ == 0) {
        // From the second printed form on, two rows are left blank above the title.
        if (++m_formsPrinted > 1) {
            Advance();
            Advance();
        }
        PrintLine(kIndent + m_title, true);
    }
    // Both a text and a value: always right-aligned.
    if (!text.empty())
        left = false;
    // A text and a value share one line up to 16 characters together, so 10 and 6 fit but 10 and 7
    // do not. The text length is tested first because the subtraction is unsigned and would wrap
    // for a longer text.
    const bool fits = text.empty() ? value.size() <= kPieceWidth
                                   : text.size() < kLongPieceWidth && value.size() <= kLongPieceWidth - text.size();
    if (fits) {
        std::string line(kEntryWidth, '-');
        Place(line, 0, reference);
        if (left) {
            Place(line, 5, value);
        } else {
            Place(line, 5, text);
            Place(line, kEntryWidth - value.size(), value);
        }
        PrintLine(line);
        return;
    }
    // The declared widths in lines of 17 characters, rounded up and at least 1: widths 30 and 12
    // give (42 + 16) / 17 = 3. The spreading methods use it to choose between breaking at blanks
    // and breaking at full width.
    const size_t allowed = static_cast<size_t>(std::max(1, (textWidth + valueWidth + 16) / 17));
    // A value under 18 characters fits on a line unbroken, so only the text has to be split. A
    // value without a text is split by the same method.
    if (value.size() < 18 || text.size() < 2)
        SpreadShort(reference, text, value, allowed);
    else
        SpreadLong(reference, text, value, left, allowed);
}

void zusPageImage::SpreadShort(const std::string& reference, const std::string& text, const std::string& value,
                               size_t allowed) {
    // A value that stands alone is broken itself, whether it was to go left or right.
    const bool brokenValue = text.empty();
    const std::string& broken = brokenValue ? value : text;
    // Splits from the front into pieces of at most 17 characters, at a blank or, when hard, at
    // full width.
    auto pieces = [&](bool hard) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < broken.size()) {
            const std::string_view rest = std::string_view(broken).substr(at);
            if (rest.size() <= kPieceWidth) {
                out.emplace_back(rest);
                break;
            }
            // The search covers 18 characters, so a word ending exactly at the 17th stays whole. A
            // blank at position 0 counts as none, as it would give an empty piece.
            size_t cut = hard ? std::string_view::npos : rest.substr(0, kPieceWidth + 1).rfind(' ');
            if (cut == std::string_view::npos || cut == 0) {
                out.emplace_back(rest.substr(0, kPieceWidth));
                at += kPieceWidth + (rest[kPieceWidth] == ' ' ? 1 : 0);
            } else {
                out.emplace_back(rest.substr(0, cut));
                at += cut + 1;
            }
        }
        return out;
    };
    std::vector<std::string> lines = pieces(false);
    // Full-width pieces need fewer lines. Three words of 10 characters, 32 with their blanks, take
    // three lines when broken at blanks but two at full width (17 + 15). The second result is used
    // even if it is still above the allowance.
    if (lines.size() > allowed)
        lines = pieces(true);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line(kEntryWidth, '-');
        // Continuation lines show four blanks where the first line has the reference.
        Place(line, 0, i == 0 ? reference : kIndent);
        Place(line, 5, lines[i]);
        const bool last = i + 1 == lines.size();
        // The value joins the last text line if both come to 16 characters or less, and the method
        // ends here. Otherwise the value gets a line of its own after the loop.
        if (last && !brokenValue && value.size() + lines[i].size() <= 16) {
            Place(line, kEntryWidth - value.size(), value);
            PrintLine(line);
            return;
        }
        PrintLine(line);
    }
    if (!brokenValue) {
        std::string line(kEntryWidth, '-');
        Place(line, 0, kIndent);
        Place(line, kEntryWidth - std::min(value.size(), kPieceWidth), value.substr(0, kPieceWidth));
        PrintLine(line);
    }
}

// Splits both parts: the text from its front, the value from its end. The short remainder of the
// value thus comes first, where it may share a line with the last text piece.
void zusPageImage::SpreadLong(const std::string& reference, const std::string& text, const std::string& value,
                              bool left, size_t allowed) {
    auto textPieces = [&](bool hard) {
        std::vector<std::string> out;
        std::string_view rest(text);
        while (!rest.empty()) {
            if (rest.size() <= kLongPieceWidth) {
                out.emplace_back(rest);
                break;
            }
            size_t cut = hard ? std::string_view::npos : rest.substr(0, kLongPieceWidth + 1).rfind(' ');
            if (cut == std::string_view::npos || cut == 0) {
                out.emplace_back(rest.substr(0, kLongPieceWidth));
                rest.remove_prefix(kLongPieceWidth);
            } else {
                out.emplace_back(rest.substr(0, cut));
                rest.remove_prefix(cut + 1);
            }
        }
        return out;
    };
    // Takes the last 16 characters and cuts at the first blank among them; the piece keeps that
    // blank. For two words of 10 characters, 21 in all, the blank is at 5 in the window, so the
    // second word is taken and 21 - 16 + 5 = 10 characters remain. The pieces are gathered last to
    // first and turned round at the end.
    auto valuePieces = [&](bool hard) {
        std::vector<std::string> reversed;
        std::string rest(value);
        while (rest.size() > kLongPieceWidth) {
            const std::string window = rest.substr(rest.size() - kLongPieceWidth);
            const size_t blank = hard ? std::string::npos : window.find(' ');
            const size_t start = blank == std::string::npos ? 0 : blank;
            reversed.push_back(window.substr(start));
            rest.resize(rest.size() - kLongPieceWidth + start);
        }
        if (!rest.empty())
            reversed.push_back(rest);
        return std::vector<std::string>(reversed.rbegin(), reversed.rend());
    };
    // A shared line is counted once. Its condition has to match the one used below when the lines
    // are built, or the count would differ from what is printed.
    auto count = [](const std::vector<std::string>& t, const std::vector<std::string>& v) {
        const bool shared = !t.empty() && !v.empty() && t.back().size() + v.front().size() <= kPieceWidth;
        return t.size() + v.size() - (shared ? 1 : 0);
    };
    std::vector<std::string> texts = textPieces(false);
    std::vector<std::string> values = valuePieces(false);
    if (count(texts, values) > allowed) {
        texts = textPieces(true);
        values = valuePieces(true);
    }
    // With too many pieces none of the entry's lines is printed and the message stays in
    // m_internalError until StartEntryPages clears it. The form title may already be on the page.
    if (values.size() > kMaxPieces) {
        m_internalError = "WRTE--Failure 1";
        return;
    }
    if (texts.size() > kMaxPieces) {
        m_internalError = "WRTE--Failure 2";
        return;
    }
    const bool shared = !texts.empty() && !values.empty() && texts.back().size() + values.front().size() <= kPieceWidth;
    std::vector<std::string> lines;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string line(kEntryWidth, '-');
        Place(line, 0, i == 0 ? reference : kIndent);
        Place(line, 5, texts[i]);
        lines.push_back(line);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const bool last = i + 1 == values.size();
        std::string line;
        if (i == 0 && shared) {
            // The last text line is taken back, gets the first value piece and is added again.
            // This is why lines are collected first and printed at the end.
            line = lines.back();
            lines.pop_back();
        } else {
            line = std::string(kEntryWidth, '-');
            Place(line, 0, lines.empty() ? reference : kIndent);
        }
        // Right-aligned pieces before the last stop one cell short of the edge; the last one
        // reaches it.
        const size_t end = last ? kEntryWidth : kEntryWidth - 1;
        Place(line, left ? 5 : end - std::min(values[i].size(), end), values[i]);
        lines.push_back(line);
    }
    for (const std::string& line : lines)
        PrintLine(line);
}

// A number containing a letter is printed as plain text without a sum. Otherwise the sum of its
// first nine digits follows at column + 13, two cells after the 11-wide field; the digits 1 to 9
// give 45.
void zusPageImage::PutNumberWithSum(int column, int row, std::string_view number) {
    bool text = false;
    for (char c : number)
        text = text || std::isalpha(static_cast<unsigned char>(c));
    if (text) {
        PutEntryText(column, row, Format(0, number), 11, false);
        return;
    }
    PutEntryText(column, row, Format(zusFieldFormatter::kSocialSecurity, number, "-"), 11, false);
    int sum = 0;
    int digits = 0;
    // The digit counter goes up only for digits, so hyphens and blanks do not use up the nine
    // places.
    for (char c : number)
        if (c >= '0' && c <= '9' && digits++ < 9)
            sum += c - '0';
    PutText(column + 13, row, Printf("%02d", sum, 0));
}

// Returns true when the amount owed was printed and false for a refund.
bool zusPageImage::DrawPageOne(const Item& item) {
    using F = zusFieldFormatter;
    // Takes what follows the first equals sign of the item's line. A line without one is used
    // whole, since npos + 1 is 0, and an absent item gives an empty text.
    auto value = [&](std::string_view name) -> std::string {
        const std::string* line = item(name);
        return line ? std::string(std::string_view(*line).substr(line->find('=') + 1)) : std::string();
    };
    auto has = [&](std::string_view name) { return item(name) != nullptr; };
    for (const Placed& placed : kPageOneTexts)
        PutText(placed.column, placed.row, placed.text);
    PutText(67, 5, Printf("PAGE 01 OF %02d", m_totalPages, 0));
    PutText(68, 59, Printf("PAGE 01 OF %02d", m_totalPages, 0));
    PutText(6, 17, std::string(74, '-'));
    for (int row = 7; row <= 16; ++row)
        PutText(14, row, kRule);
    const int status = m_taxpayer.filingStatus;
    PutEntryText(16, 7, m_taxpayer.nameLine, F::kMaxNameLine, false);
    PutNumberWithSum(64, 7, m_taxpayer.number);
    if (status == 2 || status == 3)
        PutNumberWithSum(64, 8, m_taxpayer.spouseNumber);
    m_addressLine = Format(F::kAlphaNumeric, value("ADDR"), "/-&");
    if (has("APT"))
        m_addressLine += " APT " + Format(F::kAlphaNumeric, value("APT"), "/-&");
    // The shortened line is kept in the member, so the voucher page starts from the same text.
    m_addressLine = m_addressLine.substr(0, F::kMaxNameLine);
    PutEntryText(16, 10, m_addressLine, F::kMaxNameLine, false);
    m_cityLine = Format(F::kAlphaNumeric, value("CITY"), "-") + "  " + Format(F::kAlphaNumeric, value("ST")) + "  " +
                 Format(F::kZip, value("ZIP"));
    m_cityLine = m_cityLine.substr(0, F::kMaxNameLine);
    PutEntryText(16, 11, m_cityLine, F::kMaxNameLine, false);
    // The "no" item wins if both exist; with neither, the cell stays blank.
    auto yesNo = [&](int column, const char* no, const char* yes) {
        if (has(no))
            PutText(column, 15, "N");
        else if (has(yes))
            PutText(column, 15, "Y");
    };
    yesNo(22, "PECN", "PECY");
    if (status == 2)
        yesNo(31, "SECN", "SECY");
    PutText(37, 15, std::to_string(status));
    PutText(48, 15, has("L6A") ? "X" : "0");
    if (status == 2) {
        PutText(51, 15, "6B-SPOUSE");
        PutText(61, 15, has("L6B") ? "X" : "0");
    } else if (status == 3 || status == 4) {
        const char* name = status == 3 ? "SPNM" : "CNAM";
        if (has(name)) {
            PutText(51, 15, status == 3 ? "3-SN" : "4-HH");
            PutEntryText(56, 15, Format(F::kAlphaNumeric, value(name)), 14, false);
        }
    } else if (status == 5 && has("YSD")) {
        PutText(51, 15, "5-YR SPOSE DIED");
        PutEntryText(68, 15, Format(F::kSmallNumber, value("YSD")), 2, false);
    }
    // The next free column on row 16. Items that are absent take no space, so later ones move
    // left: with all four present 6E-TOTAL starts at 16 + 11 + 11 + 8 + 12 = 58, with none at 16.
    int c = 16;
    if (has("N6C1")) {
        PutText(16, 16, "DEP RES");
        PutEntryText(24, 16, Format(F::kSmallNumber, value("N6C1")), 2, false);
        c = 27;
    }
    if (has("N6C2")) {
        PutText(c, 16, "NOT RES");
        PutEntryText(c + 8, 16, Format(F::kSmallNumber, value("N6C2")), 2, false);
        c += 11;
    }
    if (has("N6C3")) {
        PutText(c, 16, "OTHR");
        PutEntryText(c + 5, 16, Format(F::kSmallNumber, value("N6C3")), 2, false);
        c += 8;
    }
    if (has("L6DX")) {
        PutText(c, 16, "6D-PRE 85 X");
        c += 12;
    }
    PutText(c, 16, "6E-TOTAL");
    PutEntryText(c + 9, 16, has("N6E") ? Format(F::kSmallNumber, value("N6E")) : "0", 2, false);
    // Prints an absent item as 0 and returns the printed text, which lets the last call below keep
    // it for the voucher.
    auto amount = [&](int column, int row, const char* name) {
        const std::string shown = has(name) ? Format(F::kTaxAmount, value(name)) : "0";
        PutEntryText(column, row, shown, 11, true);
        return shown;
    };
    amount(29, 40, "L22");
    amount(68, 40, "L54");
    amount(29, 41, "L61");
    if (has("L63")) {
        PutText(43, 41, "REFUND");
        PutText(61, 41, "LINE 63");
        amount(68, 41, "L63");
        // Emptied so that an amount from an earlier return cannot remain in the voucher's field.
        m_amountOwed.clear();
        return false;
    }
    PutText(43, 41, "AMOUNT YOU OWE");
    PutText(61, 41, "LINE 65");
    m_amountOwed = amount(68, 41, "L65");
    return true;
}

// Reads m_addressLine, m_cityLine and m_amountOwed as DrawPageOne left them.
void zusPageImage::DrawVoucherPage() {
    using F = zusFieldFormatter;
    for (const Placed& placed : kVoucherTexts)
        PutText(placed.column, placed.row, placed.text);
    PutText(6, 19, std::string(75, '-'));
    const std::string number = Format(F::kDigitsOnly, m_taxpayer.number);
    PutEntryText(13, 10, number, 9, false);
    PutEntryText(6, 12, number, 9, false);
    // The period is kept in this first pass because the suffixes are searched with it. Each find
    // removes four characters, so "SMITH JR." becomes "SMITH"; the second pass then formats what
    // is left as letters, and up to four characters are printed.
    std::string control = Format(F::kAlpha, m_taxpayer.lastName, "-.");
    for (const char* suffix : {" SR.", " JR."})
        for (size_t at = control.find(suffix); at != std::string::npos; at = control.find(suffix))
            control.erase(at, 4);
    control = Format(F::kLetters, F::Trim(control), "-");
    PutEntryText(26, 10, control, 4, false);
    PutEntryText(45, 10, m_amountOwed, 9, false);
    // A copy, so the '<' characters stay in the taxpayer's name line, which other pages print as
    // it is.
    std::string name = m_taxpayer.nameLine;
    for (char& c : name)
        if (c == '<')
            c = ' ';
    PutEntryText(6, 13, name, F::kMaxNameLine, false);
    PutEntryText(6, 15, m_addressLine, 33, false);
    PutEntryText(6, 16, m_cityLine, 33, false);
    int row = kParagraphRow;
    for (const char* line : kLockboxParagraph)
        PutLongText(kParagraphColumn, row++, line);
    for (int column = 0; column < 2; ++column) {
        // Both columns start again at row 33. A box takes three lines and a blank one, so the
        // fifth starts at 33 + 4 * 4 = 49 and ends on row 51.
        row = kLockboxRow;
        for (const auto& box : kLockboxes[column]) {
            PutLongText(kLockboxColumns[column], row++, kLockboxName);
            PutLongText(kLockboxColumns[column], row++, box[0]);
            PutLongText(kLockboxColumns[column], row++, box[1]);
            ++row;
        }
    }
}
