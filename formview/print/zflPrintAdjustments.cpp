#include "formview/print/zflPrintAdjustments.h"

#include "formview/print/printconstants.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "uikit/uikitconstants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kValueBufferSize = 255;

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '=' || c == ';' || c == '[' || c == ']' || c == '%';
}

std::string Section() {
    return LoadString(nullptr, kIdsAdjustmentSection);
}

std::string Profile() {
    return LoadString(nullptr, kIdsProgramProfile);
}

} // namespace

std::string zflPrintAdjustments::KeyOf(std::string_view rowText) {
    const size_t start = rowText.find_first_not_of(' ');
    rowText = start == std::string_view::npos ? std::string_view() : rowText.substr(start);
    std::string key;
    for (const char c : rowText) {
        if (NeedsEscape(static_cast<unsigned char>(c))) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            key += escaped;
        } else {
            key += c;
        }
    }
    return key;
}

std::optional<zflPrintAdjustment> zflPrintAdjustments::Read(std::string_view rowText) {
    const std::string key = KeyOf(rowText);
    char buffer[kValueBufferSize] = {};
    GetPrivateProfileString(Section().c_str(), key.c_str(), "", buffer, sizeof buffer, Profile().c_str());
    zflPrintAdjustment adjustment;
    int16_t* const values[] = {&adjustment.right, &adjustment.down, &adjustment.size};
    size_t taken = 0;
    const char* separators = " ,\t\n";
    for (char* part = std::strtok(buffer, separators); part && taken < 3; part = std::strtok(nullptr, separators))
        *values[taken++] = static_cast<int16_t>(std::atoi(part));
    if (taken == 0)
        return std::nullopt;
    return adjustment;
}

BOOL zflPrintAdjustments::Write(std::string_view rowText, const zflPrintAdjustment& adjustment) {
    char value[40];
    std::snprintf(value, sizeof value, "%d %d %d", adjustment.right, adjustment.down, adjustment.size);
    return WritePrivateProfileString(Section().c_str(), KeyOf(rowText).c_str(), value, Profile().c_str());
}

void zflPrintAdjustments::EnsureStored(std::string_view rowText) {
    if (!Read(rowText))
        Write(rowText, {});
}
