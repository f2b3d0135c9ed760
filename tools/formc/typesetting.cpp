#include "tools/formc/typesetting.h"

#include "tools/formc/layout.h"

#include <algorithm>

namespace formc {
namespace {

constexpr int kSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 18, 24, 36};
constexpr char kBoldMark = '*';
constexpr std::string_view kBreaks = " \n";

// Lengths are hundredths of a point.
constexpr int kColumnLength = 7200 / kColumnsPerInch;
// The device keeps this far from either side of a text's rectangle.
constexpr int kInset = 200;

int LengthOf(std::string_view text, Face face) {
    int hundredthsOfEm = 0;
    for (const char character : text) {
        const auto isAmong = [&](std::string_view characters) { return characters.find(character) != characters.npos; };
        if (isAmong(" .,:;!'()/-Ifijlrt"))
            hundredthsOfEm += 30;
        else if (isAmong("MWmw"))
            hundredthsOfEm += 85;
        else if (character != kBoldMark)
            hundredthsOfEm += character >= 'A' && character <= 'Z' ? 70 : 56;
    }
    return (face.bold ? hundredthsOfEm + hundredthsOfEm / 12 : hundredthsOfEm) * face.points;
}

std::string_view TakeWord(std::string_view& text) {
    const std::string_view word = text.substr(0, text.find_first_of(kBreaks));
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

// The face goes on from one line to the next.
TextLine SplitIntoRuns(std::string_view text, Face& face) {
    TextLine runs;
    for (const char character : text) {
        if (character == kBoldMark) {
            face.bold = !face.bold;
            continue;
        }
        if (runs.empty() || runs.back().font != face.FontNumber())
            runs.push_back({face.FontNumber(), {}});
        runs.back().text += character;
    }
    return runs;
}

// The length of the longest start of the text that ends with a word and fits; of its first word when none does.
size_t FittingLength(std::string_view text, Face face, int width) {
    size_t length = std::min(text.find_first_of(kBreaks), text.size());
    while (length < text.size() && text[length] != '\n') {
        const size_t longer = std::min(text.find_first_of(kBreaks, length + 1), text.size());
        if (WidthOfText(text.substr(0, longer), face) > width)
            break;
        length = longer;
    }
    return length;
}

} // namespace

// The table holds the sizes of Arial, then those of Arial bold.
uint8_t Face::FontNumber() const {
    const auto size = std::lower_bound(std::begin(kSizes), std::end(kSizes) - 1, points) - std::begin(kSizes);
    return static_cast<uint8_t>(size + (bold ? std::ssize(kSizes) : 0));
}

std::vector<TextLine> BreakIntoLines(std::string_view text, Face face, int width) {
    std::vector<TextLine> lines;
    do {
        const size_t length = FittingLength(text, face, width);
        lines.push_back(SplitIntoRuns(text.substr(0, length), face));
        text.remove_prefix(std::min(length + 1, text.size()));
    } while (!text.empty());
    return lines;
}

int WidthOfText(std::string_view text, Face face) {
    return (LengthOf(text.substr(0, UINT16_MAX), face) + 2 * kInset + kColumnLength - 1) / kColumnLength;
}

int WidthOfLongestWord(std::string_view text, Face face) {
    int width = 0;
    while (!text.empty())
        width = std::max(width, WidthOfText(TakeWord(text), face));
    return width;
}

} // namespace formc
