/*
 * Turns a raw item value into the text of a printed field, with the rules chosen by a kind number.
 * FormatFieldByKind is the hub: it resets the error state, copies the input into m_value, tries
 * the menu for the kinds that take one, runs the helper of the kind and cuts the result to
 * kMaxText. Helpers report through shared members (m_error, m_offending, m_mismatch, m_zero), so a
 * caller must read these before the next call. A menu has to be set before the call that uses it,
 * and that call normally consumes it. The name line functions can also be used without a kind.
 */
#include "usreturn/print1040pc/zusFieldFormatter.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Indexed by the kind number, so the position of an entry is its meaning. Inserting a value in the
// middle shifts the justification of the kinds after it.
constexpr bool kRightJustified[zusFieldFormatter::kKinds] = {
    false, true,  true,  false, false, false, true, true,  true,  false, true,  true,  true,
    true,  false, false, false, false, false, true, false, false, false, false, false, false,
    false, false, false, false, false, false, true, false, false, false, false,
};

constexpr char kDescAlpha[] = "A Bunch of Alphabetic (A-Z) and Space Characters";
constexpr char kDescAlphaNumeric[] = "A Bunch of Alphabetic (A-Z), Numeric (0-9) and Space Characters";
constexpr char kDescSsn[] = "A Valid SSN";
constexpr char kDescDigits[] = "A Bunch of Numeric (0-9) and Space Characters";
constexpr char kDescSmallNumber[] = "A Number Between 0 and 99";
constexpr char kDescTaxNumber[] = "A Tax Number";
constexpr char kDescZip[] = "A Valid 5 or 9 Digit Zip Code";
constexpr char kDescLetters[] = "A Bunch of Alphabetic Characters (A-Z)";
constexpr char kDescPercentage[] = "A Valid Percentage";
constexpr char kDescDate[] = "A Valid Date";
constexpr char kDescEin[] = "A Valid EIN";
constexpr char kDescLettersOnly[] = "A Bunch of Alphabetic (A-Z) Characters";
constexpr char kBlankIsOk[] = "Blank Is OK";

// Ordinal endings of a last name and what they become; the first that ends a longer last name is replaced.
constexpr const char* kOrdinals[][2] = {
    {" FIRST", " I"}, {" 1", " I"},     {" 2ND", " II"}, {" 2", " II"},    {" 3RD", " III"},
    {" 3", " III"},   {" 4TH", " IV"},  {" 4", " IV"},   {" 5TH", " V"},   {" 6TH", " VI"},
    {" 6", " VI"},    {" 7TH", " VII"}, {" 7", " VII"},  {" 8TH", " IIX"}, {" 8", " IIX"},
    {" 9TH", " IX"},  {" 9", " IX"},    {" 10TH", " X"}, {" 10", " X"},
};
// Tried in this order against the last name as it stands by then; " MD" last.
constexpr const char* kSuffixes[] = {" I",   " II", " III", " IV", " V",  " VI",    " VII", " VIII",
                                     " IIX", " IX", " X",   " SR", " JR", " MINOR", " MD"};

// The cast matters in these four helpers: the C character functions are undefined for negative
// values, which a plain char can hold for bytes above 127.
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsPunct(char c) {
    return std::ispunct(static_cast<unsigned char>(c)) != 0;
}

std::string Cut(std::string_view text, size_t length) {
    return std::string(text.substr(0, length));
}

// True only if something is left in front of the ending, so a last name that consists of nothing
// but " JR" is not stripped to an empty string.
bool EndsLonger(std::string_view text, std::string_view ending) {
    return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
}

std::string Digits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (IsDigit(c))
            digits += c;
    return digits;
}

// Reads "a/b/c" or "a/b" as the C library's "%d/%d/%d" does; gives how many numbers it read.
int ReadDate(std::string_view text, int& a, int& b, int& c) {
    // sscanf needs a terminating zero, which a string_view does not promise. Numbers that are not
    // read leave the caller's variables as they were, which is why callers set them to 0 first.
    const std::string copy(text);
    return std::sscanf(copy.c_str(), "%d/%d/%d", &a, &b, &c);
}

