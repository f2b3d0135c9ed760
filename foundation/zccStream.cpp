#include "foundation/zccStream.h"

#include "foundation/zccByteWords.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <type_traits>

namespace {

constexpr int kPrintedDecimals = 6;

// The unsigned integer that holds a number's bit pattern.
template <typename Number>
using BitsOf =
    std::conditional_t<sizeof(Number) == 2, uint16_t, std::conditional_t<sizeof(Number) == 4, uint32_t, uint64_t>>;

template <typename Number>
std::to_chars_result FormatNumber(std::span<char> text, Number value) {
    if constexpr (std::is_floating_point_v<Number>)
        return std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, kPrintedDecimals);
    else
        return std::to_chars(text.data(), text.data() + text.size(), value);
}

// An integer too large for its type wraps around.
template <typename Number>
bool ScanNumber(std::string_view token, Number& value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc();
    } else {
        if (token == "-")
            return false;
        value = static_cast<Number>(TextToLong(token));
        return true;
    }
}

} // namespace

zccStream::zccStream(zccStatus status, zccStreamMode mode, Direction direction)
    : m_mode(mode), m_direction(direction), m_status(status) {}

void zccStream::Fail(zccStatus status) {
    if (status == kStatusOk || ReadStatus() != kStatusOk)
        return;
    m_status = status;
    m_ranShort = status == kStatusEndOfData;
}

zccStatus zccStream::GetFileName(zccString&) const {
    return kStatusNotSupported;
}

size_t zccStream::ReadBuffer(std::span<uint8_t>) {
    return 0;
}

zccStatus zccStream::WriteBuffer(ByteSpan) {
    return kStatusNotSupported;
}

void zccStream::Sync() {
    if (IsInput()) {
        Refill();
        return;
    }
    Spill();
    if (m_status == kStatusOk && FlushSink() != kStatusOk)
        m_status = kStatusWriteError;
}

zccStatus zccStream::Overwrite(uint32_t position, ByteSpan bytes) {
    if (!IsOutput())
        return kStatusNotSupported;
    if (m_status != kStatusOk)
        return m_status;
    const uint32_t end = Tell();
    if (position > end || bytes.size() > end - position)
        return kStatusSeekFailed;
    zccStatus status = Seek(position);
    if (status == kStatusOk)
        status = PutBlock(bytes).Status();
    return status != kStatusOk ? status : Seek(end);
}

zccStatus zccStream::Commit() {
    if (IsInput())
        return kStatusNotSupported;
    Sync();
    return m_status;
}

void zccStream::Refill() {
    m_position = 0;
    const ByteSpan input = m_status == kStatusOk ? ReadInput(m_buffer) : ByteSpan();
    m_input = input.empty() ? m_buffer.data() : input.data();
    m_limit = input.size();
    if (m_limit == 0 && m_status == kStatusOk)
        m_status = kStatusEndOfData;
}

void zccStream::RestartInput() {
    if (m_status == kStatusEndOfData)
        m_status = kStatusOk;
    m_ranShort = false;
    Refill();
}

// A sink that lends its room gives the next one in WriteBuffer.
void zccStream::Spill() {
    if (m_status == kStatusOk && m_position > 0 && WriteBuffer({m_output, m_position}) != kStatusOk)
        m_status = kStatusWriteError;
    m_position = 0;
}

void zccStream::LendRoom(std::span<uint8_t> room) {
    m_output = room.empty() ? m_buffer.data() : room.data();
    m_room = room.empty() ? kBufferSize : room.size();
    m_position = 0;
}

void zccStream::PutByte(uint8_t byte) {
    if (!CanPut())
        return;
    if (m_position == m_room)
        Spill();
    m_output[m_position++] = byte;
}

