// Looking at tables. A table is a line of the definition whose fields occur in rows 1, 2, ... A row is in use when one
// of its cells holds a value or when there is a continuation form for it: a copy, numbered like the row, of the form
// that the line's first field leads to.

#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

std::vector<const zfsForm*> ChainFromTop(const zfsForm* form) {
    std::vector<const zfsForm*> chain;
    for (; form; form = form->GetParentForm())
        chain.push_back(form);
    std::ranges::reverse(chain);
    return chain;
}

bool HasParentWithCopies(const zfsForm& form) {
    for (const zfsForm* parent = form.GetParentForm(); parent; parent = parent->GetParentForm()) {
        const zfdFormDef* definition = parent->GetDefinition();
        if (parent->GetKind() != zfdFormKind::kMain && definition && definition->GetMaxCopies() != 1)
            return true;
    }
    return false;
}

// False for a candidate that hangs below another copy of the form, or of one of its parents.
bool Continues(const zfsForm& candidate, const zfsForm& form) {
    if ((candidate.GetKind() & kTopLevelKinds) || !HasParentWithCopies(candidate))
        return true;
    const auto theirs = ChainFromTop(&candidate);
    const auto ours = ChainFromTop(&form);
    if (theirs.front() != ours.front())
        return false;
    const auto [their, our] = std::ranges::mismatch(theirs, ours);
    return their == theirs.end() || our == ours.end() || (*their)->GetNameKey() != (*our)->GetNameKey();
}

} // namespace

// Lines of one name are one table, that of the first.
zfdLineRecord zfsForm::GetTable(zccStatus& status, uint16_t line) const {
    const zfsDefinitionLock lock(status, *this);
    if (status != kStatusOk)
        return {};
    const zfdLineRecord* record = m_definition->GetLineRecord(line);
    if (!record) {
        status = kStatusNameNotFound;
        return {};
    }
    const bool isNamed = !record->key.IsBlank() && !m_definition->HasStoredFormat();
    zfdLineRecord table = isNamed ? *m_definition->FindLineRecordByName(record->key) : *record;
    table.lastField = std::min(table.lastField, m_definition->GetFieldCount());
    return table;
}

zccStatus zfsForm::FindLineByName(const zccNameKey& name, uint16_t& line) const {
    zccStatus status = kStatusOk;
    const zfsDefinitionLock lock(status, *this);
    line = status == kStatusOk ? m_definition->FindLineIndexByKey(name) : 0;
    return status == kStatusOk && line == 0 ? kStatusNameNotFound : status;
}

uint16_t zfsForm::LineNamed(zccStatus& status, const zccNameKey& name) const {
    uint16_t line = 0;
    if (status == kStatusOk)
        status = FindLineByName(name, line);
    return line;
}

zccStatus zfsForm::GetLineKey(uint16_t line, zccNameKey& name) const {
    zccStatus status = kStatusOk;
    name = GetTable(status, line).key;
    return status;
}

bool zfsForm::RowHoldsFlags(const zfdLineRecord& table, uint16_t row, uint16_t cellFlags) const {
    for (unsigned field = table.firstField; field <= table.lastField; ++field) {
        const zfsFieldCell* cell = FindCell(field, row);
        if (cell && cell->HasFlags(cellFlags))
            return true;
    }
    return false;
}

std::span<zfsForm* const> zfsForm::ContinuationCandidates(zccStatus& status, uint16_t line) const {
    if (status != kStatusOk)
        return {};
    zccNameKey name;
    status = m_definition ? m_definition->GetLinkedNamesOfLineIndex(line, name) : kStatusNoObject;
    if (status == kStatusKeyNotFound || status == kStatusNoSuchResource)
        status = kStatusOk;
    return m_formSet.FormsNamed(name);
}

zfsForm* zfsForm::GetTableRowForm(zccStatus& status, uint16_t line, uint16_t row) const {
    for (zfsForm* candidate : ContinuationCandidates(status, line)) {
        if (candidate->m_copyNumber == row && Continues(*candidate, *this))
            return candidate;
    }
    return nullptr;
}

// The same answers as GetTable and ContinuationCandidates give for the line, from a fresh status.
zfsFormSet::ReadDefinitionFacts::LineFacts zfsForm::LookUpLineFacts(uint16_t line) const {
    zfsFormSet::ReadDefinitionFacts::LineFacts facts;
    facts.line = line;
    const zfdLineRecord table = GetTable(facts.tableStatus, line);
    facts.firstField = table.firstField;
    facts.lastField = table.lastField;
    if (facts.tableStatus != kStatusOk)
        return facts;
    facts.linkStatus = m_definition ? m_definition->GetLinkedNamesOfLineIndex(line, facts.linkedName) : kStatusNoObject;
    if (facts.linkStatus == kStatusKeyNotFound || facts.linkStatus == kStatusNoSuchResource)
        facts.linkStatus = kStatusOk;
    return facts;
}