std::string Print(const char* format, long value) {
    // Wide enough for a 64-bit long with sign and parentheses, which needs 23 characters with the
    // terminator.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

bool zusFieldFormatter::IsRightJustified(int kind) {
    return kind >= 0 && kind < kKinds && kRightJustified[kind];
}

// Clears what one formatting call reports. The menu, the extra characters, the expected values and
// m_internalError are not touched here and outlive the reset.
void zusFieldFormatter::ResetFieldState(std::string_view value) {
    m_value = Cut(value, kMaxText);
    m_error = 0;
    m_offending.clear();
    m_mismatch = false;
    m_zero = false;
}

// The menu applies to the next formatting call. An empty list still counts as a menu, and then no
// value matches it. With noError a mismatch is recorded without counting as an error.
void zusFieldFormatter::SetMenu(std::vector<std::string> entries, bool noError) {
    m_menu = std::move(entries);
    m_hasMenu = true;
    m_menuNoError = noError;
}

void zusFieldFormatter::SetError(std::string_view value) {
    // Keeps a count that is already there, so several complaints through here about one value stay
    // one error, while m_offending takes the latest value.
    m_error = m_error ? m_error : 1;
    m_offending = Cut(value, kMaxText);
}

std::string zusFieldFormatter::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Shortens each run of blanks to one but does not trim: a single blank at either end stays, so
// callers that need clean ends also use Trim.
std::string zusFieldFormatter::CollapseBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    return out;
}

std::string zusFieldFormatter::Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string zusFieldFormatter::RemoveCharacters(std::string_view text, std::string_view set) {
    std::string out;
    for (char c : text)
        if (set.find(c) == std::string_view::npos)
            out += c;
    return out;
}

bool zusFieldFormatter::IsNegative(std::string_view text) {
    // Separators and white space are removed first so that the sign is found behind them: "
    // (1,200)" and "-.50" are negative, while "5-" is not.
    const std::string bare = RemoveCharacters(text, ",. \t\r");
    return !bare.empty() && (bare[0] == '(' || bare[0] == '-');
}

// Reads only digits and dots and takes the sign from IsNegative: "(1,234.50)" keeps "1234.50" and
// gives -1234.5. Text without a number, or a number too large for a float, gives 0.
float zusFieldFormatter::ParseAmount(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (IsDigit(c) || c == '.')
            kept += c;
    char* end = nullptr;
    float amount = std::strtof(kept.c_str(), &end);
    if (end == kept.c_str() || !std::isfinite(amount))
        amount = 0;
    return IsNegative(text) ? -amount : amount;
}

// Tells the number formatters that a value is really words, such as "APPLIED FOR". One of the
// current extra characters is enough to count as text.
bool zusFieldFormatter::HasText(std::string_view value) const {
    for (char c : value)
        if (IsAlpha(c) || (c != '\0' && m_extra.find(c) != std::string::npos))
            return true;
    return false;
}

std::string zusFieldFormatter::Description(std::string_view base) const {
    std::string description(base);
    if (!m_extra.empty())
        description += " and the Characters " + m_extra;
    return description;
}

// True means the output is settled, either by a matching entry or by an internal error with empty
// output. False means there was no menu or no match, and the caller decides what to do with the
// value.
bool zusFieldFormatter::CheckMenuValue(std::string& output, std::string_view input, std::string_view description) {
    if (!m_hasMenu)
        return false;
    // The menu is taken out of the members before anything can return, so that no path leaves it
    // behind for a later field.
    std::vector<std::string> menu = std::move(m_menu);
    const bool noError = m_menuNoError;
    m_menu.clear();
    m_hasMenu = false;
    m_menuNoError = false;
    if (menu.size() > kMaxMenuEntries) {
        m_internalError = "(**Internal Error** Menu Count Overflow2)";
        output.clear();
        return true;
    }
    for (const std::string& entry : menu) {
        if (entry.size() >= kMaxMenuEntry) {
            m_internalError = "(**Internal Error** Table/Menu BUF Overflow2)";
            output.clear();
            return true;
        }
    }
    // Only the value is put in upper case and trimmed. Entries are compared as they stand, so "
    // yes " matches "YES" but would not match an entry "yes".
    const std::string value = Trim(RemoveCharacters(Upper(Cut(input, kMaxText)), "\t\r"));
    bool blank = true;
    for (char c : value)
        if (IsAlpha(c) || IsDigit(c) || IsPunct(c))
            blank = false;
    for (const std::string& entry : menu) {
        if (entry == value) {
            output = entry;
            return true;
        }
        // An empty entry also accepts a value that holds no letter, digit or punctuation, such as
        // a stray line feed, which Trim does not remove.
        if (entry.empty() && blank) {
            output.clear();
            return true;
        }
    }
    m_mismatch = true;
    // Both settings record the mismatch and the expected values; the description is stored only
    // when the mismatch is not an error.
    if (noError)
        m_expectedDescription = description;
    m_expectedValues.clear();
    for (const std::string& entry : menu)
        m_expectedValues.push_back(entry.empty() ? kBlankIsOk : entry);
    if (!noError)
        SetError(input);
    return false;
}