void zccStream::PutBytes(ByteSpan bytes) {
    if (bytes.size() <= m_room - m_position) {
        std::copy(bytes.begin(), bytes.end(), m_output + m_position);
        m_position += bytes.size();
        return;
    }
    Spill();
    if (bytes.size() <= m_room) {
        std::copy(bytes.begin(), bytes.end(), m_output + m_position);
        m_position += bytes.size();
    } else if (m_status == kStatusOk && WriteBuffer(bytes) != kStatusOk) {
        m_status = kStatusWriteError;
    }
}

// The stream's own buffer never holds more than its size; a lent room may, once what it holds has gone to the sink.
char* zccStream::SpillForRoom(size_t size) {
    if (!CanPut() || (m_output == m_buffer.data() && size > kBufferSize))
        return nullptr;
    Spill();
    return m_status == kStatusOk && size <= m_room ? reinterpret_cast<char*>(m_output) : nullptr;
}

template <typename Number>
zccStream& zccStream::PutNumber(Number value) {
    if (!CanPut())
        return *this;
    if (IsText()) {
        std::array<char, kMaxNumberLength> text;
        const auto [end, error] = FormatNumber(text, value);
        if (error != std::errc())
            Fail(kStatusNumberTooLong);
        else
            PutBytes(AsBytes({text.data(), end}));
        return *this;
    }
    const auto bits = std::bit_cast<BitsOf<Number>>(value);
    std::array<uint8_t, sizeof(Number)> bytes;
    // Straight into the buffer when it has room, as it mostly has.
    const bool fits = m_room - m_position >= bytes.size();
    uint8_t* const out = fits ? m_output + m_position : bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<uint8_t>(bits >> 8 * (bytes.size() - 1 - i));
    if (fits)
        m_position += bytes.size();
    else
        PutBytes(bytes);
    return *this;
}

template zccStream& zccStream::PutNumber(int16_t value);
template zccStream& zccStream::PutNumber(uint16_t value);
template zccStream& zccStream::PutNumber(int32_t value);
template zccStream& zccStream::PutNumber(uint32_t value);

zccStream& zccStream::PutFloat(float value) {
    return PutNumber(value);
}

zccStream& zccStream::PutDouble(double value) {
    return PutNumber(value);
}

zccStream& zccStream::PutString(std::string_view text) {
    if (CanPut())
        PutBytes(AsBytes(text));
    return *this;
}

zccStream& zccStream::PutBlock(ByteSpan bytes) {
    if (CanPut() && IsText())
        Fail(kStatusNotSupported);
    return PutString(AsText(bytes));
}

// Input keeps one promise: while the status is 0, the buffer holds at least one unread byte.
bool zccStream::BeginGet() {
    if (m_status == kStatusEndOfData)
        m_ranShort = true;
    return IsInput() && m_status == kStatusOk;
}

uint8_t zccStream::GetByte() {
    if (!BeginGet())
        return 0;
    uint8_t byte = m_input[m_position++];
    if (m_position == m_limit)
        Refill();
    if (byte == '\r' && m_joinsLineEnds && m_status == kStatusOk && m_input[m_position] == '\n') {
        byte = '\n';
        if (++m_position == m_limit)
            Refill();
    }
    return byte;
}

void zccStream::TakeLineEnd() {
    const bool pairs = m_joinsLineEnds && m_input[m_position] == '\r';
    if (++m_position == m_limit)
        Refill();
    if (pairs && m_status == kStatusOk && m_input[m_position] == '\n' && ++m_position == m_limit)
        Refill();
}

size_t zccStream::GetBytes(std::span<uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size() && BeginGet()) {
        const size_t count = std::min(bytes.size() - done, UnreadBytes());
        std::copy_n(m_input + m_position, count, bytes.begin() + done);
        m_position += count;
        done += count;
        if (m_position < m_limit)
            break;
        if (bytes.size() - done >= kBufferSize)
            done += ReadBuffer(bytes.subspan(done));
        Refill();
    }
    return done;
}

