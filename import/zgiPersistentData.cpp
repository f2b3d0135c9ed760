#include "import/zgiPersistentData.h"

#include "returndata/zfsForm.h"

#include <cctype>

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zgiPersistentData, zfsForm>("zgiPersistentData", zgiPersistentData::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr size_t kMaxTagLength = 255;

// The digits at `at`, moving `at` past them.
std::string_view TakeDigits(std::string_view text, size_t& at) {
    const size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return text.substr(start, at - start);
}

// Compares two decimal numbers given as digits, leading zeros and all.
int CompareNumbers(std::string_view first, std::string_view second) {
    const auto significant = [](std::string_view digits) {
        const size_t start = digits.find_first_not_of('0');
        return start == std::string_view::npos ? std::string_view() : digits.substr(start);
    };
    first = significant(first);
    second = significant(second);
    if (first.size() != second.size())
        return first.size() < second.size() ? -1 : 1;
    return first.compare(second);
}

} // namespace

std::string NormalizeCopyTag(std::string_view text) {
    if (text.empty() || text[0] != 'C')
        return std::string(text);
    size_t at = 1;
    const std::string_view copy = TakeDigits(text, at);
    if (copy.empty() || at >= text.size() || text[at] != 'L')
        return std::string(text);
    ++at;
    const std::string_view line = TakeDigits(text, at);
    if (line.empty() || at >= text.size() || text[at] != 'C')
        return std::string(text);
    const std::string_view smaller = CompareNumbers(copy, line) < 0 ? copy : line;
    return std::string(smaller) + std::string(text.substr(at));
}

zgiPersistentData::zgiPersistentData(zccStatus& status, zfsForm& form) : zccPersistentBase(status, form) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zgiPersistentData::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zccStatus zgiPersistentData::Write(zccStream& stream) {
    const std::string text = m_text.ToStdString();
    if (text.size() > kMaxTagLength)
        return kStatusBadRecord;
    return stream.PutUShort(static_cast<uint16_t>(text.size() + 1))
        .PutUChar(static_cast<uint8_t>(text.size()))
        .PutString(text)
        .Status();
}

zccStatus zgiPersistentData::Read(zccArchive& archive, bool& valid) {
    uint16_t stored = 0;
    archive.ReadUShort(stored);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    if (stored == 0 || stored > archive.BytesLeft())
        return kStatusBadRecord;
    uint8_t length = 0;
    archive.ReadUChar(length);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    if (length + 1u != stored)
        return kStatusBadRecord;
    const std::string text = archive.Stream()->GetString(length);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    m_text = zccString(NormalizeCopyTag(text));
    valid = true;
    return kStatusOk;
}