// Filters character by character: letters become upper case, any white space becomes a blank, and
// a character outside the allowed classes survives only if it is in m_extra, in its own case. The
// rest is dropped without an error.
std::string zusFieldFormatter::Text(std::string_view input, bool letters, bool digits, bool blanks) const {
    std::string out;
    for (char c : Cut(input, kMaxText)) {
        if (letters && IsAlpha(c))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (digits && IsDigit(c))
            out += c;
        else if (blanks && IsSpace(c))
            out += ' ';
        else if (c != '\0' && m_extra.find(c) != std::string::npos)
            out += c;
    }
    return out;
}

std::string zusFieldFormatter::WholeNumber(std::string_view input, bool signedKind, bool reverse) const {
    std::string text = signedKind && IsNegative(input) ? "-" : "";
    for (char c : input)
        if (IsDigit(c) || c == '.')
            text += c;
    long number = 0;
    const size_t dot = text.find('.');
    // Only a dot with something after it leads to rounding, half away from zero: "12.5" gives 13
    // and "-12.5" with a signed kind gives -13. "12." is read as the integer 12.
    if (dot != std::string::npos && dot + 1 < text.size()) {
        const double read = std::strtod(text.c_str(), nullptr);
        if (std::isfinite(read) && std::fabs(read) < 2e9)
            number = std::lround(read);
    } else {
        const long long read = std::strtoll(text.substr(0, dot).c_str(), nullptr, 10);
        // Out of range values become 0. The lower limit leaves out -2147483648 so that the
        // reversal below cannot overflow even where long has 32 bits.
        number = read > 2147483647LL || read < -2147483647LL ? 0 : static_cast<long>(read);
    }
    return Print("%ld", reverse ? -number : number);
}

std::string zusFieldFormatter::TaxAmount(std::string_view input, int kind) {
    float amount = ParseAmount(input);
    if (kind == kAmountReversed)
        amount = -amount;
    const bool hasDot = input.find('.') != std::string_view::npos;
    float magnitude = std::fabs(amount);
    // Half is added only when the input has a dot. For large whole numbers the sum itself can
    // round up in a float: 8388609 + 0.5 becomes 8388610.
    magnitude = hasDot ? std::trunc(magnitude + 0.5f) : std::trunc(magnitude);
    // The limit is checked before the conversion, since converting a float that does not fit in a
    // long is undefined. Larger amounts print as 0.
    const long whole = magnitude < 2e9f ? static_cast<long>(magnitude) : 0;
    std::string out;
    // Testing whole as well keeps "-0.40" from printing as "(0)". A negative amount such as
    // "-1234.50" prints as "(1235)", or as "0" for kAmountNotNegative.
    if (amount < 0 && whole != 0)
        out = kind == kAmountNotNegative ? "0" : Print("(%ld)", whole);
    else
        out = Print("%ld", whole);
    if ((kind == kTaxAmount || kind == kAmountReversed) && out == "0")
        m_zero = true;
    return out;
}

std::string zusFieldFormatter::SmallNumber(std::string_view input) {
    const float amount = std::trunc(ParseAmount(input));
    // Clamping to -1 and 100 keeps the conversion defined for huge values and still leaves them
    // recognisable as out of range: "250" becomes 100 here, then prints 99 with an error.
    long number = static_cast<long>(std::fmax(-1.0f, std::fmin(amount, 100.0f)));
    if (number >= 100) {
        number = 99;
        SetError(input);
    } else if (number < 0) {
        number = 0;
        SetError(input);
    }
    return Print("%02ld", number);
}

std::string zusFieldFormatter::Percentage(std::string_view input) const {
    // The sign is dropped. The cap keeps the hundredths, at most 1e9, inside a 32-bit long. "12.5"
    // gives the whole part 12 and 1250 hundredths, printed as "01250".
    const float a = std::fmin(std::fabs(ParseAmount(input)), 1e7f);
    const long whole = static_cast<long>(a);
    const long hundredths = static_cast<long>(a * 100.0f + 0.5f);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%03ld%02ld", whole, hundredths - whole * 100);
    return buffer;
}