template <typename Number>
zccStream& zccStream::GetNumber(Number& value) {
    if (!BeginGet())
        return *this;
    if (IsText()) {
        const std::string token = ReadNumberToken(std::is_floating_point_v<Number>, std::is_signed_v<Number>);
        if (!token.empty() && ReadStatus() == kStatusOk && !ScanNumber(token, value))
            Fail(kStatusBadNumberToken);
        return *this;
    }
    std::array<uint8_t, sizeof(Number)> bytes;
    // Straight from the buffer when the number lies in it whole and does not end it, as it mostly does.
    const bool inBuffer = UnreadBytes() > bytes.size();
    const uint8_t* const in = inBuffer ? m_input + m_position : bytes.data();
    if (inBuffer)
        m_position += bytes.size();
    else if (GetBytes(bytes) != bytes.size())
        return *this;
    BitsOf<Number> bits = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        bits = static_cast<BitsOf<Number>>(bits << 8 | in[i]);
    value = std::bit_cast<Number>(bits);
    return *this;
}

zccStream& zccStream::GetChar(char& value) {
    if (BeginGet())
        value = static_cast<char>(GetByte());
    return *this;
}

zccStream& zccStream::GetUChar(uint8_t& value) {
    if (BeginGet())
        value = GetByte();
    return *this;
}

zccStream& zccStream::GetShort(int16_t& value) {
    return GetNumber(value);
}

zccStream& zccStream::GetUShort(uint16_t& value) {
    return GetNumber(value);
}

zccStream& zccStream::GetLong(int32_t& value) {
    return GetNumber(value);
}

zccStream& zccStream::GetULong(uint32_t& value) {
    return GetNumber(value);
}

zccStream& zccStream::GetFloat(float& value) {
    return GetNumber(value);
}

zccStream& zccStream::GetDouble(double& value) {
    return GetNumber(value);
}

size_t zccStream::GetBlock(std::span<uint8_t> bytes) {
    if (IsInput() && IsText())
        Fail(kStatusNotSupported);
    return GetBytes(bytes);
}

// The length comes from the data, so the text grows only as the bytes really arrive. Where line ends are joined, the
// bytes are copied eight at a step up to the next CR, which is copied alone, and a CR LF that the buffer holds whole as
// one LF; a CR on its last byte is taken by GetByte, which looks behind a refill.
std::string zccStream::GetString(size_t length) {
    std::string text;
    while (text.size() < length && BeginGet()) {
        const size_t count = std::min(length - text.size(), UnreadBytes());
        if (m_joinsLineEnds) {
            const size_t start = text.size();
            text.resize(start + count);
            char* out = text.data() + start;
            char* const outEnd = out + count;
            const uint8_t* in = m_input + m_position;
            const uint8_t* const end = m_input + m_limit - 1;
            while (out < outEnd && in < end) {
                if (outEnd - out >= 8 && end - in >= 8) {
                    uint64_t word;
                    std::memcpy(&word, in, sizeof word);
                    std::memcpy(out, &word, sizeof word);
                    const uint64_t returns = BytesEqualTo(word, '\r');
                    const auto plain = static_cast<size_t>(returns == 0 ? 8 : std::countr_zero(returns) / 8);
                    in += plain;
                    out += plain;
                    if (plain == 8)
                        continue;
                }
                const bool pair = in[0] == '\r' && in[1] == '\n';
                *out++ = static_cast<char>(in[pair ? 1 : 0]);
                in += pair ? 2 : 1;
            }
            m_position = static_cast<size_t>(in - m_input);
            if (m_position == m_limit)
                Refill();
            else if (out < outEnd)
                *out++ = static_cast<char>(GetByte());
            text.resize(static_cast<size_t>(out - text.data()));
            continue;
        }
        text.append(reinterpret_cast<const char*>(m_input + m_position), count);
        m_position += count;
        if (m_position == m_limit)
            Refill();
    }
    return text;
}

size_t zccStream::ReadLine(std::span<char> buffer) {
    if (buffer.empty())
        return 0;
    const std::string line = ReadLine(buffer.size() - 1);
    *std::copy(line.begin(), line.end(), buffer.begin()) = '\0';
    return line.size();
}

