#include "import/zfsConversionTransfer.h"

#include "calc/operators.h"
#include "formdefs/zfdFormSetDef.h"
#include "import/importconstants.h"
#include "import/zimConversionContainer.h"
#include "import/zimConversionForm.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

namespace {

std::vector<std::pair<uint16_t, uint16_t>> StepsOf(const zCalcCodePath& path) {
    std::vector<std::pair<uint16_t, uint16_t>> steps;
    for (const zCalcCodePath::Step& step : path.steps)
        steps.emplace_back(step.name, step.copy);
    return steps;
}

// The name of the itemization a field of that type gets.
const char* ItemizationNameFor(uint8_t type) {
    switch (type) {
    case kTypeInteger:
        return "ITEMI";
    case kTypeAmount:
        return "ITEM";
    case kTypeWholeAmount:
        return "ITEMD";
    default:
        return nullptr;
    }
}

} // namespace

zfsConversionTransfer::zfsConversionTransfer(uint16_t entryIndex, zimConversionContainer& source, zfsFormSet& target,
                                             uint16_t wordC, uint16_t optionWord, zCalcCancelHook cancel)
    : m_source(source),
      m_target(target),
      m_definition(target.GetDefinition()),
      m_entryIndex(entryIndex),
      m_targetTable(m_definition, entryIndex, zfdPairedTable::kTargetMap),
      m_wordC(wordC),
      m_optionWord(optionWord),
      m_cancel(std::move(cancel)) {
    m_targetTable.SetTypeB(zfdBlockType::kConversionParameters);
    m_tableStatus = m_definition ? m_targetTable.Load() : kStatusNoObject;
}

zfsConversionTransfer::~zfsConversionTransfer() {
    if (m_tableStatus == kStatusOk)
        m_targetTable.Release();
}

uint16_t zfsConversionTransfer::ConversionFlags() const {
    return static_cast<uint16_t>(m_optionWord | (m_wordC ? kMarkedConversion : 0));
}

zccStatus zfsConversionTransfer::Run() {
    if (m_tableStatus != kStatusOk)
        return m_tableStatus;
    zfdConversionProgramBlock program(m_definition, 0);
    program.SetIndex(m_entryIndex);
    program.SetSubIndex(zfdBlockType::kConversionParameters);
    zCalcConversionInterpreter interpreter(*this);
    interpreter.Prepare(&program, nullptr, m_cancel);
    return interpreter.Run();
}

// ---- Forms along paths

zfsForm* zfsConversionTransfer::FindTargetForm(zccStatus& status, const zCalcCodePath& path, bool create) {
    zfsForm* form = nullptr;
    for (const zCalcCodePath::Step& step : path.steps) {
        zfdBlockEntryC entry;
        if (!m_targetTable.GetEntry(step.name, entry))
            return nullptr;
        zfsForm* found =
            form ? form->FindChildForm(entry.GetName(), step.copy) : m_target.FindForm(entry.GetName(), step.copy);
        if (!found && create && status == kStatusOk) {
            zccStatus made = kStatusOk;
            found = form ? zfsForm::zfsFormChild(made, *form, entry.GetName(), step.copy)
                         : zfsForm::Create(made, m_target, entry.GetName(), step.copy);
            // A form this program has no definition of stops the walk; it is no error.
            if (made == kStatusOutOfMemory)
                status = made;
            if (found && made == kStatusOk)
                MarkTitleField(*found);
        }
        if (!found)
            return nullptr;
        form = found;
    }
    return form;
}

void zfsConversionTransfer::MarkTitleField(zfsForm& form) {
    if (form.GetCopyNumber() == 0)
        return;
    if (zfsFieldCell* cell = form.FindCell(form.GetTitleFieldIndex(), 0, true))
        cell->AddFlags(ConversionFlags());
}

zimConversionForm* zfsConversionTransfer::FindSourceForm(const zCalcCodePath& path) {
    zccStatus status = kStatusOk;
    return zimConversionForm::FindOrCreateByPath(status, StepsOf(path), false, m_source);
}

zfsConversionTransfer::ReadForm zfsConversionTransfer::FindReadForm(const zCalcCodePath& path) {
    ReadForm form;
    zccStatus status = kStatusOk;
    if (IsSource(path))
        form.source = FindSourceForm(path);
    else
        form.target = FindTargetForm(status, path, false);
    return form;
}