std::string zusFieldFormatter::Scaled(std::string_view input, float factor) const {
    // Adds half to round and caps the result before it becomes a long. "0.5" prints as "00500"
    // with the factor 1000 and as "05000" with 10000.
    const float a = std::fmin(std::fabs(ParseAmount(input)) * factor + 0.5f, 2e9f);
    return Print("%05ld", static_cast<long>(a));
}

std::string zusFieldFormatter::SocialSecurity(std::string_view input) {
    // Words are formatted again as kAlphaNumeric. That nested call resets the error state and
    // replaces m_value, which the input views when it comes from FormatFieldByKind, so the input
    // must not be used afterwards.
    if (HasText(input))
        return FormatFieldByKind(kAlphaNumeric, input);
    std::string digits = Digits(input).substr(0, 9);
    // Short numbers are filled with zeros on the right and no error is set: "123-45" prints as
    // "123-45-0000", and an empty value as all zeros.
    digits.resize(9, '0');
    return digits.substr(0, 3) + '-' + digits.substr(3, 2) + '-' + digits.substr(5);
}

std::string zusFieldFormatter::EmployerNumber(std::string_view input) {
    if (HasText(input))
        return FormatFieldByKind(kAlphaNumeric, input);
    std::string digits = Digits(input);
    // Any other digit count is an error, yet a number is still printed: "12345678" gives
    // "12-3456780".
    if (digits.size() != 9)
        SetError(input);
    digits = digits.substr(0, 9);
    digits.resize(9, '0');
    return digits.substr(0, 2) + '-' + digits.substr(2);
}

std::string zusFieldFormatter::Zip(std::string_view input) {
    const std::string digits = Digits(input);
    // A fourth and fifth digit of 0 are flagged, but the code is still returned, so "12300" prints
    // with an error set. The size test comes first and protects the two index reads.
    if ((digits.size() == 5 || digits.size() == 9) && digits[3] == '0' && digits[4] == '0')
        SetError(input);
    if (digits.size() == 9)
        return digits.substr(0, 5) + '-' + digits.substr(5);
    if (digits.size() != 5)
        SetError(input);
    return digits.substr(0, 5);
}

std::string zusFieldFormatter::CheckedDate(std::string_view input, bool menuGiven) {
    if (HasText(input))
        return FormatFieldByKind(kAlphaNumeric, input);
    std::string kept;
    // Dashes become slashes so that "4-15-95" is split like "4/15/95" and %d cannot take a dash
    // for a minus sign.
    for (char c : input)
        if (IsDigit(c) || c == '/' || c == '-')
            kept += c == '-' ? '/' : c;
    int month = 0, day = 0, year = 0;
    if (ReadDate(kept, month, day, year) != 3) {
        SetError(input);
        // Asks FormatFieldByKind to put back the menu that CheckMenuValue has already taken, so it
        // is there for the next attempt.
        if (menuGiven) {
            m_keepMenu = true;
            m_mismatch = true;
        }
        return {};
    }
    if (month < 1 || month > 12)
        ++m_error, m_offending = Cut(input, kMaxText);
    if (day < 1 || day > 31)
        ++m_error, m_offending = Cut(input, kMaxText);
    // Brings a four digit year to the two digit form before the range check: "4/15/1995" prints as
    // "041595".
    if (year > 1900)
        year -= 1900;
    if (year > 100 || year <= 0)
        SetError(input);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", month, day, year);
    return buffer;
}

std::string zusFieldFormatter::MonthYear(std::string_view input) {
    std::string kept;
    for (char c : input)
        kept += c == '-' ? '/' : c;
    int a = 0, b = 0, c = 0;
    const int read = ReadDate(kept, a, b, c);
    int month = a;
    int year = 0;
    // Three numbers are month, day and year, and the day is checked but not printed; two are month
    // and year. Both "4/15/1995" and "4/1995" print as "0495".
    if (read == 3) {
        year = c;
        if (b < 1 || b > 31 || month < 1 || month > 12 || year <= 0 || year >= 3000)
            SetError(input);
    } else if (read == 2) {
        year = b;
        if (month < 1 || month > 12)
            ++m_error, m_offending = Cut(input, kMaxText);
    } else {
        SetError(input);
        return {};
    }
    if (year > 1900)
        year -= 1900;
    if (year > 100 || year <= 0)
        SetError(input);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d%02d", month, year);
    return buffer;
}