std::string zccStream::ReadLine(size_t maxLength) {
    std::string line;
    ReadLineInto(line, maxLength);
    return line;
}

// Takes the buffer a run at a time: a line end is looked for, not every byte taken on its own.
void zccStream::ReadLineInto(std::string& line, size_t maxLength) {
    line.clear();
    if (!BeginGet())
        return;
    while (m_status == kStatusOk) {
        const uint8_t* const begin = m_input + m_position;
        const uint8_t* const end = m_input + m_limit;
        const uint8_t* const stop = FindLineEndIn(begin, end);
        const size_t run = static_cast<size_t>(stop - begin);
        line.append(reinterpret_cast<const char*>(begin), std::min(run, maxLength - std::min(line.size(), maxLength)));
        m_position += run;
        if (stop < end) {
            TakeLineEnd();
            break;
        }
        Refill();
    }
}

// Each byte of the text is matched by the byte of the buffer, but a CR LF of the buffer by an LF of the text only. A
// byte is matched only with one more behind it, which is thus seen as well as the byte behind the whole text. Eight
// bytes are compared at a step up to the first that differs or is a CR of the text, where a byte is matched alone:
// bytes that agree and are no CR hold no pair.
bool zccStream::SkipBufferedJoined(std::string_view text) {
    // Nothing is buffered once the status is set, nor anything to compare.
    const std::string_view buffered = PeekBuffered();
    if (text.empty() || buffered.empty())
        return false;
    const char* at = buffered.data();
    const char* const last = at + buffered.size() - 1;
    const char* want = text.data();
    const char* const wantEnd = want + text.size();
    while (want < wantEnd) {
        if (at >= last)
            return false;
        if (wantEnd - want >= 8 && last - at >= 8) {
            uint64_t have;
            uint64_t expected;
            std::memcpy(&have, at, sizeof have);
            std::memcpy(&expected, want, sizeof expected);
            const uint64_t stops = (have ^ expected) | BytesEqualTo(expected, '\r');
            if (stops == 0) {
                at += 8;
                want += 8;
                continue;
            }
            const auto same = static_cast<size_t>(std::countr_zero(stops) / 8);
            at += same;
            want += same;
        }
        const char expected = *want++;
        const bool pair = at[0] == '\r' && at[1] == '\n';
        if (at[pair ? 1 : 0] != expected)
            return false;
        at += pair ? 2 : 1;
    }
    if (at > last)
        return false;
    m_position += static_cast<size_t>(at - buffered.data());
    return true;
}

bool zccStream::PeekBufferedLine(std::string_view& line, size_t maxLength) const {
    if (!IsInput() || m_status != kStatusOk)
        return false;
    const uint8_t* const begin = m_input + m_position;
    const uint8_t* const end = m_input + m_limit;
    const uint8_t* const stop = FindLineEndIn(begin, end);
    if (stop == end)
        return false;
    line = {reinterpret_cast<const char*>(begin), std::min(static_cast<size_t>(stop - begin), maxLength)};
    return true;
}

bool zccStream::PeekBufferedLine(std::string& line, size_t maxLength) const {
    std::string_view view;
    if (!PeekBufferedLine(view, maxLength))
        return false;
    line.assign(view);
    return true;
}

std::string zccStream::ReadNumberToken(bool floating, bool isSigned) {
    std::string token;
    for (bool pointAllowed = floating;;) {
        const auto next = static_cast<char>(PeekByte());
        const bool isSign = next == '-' && isSigned && token.empty();
        const bool isPoint = next == '.' && pointAllowed && !(isSigned && token.empty());
        if (!isSign && !isPoint && !CharIs(next, kCharDigit))
            return token;
        GetByte();
        if (token.size() == kMaxNumberLength) {
            Fail(kStatusNumberTooLong);
            return token;
        }
        token += next;
        pointAllowed = pointAllowed && !isPoint;
    }
}
