#include "tests/support/prioryearfiles.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace {

// The key the product's files were written with.
constexpr std::array<uint8_t, 8> kKey = {'P', 'Y', '9', '4', 'H', 'E', 'A', 'P'};
constexpr uint16_t kFirstValue = 256;
constexpr uint16_t kPerCopyBase = 60000;

void Put16(PriorYearBytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(PriorYearBytes& out, int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
}

void PutCounted(PriorYearBytes& out, const std::string& text, size_t room) {
    out.push_back(static_cast<uint8_t>(text.size()));
    for (size_t i = 0; i < room; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : ' ');
}

// Values back to back from position 256; a last byte with its top bit set closes the final value.
class Heap {
public:
    uint16_t Add(const std::string& text) {
        if (text.empty())
            return 0;
        const auto position = static_cast<uint16_t>(kFirstValue + m_bytes.size());
        m_bytes.push_back(static_cast<uint8_t>(text[0] | 0x80));
        m_bytes.insert(m_bytes.end(), text.begin() + 1, text.end());
        return position;
    }
    uint16_t End() const { return static_cast<uint16_t>(kFirstValue + m_bytes.size()); }
    PriorYearBytes Scrambled() const {
        PriorYearBytes bytes = m_bytes;
        bytes.push_back('_' | 0x80);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] ^= kKey[(kFirstValue + i - 1) % kKey.size()];
        return bytes;
    }
    bool Empty() const { return m_bytes.empty(); }

private:
    PriorYearBytes m_bytes;
};

} // namespace

std::array<uint8_t, 6> EncodeReal48(double value) {
    std::array<uint8_t, 6> bytes{};
    if (value == 0)
        return bytes;
    const auto bits = std::bit_cast<uint64_t>(value);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 894;
    if (exponent < 1 || exponent > 255)
        throw std::runtime_error("real out of the six-byte range");
    // Rounded to the nearest of the 39 bits, as the product wrote them.
    uint64_t mantissa = ((bits & ((uint64_t{1} << 52) - 1)) + (uint64_t{1} << 12)) >> 13;
    int exponentCarry = 0;
    if (mantissa >> 39) {
        mantissa = 0;
        exponentCarry = 1;
    }
    mantissa |= (bits >> 63) << 39;
    bytes[0] = static_cast<uint8_t>(exponent + exponentCarry);
    for (int i = 1; i <= 5; ++i, mantissa >>= 8)
        bytes[i] = static_cast<uint8_t>(mantissa);
    return bytes;
}