// Cleans the three name parts and moves a generation or title ending from the last name into the
// suffix. "Smith 3rd" becomes "SMITH 3RD", then "SMITH III", and ends as last name "SMITH" with
// suffix "III".
zusFieldFormatter::NameParts zusFieldFormatter::NormaliseName(std::string_view first, std::string_view initial,
                                                              std::string_view last, bool withMd) {
    const std::string saved = m_extra;
    auto part = [this](std::string_view text, size_t length) {
        // Text takes its extra characters from this member. Names keep the hyphen and lose other
        // punctuation: "O'Brien" becomes "OBRIEN". The caller's set is put back once the parts are
        // built.
        m_extra = "-";
        return Cut(CollapseBlanks(Text(text, true, true, true)), length);
    };
    NameParts name{part(first, 60), part(initial, 1), part(last, 60), {}};
    m_extra = saved;
    // Runs before the suffix loop, which recognises only the Roman forms that this table produces.
    for (const auto& [ending, replacement] : kOrdinals) {
        if (EndsLonger(name.last, ending)) {
            name.last = name.last.substr(0, name.last.size() - std::string_view(ending).size()) + replacement;
            break;
        }
    }
    for (const char* suffix : kSuffixes) {
        const std::string_view text(suffix);
        // The spouse in a joint line is normalised without this ending, so a trailing "MD" stays
        // in the last name there.
        if (!withMd && text == " MD")
            continue;
        if (EndsLonger(name.last, text)) {
            name.last.resize(name.last.size() - text.size());
            name.suffix = text.substr(1);
        }
    }
    name.first = Trim(name.first);
    name.initial = Trim(name.initial);
    name.last = Trim(name.last);
    return name;
}

// Marks the last name and the suffix with "<" in front of each, as in "JOHN Q<SMITH<JR". The
// initial is left out on request, and the first name can shrink to one letter.
std::string zusFieldFormatter::Compose(const NameParts& name, bool initial, bool shortFirst) {
    std::string line = shortFirst ? name.first.substr(0, 1) : name.first;
    if (initial && !name.initial.empty())
        line += ' ' + name.initial;
    line += '<' + name.last;
    if (!name.suffix.empty())
        line += '<' + name.suffix;
    return line;
}

// Gives up detail step by step until the line fits kMaxNameLine: first the initial, then all but
// the first letter of the first name. What is still too long is cut.
std::string zusFieldFormatter::FormatNameLine(std::string_view first, std::string_view initial, std::string_view last) {
    const NameParts name = NormaliseName(first, initial, last, true);
    std::string line = Compose(name, true, false);
    if (line.size() > kMaxNameLine)
        line = Compose(name, false, false);
    if (line.size() > kMaxNameLine)
        line = Compose(name, false, true);
    return Cut(line, kMaxNameLine);
}

std::string zusFieldFormatter::FormatJointNameLine(std::string_view first, std::string_view initial,
                                                   std::string_view last, std::string_view spouseFirst,
                                                   std::string_view spouseInitial, std::string_view spouseLast) {
    const NameParts one = NormaliseName(first, initial, last, true);
    const NameParts two = NormaliseName(spouseFirst, spouseInitial, spouseLast, false);
    // Joins the non-empty parts with single blanks, so a missing initial or suffix leaves no
    // double blank.
    auto joined = [](std::initializer_list<std::string_view> parts) {
        std::string text;
        for (std::string_view part : parts) {
            if (part.empty())
                continue;
            if (!text.empty())
                text += ' ';
            text += part;
        }
        return text;
    };
    // Each try gives up more: first the initials, then the spouse's first name, then the first person's.
    auto compose = [&](bool initials, bool shortSpouse, bool shortFirst) {
        const std::string oneFirst = shortFirst ? one.first.substr(0, 1) : one.first;
        const std::string twoFirst = shortSpouse ? two.first.substr(0, 1) : two.first;
        const std::string_view oneInitial = initials ? std::string_view(one.initial) : std::string_view();
        const std::string_view twoInitial = initials ? std::string_view(two.initial) : std::string_view();
        // A shared last name is printed once at the end, with each suffix beside its owner: "JOHN
        // Q JR & MARY A<SMITH".
        if (one.last == two.last)
            return joined({oneFirst, oneInitial, one.suffix}) + " & " + joined({twoFirst, twoInitial, two.suffix}) +
                   '<' + one.last;
        NameParts shown = one;
        shown.first = oneFirst;
        std::string line = Compose(shown, initials, false);
        const std::string spouse = joined({twoFirst, twoInitial, two.last});
        // With different last names the spouse follows the first person: "JOHN Q<SMITH<& MARY A
        // JONES", or "JOHN Q<SMITH<JR & MARY A JONES" when a suffix has already opened the third
        // part. An empty spouse adds nothing.
        if (!spouse.empty() && spouse.size() <= kMaxNameLine - 1)
            line += (one.suffix.empty() ? "<& " : " & ") + spouse;
        return line;
    };
    std::string line = compose(true, false, false);
    if (line.size() > kMaxNameLine)
        line = compose(false, false, false);
    if (line.size() > kMaxNameLine)
        line = compose(false, true, false);
    if (line.size() > kMaxNameLine)
        line = compose(false, true, true);
    return Cut(line, kMaxNameLine);
}

