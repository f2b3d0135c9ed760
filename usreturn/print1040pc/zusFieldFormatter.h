#pragma once

// The 37 field formatters of the 1040PC print image. Every printed value passes through one of them, chosen by a
// kind number: it turns the raw value text of a return item into the printed text, checks it, and notes an error
// with the offending value when it does not fit. A caller may hand a set of extra characters that the text kinds
// keep, and a menu of allowed values; both are given before a call and the call consumes the menu.
//
// The state between calls (error, menu, extra characters) belongs to the engine of one print run, which owns the
// formatter; nothing is kept program-wide.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class zusFieldFormatter {
public:
    static constexpr int kKinds = 37;
    static constexpr size_t kMaxText = 255;
    static constexpr size_t kMaxMenuEntries = 23;
    static constexpr size_t kMaxMenuEntry = 64; // an entry of this length or more overflows
    static constexpr size_t kMaxNameLine = 35;

    // Kinds the define files and the fixed pages name.
    enum Kind : int {
        kWholeUnsigned = 1,
        kWholeSigned = 2,
        kDigitsOnly = 4,
        kDateRead = 9,
        kSocialSecurity = 14,
        kAlpha = 15,
        kAlphaNumeric = 16,
        kDigits = 17,
        kSmallNumber = 18,
        kTaxAmount = 19,
        kZip = 20,
        kMenuOnly = 21,
        kLetters = 22,
        kPercentage = 23,
        kCheckedDate = 24,
        kMonthYear = 25,
        kLeadingDigit = 26,
        kAmountNotNegative = 27,
        kEmployerNumber = 28,
        kDigitsNoZeros = 29,
        kAmountReversed = 30,
        kLettersKeepExtra = 31,
        kPermille = 33,
        kNameLine = 34,
        kNameOrText = 35,
        kTenThousandths = 36,
    };

    // Whether an item exists on the current form of the return data (kind 8 asks it).
    using HasItem = std::function<bool(std::string_view name)>;

    zusFieldFormatter() = default;
    explicit zusFieldFormatter(HasItem hasItem) : m_hasItem(std::move(hasItem)) {}
    void SetHasItem(HasItem hasItem) { m_hasItem = std::move(hasItem); }

    // For a kind of 37 or more the output is left as it was.
    std::string& FormatFieldByKind(int kind, std::string& output, std::string_view input);
    std::string FormatFieldByKind(int kind, std::string_view input) {
        std::string output;
        return FormatFieldByKind(kind, output, input);
    }
    static bool IsRightJustified(int kind);

    // The name line of one person, at most kMaxNameLine characters.
    std::string FormatNameLine(std::string_view first, std::string_view initial, std::string_view last);
    // The name line of husband and wife.
    std::string FormatJointNameLine(std::string_view first, std::string_view initial, std::string_view last,
                                    std::string_view spouseFirst, std::string_view spouseInitial,
                                    std::string_view spouseLast);

    // The menu: a no-error menu leaves a mismatch silent; an empty entry allows a blank value.
    void SetMenu(std::vector<std::string> entries, bool noError = false);
    void SetExtraCharacters(std::string_view characters) { m_extra = characters; }
    const std::string& ExtraCharacters() const { return m_extra; }
    // True when the menu decided the output.
    bool CheckMenuValue(std::string& output, std::string_view input, std::string_view description);
    void ResetFieldState(std::string_view value = {});

    int ErrorCount() const { return m_error; }
    bool HasError() const { return m_error != 0; }
    const std::string& OffendingValue() const { return m_offending; }
    bool MenuMismatch() const { return m_mismatch; }
    bool IsZero() const { return m_zero; }
    const std::string& ExpectedDescription() const { return m_expectedDescription; }
    const std::vector<std::string>& ExpectedValues() const { return m_expectedValues; }
    // A menu too large to check; the run ends with it.
    const std::string& InternalError() const { return m_internalError; }
    void ClearInternalError() { m_internalError.clear(); }

    // Read with single precision, as every amount of the print image is.
    static float ParseAmount(std::string_view text);
    static bool IsNegative(std::string_view text);
    static std::string Trim(std::string_view text);
    static std::string CollapseBlanks(std::string_view text);
    static std::string Upper(std::string_view text);
    static std::string RemoveCharacters(std::string_view text, std::string_view set);

private:
    struct NameParts {
        std::string first, initial, last, suffix;
    };

    void SetError(std::string_view value);
    bool HasText(std::string_view value) const;
    std::string Description(std::string_view base) const;
    bool Menu(std::string& output, std::string_view input, std::string_view description) {
        return CheckMenuValue(output, input, Description(description));
    }

    std::string Text(std::string_view input, bool letters, bool digits, bool blanks) const;
    std::string WholeNumber(std::string_view input, bool signedKind, bool reverse) const;
    std::string TaxAmount(std::string_view input, int kind);
    std::string SmallNumber(std::string_view input);
    std::string Percentage(std::string_view input) const;
    std::string Scaled(std::string_view input, float factor) const;
    std::string SocialSecurity(std::string_view input);
    std::string EmployerNumber(std::string_view input);
    std::string Zip(std::string_view input);
    std::string CheckedDate(std::string_view input, bool menuGiven);
    std::string MonthYear(std::string_view input);
    std::string NameLine(std::string_view input, bool textWhenNoName);
    NameParts NormaliseName(std::string_view first, std::string_view initial, std::string_view last, bool withMd);
    static std::string Compose(const NameParts& name, bool initial, bool shortFirst);

    HasItem m_hasItem;
    std::string m_value;
    int m_error = 0;
    std::string m_offending;
    bool m_mismatch = false;
    bool m_zero = false;
    std::string m_extra;
    std::vector<std::string> m_menu;
    bool m_hasMenu = false;
    bool m_menuNoError = false;
    bool m_keepMenu = false;
    std::string m_expectedDescription;
    std::vector<std::string> m_expectedValues;
    std::string m_internalError;
};
