#pragma once

#include "foundation/chartable.h"
#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsNumberText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// One field value as a text return holds it: the value's text, then a letter for each cell flag. It owns its value.
class zfdFieldRef : public zccObject {
public:
    zfdFieldRef() = default;
    explicit zfdFieldRef(zccStatus&) {}

    // The format is the version of the text return; version 6 spells the flags out.
    [[gnu::always_inline]] zccStatus ParseValue(std::string_view text, uint8_t type, int format) {
        return ParsePlainValue(text, type, format, nullptr) ? kStatusOk : ParseValueOf(text, type, format, nullptr);
    }
    // The same for a text or a date, whose text is held out of every heap; see zfsValueCell::ParseTextHeld.
    [[gnu::always_inline]] zccStatus ParseValueHeld(std::string_view text, uint8_t type, int format,
                                                    std::string_view& held) {
        held = {};
        return ParsePlainValue(text, type, format, &held) ? kStatusOk : ParseValueOf(text, type, format, &held);
    }
    // The same for a value that stands in a text at `value` and runs up to the end of its line, the first CR or LF,
    // which is found on the way: a number of the plain shape, with its type's decimals and its "~", or, with `held`, a
    // text or a date of a plain shape (ParsePlainValue's), held as ParseValueHeld holds it. The byte before `end` is
    // a CR or LF, the format is not the one that spells the flags out and the value holds no text (ClearValue). Answers
    // the line's end, or null, with nothing changed, for any other value and a line that ends on the last byte.
    [[gnu::always_inline]] const char* ParsePlainLine(const char* value, const char* end, uint8_t type,
                                                      std::string_view* held) {
        if (IsNumberType(type))
            return ParsePlainNumberLine(value, end, type, GetValueTypeScale(type));
        if (!held || (type != kTypeText && !IsDateType(type)))
            return nullptr;
        return ParsePlainHeldLine(value, end, type, *held);
    }
    // ParsePlainLine of a number type at its scale, for a reader that knows both from the field before its lines.
    [[gnu::always_inline]] const char* ParsePlainNumberLine(const char* value, const char* end, uint8_t type,
                                                            uint16_t scale) {
        // The line end before `end` ends the digits.
        zfsPlainDigits read;
        const char* const after = ReadPlainDigits<false>(value, end, read);
        int32_t payload = 0;
        if (after[0] != kNoValue || !IsLineEnd(after[1]) || after + 2 >= end || !IsPlainPayloadAt(read, scale, payload))
            return nullptr;
        m_value.InitNumber(type, payload, 0);
        m_flags |= kCellHasValue;
        return after + 1;
    }
    // ParsePlainLine of a text or a date, held, for a reader that knows the type to be one of them.
    [[gnu::always_inline]] const char* ParsePlainHeldLine(const char* value, const char* end, uint8_t type,
                                                          std::string_view& held) {
        // The text ends before the first "~" where the line ends behind it, else at the line's end after a digit. The
        // line end before `end` is found at the latest.
        const char* const mark = FindValueMark(value, end);
        const char* const textEnd = mark;
        const char* lineEnd = mark;
        if (*mark == kNoValue) {
            lineEnd = mark + 1;
            if (!IsLineEnd(*lineEnd) || mark == value)
                return nullptr;
        } else if (!IsLineEnd(*mark) || mark - value < 2 || !CharIs(mark[-1], kCharDigit)) {
            return nullptr;
        }
        if (end - lineEnd <= 1 || static_cast<size_t>(textEnd - value) > zfsValueHeap::kMaxDataHeapSize)
            return nullptr;
        m_value.InitFresh(type, 0, 0);
        held = std::string_view(value, static_cast<size_t>(textEnd - value));
        m_flags |= kCellHasValue;
        return lineEnd;
    }
    // A text with a line break in it has no such form.
    zccStatus WriteValueText(zccStream& stream) const;
    // The same for a cell's value and flags, appended to a line.
    static zccStatus AppendValueText(std::string& line, const zfsValueCell& value, uint16_t flags);
    // True unless the value's text is shaped from its stored text (an id or phone number): PutValueText takes all
    // other values.
    static bool IsPutAsStored(const zfsValueCell& value, uint16_t flags) {
        return !(flags & kCellHasValue) || !value.IsHeapValue() || value.IsStoredAsItStands();
    }
    // The most that PutValueText puts beside the stored text: a number and its markers, and every flag letter.
    static constexpr size_t kMostValueMarks = zfsValueCell::kMostNumberForFile + 6;
    // What AppendValueText appends, put at `at`, for a value that IsPutAsStored and whose stored text, for a heap
    // value, the caller has looked up (TextView). Answers the end, or null for a text with a line end in it. It is
    // made inline into the writer of the cell lines, which also takes its parts, by the value's shape.
    [[gnu::always_inline]] static char* PutValueText(char* at, const zfsValueCell& value, std::string_view stored,
                                                     uint16_t flags) {
        if (!(flags & kCellHasValue)) {
            *at++ = kNoValue;
        } else if (value.IsHeapValue()) {
            at = PutStoredValue(at, value, stored);
            if (!at)
                return nullptr;
        } else {
            // Numbers are made of digits and marks, which hold no line end.
            at = value.PutNumberForFile(at);
        }
        return PutFlagLetters(at, flags);
    }
    // The ways of PutValueText for a value of a type, so that a writer that knows the type can take its way at once.
    enum class Shape : uint8_t {
        kShaped, // an id or phone number, whose text is shaped from its stored text: not PutValueText's
        kText,
        kDate,   // of any date type
        kAmount, // in cents
        kWhole,  // a whole number, a whole amount or a link
        kNumber, // any other number
    };
    static constexpr Shape ShapeOf(uint8_t type) {
        if (type == kTypeText)
            return Shape::kText;
        if (IsDateType(type))
            return Shape::kDate;
        if (IsHeapValueType(type))
            return Shape::kShaped;
        if (type == kTypeAmount)
            return Shape::kAmount;
        return type == kTypeInteger || type == kTypeWholeAmount || type == kTypeLink ? Shape::kWhole : Shape::kNumber;
    }
    // A text or a date and its markers, from its stored text: null for a text with a line end in it.
    [[gnu::always_inline]] static char* PutStoredValue(char* at, const zfsValueCell& value, std::string_view stored) {
        // Most texts hold neither a line end nor a "~", which the copy sees in one look at each word of them: a
        // text that holds neither has none once it is trimmed and has its markers.
        char* const start = at;
        const bool plain = !zfsValueCell::CopyStoredText(at, stored);
        // A full date goes without markers, unless it is an estimate or its end could be taken for flag letters.
        const bool bare = value.GetType() == kTypeDate && !(value.GetFlags() & kValueEstimated) && !stored.empty() &&
                          CharIs(stored.back(), kCharDigit) &&
                          (plain || stored.find(kNoValue) == std::string_view::npos);
        at = value.FinishStoredText(start, start + stored.size(), !bare);
        if (!plain &&
            std::string_view(start, static_cast<size_t>(at - start)).find_first_of("\r\n") != std::string_view::npos)
            return nullptr;
        return at;
    }
    // The letters of the cell's flags; most cells have none at all.
    [[gnu::always_inline]] static char* PutFlagLetters(char* at, uint16_t flags) {
        if (flags & kLetterFlags) {
            for (const auto& [letter, flag] : kFlagLetters) {
                if (flags & flag)
                    *at++ = letter;
            }
        }
        return at;
    }
    // True when the text's flags say calculated and not overridden. The letters of the flags are small letters and
    // "C": most texts end with none of them, and so have no flags, unless the format spells them out.
    static bool IsMarkedName(int format, std::string_view text) {
        const char last = text.empty() ? '\0' : text.back();
        if (format != kSpelledOutFormat && last != 'C' && (last < 'a' || last > 'z'))
            return false;
        return HasMarkedFlags(format, text);
    }
    // The version of the text return that spells the flags out.
    static constexpr int kSpelledOutFormat = 6;

