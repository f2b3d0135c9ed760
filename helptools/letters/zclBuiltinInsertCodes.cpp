#include "helptools/letters/zclBuiltinInsertCodes.h"

#include "formdefs/zfdEngineServices.h"
#include "foundation/zccResString.h"
#include "helptools/letters/letterconstants.h"

#include <string>

namespace {

std::string TwoDigits(int number) {
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

} // namespace

zccString FormatLetterDate(const zccDate& date, std::string_view pattern) {
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            text += pattern[i];
            continue;
        }
        switch (pattern[++i]) {
        case 'd':
            text += TwoDigits(date.Day());
            break;
        case 'e':
            text += std::to_string(date.Day());
            break;
        case 'm':
            text += TwoDigits(date.Month());
            break;
        case 'Y':
            text += std::to_string(date.Year());
            break;
        case 'B':
            text += zccResString(static_cast<uint16_t>(kIdsFirstMonthName + date.Month() - 1)).View();
            break;
        case '%':
            text += '%';
            break;
        default:
            text += '%';
            text += pattern[i];
        }
    }
    return zccString(text);
}

zccStatus zclBuiltinInsertCodes::Build() {
    zccStatus status = kStatusOk;
    zccDate today;
    today.SetToday();
    struct Code {
        uint16_t name, description;
        uint8_t mode;
    };
    constexpr Code kCodes[] = {{kIdsPageBreakName, kIdsPageBreakDescription, kPageBreakMode},
                               {kIdsDateAlphaName, kIdsDateAlphaDescription, kDateMode},
                               {kIdsDateDotName, kIdsDateDotDescription, kDateMode}};
    const zccString values[] = {RequireEngineString(status, kIdsPageBreakValue),
                                FormatLetterDate(today, RequireEngineString(status, kIdsDateAlphaPattern)),
                                FormatLetterDate(today, RequireEngineString(status, kIdsDateDotPattern))};
    for (size_t i = 0; i < m_codes.size(); ++i) {
        m_codes[i].SetName(RequireEngineString(status, kCodes[i].name));
        m_codes[i].SetDescription(RequireEngineString(status, kCodes[i].description));
        m_codes[i].SetText(values[i]);
        m_codes[i].SetMode(kCodes[i].mode);
    }
    m_built = status == kStatusOk;
    return status;
}

zccStatus zclBuiltinInsertCodes::Find(const zccString& name, zclCodeRecord& record) const {
    for (const zclCodeRecord& code : m_codes) {
        if (m_built && code.GetName().EqualsNoCase(name)) {
            code.CopyTo(record);
            return kStatusOk;
        }
    }
    return kStatusNoSuchCode;
}
