#pragma once

#include "foundation/chartable.h"
#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccTextView.h"

#include <compare>
#include <iosfwd>
#include <string>

// A decimal number at the start of a text, after blanks, tabs and one sign; 0 without digits. Wraps at 32 bits.
// Inline, as a text file's reader reads one for every row label.
inline int32_t TextToLong(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    uint32_t value = 0;
    for (; !text.empty() && CharIs(text.front(), kCharDigit); text.remove_prefix(1))
        value = value * 10 + static_cast<uint32_t>(text.front() - '0');
    return static_cast<int32_t>(negative ? 0 - value : value);
}

// The text operations that work inside a buffer. Who owns the buffer, and whether it can grow, is up to the derived
// class: where it cannot, a text that is too long gives kStatusDoesNotFit.
class zccStringBase : public zccObject {
public:
    static constexpr uint16_t kStringTypeCode = 2;

    const char* CStr() const { return m_text ? m_text : ""; }
    const char* Text() const { return CStr(); }
    size_t Length() const { return m_length; }
    size_t Capacity() const { return m_capacity; }
    bool IsEmpty() const { return m_length == 0; }
    std::string_view View() const { return {CStr(), m_length}; }
    operator std::string_view() const { return View(); }
    std::string ToStdString() const { return std::string(View()); }

    char CharAt(size_t index) const { return index < m_length ? m_text[index] : '\0'; }
    // -1 when absent.
    int FindChar(char character, size_t start = 0) const;
    size_t CountChar(char character) const;
    // Null when absent.
    const char* FindText(zccTextView text) const;
    // Writes a length byte and at most `maximum` (its low 8 bits) characters.
    void ToCounted(uint8_t* target, unsigned maximum) const;
    int32_t ToLong() const { return TextToLong(View()); }
    int32_t ToLongAlt() const { return ToLong(); }
    int16_t ToInt() const { return static_cast<int16_t>(ToLong()); }
    int16_t ToIntAlt() const { return ToInt(); }

    int Compare(const zccObject* other) const override;
    uint16_t TypeCode() const override { return kStringTypeCode; }
    int Compare(const zccStringBase& other) const { return CompareText(other); }
    int CompareText(zccTextView text) const { return ThreeWay(View().compare(text), 0); }
    int CompareTextNoCase(zccTextView text) const { return CompareNoCase(View(), text); }
    bool Equals(const zccStringBase& other) const { return View() == other.View(); }
    bool Differs(const zccStringBase& other) const { return !Equals(other); }
    bool EqualsText(zccTextView text) const { return CompareText(text) == 0; }
    bool DiffersText(zccTextView text) const { return !EqualsText(text); }
    bool EqualsTextNoCase(zccTextView text) const { return CompareTextNoCase(text) == 0; }
    bool EqualsNoCase(const zccStringBase& other) const { return EqualsTextNoCase(other); }
    bool DiffersNoCase(const zccStringBase& other) const { return !EqualsNoCase(other); }
    bool LessThan(const zccStringBase& other) const { return Compare(other) < 0; }
    bool LessOrEqual(const zccStringBase& other) const { return Compare(other) <= 0; }
    bool GreaterThan(const zccStringBase& other) const { return Compare(other) > 0; }
    bool GreaterOrEqual(const zccStringBase& other) const { return Compare(other) >= 0; }
    bool LessThanText(zccTextView text) const { return CompareText(text) < 0; }

    friend bool operator==(const zccStringBase& a, const zccStringBase& b) { return a.Equals(b); }
    friend bool operator==(const zccStringBase& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const zccStringBase& a, const char* b) { return a.EqualsText(b); }
    friend std::strong_ordering operator<=>(const zccStringBase& a, const zccStringBase& b) {
        return a.Compare(b) <=> 0;
    }
    friend std::strong_ordering operator<=>(const zccStringBase& a, std::string_view b) { return a.View() <=> b; }
    friend std::ostream& operator<<(std::ostream& stream, const zccStringBase& string);

    // The source of an assignment or an append may be a piece of this very string.
    zccStatus AssignBuffer(const char* bytes, size_t count);
    zccStatus AssignText(zccTextView text) { return AssignBuffer(text.data(), text.size()); }
    // Copies the characters; never shares.
    zccStatus AssignString(const zccStringBase& other) { return &other == this ? kStatusOk : AssignText(other); }
    zccStatus AppendBuffer(const char* bytes, size_t count);
    zccStatus AppendText(zccTextView text) { return AppendBuffer(text.data(), text.size()); }
    zccStatus AppendString(const zccStringBase& other) { return AppendText(other); }
    zccStatus AppendChar(char character) { return AppendBuffer(&character, 1); }
    zccStatus AppendSigned(int32_t number) { return AppendText(std::to_string(number)); }
    zccStatus AppendUnsigned(uint32_t number) { return AppendText(std::to_string(number)); }

    zccStatus TrimLeft();
    zccStatus TrimRight();
    zccStatus KeepLetters(bool keepBlanks) { return Keep(kCharLetter | (keepBlanks ? kCharSpace : 0)); }
    zccStatus KeepAlphanumerics(bool keepBlanks) {
        return Keep(kCharLetter | kCharDigit | (keepBlanks ? kCharSpace : 0));
    }
    zccStatus KeepDigits() { return Keep(kCharDigit); }
    // Both ends inclusive.
    zccStatus Delete(size_t first, size_t last);
    zccStatus PadRight(size_t length, char fill) { return Pad(m_length, length, fill); }
    zccStatus PadLeft(size_t length, char fill) { return Pad(0, length, fill); }
    zccStatus MakeUpper() { return MapCharacters(kCharTable.upper); }
    zccStatus MakeLower() { return MapCharacters(kCharTable.lower); }

protected:
    zccStringBase() = default;
    zccStringBase(const zccStringBase&) = default;
    zccStringBase& operator=(const zccStringBase&) = default;

    // Afterwards there is a buffer that no other string sees, with room for `extra` more characters if it can grow.
    virtual void MakeWritable(size_t extra) = 0;
    // The same for a text of `length` characters that replaces the present one.
    virtual void ReserveForAssign(size_t length) = 0;

    // Opens a gap of `count` characters at a position not beyond the length; null when they do not fit.
    char* OpenGap(size_t position, size_t count);
    bool Holds(const char* address) const;
    void SetLength(size_t length) {
        m_length = length;
        m_text[length] = '\0';
    }

    char* m_text = nullptr;
    size_t m_capacity = 0; // with the terminator
    size_t m_length = 0;

private:
    zccStatus Keep(unsigned classes);
    zccStatus Pad(size_t position, size_t length, char fill);
    zccStatus MapCharacters(const std::array<uint8_t, 256>& map);
};
