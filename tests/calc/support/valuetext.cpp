/*
 * Converts between value cells and the short "type:text" form used in test tables, taking heap
 * values as text and the others as a scaled integer payload.
 */
#include "tests/calc/support/valuetext.h"

#include "foundation/zccString.h"
#include "platform/kernel/codepage.h"

#include <cstdio>

zfsValuePtr ValueFrom(std::string_view description) {
    if (description.empty())
        return nullptr;
    std::string text(description.substr(description.find(':') + 1));
    const auto type = static_cast<uint8_t>(TextToLong(description));
    zfsValuePtr value = MakeValue(type);
    // The last slash starts the flags, so a text with a slash of its own must be followed by
    // flags.
    if (const size_t slash = text.rfind('/'); slash != std::string::npos) {
        value->SetFlags(static_cast<uint8_t>(std::stoi(text.substr(slash + 1), nullptr, 16)));
        text.erase(slash);
    }
    zccStatus status = kStatusOk;
    if (IsHeapValueType(type)) {
        value->StoreText(status, Utf8ToAnsi(text));
        return value;
    }
    const size_t places = text.find(',') == std::string::npos ? 0 : text.size() - text.find(',') - 1;
    std::erase(text, ',');
    // With two decimal places, "12,5" has one digit after the comma, becomes "125" and is padded
    // to 1250.
    value->SetPayload(TextToLong(text.append(GetValueTypeScale(type) - places, '0')));
    return value;
}

std::string Describe(const zfsValueCell* value) {
    if (!value)
        return "";
    zccString text = value->TextView();
    if (!value->IsHeapValue())
        value->Format(text, kFormatPlain);
    char flags[4] = "";
    if (value->GetFlags() != 0)
        std::snprintf(flags, sizeof flags, "/%02X", value->GetFlags());
    return std::to_string(value->GetType()) + ":" + AnsiToUtf8(text) + flags;
}
