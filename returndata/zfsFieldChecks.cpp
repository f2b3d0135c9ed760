#include "returndata/zfsFieldChecks.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "foundation/zccDate.h"
#include "returndata/zfsDateText.h"
#include "returndata/zfsFieldCell.h"

#include <bit>
#include <cstring>
#include <optional>
#include <vector>

namespace {

zccStatus Mark(zfsFieldCell& cell, zccStatus verdict) {
    if (verdict != kStatusOk)
        cell.GetValue().AddFlags(kValueInError);
    return verdict;
}

// What a definition's record of limits gives one field.
struct FieldLimits {
    std::optional<int32_t> minimum;
    std::optional<int32_t> maximum;
    std::optional<uint16_t> length;
};

FieldLimits LimitsOf(const zfsBlock2160Record& record) {
    return {record.GetMinimum(), record.GetMaximum(), record.GetOptionalNumber()};
}

zccStatus TestLimits(const FieldLimits& limits, const zfsFieldCell& cell) {
    const zfsValueCell& value = cell.GetValue();
    if (limits.length && value.GetType() == kTypeText) {
        zccString text;
        FormatFieldValueMode3(text, cell);
        return text.Length() > *limits.length ? kStatusTextTooLong : kStatusOk;
    }
    if (!IsNumberType(value.GetType()))
        return kStatusOk;
    if (value.GetPayload() < limits.minimum.value_or(INT32_MIN))
        return kStatusBelowMinimum;
    return value.GetPayload() > limits.maximum.value_or(INT32_MAX) ? kStatusAboveMaximum : kStatusOk;
}

// A full date as files and the entry give it, "31.12.1996" or "31.12.96", is judged from its digits; the first way of
// reading a full date takes each such text whole when it is valid, and no other way reads it then. Empty for any
// other text, which is read the long way. The first eight characters are looked at as one word, and the days of a
// month are IsValidDate's.
std::optional<bool> IsPlainValidDate(std::string_view text) {
    const size_t size = text.size();
    if (size != 8 && size != 10)
        return std::nullopt;
    // Little-endian: the first character is the lowest byte. The digits less "0" in their places, the dots gone.
    constexpr uint64_t kDots = 0x00002E00002E0000;
    constexpr uint64_t kDigitPlaces = 0xFFFF00FFFF00FFFF;
    constexpr uint64_t kZeros = 0x3030003030003030;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    uint64_t word;
    std::memcpy(&word, text.data(), sizeof word);
    const uint64_t digits = (word & kDigitPlaces) ^ kZeros;
    // A byte above 9 has its high bit set once 0x76 is added to it, or had it before.
    const auto isDigit = [](unsigned character) { return character - '0' <= 9; };
    if (std::endian::native != std::endian::little || (word & ~kDigitPlaces) != kDots ||
        ((digits + 0x7676767676767676) | digits) & kHighBits ||
        (size == 10 && !(isDigit(static_cast<unsigned char>(text[8])) && isDigit(static_cast<unsigned char>(text[9])))))
        return std::nullopt;
    const auto at = [digits](unsigned place) { return static_cast<unsigned>(digits >> (8 * place)) & 0xFF; };
    const unsigned day = at(0) * 10 + at(1);
    const unsigned month = at(3) * 10 + at(4);
    unsigned year = at(6) * 10 + at(7);
    if (size == 10)
        year =
            year * 100 + (static_cast<unsigned char>(text[8]) - '0') * 10 + (static_cast<unsigned char>(text[9]) - '0');
    if (year < 100)
        year += 1900;
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr uint8_t kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2 || day != 29)
        return day <= kDaysIn[month - 1];
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsAmongChoices(const zfdFormDef& definition, uint8_t type, const zfsFieldCell& cell) {
    zfsBlock2170View block(&definition);
    zfsFieldViewRecord record;
    zfsStringRecordArray choices;
    if (block.Load() != kStatusOk || block.FindRecordByKey(cell.GetFieldIndex(), record) != kStatusOk ||
        record.ApplyTo(choices) != kStatusOk)
        return false;

    zccStatus status = kStatusOk;
    zfsScopedValue choice;
    zfsStringRecord entry;
    for (choices.Rewind(); status == kStatusOk && choices.Next(entry);) {
        choice.SetText(status, type, entry.GetText(), cell.GetValue().GetFlags());
        if (status == kStatusOk && choice.Equals(cell.GetValue(), true))
            return true;
    }
    return false;
}

zccStatus CheckLoadedLength(const zfsBlock2160View& block, zccStatus loaded, zfsFieldCell& cell) {
    if (loaded != kStatusOk)
        return loaded == kStatusNoSuchResource ? kStatusOk : loaded;
    zfsBlock2160Record limits;
    if (const zccStatus status = block.GetRecord(cell.GetFieldIndex(), limits))
        return status == kStatusKeyNotFound ? kStatusOk : status;
    return Mark(cell, TestLimits(LimitsOf(limits), cell));
}

} // namespace