uint16_t zfsConversionTransfer::GetFieldIndex(const zfsForm& form, uint16_t field) const {
    zfdBlockEntryC entry;
    zfdBlockEntryA record;
    if (!m_targetTable.LookupRect(form.GetNameKey(), entry) || !zfdBlockEntryA::Locate(entry, field, record))
        return 0;
    return form.FindField(record.GetName());
}

// ---- Reading

zfsValuePtr zfsConversionTransfer::ReadValue(const ReadForm& form, zCalcValueOrigin& origin, uint16_t field,
                                             uint16_t row) {
    if (!m_valueFlag || !form)
        return nullptr;
    zccStatus status = kStatusOk;
    origin.field = field;
    origin.row = row;
    if (form.source) {
        origin.form = form.source;
        return form.source->CopyFieldValue(status, field, row);
    }
    origin.form = form.target;
    const uint16_t index = GetFieldIndex(*form.target, field);
    return index ? form.target->GetFieldValue(status, index, row) : nullptr;
}

zfsValuePtr zfsConversionTransfer::SumValues(const ReadForm& form, zCalcValueOrigin& origin, uint16_t field,
                                             uint16_t firstRow, uint16_t lastRow) {
    if (!m_valueFlag || !form || lastRow < firstRow)
        return nullptr;
    zccStatus status = kStatusOk;
    zfsValuePtr sum;
    for (uint32_t row = firstRow; row <= lastRow && status == kStatusOk; ++row) {
        zfsValuePtr value = ReadValue(form, origin, field, static_cast<uint16_t>(row));
        if (value)
            sum = sum ? CalcArith(status, zCalcArithOp::Add, sum.get(), value.get()) : std::move(value);
    }
    origin.row = firstRow;
    return sum;
}

zfsValuePtr zfsConversionTransfer::CalcConvFieldValue(zCalcValueOrigin& origin, uint16_t field, uint16_t row) {
    return ReadValue(m_read, origin, field, row);
}

zfsValuePtr zfsConversionTransfer::CalcConvFieldValueAt(zCalcValueOrigin& origin, uint16_t field, uint16_t row,
                                                        const zCalcCodePath& path) {
    return ReadValue(FindReadForm(path), origin, field, row);
}

zfsValuePtr zfsConversionTransfer::CalcConvSumField(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                                                    uint16_t lastRow) {
    return SumValues(m_read, origin, field, firstRow, lastRow);
}

zfsValuePtr zfsConversionTransfer::CalcConvSumFieldAt(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                                                      uint16_t lastRow, const zCalcCodePath& path) {
    return SumValues(FindReadForm(path), origin, field, firstRow, lastRow);
}

// ---- Writing

zccStatus zfsConversionTransfer::FindRow(zfsForm& form, uint16_t fieldIndex, uint16_t& row) const {
    if (row != kNoRow)
        return kStatusOk;
    zccStatus status = kStatusOk;
    const uint16_t line = form.GetFieldLine(status, fieldIndex);
    const zfdFormDef* definition = form.GetDefinition();
    zfsDefinitionLock lock(status, form);
    const zfdLineRecord* record = status == kStatusOk && line && definition ? definition->GetLineRecord(line) : nullptr;
    if (!record)
        return status != kStatusOk ? status : kStatusFieldWithoutRows;
    for (uint16_t candidate = 1; candidate <= record->rowCount; ++candidate) {
        const zfsFieldCell* cell = form.FindCell(fieldIndex, candidate, true);
        if (!cell || (!cell->HasValue() && (cell->GetFlags() & m_optionWord) != m_optionWord)) {
            row = candidate;
            return kStatusOk;
        }
    }
    return kStatusOk; // no free row: the row stays unresolved and the store changes nothing
}

bool zfsConversionTransfer::MayOverwrite(const zfsFieldCell& cell) const {
    if (!cell.HasValue())
        return true;
    return (cell.GetFlags() & m_optionWord) != 0 && (m_wordC || !(cell.GetFlags() & kMarkedConversion));
}

