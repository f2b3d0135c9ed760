#include "returndata/zfsFieldChecks.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "foundation/zccDate.h"
#include "returndata/zfsDateText.h"
#include "returndata/zfsFieldCell.h"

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
// other text, which is read the long way.
std::optional<bool> IsPlainValidDate(std::string_view text) {
    if ((text.size() != 8 && text.size() != 10) || text[2] != '.' || text[5] != '.')
        return std::nullopt;
    const auto digit = [text](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0'); };
    const unsigned day = digit(0) * 10 + digit(1);
    const unsigned month = digit(3) * 10 + digit(4);
    unsigned year = digit(6) * 10 + digit(7);
    bool allDigits = digit(0) <= 9 && digit(1) <= 9 && digit(3) <= 9 && digit(4) <= 9 && digit(6) <= 9 && digit(7) <= 9;
    if (text.size() == 10) {
        allDigits = allDigits && digit(8) <= 9 && digit(9) <= 9;
        year = year * 100 + digit(8) * 10 + digit(9);
    }
    if (!allDigits)
        return std::nullopt;
    return IsValidDate(static_cast<int>(month), static_cast<int>(day),
                       static_cast<int>(year < 100 ? year + 1900 : year));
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
