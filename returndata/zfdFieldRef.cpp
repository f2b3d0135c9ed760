#include "returndata/zfdFieldRef.h"

#include "foundation/zccStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>

namespace {

constexpr int kSpelledOutFormat = zfdFieldRef::kSpelledOutFormat;

struct Suffix {
    std::string_view text;
    uint16_t flag;
};

constexpr Suffix kLetters[] = {{"c", kCellCalculated}, {"C", kCellConverted}, {"o", kCellOverridden},
                               {"i", kCellItemized},   {"m", kCellImported},  {"l", kCellFromFinanceProgram}};
constexpr Suffix kWords[] = {{"*/+-", kCellCalculated}, {"CNV", kCellConverted}, {"ovr", kCellOverridden}};
constexpr Suffix kShortWords[] = {{"C", kCellConverted}, {"o", kCellOverridden}};

bool TakeOne(std::string_view& text, std::span<const Suffix> suffixes, uint16_t& flags) {
    for (const Suffix& suffix : suffixes) {
        if (text.ends_with(suffix.text)) {
            text.remove_suffix(suffix.text.size());
            flags |= suffix.flag;
            return true;
        }
    }
    return false;
}

void DropTrailing(std::string_view& text, std::string_view characters) {
    text = text.substr(0, text.find_last_not_of(characters) + 1);
}

// The flags of the format that spells them out: words with blanks between them.
[[gnu::noinline]] uint16_t TakeSpelledOutFlags(std::string_view& text, uint8_t type) {
    uint16_t flags = 0;
    // 0xCA is the fixed blank of the machines that wrote this format.
    DropTrailing(text, " ");
    while (TakeOne(text, kWords, flags) || (type != kTypeText && TakeOne(text, kShortWords, flags)))
        DropTrailing(text, " \xCA");
    return flags;
}

uint16_t TakeFlags(std::string_view& text, uint8_t type, int format) {
    if (format == kSpelledOutFormat)
        return TakeSpelledOutFlags(text, type);
    // Every letter is a single character, so the last one alone says whether another letter ends the text.
    static constexpr std::array<uint16_t, 256> kFlagOfLetter = [] {
        std::array<uint16_t, 256> flagOf{};
        for (const Suffix& letter : kLetters)
            flagOf[static_cast<uint8_t>(letter.text[0])] = letter.flag;
        return flagOf;
    }();
    uint16_t flags = 0;
    for (; !text.empty(); text.remove_suffix(1)) {
        const uint16_t flag = kFlagOfLetter[static_cast<uint8_t>(text.back())];
        if (flag == 0)
            break;
        flags |= flag;
    }
    return flags;
}

} // namespace

zccStatus zfdFieldRef::ParseValueOf(std::string_view text, uint8_t type, int format, std::string_view* held) {
    zccStatus status = kStatusOk;
    m_value.Clear();
    m_value.InitFresh(type, 0, 0);
    m_flags |= TakeFlags(text, type, format);

    // A text that itself begins with the sign for "no value" has a second one, which starts its markers.
    if (text.starts_with(kNoValue) && text.rfind(kNoValue) == 0)
        return status;
    m_flags |= kCellHasValue;
    return held ? m_value.ParseTextHeld(text, *held) : m_value.ParseText(text);
}

zccStatus zfdFieldRef::WriteValueText(zccStream& stream) const {
    std::string text;
    const zccStatus status = AppendValueText(text, m_value, m_flags);
    return status != kStatusOk ? status : stream.PutString(text).Status();
}

namespace {

// The letters that are written are those that are read.
constexpr bool kLettersAgree = [] {
    if (std::size(kLetters) != std::size(zfdFieldRef::kFlagLetters))
        return false;
    uint16_t all = 0;
    for (size_t i = 0; i < std::size(kLetters); ++i) {
        if (kLetters[i].text.size() != 1 || kLetters[i].text[0] != zfdFieldRef::kFlagLetters[i].first ||
            kLetters[i].flag != zfdFieldRef::kFlagLetters[i].second)
            return false;
        all |= kLetters[i].flag;
    }
    return all == zfdFieldRef::kLetterFlags;
}();
static_assert(kLettersAgree);
static_assert(std::size(kLetters) <= zfdFieldRef::kMostValueMarks - zfsValueCell::kMostNumberForFile);

bool HoldsLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

zccStatus zfdFieldRef::AppendValueText(std::string& line, const zfsValueCell& value, uint16_t flags) {
    if (IsPutAsStored(value, flags)) {
        // The stored text is looked up once, for the choice of markers and for the line.
        const std::string_view stored = flags & kCellHasValue ? value.TextView() : std::string_view();
        const size_t start = line.size();
        line.resize(start + stored.size() + kMostValueMarks);
        char* const end = PutValueText(line.data() + start, value, stored, flags);
        if (!end)
            return kStatusNoFormat;
        line.resize(static_cast<size_t>(end - line.data()));
        return kStatusOk;
    }
    // Formatting may note a rounding in the flags, which belong to the cell and not to its text.
    const size_t start = line.size();
    const zfsValueCell shown = value;
    if (const zccStatus status = shown.AppendFormatted(line, kFormatForFile))
        return status;
    if (HoldsLineEnd(std::string_view(line).substr(start)))
        return kStatusNoFormat;
    for (const Suffix& letter : kLetters) {
        if (flags & letter.flag)
            line += letter.text;
    }
    return kStatusOk;
}

bool zfdFieldRef::HasMarkedFlags(int format, std::string_view text) {
    return (TakeFlags(text, kTypeNone, format) & (kCellCalculated | kCellOverridden)) == kCellCalculated;
}

zccStatus zfdFieldRef::CopyValueTo(zfsValueCell& target) const {
    zccStatus status = kStatusOk;
    target.Assign(status, m_value);
    return status;
}

void zfdFieldRef::SetAll(const zccNameKey& name, uint16_t fieldIndex, const zccString& text, uint16_t row,
                         uint8_t attribute, uint16_t flags) {
    m_name = name;
    m_fieldIndex = fieldIndex;
    m_text = text;
    m_row = row;
    m_attribute = attribute;
    m_flags = flags;
}

void zfdFieldRef::GetAll(zccNameKey& name, uint16_t& fieldIndex, zccString& text, uint16_t& row, uint8_t& attribute,
                         uint16_t& flags) const {
    name = m_name;
    fieldIndex = m_fieldIndex;
    text = m_text;
    row = m_row;
    attribute = m_attribute;
    flags = m_flags;
}