zccStatus zfsConversionTransfer::StoreCell(zfsForm& form, uint16_t fieldIndex, uint16_t row, const zfsValueCell* value,
                                           bool clearFlag) {
    zccStatus status = kStatusOk;
    const zfsFieldCell* cell = form.FindCell(fieldIndex, row, true);
    if (cell && !MayOverwrite(*cell))
        return kStatusOk;
    if (!cell && !value && !clearFlag)
        return kStatusOk;
    zfsValuePtr stored = value ? CopyValue(status, *value) : nullptr;
    if (status != kStatusOk)
        return status;
    const uint16_t flags = value || clearFlag ? ConversionFlags() : 0;
    return form.SetFieldValue(fieldIndex, row, std::move(stored), {.cellFlags = flags});
}

zccStatus zfsConversionTransfer::Store(zfsForm* form, const zfsValueCell* value, uint16_t field, uint16_t row,
                                       bool clearFlag, uint16_t* storedIndex, uint16_t* storedRow) {
    if (!form || !m_valueFlag)
        return kStatusOk;
    const uint16_t index = GetFieldIndex(*form, field);
    if (index == 0)
        return kStatusNameNotFound;
    zccStatus status = FindRow(*form, index, row);
    if (status != kStatusOk)
        return status;
    if (row == kNoRow) {
        ++m_lostStores;
        return kStatusOk;
    }
    zfsValuePtr converted;
    if (value) {
        const uint8_t type = form->GetFieldType(status, index);
        if (status == kStatusOk)
            status = CalcConvertValue(converted, type, value);
        if (status != kStatusOk)
            return status;
    }
    status = StoreCell(*form, index, row, converted.get(), clearFlag);
    if (storedIndex)
        *storedIndex = index;
    if (storedRow)
        *storedRow = row;
    return status == kStatusValueAdjusted ? kStatusOk : status;
}

zccStatus zfsConversionTransfer::CalcConvStoreField(const zfsValueCell* value, uint16_t field, uint16_t row,
                                                    const zCalcCodePath* path, bool clearFlag) {
    if (!path)
        return Store(m_write, value, field, row, clearFlag, nullptr, nullptr);
    if (IsSource(*path))
        return kStatusItemMissing;
    zccStatus status = kStatusOk;
    zfsForm* form = m_valueFlag ? FindTargetForm(status, *path, true) : nullptr;
    return status != kStatusOk ? status : Store(form, value, field, row, clearFlag, nullptr, nullptr);
}

zccStatus zfsConversionTransfer::CalcConvStoreItemized(const zfsValueCell* value, const zCalcValueOrigin& origin,
                                                       uint16_t field, uint16_t row, const zCalcCodePath* path,
                                                       bool clearFlag) {
    zccStatus status = kStatusOk;
    if (path && IsSource(*path))
        return kStatusItemMissing;
    zfsForm* form = path ? FindTargetForm(status, *path, true) : m_write;
    if (status != kStatusOk || !form || !origin.form)
        return status;
    uint16_t index = 0, storedRow = row;
    status = Store(form, value, field, row, clearFlag, &index, &storedRow);
    if (status != kStatusOk || index == 0 || !m_valueFlag)
        return status;
    return CopyItemization(origin, *form, index, storedRow);
}

zccStatus zfsConversionTransfer::CopyItemization(const zCalcValueOrigin& origin, zfsForm& target, uint16_t fieldIndex,
                                                 uint16_t row) {
    const auto* source = dynamic_cast<const zimConversionForm*>(origin.form);
    const zimConversionForm* itemization = source ? source->FindItemizationItem(origin.field, origin.row) : nullptr;
    if (!itemization || target.HasDefinitionFlag(0x0004))
        return kStatusOk;
    zccStatus status = kStatusOk;
    zfsForm* list = target.FindItemizationForm(fieldIndex, row);
    if (!list) {
        const char* name = ItemizationNameFor(target.GetFieldType(status, fieldIndex));
        const zccNameKey key = name ? zccNameKey(name) : itemization->GetNameKey();
        list = status == kStatusOk ? zfsForm::zfsFormForParentField(status, target, key, fieldIndex, row) : nullptr;
        if (!list)
            return status == kStatusFormDefNotFound ? kStatusOk : status;
    }
    uint16_t highest = 0;
    return CopyItemizationRows(*itemization, *list, 0, "", highest);
}

