#include "import/zimFormatAmount.h"

void zimFormatAmount(int32_t cents, std::string& text) {
    const bool negative = cents < 0;
    // In 64 bits, so that the smallest amount has a magnitude too.
    std::string digits = std::to_string(negative ? -int64_t{cents} : int64_t{cents});
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    const size_t whole = digits.size() - 2;
    text = negative ? "-" : "";
    for (size_t i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    text += '.';
    text += digits.substr(whole);
}
