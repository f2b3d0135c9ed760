#pragma once

#include "foundation/zccNameKey.h"
#include "foundation/zccStringBase.h"

// The program's text type (code page 1252). Copies share one buffer until one of them is changed.
// Reading, comparing, assigning, appending and trimming are in zccStringBase.
class zccString : public zccStringBase {
public:
    zccString() = default;
    zccString(const zccString& other) : zccStringBase() { Share(other); }
    zccString(const char* text) { AssignText(text); }
    zccString(std::string_view text) { AssignText(text); }
    zccString(const std::string& text) { AssignText(text); }
    zccString(zccStatus& status, zccTextView text);
    zccString(zccStatus& status, int32_t number) : zccString(status, std::to_string(number)) {}
    zccString(zccStatus& status, uint32_t number) : zccString(status, std::to_string(number)) {}
    zccString(zccStatus& status, const char* text) : zccString(status, zccTextView(text)) {}
    zccString(zccStatus& status, const zccNameKey& key) : zccString(status, key.ToText()) {}
    ~zccString() override { Release(); }

    zccString& operator=(const zccString& other) {
        Share(other);
        return *this;
    }
    zccString& operator+=(zccTextView text) {
        AppendText(text);
        return *this;
    }
    zccString& operator+=(char character) {
        AppendChar(character);
        return *this;
    }

    void Share(const zccString& other);
    // Lets go of the buffer; the string is empty afterwards.
    void Release();

    zccStatus SetSigned(int32_t number) { return AssignText(std::to_string(number)); }
    zccStatus SetUnsigned(uint32_t number) { return AssignText(std::to_string(number)); }
    zccStatus AssignNameKey(const zccNameKey& key) { return AssignText(key.ToText()); }
    // A length byte followed by that many characters.
    zccStatus AssignCounted(const uint8_t* counted);
    zccStatus AssignReplaced(zccTextView source, zccTextView search, zccTextView replacement);
    zccStatus AssignClipboardText();
    // For a text shown in a menu or a label, where a single ampersand marks the mnemonic.
    zccStatus DoubleAmpersands() { return AssignReplaced(*this, "&", "&&"); }

    // A position beyond the length inserts nothing.
    zccStatus InsertChar(char character, size_t position);
    // A count of -1 takes the whole text.
    zccStatus InsertText(zccTextView text, size_t position, int count = -1);
    zccStatus InsertString(const zccStringBase& other, size_t position) { return InsertText(other, position); }
    zccStatus SetAt(size_t position, char character);

protected:
    void MakeWritable(size_t extra) override;
    void ReserveForAssign(size_t length) override;

private:
    struct SharedRecord;

    bool IsPrivateWithRoomFor(size_t length) const;
    // Moves into a new private buffer for `length` characters, taking the first `kept` along.
    void Detach(size_t length, size_t kept);

    SharedRecord* m_record = nullptr;
};

template <>
struct std::hash<zccString> {
    size_t operator()(const zccString& string) const { return std::hash<std::string_view>()(string.View()); }
};
