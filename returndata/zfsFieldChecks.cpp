#include "returndata/zfsFieldChecks.h"

#include "formdefs/zfdFieldBlocks.h"
#include "formdefs/zfdFormDef.h"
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
    zccStatus status = kStatusOk;
    if (IsDateType(value.GetType()))
        ParseDateText(status, value.TextView(), value.GetType());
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