// Splits one string into name parts at its first blank. A value without a blank is returned as
// cleaned text, with an error unless textWhenNoName is set.
std::string zusFieldFormatter::NameLine(std::string_view input, bool textWhenNoName) {
    const std::string saved = m_extra;
    const std::string text = CollapseBlanks(Trim(Text(input, true, true, true)));
    m_extra = saved;
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        if (!textWhenNoName)
            SetError(input);
        return text;
    }
    const std::string first = text.substr(0, blank);
    const std::string rest = text.substr(blank);
    // The rest still starts with its blank, so a blank at index 2 means a single letter in
    // between: " Q SMITH" gives initial "Q" and last name "SMITH", while " VAN DYKE" is all last
    // name.
    if (rest.size() > 3 && rest[2] == ' ')
        return FormatNameLine(first, rest.substr(1, 1), rest.substr(3));
    return FormatNameLine(first, {}, rest.substr(1));
}

// An unknown kind returns at once and leaves the output, the error state and the menu unchanged.
// Otherwise the output is assigned last, after the input has been copied, so the input may be a
// view of the output.
std::string& zusFieldFormatter::FormatFieldByKind(int kind, std::string& output, std::string_view input) {
    if (kind < 0 || kind >= kKinds)
        return output;
    const bool menuGiven = m_hasMenu;
    // Copied up front because CheckMenuValue empties the member, and an unreadable date needs the
    // menu again at the end.
    const std::vector<std::string> givenMenu = m_menu;
    const bool givenNoError = m_menuNoError;
    m_keepMenu = false;
    ResetFieldState(input);
    // From here on the input is the stored copy, already cut to kMaxText, so the error functions
    // quote that shortened value.
    input = m_value;
    std::string out;
    bool clearExtra = false;
    bool decided = false;
    switch (kind) {
    case 0:
    case kAlpha:
        decided = Menu(out, input, kDescAlpha);
        if (!decided)
            out = Text(input, true, false, true);
        clearExtra = true;
        break;
    case 3:
    case kAlphaNumeric:
        decided = Menu(out, input, kDescAlphaNumeric);
        if (!decided)
            out = Text(input, true, true, true);
        clearExtra = true;
        break;
    case kWholeUnsigned:
        out = WholeNumber(input, false, false);
        break;
    case kWholeSigned:
        out = WholeNumber(input, true, false);
        break;
    case 13:
        out = WholeNumber(input, true, true);
        break;
    case kDigitsOnly:
    case 11:
        out = Digits(input);
        break;
    case 5:
        out = Digits(input);
        if (out.size() != 9) {
            out = "000000000";
            SetError(input);
        }
        break;
    case 6:
        // Only presence counts: even a single blank gives "1".
        out = input.empty() ? "0" : "1";
        break;
    case 7:
        if (!input.empty() && (input[0] == '1' || input[0] == '2'))
            out = input.substr(0, 1);
        break;
    case 8:
        // Ignores the input. The first of the items FS1 to FS5 that m_hasItem reports decides the
        // digit, and "0" stays when none is found or no lookup is set.
        out = "0";
        for (char n = '1'; n <= '5'; ++n) {
            if (m_hasItem && m_hasItem(std::string("FS") + n)) {
                out = std::string(1, n);
                break;
            }
        }
        break;
    case kDateRead: {
        std::string slashed(input);
        for (char& c : slashed)
            if (c == '-')
                c = '/';
        int month = 0, day = 0, year = 0;
        // The count is deliberately not needed here: missing numbers print as zeros without an
        // error, so "4/15" gives "041500". The year is not shortened either.
        ReadDate(slashed, month, day, year);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%02d%02d%02d", month, day, year);
        out = buffer;
        break;
    }
    case 10: {
        const std::string saved = m_extra;
        const std::string text = Text(input, true, true, true);
        m_extra = saved;
        // Text that starts with "NA" once cleaned is kept as words, which covers "N/A" because the
        // slash is dropped unless it is an extra character. Anything else is a signed whole
        // number.
        out = text.rfind("NA", 0) == 0 ? text : WholeNumber(input, true, false);
        break;
    }
    case 12:
        out = "19" + Digits(input);
        break;
    case kSocialSecurity:
    case 32:
        decided = Menu(out, input, kDescSsn);
        if (!decided)
            out = SocialSecurity(input);
        break;
    case kDigits:
    case kDigitsNoZeros:
        decided = Menu(out, input, kDescDigits);
        if (!decided) {
            out = Text(input, false, true, false);
            if (kind == kDigitsNoZeros) {
                // Stops at the last character, so "007" becomes "7" and "000" becomes "0" rather
                // than an empty string.
                while (out.size() > 1 && out[0] == '0')
                    out.erase(0, 1);
                m_zero = out == "0";
            }
        }
        // The extra characters are used up even when the menu settled the value. For
        // kDigitsNoZeros they stay set for the next call.
        clearExtra = kind == kDigits;
        break;
    case kSmallNumber:
        decided = Menu(out, input, kDescSmallNumber);
        if (!decided)
            out = SmallNumber(input);
        break;
    case kTaxAmount:
    case kAmountNotNegative:
    case kAmountReversed:
        decided = Menu(out, input, kDescTaxNumber);
        if (!decided)
            out = TaxAmount(input, kind);
        break;
    case kZip:
        decided = Menu(out, input, kDescZip);
        if (!decided)
            out = Zip(input);
        break;
    case kMenuOnly:
        // There is no free formatting to fall back on, so a mismatch is an error here even for a
        // menu set with noError, and so is a missing menu.
        if (!CheckMenuValue(out, input, {})) {
            out.clear();
            SetError(input);
        }
        break;
    case kLetters:
    case kLettersKeepExtra:
        decided = Menu(out, input, kind == kLetters ? kDescLetters : kDescLettersOnly);
        if (!decided)
            out = Text(input, true, false, false);
        clearExtra = kind == kLetters;
        break;
    case kPercentage:
        decided = Menu(out, input, kDescPercentage);
        if (!decided)
            out = Percentage(input);
        break;
    case kCheckedDate:
        decided = Menu(out, input, kDescDate);
        if (!decided)
            out = CheckedDate(input, menuGiven);
        break;
    case kMonthYear:
        out = MonthYear(input);
        break;
    case kLeadingDigit:
        out = Digits(input);
        // Looks at the raw first character, so a leading blank is an error too, although the
        // digits found are still returned.
        if (input.empty() || !IsDigit(input[0]))
            SetError(input);
        break;
    case kEmployerNumber:
        decided = Menu(out, input, kDescEin);
        if (!decided)
            out = EmployerNumber(input);
        break;
    case kPermille:
        decided = Menu(out, input, kDescPercentage);
        if (!decided)
            out = Scaled(input, 1000.0f);
        break;
    case kTenThousandths:
        decided = Menu(out, input, kDescPercentage);
        if (!decided)
            out = Scaled(input, 10000.0f);
        break;
    case kNameLine:
        out = NameLine(input, false);
        break;
    case kNameOrText:
        out = NameLine(input, true);
        break;
    default:
        break;
    }
    if (clearExtra)
        m_extra.clear();
    // A menu that no formatter looked at is still used up by the call, unless an unreadable date keeps it.
    m_hasMenu = m_keepMenu;
    m_menu = m_keepMenu ? givenMenu : std::vector<std::string>();
    m_menuNoError = m_keepMenu && givenNoError;
    // Repeated after the switch because a "0" taken from a menu bypasses the helpers that would
    // have set the flag.
    if (out == "0" && (kind == kTaxAmount || kind == kAmountReversed || kind == kDigitsNoZeros))
        m_zero = true;
    output = Cut(out, kMaxText);
    return output;
}