// Values go by their text, so that a column of another type in the source still arrives; the voucher of a nested
// row begins with the voucher of the row it stood for.
zccStatus zfsConversionTransfer::CopyItemizationRows(const zimConversionForm& source, zfsForm& target,
                                                     uint16_t rowOffset, const std::string& prefix,
                                                     uint16_t& highestRow) {
    const uint16_t amount = source.GetFieldNumber(kItemAmountField);
    const uint16_t voucher = source.GetFieldNumber(kItemDescriptionField);
    const uint16_t targetAmount = target.FindField(kItemAmountField);
    const uint16_t targetVoucher = target.FindField(kItemDescriptionField);
    zccStatus status = kStatusOk;
    const uint16_t flags = ConversionFlags();
    uint16_t highestSource = 0;
    for (uint16_t column : {amount, voucher}) {
        for (uint16_t row = 1; column && row < zfdLineRecord::kUnlimitedRows; ++row) {
            const zfsFieldCell* cell = source.FindCell(column, row);
            if (!cell) {
                if (row > 64 && row > highestSource)
                    break;
                continue;
            }
            highestSource = std::max(highestSource, row);
        }
    }
    for (uint16_t row = 1; row <= highestSource && status == kStatusOk; ++row) {
        const uint16_t targetRow = static_cast<uint16_t>(rowOffset + row);
        for (const auto& [column, targetColumn] : {std::pair{amount, targetAmount}, {voucher, targetVoucher}}) {
            const zfsFieldCell* cell = column ? source.FindCell(column, row) : nullptr;
            if (!cell || !cell->HasValue() || !targetColumn)
                continue;
            highestRow = std::max(highestRow, targetRow);
            zccString text;
            status = cell->GetValue().Format(text, kFormatPlain);
            std::string carried = text.ToStdString();
            if (column == voucher && !prefix.empty())
                carried = prefix + carried;
            const uint8_t type = target.GetFieldType(status, targetColumn);
            zfsValuePtr value = status == kStatusOk ? MakeValueFromText(status, type, carried) : nullptr;
            if (status == kStatusOk)
                status = target.SetFieldValue(targetColumn, targetRow, std::move(value), {.cellFlags = flags});
            if (status == kStatusValueAdjusted)
                status = kStatusOk;
        }
    }
    bool nested = false;
    for (const zimConversionForm* child : source.GetChildren()) {
        if (child->GetKind() != zfdFormKind::kItemization || status != kStatusOk)
            continue;
        nested = true;
        std::string childPrefix = prefix;
        if (const zfsFieldCell* cell = voucher ? source.FindCell(voucher, child->GetParentRow()) : nullptr) {
            zccString text;
            cell->GetValue().Format(text, kFormatPlain);
            if (!text.IsEmpty())
                childPrefix += text.ToStdString() + " - ";
        }
        const uint16_t standing = static_cast<uint16_t>(rowOffset + child->GetParentRow());
        if (zfsFieldCell* cell = targetAmount ? target.FindCell(targetAmount, standing, true) : nullptr)
            cell->AddFlags(kNestedItemizationRow);
        status = CopyItemizationRows(*child, target, highestRow, childPrefix, highestRow);
    }
    if (nested && status == kStatusOk)
        status = CompactItemization(target, static_cast<uint16_t>(rowOffset + 1), highestRow);
    return status;
}

zccStatus zfsConversionTransfer::CompactItemization(zfsForm& target, uint16_t firstRow, uint16_t& highestRow) {
    const uint16_t amount = target.FindField(kItemAmountField);
    zccStatus status = kStatusOk;
    uint16_t line = amount ? target.GetFieldLine(status, amount) : 0;
    for (uint16_t row = firstRow; row <= highestRow && status == kStatusOk;) {
        const zfsFieldCell* cell = target.FindCell(amount, row, true);
        if (cell && cell->HasFlags(kNestedItemizationRow)) {
            status = target.DeleteRows(line, row, row);
            --highestRow;
        } else {
            ++row;
        }
    }
    return status;
}

zccStatus zfsConversionTransfer::Clear(zfsForm* form, uint16_t field, uint16_t row) {
    if (!form || row == kNoRow)
        return kStatusItemMissing;
    const uint16_t index = GetFieldIndex(*form, field);
    if (index == 0)
        return kStatusNameNotFound;
    const zccStatus status = StoreCell(*form, index, row, nullptr, true);
    return status == kStatusValueAdjusted ? kStatusOk : status;
}

zccStatus zfsConversionTransfer::CalcConvClearField(uint16_t field, uint16_t row) {
    return Clear(m_write, field, row);
}

