/*
 * Reads the line-based data text into PennlowData and writes it back, with the date and hash
 * helpers that go with it. ReadPennlowData hands each entry after the signature to ReadLine, which
 * splits it at the bars, chooses by the first field and the field count, and appends to the data.
 * A transaction is checked against the categories and classes gathered so far, so their lines must
 * come before it. The first line that fails discards what was read.
 */
#include "standins/pennlow/PennlowData.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kSignature = "PLD|1";
constexpr std::string_view kHashPrefix = "pennlow-standin:";
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;
constexpr int kCenturyOfTwoDigits = 1900;

// The fields are views into the line and live no longer than its text. There is at least one
// field, so the caller may take front(); empty fields count, and "a||b" gives three.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

// The whole text must be the number: "12x", a leading blank or "+", and a value too large for the
// type give nothing. An unsigned type refuses "-" as well.
template <typename Number>
std::optional<Number> NumberOf(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// An amount: an optional sign, digits, and optionally "." with two digits.
bool IsAmount(std::string_view text) {
    if (text.starts_with('-'))
        text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    // In "625.00" the point is at 3 and the size is 6, so the 3 characters left are the point and
    // two digits. "625.5" and ".50" fail. Cents in the server relies on this form.
    return digits(whole) &&
           (point == std::string_view::npos || (text.size() - point == 3 && digits(text.substr(point + 1))));
}

bool ReadLine(std::string_view line, PennlowData& data) {
    const std::vector<std::string_view> f = Fields(line);
    const std::string_view kind = f.front();
    if (kind == "password" && f.size() == 2) {
        data.passwordHash = NumberOf<uint64_t>(f[1], 16);
        return data.passwordHash.has_value();
    }
    if (kind == "account" && f.size() == 3 && !f[1].empty()) {
        data.accounts.emplace_back(f[1]);
        return true;
    }
    if (kind == "category" && f.size() == 4 && !f[1].empty()) {
        const auto reference = NumberOf<uint32_t>(f[2]);
        if (reference)
            data.categories.push_back({std::string(f[1]), *reference, std::string(f[3])});
        return reference.has_value();
    }
    if (kind == "class" && f.size() == 4 && !f[1].empty()) {
        const auto copy = NumberOf<uint32_t>(f[2]);
        // Copy 0 makes the line unreadable, unlike reference 0 of a category, which is a valid
        // entry.
        if (copy && *copy > 0)
            data.classes.push_back({std::string(f[1]), *copy, std::string(f[3])});
        return copy && *copy > 0;
    }
    if (kind == "txn" && (f.size() == 7 || f.size() == 9)) {
        PennlowTransaction t;
        t.account = f[1];
        t.amount = f[3];
        t.category = f[4];
        t.klass = f[5];
        t.payee = f[6];
        const auto date = ReadPennlowDate(f[2]);
        if (!date || !IsAmount(f[3]) || !data.FindCategory(f[4]) || (!f[5].empty() && !data.FindClass(f[5])))
            return false;
        t.date = *date;
        // Nine fields make a sale, and then both the date and the cost must be readable. With
        // seven, boughtOn stays empty, which is how the writer and the TXF export tell the two
        // apart.
        if (f.size() == 9) {
            t.boughtOn = ReadPennlowDate(f[7]);
            t.cost = f[8];
            if (!t.boughtOn || !IsAmount(f[8]))
                return false;
        }
        data.transactions.push_back(std::move(t));
        return true;
    }
    return false;
}

} // namespace

// The first entry with the id wins if there are duplicates. The pointer goes into the vector, so
// it holds only until the vector changes.
const PennlowCategory* PennlowData::FindCategory(std::string_view id) const {
    const auto found = std::ranges::find(categories, id, &PennlowCategory::id);
    return found == categories.end() ? nullptr : &*found;
}

const PennlowClass* PennlowData::FindClass(std::string_view id) const {
    const auto found = std::ranges::find(classes, id, &PennlowClass::id);
    return found == classes.end() ? nullptr : &*found;
}

std::optional<PennlowDate> ReadPennlowDate(std::string_view text) {
    const std::vector<std::string_view> parts = [&] {
        std::vector<std::string_view> split;
        for (size_t start = 0;;) {
            const size_t slash = text.find('/', start);
            split.push_back(
                text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
            if (slash == std::string_view::npos)
                return split;
            start = slash + 1;
        }
    }();
    if (parts.size() != 3 || parts[2].size() > 4)
        return std::nullopt;
    const auto month = NumberOf<int>(parts[0]);
    const auto day = NumberOf<int>(parts[1]);
    auto year = NumberOf<int>(parts[2]);
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    // The number of characters decides, not the value: "98" becomes 1998 and "05" becomes 1905,
    // while "2005" stays as it is.
    if (parts[2].size() <= 2)
        *year += kCenturyOfTwoDigits;
    return PennlowDate{*year, *month, *day};
}

std::string PennlowDateText(const PennlowDate& date) {
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}

uint64_t PasswordHash(std::string_view password) {
    uint64_t hash = kFnvOffset;
    // The hash runs on from the prefix into the password, as if they were one text; the product
    // wraps at 64 bits. A change to the prefix or the constants would make the hashes in existing
    // files stop matching.
    for (std::string_view part : {kHashPrefix, password}) {
        for (unsigned char c : part)
            hash = (hash ^ c) * kFnvPrime;
    }
    return hash;
}

std::optional<PennlowData> ReadPennlowData(std::string_view text, size_t* badLine) {
    PennlowData data;
    size_t number = 0;
    bool seenSignature = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // For a last line without a line end this is one past the size, which ends the loop.
        start = end + 1;
        // Empty lines and "#" lines are counted too, so badLine is the line's place in the file,
        // from 1.
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Until the signature is seen, nothing but its exact text is accepted; only empty and "#"
        // lines may stand before it.
        const bool read = seenSignature ? ReadLine(line, data) : line == kSignature;
        if (!read) {
            if (badLine)
                *badLine = seenSignature ? number : 0;
            return std::nullopt;
        }
        seenSignature = true;
    }
    if (!seenSignature) {
        if (badLine)
            *badLine = 0;
        return std::nullopt;
    }
    return data;
}

std::string WritePennlowData(const PennlowData& data) {
    std::string text = std::string(kSignature) + "\n";
    if (data.passwordHash) {
        // Sixteen digits hold any 64-bit value; the last byte stays zero and ends the string,
        // since to_chars writes no terminator.
        char hex[17] = {};
        std::to_chars(hex, hex + 16, *data.passwordHash, 16);
        text += "password|" + std::string(hex) + "\n";
    }
    for (const std::string& account : data.accounts)
        text += "account|" + account + "|" + account + "\n";
    for (const PennlowCategory& c : data.categories)
        text += "category|" + c.id + "|" + std::to_string(c.reference) + "|" + c.name + "\n";
    for (const PennlowClass& c : data.classes)
        text += "class|" + c.id + "|" + std::to_string(c.copy) + "|" + c.name + "\n";
    for (const PennlowTransaction& t : data.transactions) {
        text += "txn|" + t.account + "|" + PennlowDateText(t.date) + "|" + t.amount + "|" + t.category + "|" + t.klass +
                "|" + t.payee;
        if (t.boughtOn)
            text += "|" + PennlowDateText(*t.boughtOn) + "|" + t.cost;
        text += "\n";
    }
    return text;
}