uint16_t zfsForm::GetRowCount(zccStatus& status, uint16_t line, zfsRowCountMode mode) const {
    if (mode == zfsRowCountMode::Remembered && m_members.FindByLine(line))
        return m_members.GetUsedRows(status, line);
    // While forms are read, what the definition says of the line is looked up once for all its forms.
    if (zfsFormSet::ReadDefinitionFacts* read =
            status == kStatusOk && m_definition ? m_formSet.ReadFactsFor(*m_definition) : nullptr) {
        auto known = std::ranges::find(read->lines, line, &zfsFormSet::ReadDefinitionFacts::LineFacts::line);
        if (known == read->lines.end())
            known = read->lines.insert(known, LookUpLineFacts(line));
        const zfsFormSet::ReadDefinitionFacts::LineFacts facts = *known;
        status = facts.tableStatus;
        if (status != kStatusOk)
            return 0;
        uint16_t rows = m_cells.GetHighestRow(facts.firstField, facts.lastField);
        status = facts.linkStatus;
        for (const zfsForm* candidate : m_formSet.FormsNamed(facts.linkedName)) {
            if (candidate->m_copyNumber > rows && Continues(*candidate, *this))
                rows = candidate->m_copyNumber;
        }
        return status == kStatusOk ? rows : 0;
    }
    const zfdLineRecord table = GetTable(status, line);
    uint16_t rows = m_cells.GetHighestRow(table.firstField, table.lastField);
    for (const zfsForm* candidate : ContinuationCandidates(status, line)) {
        if (candidate->m_copyNumber > rows && Continues(*candidate, *this))
            rows = candidate->m_copyNumber;
    }
    return status == kStatusOk ? rows : 0;
}

uint16_t zfsForm::GetRowCountByName(zccStatus& status, const zccNameKey& table, zfsRowCountMode mode) const {
    return GetRowCount(status, LineNamed(status, table), mode);
}

bool zfsForm::IsRowUsed(zccStatus& status, uint16_t line, uint16_t row) const {
    return RowHasCellFlags(status, line, row, kCellHasValue) || GetTableRowForm(status, line, row);
}

bool zfsForm::IsRowUsedByName(zccStatus& status, const zccNameKey& table, uint16_t row) const {
    return IsRowUsed(status, LineNamed(status, table), row);
}

uint16_t zfsForm::CountUsedRows(zccStatus& status, uint16_t line) const {
    uint16_t used = 0;
    for (uint16_t row = GetRowCount(status, line); row > 0; --row)
        used += IsRowUsed(status, line, row);
    return used;
}

uint16_t zfsForm::CountUsedRowsByName(zccStatus& status, const zccNameKey& table) const {
    return CountUsedRows(status, LineNamed(status, table));
}

uint16_t zfsForm::GetFirstFreeRowByName(zccStatus& status, const zccNameKey& table) const {
    const uint16_t line = LineNamed(status, table);
    const uint16_t capacity = GetTable(status, line).rowCount;
    const uint16_t rows = GetRowCount(status, line);
    unsigned row = 1;
    while (row <= rows && IsRowUsed(status, line, row))
        ++row;
    return status == kStatusOk && row <= capacity ? row : 0;
}

bool zfsForm::RowHasCellFlags(zccStatus& status, uint16_t line, uint16_t row, uint16_t cellFlags) const {
    const zfdLineRecord table = GetTable(status, line);
    return status == kStatusOk && RowHoldsFlags(table, row, cellFlags);
}

zccStatus zfsForm::CollectRowItemizations(uint16_t line, uint16_t row, zccObjectArray<zfsForm>& itemizations) const {
    zccStatus status = kStatusOk;
    const zfdLineRecord table = GetTable(status, line);
    for (unsigned field = table.firstField; field <= table.lastField && status == kStatusOk; ++field) {
        if (zfsForm* itemization = FindItemizationForm(field, row))
            status = itemizations.Add(itemization);
    }
    return status;
}

uint16_t zfsForm::GetRowOfLabel(zccStatus& status, uint16_t field, zccTextView label) const {
    if (label.empty()) {
        const zfsDefinitionLock lock(status, *this);
        return 0;
    }
    const std::optional<uint8_t> firstLabel = GetFirstRowLabel(status, field);
    return firstLabel ? RowOfLabel(*firstLabel, label) : 0;
}

std::optional<uint8_t> zfsForm::GetFirstRowLabel(zccStatus& status, uint16_t field) const {
    const zfsDefinitionLock lock(status, *this);
    const uint16_t line = status == kStatusOk ? m_definition->FindLineOfField(field) : 0;
    if (line == 0)
        return std::nullopt;
    const zfdLineRecord* record = m_definition->GetLineRecord(line);
    return static_cast<uint8_t>(record ? record->firstRowLabel : '\0');
}

zccStatus zfsForm::GetRowLabel(uint16_t field, uint16_t row, zccString& label) const {
    return GetRowLabelOf(field, row, m_definition, label);
}

zccStatus zfsForm::GetRowLabelOf(uint16_t field, uint16_t row, const zfdFormDef* definition, zccString& label) {
    return FormatRowLabel(DescribeRowLabels(field, definition), row, label);
}

zfsForm::RowLabels zfsForm::DescribeRowLabels(uint16_t field, const zfdFormDef* definition) {
    RowLabels labels{.definition = definition, .field = field};
    if (!definition) {
        labels.status = kStatusNoObject;
        return labels;
    }
    const zfdTableLock lock(*definition);
    const zfdFieldRecord* record = definition->GetFieldRecord(field);
    if (!record) {
        labels.status = lock.GetStatus();
        return labels;
    }
    labels.onLine = record->Has(zfdFieldRecord::kOnLine);
    if (const zfdLineRecord* line =
            labels.onLine ? definition->GetLineRecord(definition->FindLineOfField(field)) : nullptr)
        labels.firstRowLabel = line->firstRowLabel;
    return labels;
}

zccStatus zfsForm::FormatRowLabel(const RowLabels& labels, uint16_t row, zccString& label) {
    if (labels.status != kStatusOk || !labels.onLine)
        return labels.status;
    zfdFieldInfo info;
    info.onLine = true;
    info.firstRowLabel = labels.firstRowLabel;
    return info.HasNonDigitLineCode() ? label.AssignText(std::string(1, info.GetLineCodeChar(row)))
                                      : label.SetUnsigned(info.GetLineCodeIndex(row));
}