// A definition's blocks stay as they are while it lives, so a block that is there, or is not, stays so; a load that
// failed otherwise is tried again.
struct zfsFieldCheckScope::KeptLimits {
    // What the block gives a field: its limits, or none, once it has been looked up.
    struct Field {
        bool known = false;
        bool limited = false;
        FieldLimits limits;
    };

    static constexpr uint16_t kMaxKeptField = 4096;

    const zfdFormDef* definition = nullptr;
    std::optional<zfsBlock2160View> block;
    zccStatus loaded = kStatusOk;
    // By field index, for the definition above.
    std::vector<Field> fields;

    // Loads the block of the definition unless it is the one kept, or its load failed otherwise than by its absence.
    void Keep(const zfdFormDef& of) {
        const bool stays = loaded == kStatusOk || loaded == kStatusNoSuchResource;
        if (definition != &of || !stays) {
            block.reset();
            fields.clear();
            definition = &of;
            loaded = block.emplace(&of).Load();
        }
    }
    // What the block gives the field, kept for the fields up to kMaxKeptField; null, with the status of a failed
    // look-up, when it cannot be kept.
    const Field* Find(uint16_t field, zccStatus& status);
    zccStatus Check(zfsFieldCell& cell);
};

const zfsFieldCheckScope::KeptLimits::Field* zfsFieldCheckScope::KeptLimits::Find(uint16_t field, zccStatus& status) {
    if (field > kMaxKeptField)
        return nullptr;
    if (field >= fields.size())
        fields.resize(field + 1);
    Field& kept = fields[field];
    if (!kept.known) {
        zfsBlock2160Record record;
        const zccStatus found = block->GetRecord(field, record);
        if (found != kStatusOk && found != kStatusKeyNotFound) {
            status = found;
            return nullptr;
        }
        kept = {true, found == kStatusOk, found == kStatusOk ? LimitsOf(record) : FieldLimits{}};
    }
    return &kept;
}

// A record looked up once stays what it was, as the block does; a look-up that failed is tried again.
zccStatus zfsFieldCheckScope::KeptLimits::Check(zfsFieldCell& cell) {
    if (loaded != kStatusOk)
        return loaded == kStatusNoSuchResource ? kStatusOk : loaded;
    zccStatus status = kStatusOk;
    const Field* kept = Find(cell.GetFieldIndex(), status);
    // A field number beyond those of any form is looked up each time.
    if (!kept)
        return status != kStatusOk ? status : CheckLoadedLength(*block, loaded, cell);
    return kept->limited ? Mark(cell, TestLimits(kept->limits, cell)) : kStatusOk;
}

namespace {

thread_local zfsFieldCheckScope::KeptLimits* keptLimits = nullptr;

} // namespace

zfsFieldCheckScope::zfsFieldCheckScope() {
    if (!keptLimits)
        keptLimits = m_kept = new KeptLimits;
}