PriorYearBytes WritePriorYearFile(const PriorYearData& data) {
    std::array<uint16_t, 3300> lineIndex{};
    std::array<uint16_t, 3000> copyOffsets{};
    Heap heap1;
    Heap heap2;
    for (const auto& [line, text] : data.texts)
        lineIndex.at(line - 1) = heap1.Add(text);
    uint16_t nextOffsets = 0;
    std::map<uint16_t, uint16_t> perCopyBase;
    for (const auto& [key, text] : data.copyTexts) {
        const auto [line, copy] = key;
        if (!perCopyBase.count(line)) {
            perCopyBase[line] = nextOffsets;
            lineIndex.at(line - 1) = static_cast<uint16_t>(kPerCopyBase + nextOffsets + 1);
            nextOffsets = static_cast<uint16_t>(nextOffsets + 9);
        }
        copyOffsets.at(perCopyBase[line] + copy - 1) = heap2.Add(text);
    }

    PriorYearBytes out(41, 0);
    Put16(out, data.version);
    out.resize(252, 0);
    std::array<uint16_t, 64> header{};
    std::vector<int32_t> packed;
    std::array<uint8_t, 939> bitmap{};
    for (const auto& [line, amount] : data.amounts) {
        bitmap.at(line / 8) |= static_cast<uint8_t>(1 << (line % 8));
        packed.push_back(amount);
    }
    header[0] = static_cast<uint16_t>(4 * packed.size());
    header[1] = heap1.Empty() ? 255 : heap1.End();
    header[2] = 7500;
    header[4] = 512;
    header[7] = data.testMode;
    header[9] = heap2.Empty() ? 255 : heap2.End();
    header[15] = 1000;
    header[17] = 7500;
    for (const uint16_t word : header)
        Put16(out, word);
    for (const uint16_t word : lineIndex)
        Put16(out, word);
    for (const uint16_t word : copyOffsets)
        Put16(out, word);
    for (const Heap* heap : {&heap1, &heap2}) {
        if (!heap->Empty()) {
            const PriorYearBytes bytes = heap->Scrambled();
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    for (size_t s = 0; s < 92; ++s) {
        const PriorYearData::Slot slot = s < data.slots.size() ? data.slots[s] : PriorYearData::Slot{0, 0, 0};
        Put16(out, slot.count);
        Put16(out, slot.source);
        Put16(out, slot.target);
    }
    for (const int32_t amount : packed)
        Put32(out, amount);
    for (uint16_t line = 1; line <= 1000; ++line) {
        const auto found = data.reals.find(line);
        const auto bytes = EncodeReal48(found != data.reals.end() ? found->second : 0.0);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    for (uint16_t entry = 1; entry <= 5400; ++entry) {
        const auto found = data.copyStore.find(entry);
        Put32(out, found != data.copyStore.end() ? found->second : 0);
    }
    out.insert(out.end(), bitmap.begin(), bitmap.end());
    out.resize(out.size() + 3057, 0);
    std::array<uint8_t, 972> presence{};
    for (const auto& [form, copy] : data.present)
        presence.at((form - 1) * 9 + (copy - 1)) = 1;
    out.insert(out.end(), presence.begin(), presence.end());
    const auto flags = [&](const std::map<uint16_t, uint8_t>& table, size_t length) {
        for (uint16_t entry = 1; entry <= length; ++entry) {
            const auto found = table.find(entry);
            out.push_back(found != table.end() ? found->second : 0);
        }
    };
    flags(data.lineFlags, 7500);
    flags(data.realFlags, 1000);
    flags(data.copyStoreFlags, 7500);
    out.resize(out.size() + 414 + 376 + 256, 0);

    std::vector<std::string> descriptions(512);
    std::vector<double> amounts(512, 0.0);
    std::array<uint16_t, 128> starts{};
    uint16_t start = 0;
    for (size_t n = 0; n < data.lists.size(); ++n) {
        starts.at(n) = start;
        for (size_t k = 0; k < data.lists[n].size(); ++k) {
            descriptions.at(start + 1 + k) = data.lists[n][k].description;
            amounts.at(start + 1 + k) = data.lists[n][k].amount;
        }
        start = static_cast<uint16_t>(start + data.lists[n].size() + 2);
    }
    starts.at(data.lists.size()) = start;
    for (const std::string& description : descriptions)
        PutCounted(out, description, 30);
    for (const double amount : amounts) {
        const auto bytes = EncodeReal48(amount);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    for (const uint16_t word : starts)
        Put16(out, word);
    return out;
}

PriorYearBytes WriteLocationFile(const std::vector<std::array<uint8_t, 11>>& records, size_t size) {
    PriorYearBytes out;
    for (const auto& record : records)
        out.insert(out.end(), record.begin(), record.end());
    out.push_back(0xFF);
    out.resize(size, 0);
    return out;
}

PriorYearBytes WriteNameList(const std::vector<std::pair<std::string, uint8_t>>& lines) {
    PriorYearBytes out;
    for (const auto& [name, form] : lines) {
        PutCounted(out, name, 8);
        out.push_back(form);
    }
    return out;
}

PriorYearBytes WriteTransferTable(const std::string& formSetName, const std::vector<TransferForm>& forms) {
    PriorYearBytes out;
    PutCounted(out, formSetName, 8);
    out.resize(24, 0);
    for (const TransferForm& form : forms) {
        PutCounted(out, form.name, 8);
        PutCounted(out, form.parent, 8);
        out.push_back(form.priorForm);
        out.push_back(0);
        out.push_back(form.copyMode);
        out.push_back(form.required);
        out.resize(out.size() + 2, 0);
        for (const TransferField& field : form.fields) {
            PutCounted(out, form.name, 8);
            PutCounted(out, field.target, 8);
            Put16(out, field.line);
            out.push_back(field.parameter);
            out.push_back(field.kind);
            out.push_back(field.mode);
            out.push_back(0);
        }
    }
    return out;
}
