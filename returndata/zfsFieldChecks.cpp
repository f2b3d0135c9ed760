#include "returndata/zfsFieldChecks.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
#include "foundation/zccDate.h"
#include "returndata/zfsDateText.h"
#include "returndata/zfsFieldCell.h"

#include <optional>

namespace {

zccStatus Mark(zfsFieldCell& cell, zccStatus verdict) {
    if (verdict != kStatusOk)
        cell.GetValue().AddFlags(kValueInError);
    return verdict;
}

zccStatus TestLimits(const zfsBlock2160Record& limits, const zfsFieldCell& cell) {
    const zfsValueCell& value = cell.GetValue();
    if (const auto maxLength = limits.GetOptionalNumber(); maxLength && value.GetType() == kTypeText) {
        zccString text;
        FormatFieldValueMode3(text, cell);
        return text.Length() > *maxLength ? kStatusTextTooLong : kStatusOk;
    }
    if (!IsNumberType(value.GetType()))
        return kStatusOk;
    if (value.GetPayload() < limits.GetMinimum().value_or(INT32_MIN))
        return kStatusBelowMinimum;
    return value.GetPayload() > limits.GetMaximum().value_or(INT32_MAX) ? kStatusAboveMaximum : kStatusOk;
}

// A full date as files and the entry give it, "31.12.1996" or "31.12.96", is judged from its digits; the first way of
// reading a full date takes each such text whole when it is valid, and no other way reads it then. Empty for any
// other text, which is read the long way.
std::optional<bool> IsPlainValidDate(std::string_view text) {
    if ((text.size() != 8 && text.size() != 10) || text[2] != '.' || text[5] != '.')
        return std::nullopt;
    unsigned digits[8];
    for (size_t i = 0, at = 0; at < text.size(); ++at) {
        if (at == 2 || at == 5)
            continue;
        digits[i] = static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0');
        if (digits[i] > 9)
            return std::nullopt;
        ++i;
    }
    const int day = static_cast<int>(digits[0] * 10 + digits[1]);
    const int month = static_cast<int>(digits[2] * 10 + digits[3]);
    int year = static_cast<int>(digits[4] * 10 + digits[5]);
    if (text.size() == 10)
        year = year * 100 + static_cast<int>(digits[6] * 10 + digits[7]);
    return IsValidDate(month, day, year < 100 ? year + 1900 : year);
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
    return Mark(cell, TestLimits(limits, cell));
}

} // namespace

// A definition's blocks stay as they are while it lives, so a block that is there, or is not, stays so; a load that
// failed otherwise is tried again.
struct zfsFieldCheckScope::KeptLimits {
    const zfdFormDef* definition = nullptr;
    std::optional<zfsBlock2160View> block;
    zccStatus loaded = kStatusOk;
};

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

zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell) {
    if (!definition)
        return kStatusItemMissing;
    if (zfsFieldCheckScope::KeptLimits* kept = keptLimits) {
        const bool stays = kept->loaded == kStatusOk || kept->loaded == kStatusNoSuchResource;
        if (kept->definition != definition || !stays) {
            kept->block.reset();
            kept->definition = definition;
            kept->loaded = kept->block.emplace(definition).Load();
        }
        return CheckLoadedLength(*kept->block, kept->loaded, cell);
    }
    zfsBlock2160View block(definition);
    const zccStatus loaded = block.Load();
    return CheckLoadedLength(block, loaded, cell);
}

zccStatus CheckFieldDate(zfsFieldCell& cell) {
    const zfsValueCell& value = cell.GetValue();
    if (!IsDateType(value.GetType()))
        return kStatusOk;
    const std::string_view text = value.TextView();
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
