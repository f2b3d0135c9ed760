#pragma once

#include "foundation/status.h"
#include "foundation/zccString.h"

#include <cstdint>
#include <string_view>

// The layout of an identification or telephone number. In a mask a blank is a place for a digit, "_" an optional
// blank and anything else a literal.
class zfsInputMask {
public:
    // The id is that of the mask among the engine strings.
    zccStatus Load(uint16_t id);
    size_t GetPlaceCount() const;
    // Strict matching takes only digits for the places.
    bool Match(zccStatus& status, std::string_view text, bool strict) const;
    void Apply(zccString& text) const;

private:
    zccString m_mask;
    char m_fill = '0';
    bool m_padRight = true;
};

// True for digits alone or digits laid out in one of the type's masks. The status reports a missing mask.
bool CheckIdNumberFormat(zccStatus& status, std::string_view text);
bool CheckShortIdNumberFormat(zccStatus& status, std::string_view text);
bool CheckPhoneNumberFormat(zccStatus& status, std::string_view text);
// The first two checks for callers that hold a C text and no status.
bool CheckIdNumberFormatA(const char* text);
bool CheckIdNumberFormatB(const char* text);

// Lay a text that passes its check into the mask of the display kind. Any other text stays as it is, which is a
// failure only for a telephone number.
zccStatus FormatIdNumber(zccString& text, uint8_t kind);
zccStatus FormatShortIdNumber(zccString& text, uint8_t kind);
zccStatus FormatPhoneNumber(zccString& text, uint8_t kind);
