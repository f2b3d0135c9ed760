#include "foundation/textgeometry.h"

#include "foundation/zccResString.h"

#include <vector>

namespace {

constexpr std::string_view kSeparators = ", :-;";
constexpr COLORREF kPaletteRelative = 0x02000000;

std::vector<int16_t> SplitNumbers(std::string_view text) {
    std::vector<int16_t> numbers;
    size_t start = text.find_first_not_of(kSeparators);
    while (start != std::string_view::npos) {
        const size_t end = text.find_first_of(kSeparators, start);
        numbers.push_back(static_cast<int16_t>(TextToLong(text.substr(start, end - start))));
        start = text.find_first_not_of(kSeparators, end);
    }
    return numbers;
}

} // namespace

zccStatus ParseRect(zccTextView text, RECT& rect) {
    const std::vector<int16_t> numbers = SplitNumbers(text);
    if (numbers.size() < 4)
        return kStatusBadProgramResource;
    rect = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return kStatusOk;
}

zccStatus ParseRectResource(uint16_t stringId, RECT& rect) {
    return ParseRect(zccResString(stringId), rect);
}

zccStatus ParseColor(zccTextView text, COLORREF& color) {
    const std::vector<int16_t> numbers = SplitNumbers(text);
    if (numbers.size() < 3)
        return kStatusBadProgramResource;
    color = kPaletteRelative | (numbers[2] & 0xFF) << 16 | (numbers[1] & 0xFF) << 8 | (numbers[0] & 0xFF);
    return kStatusOk;
}

zccStatus ParseColorResource(uint16_t stringId, COLORREF& color) {
    return ParseColor(zccResString(stringId), color);
}
