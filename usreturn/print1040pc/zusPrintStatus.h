#pragma once

// The result of 1040PC processing: one status code and the texts that belong to the codes. Each step of the print
// image sets a code when it fails; the first failure of a sequence of steps wins (TakeFrom). The outside print module
// stores its code through SetCode, which is inline so that the module and the program agree without linking each
// other.

#include <cstddef>
#include <cstdint>

// One entry of a code table; a table ends with an entry whose text is null.
struct zusStatusText {
    int16_t code;
    const char* text;
};

class zusStatusTexts {
public:
    zusStatusTexts(const zusStatusText* builtIn, const zusStatusText* extra) : m_builtIn(builtIn), m_extra(extra) {}
    virtual ~zusStatusTexts() = default;

    // The entry of the extra table with the code, else that of the built-in table; null when neither has it.
    const zusStatusText* Find(int16_t code) const;

private:
    const zusStatusText* m_builtIn;
    const zusStatusText* m_extra;
};

class zusPrintStatus : public zusStatusTexts {
public:
    static constexpr size_t kTextBufferSize = 256;

    explicit zusPrintStatus(const zusStatusText* extra = nullptr);
    ~zusPrintStatus() override = default;

    zusPrintStatus& SetCode(int16_t code) {
        m_code = code;
        return *this;
    }
    virtual bool HasError() const { return m_code != 0; }
    virtual bool IsOk() const { return m_code == 0; }
    bool IsCode(int16_t code) const { return m_code == code; }
    int16_t Code() const { return m_code; }

    // Takes the other's code while this one holds none; gives the code taken, 0 when nothing was.
    int16_t TakeFrom(const zusPrintStatus& other);
    // Writes the text of the current code, at most 255 characters and a NUL, into a buffer of kTextBufferSize bytes;
    // gives the number of characters written.
    size_t GetText(char* buffer) const;

private:
    int16_t m_code = 0;
};