zccStatus zfsConversionTransfer::CalcConvClearFieldAt(const zCalcCodePath& path, uint16_t field, uint16_t row) {
    if (IsSource(path))
        return kStatusItemMissing;
    zccStatus status = kStatusOk;
    zfsForm* form = FindTargetForm(status, path, false);
    return status != kStatusOk ? status : Clear(form, field, row);
}

// ---- Forms, rows and state

zccStatus zfsConversionTransfer::CalcConvSelectForms(const zCalcCodePath& path, bool asTarget) {
    zccStatus status = kStatusOk;
    if (asTarget) {
        if (IsSource(path))
            return kStatusItemMissing;
        m_write = FindTargetForm(status, path, true);
        return status;
    }
    m_read = FindReadForm(path);
    return kStatusOk;
}

bool zfsConversionTransfer::CalcConvFormExists(const zCalcCodePath& path) {
    return static_cast<bool>(FindReadForm(path));
}

int32_t zfsConversionTransfer::CalcConvGetCopyCount(const zCalcCodePath& path) {
    if (path.steps.empty())
        return 0;
    zCalcCodePath parentPath = path;
    parentPath.steps.pop_back();
    const uint16_t nameIndex = path.steps.back().name;
    if (IsSource(path)) {
        if (parentPath.steps.empty())
            return m_source.GetHighestCopy(nameIndex);
        const zimConversionForm* parent = FindSourceForm(parentPath);
        return parent ? parent->GetHighestCopy(nameIndex) : 0;
    }
    zfdBlockEntryC entry;
    if (!m_targetTable.GetEntry(nameIndex, entry))
        return 0;
    if (parentPath.steps.empty())
        return m_target.GetHighestCopyNumber(entry.GetName());
    zccStatus status = kStatusOk;
    const zfsForm* parent = FindTargetForm(status, parentPath, false);
    return parent ? parent->GetHighestChildCopyNumber(entry.GetName()) : 0;
}

int32_t zfsConversionTransfer::CalcConvRowInfo(int mode, const zccNameKey& name, const zCalcCodePath& path) {
    const ReadForm form = FindReadForm(path);
    if (!form)
        return mode == 1 ? 1 : 0;
    if (form.source) {
        switch (mode) {
        case 1:
            return form.source->GetFirstFreeRow(name);
        case 2:
            return form.source->GetLastUsedRow(name);
        default:
            return form.source->CountUsedRows(name);
        }
    }
    zccStatus status = kStatusOk;
    switch (mode) {
    case 1:
        return form.target->GetFirstFreeRowByName(status, name);
    case 2:
        return form.target->GetRowCountByName(status, name);
    default:
        return form.target->CountUsedRowsByName(status, name);
    }
}

char zfsConversionTransfer::GetTargetLineCode(uint16_t field) {
    if (!m_write)
        return 0;
    zccStatus status = kStatusOk;
    const std::optional<uint8_t> label = m_write->GetFirstRowLabel(status, GetFieldIndex(*m_write, field));
    return label ? static_cast<char>(*label) : 0;
}

// ---- Before a conversion runs again

namespace {

zccStatus ClearConvertedCells(zfsForm& form, uint16_t clearMask, uint16_t keepMask) {
    std::vector<std::pair<uint16_t, uint16_t>> cleared;
    form.GetCellTable()->ForEachCell([&](zfsFieldCell& cell) {
        if (cell.HasValue() && cell.HasFlags(clearMask) && !(cell.GetFlags() & keepMask))
            cleared.emplace_back(cell.GetFieldIndex(), cell.GetRow());
    });
    zccStatus status = kStatusOk;
    for (const auto& [field, row] : cleared) {
        if (zfsForm* itemization = form.FindItemizationForm(field, row))
            status = ClearConvertedCells(*itemization, clearMask, keepMask);
        if (status == kStatusOk)
            status = form.SetFieldValue(field, row, nullptr);
        if (status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

} // namespace

zccStatus zfsConversionTransfer::ClearConvertedValues(zfsFormSet& formSet, uint16_t clearMask, uint16_t keepMask) {
    const std::vector<zfsForm*> forms(formSet.GetForms().begin(), formSet.GetForms().end());
    for (zfsForm* form : forms) {
        if (form->IsItemization())
            continue;
        if (const zccStatus status = ClearConvertedCells(*form, clearMask, keepMask))
            return status;
    }
    return kStatusOk;
}