    const zccNameKey& GetNameKey() const { return m_name; }
    void SetNameKey(const zccNameKey& name) { m_name = name; }
    uint16_t GetFieldIndex() const { return m_fieldIndex; }
    void SetFieldIndex(uint16_t fieldIndex) { m_fieldIndex = fieldIndex; }
    uint16_t GetRowIndex() const { return m_row; }
    void SetRowIndex(uint16_t row) { m_row = row; }
    uint8_t GetAttribute() const { return m_attribute; }
    void SetAttribute(uint8_t attribute) { m_attribute = attribute; }
    // The label of the row.
    const zccString& GetText() const { return m_text; }
    void SetText(const zccString& text) { m_text = text; }
    // The same for a reference that is read into again, into the room its label already has where nobody shares it.
    void SetText(std::string_view text) { m_text.AssignText(text); }
    // Cell flags.
    uint16_t GetFlags() const { return m_flags; }
    void SetFlags(uint16_t flags) { m_flags = flags; }
    bool HasValue() const { return m_flags & kCellHasValue; }
    zfsValueCell& GetValueCell() { return m_value; }
    const zfsValueCell& GetValueCell() const { return m_value; }
    zccStatus CopyValueTo(zfsValueCell& target) const;
    // Frees the value's text, as Clear does, for a reference that is read into again; inline, as a value read mostly
    // names no text. It leaves the handle of a value of no heap as it is, which the next parse replaces.
    [[gnu::always_inline]] void ClearValue() {
        if (m_value.IsHeapValue() && m_value.GetHeapId() != kNoHeapId)
            m_value.Clear();
    }

    void SetAll(const zccNameKey& name, uint16_t fieldIndex, const zccString& text, uint16_t row, uint8_t attribute,
                uint16_t flags);
    void GetAll(zccNameKey& name, uint16_t& fieldIndex, zccString& text, uint16_t& row, uint8_t& attribute,
                uint16_t& flags) const;

