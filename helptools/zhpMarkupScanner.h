#pragma once

#include <cstdint>
#include <string_view>

// The markup of a page of text, byte by byte:
//
//     "|"                          bold on or off for what follows
//     "\"                          italic on or off for what follows
//     "[" text "^" digits "]"      a link: the text is shown, the digits are the number of the target page
//     "<" ... CR                   a reference line: "<<" path ">" label "<" value ">>" (see zhpTextBuffer.h)
//     CR or LF                     a line break
//     anything else                text
//
// The text is hostile: a link without "^" or "]" ends with the text, and so does a reference line without its CR.
struct zhpToken {
    enum class Kind { End, LineBreak, Link, ReferenceLine, Text };

    Kind kind = Kind::End;
    uint32_t start = 0; // of the shown text, in the buffer
    uint32_t length = 0;
    int32_t target = -1; // of a link
};

class zhpMarkupScanner {
public:
    explicit zhpMarkupScanner(std::string_view text) : m_text(text) {}

    zhpToken Next();

    uint32_t Position() const { return m_position; }
    // The switches in force for the token that was taken last.
    bool IsBold() const { return m_bold; }
    bool IsItalic() const { return m_italic; }

private:
    std::string_view m_text;
    uint32_t m_position = 0;
    bool m_bold = false;
    bool m_italic = false;
};