zfsFieldCheckScope::~zfsFieldCheckScope() {
    if (m_kept) {
        keptLimits = nullptr;
        delete m_kept;
    }
}

namespace {

// Out of line, so that the cells of a form without limits pay for no more than the test that says so.
[[gnu::noinline]] zccStatus CheckLengthAgainstBlock(const zfdFormDef& definition, zfsFieldCell& cell) {
    if (zfsFieldCheckScope::KeptLimits* kept = keptLimits) {
        kept->Keep(definition);
        return kept->Check(cell);
    }
    zfsBlock2160View block(&definition);
    const zccStatus loaded = block.Load();
    return CheckLoadedLength(block, loaded, cell);
}

} // namespace

zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell) {
    if (!definition)
        return kStatusItemMissing;
    // The many cells of a form whose definition has no limits at all.
    const zfsFieldCheckScope::KeptLimits* kept = keptLimits;
    if (kept && kept->definition == definition && kept->loaded == kStatusNoSuchResource)
        return kStatusOk;
    return CheckLengthAgainstBlock(*definition, cell);
}

bool HasNoFieldLimits(const zfdFormDef& definition, uint16_t field) {
    zccStatus status = kStatusOk;
    if (zfsFieldCheckScope::KeptLimits* kept = keptLimits) {
        kept->Keep(definition);
        if (kept->loaded != kStatusOk)
            return kept->loaded == kStatusNoSuchResource;
        if (const zfsFieldCheckScope::KeptLimits::Field* limits = kept->Find(field, status))
            return !limits->limited;
        if (status != kStatusOk)
            return false;
        zfsBlock2160Record record;
        return kept->block->GetRecord(field, record) == kStatusKeyNotFound;
    }
    zfsBlock2160View block(&definition);
    if (const zccStatus loaded = block.Load(); loaded != kStatusOk)
        return loaded == kStatusNoSuchResource;
    zfsBlock2160Record record;
    return block.GetRecord(field, record) == kStatusKeyNotFound;
}

zccStatus CheckFieldDate(zfsFieldCell& cell) {
    const zfsValueCell& value = cell.GetValue();
    return IsDateType(value.GetType()) ? CheckFieldDate(cell, value.TextView()) : kStatusOk;
}

zccStatus CheckFieldDate(zfsFieldCell& cell, std::string_view text) {
    const zfsValueCell& value = cell.GetValue();
    if (!IsDateType(value.GetType()))
        return kStatusOk;
    zccStatus status = kStatusOk;
    if (const std::optional<bool> plain = value.GetType() == kTypeDate ? IsPlainValidDate(text) : std::nullopt)
        status = *plain ? kStatusOk : kStatusInvalid;
    else
        ParseDateText(status, text, value.GetType());
    return Mark(cell, status);
}

zccStatus CheckFieldChoice(const zfdFormDef* definition, zfsFieldCell& cell) {
    if (!definition)
        return kStatusItemMissing;
    const zfdTableLock lock(*definition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    const zfdFieldRecord* field = definition->GetFieldRecord(cell.GetFieldIndex());
    if (!field)
        return kStatusNameNotFound;
    if (!field->Has(zfdFieldRecord::kHasChoiceList) || IsAmongChoices(*definition, field->type, cell))
        return kStatusOk;
    return Mark(cell, kStatusNotInChoiceList);
}

zccStatus CheckFieldChoice(const zfdFormDef& definition, const zfdFieldRecord& field, zfsFieldCell& cell) {
    if (!field.Has(zfdFieldRecord::kHasChoiceList))
        return kStatusOk;
    const zfdTableLock lock(definition);
    if (lock.GetStatus() != kStatusOk)
        return lock.GetStatus();
    return IsAmongChoices(definition, field.type, cell) ? kStatusOk : Mark(cell, kStatusNotInChoiceList);
}