    // The letters of the cell flags, in the order they are written.
    static constexpr std::pair<char, uint16_t> kFlagLetters[] = {
        {'c', kCellCalculated}, {'C', kCellConverted}, {'o', kCellOverridden},
        {'i', kCellItemized},   {'m', kCellImported},  {'l', kCellFromFinanceProgram}};
    static constexpr uint16_t kLetterFlags =
        kCellCalculated | kCellConverted | kCellOverridden | kCellItemized | kCellImported | kCellFromFinanceProgram;
    static constexpr char kNoValue = '~';
    static_assert(kNoValue == '~', "the sign that zfsValueCell::CopyStoredText looks for");

private:
    // What ParseValueOf reads from the shapes that a file mostly holds, read inline: a number in the plain shape and
    // its "~"; a text or a date with a "~" and no markers; a date that ends with a digit and holds neither a "~" nor a
    // NUL. None of them ends with a flag letter, and a value that is not empty before its "~" has one. False, with
    // nothing changed, for any other.
    [[gnu::always_inline]] bool ParsePlainValue(std::string_view text, uint8_t type, int format,
                                                std::string_view* held) {
        const size_t size = text.size();
        if (format == kSpelledOutFormat || size < 2)
            return false;
        const bool heldType = held && (type == kTypeText || IsDateType(type));
        if (text.back() == kNoValue) {
            const std::string_view before = text.substr(0, size - 1);
            if (IsNumberType(type)) {
                int32_t payload = 0;
                uint8_t rounding = 0;
                if (!ReadPlainAmount(before, type, payload, rounding))
                    return false;
                ClearValue();
                m_value.InitNumber(type, payload, rounding);
            } else if (heldType && before.size() <= zfsValueHeap::kMaxDataHeapSize && !HoldsNul<false>(before)) {
                ClearValue();
                m_value.InitFresh(type, 0, 0);
                *held = before;
            } else {
                return false;
            }
        } else if (heldType && size <= zfsValueHeap::kMaxDataHeapSize && CharIs(text.back(), kCharDigit) &&
                   !HoldsNul<true>(text)) {
            ClearValue();
            m_value.InitFresh(type, 0, 0);
            *held = text;
        } else {
            return false;
        }
        m_flags |= kCellHasValue;
        return true;
    }
    // Whether the text holds a NUL, or with `tildes` a "~" as well, looked at a word at a time: a byte equal to c is a
    // byte below 1 of word ^ (c in every byte), which leaves a high bit in (x - 1 in every byte) & ~x.
    template <bool tildes>
    static bool HoldsNul(std::string_view text) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        const auto marked = [](uint64_t word) {
            uint64_t found = (word - kOnes) & ~word;
            if constexpr (tildes) {
                const uint64_t others = word ^ (kOnes * kNoValue);
                found |= (others - kOnes) & ~others;
            }
            return found & (kOnes * 0x80);
        };
        const size_t size = text.size();
        const char* const from = text.data();
        uint64_t word;
        if (size >= sizeof word) {
            uint64_t found = 0;
            for (size_t done = 0; done + sizeof word < size; done += sizeof word) {
                std::memcpy(&word, from + done, sizeof word);
                found |= marked(word);
            }
            std::memcpy(&word, from + size - sizeof word, sizeof word);
            return (found | marked(word)) != 0;
        }
        word = kOnes * ' '; // blanks, which are neither
        std::memcpy(&word, from, size);
        return marked(word) != 0;
    }
    static bool IsLineEnd(char character) { return character == '\n' || character == '\r'; }
    // The first CR, LF, NUL or "~" before `end`, or `end`: sixteen bytes at a step where the processor compares
    // sixteen at once and the range holds them, and the last few one by one.
    static const char* FindValueMark(const char* at, const char* end) {
#if defined(__SSE2__)
        const __m128i returns = _mm_set1_epi8('\r');
        const __m128i lineFeeds = _mm_set1_epi8('\n');
        const __m128i tildes = _mm_set1_epi8(kNoValue);
        const __m128i zeros = _mm_setzero_si128();
        for (; end - at >= 16; at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i found =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, returns), _mm_cmpeq_epi8(block, lineFeeds)),
                             _mm_or_si128(_mm_cmpeq_epi8(block, tildes), _mm_cmpeq_epi8(block, zeros)));
            if (const auto marks = static_cast<unsigned>(_mm_movemask_epi8(found)))
                return at + std::countr_zero(marks);
        }
#endif
        for (; at != end; ++at) {
            if (*at == '\r' || *at == '\n' || *at == kNoValue || *at == '\0')
                return at;
        }
        return end;
    }
    zccStatus ParseValueOf(std::string_view text, uint8_t type, int format, std::string_view* held);
    static bool HasMarkedFlags(int format, std::string_view text);

    zccNameKey m_name;
    zccString m_text;
    zfsScopedValue m_value;
    uint16_t m_flags = 0;
    uint16_t m_fieldIndex = 0;
    uint16_t m_row = 0;
    uint8_t m_attribute = 0;
};
