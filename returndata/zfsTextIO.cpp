#include "returndata/zfsTextIO.h"

#include "formdefs/zfdEngineServices.h"
#include "foundation/chartable.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsValueHeap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr size_t kMaxLineLength = kMaxTextLineLength;
static_assert(kMaxTextLineLength == zfsValueHeap::kMaxDataHeapSize + zfsLineTokens::kMaxTokenLength);

// The strings loaded inside the scopes of the thread, by their ids.
thread_local unsigned t_markerScopes = 0;
thread_local std::vector<std::pair<uint16_t, std::string>> t_markers;

} // namespace

zfsMarkerScope::zfsMarkerScope() {
    ++t_markerScopes;
}

zfsMarkerScope::~zfsMarkerScope() {
    if (--t_markerScopes == 0)
        t_markers.clear();
}

std::string LoadMarker(zccStatus& status, uint16_t id) {
    if (t_markerScopes > 0) {
        const auto known =
            std::find_if(t_markers.begin(), t_markers.end(), [id](const auto& marker) { return marker.first == id; });
        const std::string& text = known != t_markers.end()
                                      ? known->second
                                      : t_markers.emplace_back(id, LoadEngineString(id).ToStdString()).second;
        FailIf(status, text.empty(), kStatusOutOfMemory);
        return text;
    }
    const zccString text = LoadEngineString(id);
    FailIf(status, text.IsEmpty(), kStatusOutOfMemory);
    return text.ToStdString();
}

std::string LoadSeparator(zccStatus& status) {
    return LoadMarker(status, zfdStringId::kSeparatorLine);
}

void WriteTextLine(zccStatus& status, zccStream& stream, std::string_view line) {
    if (status == kStatusOk)
        status = stream.PutString(line).PutChar('\n').Status();
}

std::string ReadTextLine(zccStatus& status, zccStream& stream, zccStatus atEnd) {
    std::string line;
    ReadTextLineInto(status, stream, atEnd, line);
    return line;
}

void ReadTextLineInto(zccStatus& status, zccStream& stream, zccStatus atEnd, std::string& line) {
    line.clear();
    FailIf(status, IsAtEnd(stream), atEnd);
    if (status != kStatusOk)
        return;
    stream.ReadLineInto(line, kMaxLineLength);
    status = stream.ReadStatus();
}

std::string_view ReadTextLineViewOf(zccStatus& status, zccStream& stream, zccStatus atEnd, std::string& spill) {
    FailIf(status, IsAtEnd(stream), atEnd);
    if (status != kStatusOk)
        return {};
    const std::string_view line = stream.ReadLineView(spill, kMaxLineLength);
    status = stream.ReadStatus();
    return status == kStatusOk ? line : std::string_view();
}

std::string PeekTextLine(zccStatus& status, zccStream& stream) {
    if (status != kStatusOk || IsAtEnd(stream))
        return {};
    // Most lines are seen in the buffer; the others are read and the stream is put back.
    if (std::string line; stream.PeekBufferedLine(line, kMaxLineLength))
        return line;
    const uint32_t start = stream.Tell();
    std::string line = ReadTextLine(status, stream, kStatusOk);
    KeepFirstFailure(status, stream.Seek(start));
    return line;
}

void ExpectTextLine(zccStatus& status, zccStream& stream, std::string_view expected) {
    const std::string line = ReadTextLine(status, stream, kStatusMarkerMissing);
    FailIf(status, line != expected, kStatusMarkerMissing);
}

void SkipToSeparator(zccStatus& status, zccStream& stream, zccStatus atEnd) {
    const std::string separator = LoadSeparator(status);
    std::string line;
    while (status == kStatusOk) {
        ReadTextLineInto(status, stream, atEnd, line);
        if (line == separator)
            break;
    }
}

std::string_view zfsLineTokens::ReadToken(zccStatus& status, std::string_view separators) {
    // A set of the separators, so that each character of the line costs one look.
    std::array<uint64_t, 4> isSeparator{};
    for (const char separator : separators)
        isSeparator[static_cast<uint8_t>(separator) >> 6] |= uint64_t{1} << (static_cast<uint8_t>(separator) & 63);
    size_t length = 0;
    for (; length < m_rest.size(); ++length) {
        const auto character = static_cast<uint8_t>(m_rest[length]);
        if (isSeparator[character >> 6] >> (character & 63) & 1)
            break;
    }
    return TakeToken(status, length);
}

uint32_t zfsLineTokens::ReadNumberToken(zccStatus& status, std::string_view separators) {
    return NumberOf(status, ReadToken(status, separators));
}

uint32_t zfsLineTokens::NumberOf(zccStatus& status, std::string_view token) {
    // Most tokens are a few plain digits, which need none of TextToLong's blanks and signs.
    uint32_t number = 0;
    size_t digits = 0;
    for (; digits < token.size() && digits < 9 && CharIs(token[digits], kCharDigit); ++digits)
        number = number * 10 + static_cast<uint32_t>(token[digits] - '0');
    if (digits == 0 || digits < token.size())
        number = static_cast<uint32_t>(TextToLong(token));
    FailIf(status, number == 0 && !token.starts_with('0'), kStatusTagMismatch);
    return number;
}
