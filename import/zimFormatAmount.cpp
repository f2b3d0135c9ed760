#include "import/zimFormatAmount.h"

void zimFormatAmount(int32_t cents, std::string& text) {
    // Written from the last digit backwards; in 64 bits, so that the smallest amount has a magnitude too.
    uint64_t magnitude = cents < 0 ? static_cast<uint64_t>(-int64_t{cents}) : static_cast<uint64_t>(cents);
    char buffer[32];
    size_t at = sizeof buffer;
    for (int digit = 0; digit < 3 || magnitude != 0; ++digit) {
        if (digit == 2)
            buffer[--at] = '.';
        else if (digit > 2 && (digit - 2) % 3 == 0)
            buffer[--at] = ',';
        buffer[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (cents < 0)
        buffer[--at] = '-';
    text.assign(buffer + at, sizeof buffer - at);
}
