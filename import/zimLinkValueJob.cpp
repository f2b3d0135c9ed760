#include "import/zimLinkValueJob.h"

#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdFormSetDef.h"
#include "import/importconstants.h"
#include "import/zgiPersistentData.h"
#include "import/zimImportNotation.h"

#include <cctype>

namespace {

// The number that the digits of a copy/line text make, 0 when it has none.
uint16_t DigitsOf(std::string_view text) {
    uint32_t number = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(c - '0'), UINT16_MAX);
    }
    return static_cast<uint16_t>(number);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsNoName(const zccNameKey& name) {
    return name == zccNameKey();
}

std::string Text(const zccString& text) {
    return text.ToStdString();
}

bool IsCopyKind(const zimFormCursor& cursor) {
    return cursor.IsFormKind(zfdFormKind::kAttachment) || cursor.IsFormKind(zfdFormKind::kAssociated);
}

} // namespace

zimLinkValueJob::CodesHold::CodesHold(zimLinkValueJob& job) : m_job(job) {
    if (m_job.m_codeHolds == 0)
        m_status = m_job.m_codes.Load();
    if (m_status == kStatusOk)
        ++m_job.m_codeHolds;
}

zimLinkValueJob::CodesHold::~CodesHold() {
    if (m_status == kStatusOk && --m_job.m_codeHolds == 0)
        static_cast<void>(m_job.m_codes.Unload());
}

zimLinkValueJob::zimLinkValueJob(zfsFormSet& formSet, uint8_t kinds)
    : zimFormVisitor(formSet, kinds), m_codes(formSet.GetDefinition()) {}

void zimLinkValueJob::ApplySignRule(uint8_t rule, std::string& text) {
    const size_t minus = text.find('-');
    switch (rule) {
    case zimCodeRule::kSignAbsolute:
        if (minus != std::string::npos)
            text.erase(minus, 1);
        break;
    case zimCodeRule::kSignNegative:
        if (minus == std::string::npos)
            text.insert(0, 1, '-');
        break;
    case zimCodeRule::kSignReversed:
        if (minus != std::string::npos)
            text.erase(minus, 1);
        else
            text.insert(0, 1, '-');
        break;
    default:
        break;
    }
}

void zimLinkValueJob::ApplySign(const zccCodeRecord& record, std::string& text) {
    ApplySignRule(record.Byte6(), text);
}

void zimLinkValueJob::GetFormTitle(const zccNameKey& formName, std::string& title) const {
    if (const zfdFormDef* definition = GetFormSet().FindFormDef(formName))
        title = Text(definition->GetTitle());
}

bool zimLinkValueJob::UsesCopyKeys(uint16_t code) {
    const CodesHold hold(*this);
    zccCodeRecord record;
    return hold.Status() == kStatusOk && m_codes.GetByCode(code, record) == kStatusOk &&
           record.Byte5() == zimCodeRule::kUsesCopyKeys;
}

bool zimLinkValueJob::SplitsByLines(uint16_t code) {
    const CodesHold hold(*this);
    zccCodeRecord record;
    return hold.Status() == kStatusOk && m_codes.GetByCode(code, record) == kStatusOk &&
           record.Byte13() == zimCodeRule::kRowsByLine;
}

uint16_t zimLinkValueJob::RowsOfLine(const zccCodeRecord& record) const {
    const zfdFormDef* definition = GetFormSet().FindFormDef(record.GetName1());
    if (!definition)
        return 0;
    const zfdTableLock lock(*definition);
    const uint16_t field = definition->FindField(record.GetName2());
    return field ? definition->GetRowCountOfField(field) : 0;
}

uint16_t zimLinkValueJob::GetRowsPerCopy(uint16_t code) {
    const CodesHold hold(*this);
    zccCodeRecord record;
    if (hold.Status() != kStatusOk || m_codes.GetByCode(code, record) != kStatusOk ||
        record.Byte13() != zimCodeRule::kRowsByLine)
        return 0;
    return RowsOfLine(record);
}

uint16_t zimLinkValueJob::GetGroupingMode(uint16_t code) {
    const CodesHold hold(*this);
    zccCodeRecord record;
    if (hold.Status() != kStatusOk || m_codes.GetByCode(code, record) != kStatusOk)
        return zimCodeRule::kGroupingNone;
    switch (record.Byte9()) {
    case zimCodeRule::kGroupByName:
        return zimCodeRule::kGroupingByName;
    case zimCodeRule::kGroupAll:
        return zimCodeRule::kGroupingAll;
    case zimCodeRule::kGroupByPayee:
        return zimCodeRule::kGroupingByPayee;
    default:
        return zimCodeRule::kGroupingNone;
    }
}

zccStatus zimLinkValueJob::ApplyValue(uint16_t code, std::span<zimImportItem* const> items) {
    const CodesHold hold(*this);
    if (hold.Status() != kStatusOk)
        return hold.Status();
    zccCodeRecord record;
    zccStatus status = m_codes.GetByCode(code, record);
    if (status == kStatusNoImportLink) {
        GetReport().AddProblem(status, code);
        return kStatusOk;
    }
    if (status != kStatusOk)
        return status;
    m_lastRow = record.Word7();
    const uint8_t method = record.Byte11();
    if (method == zimCodeRule::kDatedValue)
        return ApplyDated(record, items);
    // A method of 0 stands for one value, as 1 does.
    const uint8_t parts = std::max<uint8_t>(method, zimCodeRule::kSingleValue);
    return record.Byte5() == zimCodeRule::kUsesCopyKeys ? ApplyWithKeys(record, items, parts)
                                                        : ApplyWithoutKeys(record, items, parts);
}

zccStatus zimLinkValueJob::BuildPath(const zccCodeRecord& record, const zimImportItem& item, uint8_t parts) {
    if (item.ValueCount() != parts)
        return kStatusWrongValueCount;
    m_path.Reset();
    m_path.SetFormName(record.GetName1());
    m_path.SetRowBased(record.Byte13() == zimCodeRule::kRowsInOrder);
    m_path.AddStep(item.GetDescription(), record.GetName3(), record.Word7());
    std::string value = item.ValueAt(0);
    ApplySign(record, value);
    m_path.AddStep(value, record.GetName2(), record.Word7());
    for (uint8_t part = 2; part <= parts; ++part) {
        zccCodeRecord partRecord;
        if (const zccStatus status = m_codes.GetByCodeAndPart(record.Code(), part, partRecord))
            return status;
        value = item.ValueAt(part - 1u);
        ApplySign(partRecord, value);
        m_path.AddStep(value, partRecord.GetName2(), partRecord.Word7());
    }
    m_path.Finish();
    return kStatusOk;
}

zccStatus zimLinkValueJob::ApplyWithKeys(const zccCodeRecord& record, std::span<zimImportItem* const> items,
                                         uint8_t parts) {
    const bool single = parts == zimCodeRule::kSingleValue;
    const uint16_t rowsPerCopy = record.Byte13() == zimCodeRule::kRowsByLine ? RowsOfLine(record) : 0;
    const std::string suffix = Text(record.GetText1());
    for (size_t i = 0; i < items.size(); ++i) {
        const zimImportItem& item = *items[i];
        const uint16_t k = DigitsOf(item.GetCopyLine());
        Target target;
        uint16_t forcedRow = 0;
        if (rowsPerCopy > 0 && k > 0) {
            target.copy = static_cast<uint16_t>((k - 1) / rowsPerCopy + 1);
            forcedRow = static_cast<uint16_t>((k - 1) % rowsPerCopy + 1);
            target.key = std::to_string(target.copy) + suffix;
        } else {
            target.copy = k;
            target.key = item.GetCopyLine() + suffix;
        }
        zccStatus status = BuildPath(record, item, parts);
        if (status == kStatusWrongValueCount) {
            GetReport().AddProblem(status, record.Code(), Text(record.GetText2()), item);
            continue;
        }
        if (status != kStatusOk)
            return status;
        if (forcedRow) {
            m_path.SetAllRows(forcedRow);
        } else if (m_path.IsRowBased()) {
            const bool newCopy = i == 0 || !EqualNoCase(item.GetCopyLine(), items[i - 1]->GetCopyLine());
            m_path.SetAllRows(single && newCopy ? record.Word7() : m_lastRow);
        }
        // Items of one copy/line share an itemization; the last joins the one the earlier items made.
        if (single && !m_path.IsRowBased() && i + 1 < items.size()) {
            const bool sameAsNext = EqualNoCase(item.GetCopyLine(), items[i + 1]->GetCopyLine());
            const bool sameAsPrevious = i > 0 && EqualNoCase(item.GetCopyLine(), items[i - 1]->GetCopyLine());
            target.itemize = sameAsNext || sameAsPrevious;
        }
        if ((status = WriteAndReport(record, target, !single)) != kStatusOk)
            return status;
    }
    return kStatusOk;
}

zccStatus zimLinkValueJob::ApplyWithoutKeys(const zccCodeRecord& record, std::span<zimImportItem* const> items,
                                            uint8_t parts) {
    const bool single = parts == zimCodeRule::kSingleValue;
    Target target;
    for (const zimImportItem* item : items) {
        zccStatus status = BuildPath(record, *item, parts);
        if (status == kStatusWrongValueCount) {
            GetReport().AddProblem(status, record.Code(), Text(record.GetText2()), *item);
            continue;
        }
        if (status != kStatusOk)
            return status;
        target.itemize = single && items.size() > 1 && !m_path.IsRowBased();
        if (m_path.IsRowBased())
            m_path.SetAllRows(m_lastRow);
        if ((status = WriteAndReport(record, target, !single)) != kStatusOk)
            return status;
    }
    return kStatusOk;
}

zccStatus zimLinkValueJob::ApplyDated(const zccCodeRecord& record, std::span<zimImportItem* const> items) {
    for (const zimImportItem* item : items) {
        zccCodeRecord datePart;
        zccCodeRecord amountPart;
        const std::string* date = nullptr;
        const std::string* amount = nullptr;
        zccStatus status = kStatusOk;
        if (item->ValueCount() == 2) {
            date = &item->ValueAt(0);
            amount = &item->ValueAt(1);
            zccDate when;
            const bool readable = ReadImportDate(*date, when);
            bool found = false;
            for (uint8_t part = 1; part <= zimCodeRule::kLastDatePart && !found; part += 2) {
                if ((status = m_codes.GetByCodeAndPart(record.Code(), part, datePart)) != kStatusOk)
                    return status;
                zccDate first;
                zccDate last;
                found = readable && ReadImportDate(Text(datePart.GetText3()), first) &&
                        ReadImportDate(Text(datePart.GetText4()), last) &&
                        first.GetDayNumber() <= when.GetDayNumber() && when.GetDayNumber() <= last.GetDayNumber();
                if (found && (status = m_codes.GetByCodeAndPart(record.Code(), part + 1, amountPart)) != kStatusOk)
                    return status;
            }
            if (!found) {
                status = kStatusNoDateRange;
                GetReport().AddProblem(status, record.Code(), Text(record.GetText2()), *item);
                continue;
            }
        } else if (item->ValueCount() == 1) {
            amount = &item->ValueAt(0);
            if ((status = m_codes.GetByCodeAndPart(record.Code(), zimCodeRule::kUndatedAmountPart, amountPart)))
                return status;
        } else {
            status = kStatusWrongValueCount;
            GetReport().AddProblem(status, record.Code(), Text(record.GetText2()), *item);
            continue;
        }
        m_path.Reset();
        m_path.SetFormName(amountPart.GetName1());
        m_path.SetRowBased(amountPart.Byte13() == zimCodeRule::kRowsInOrder);
        std::string text;
        if (date) {
            text = *date;
            ApplySign(datePart, text);
            m_path.AddStep(text, datePart.GetName2(), datePart.Word7());
        }
        text = *amount;
        ApplySign(amountPart, text);
        m_path.AddStep(text, amountPart.GetName2(), amountPart.Word7());
        m_path.Finish();
        if ((status = WriteAndReport(amountPart, Target{}, false)) != kStatusOk)
            return status;
    }
    return kStatusOk;
}

zccStatus zimLinkValueJob::WriteAndReport(const zccCodeRecord& record, const Target& target, bool severalParts) {
    zccStatus status = WritePath(target);
    if (status == kStatusOk || status == kStatusOutOfMemory)
        return status;
    if (severalParts && target.key.empty() && status == kStatusInvalid)
        status = kStatusValuesNotWritten;
    std::string title;
    GetFormTitle(m_path.GetFormName(), title);
    const std::vector<std::string> texts = m_path.Texts();
    GetReport().AddProblem(status, record.Code(), Text(record.GetText2()), title, texts);
    return kStatusOk;
}

zccStatus zimLinkValueJob::FindTopForm(const zfdFormDef& definition, const Target& target, zfsForm*& form) {
    zfsFormSet& formSet = GetFormSet();
    const zccNameKey& name = definition.GetName();
    form = nullptr;
    zccString key(target.key);
    bool tag = false;
    for (zfsForm* copy : formSet.FormsNamed(name)) {
        if (zimFormCursor(copy).HasTag(key)) {
            form = copy;
            break;
        }
    }
    if (!form) {
        for (zfsForm* copy : formSet.FormsNamed(name)) {
            if (!copy->FindRecordByType(zgiPersistentData::kClassId) && copy->GetCopyNumber() == target.copy) {
                form = copy;
                tag = true;
                break;
            }
        }
    }
    zccStatus status = kStatusOk;
    if (!form) {
        const uint16_t most = definition.GetMaxCopies();
        if (most && formSet.GetHighestCopyNumber(name) >= most)
            return kStatusCopyLimitReached;
        form = zfsForm::Create(status, formSet, name);
        if (status != kStatusOk)
            return status;
        tag = true;
    }
    return tag ? zimFormCursor(form).AttachTag(key) : kStatusOk;
}

zccStatus zimLinkValueJob::FindChildForm(zfsForm& main, const zfdFormDef& definition, uint16_t mainKind,
                                         const Target& target, zfsForm*& form) {
    const zccNameKey& name = definition.GetName();
    zimFormCursor mainCursor(&main);
    zimFormCursor child;
    const zccString key(target.key);
    zccStatus status = mainCursor.FindTaggedChild(name, key, child);
    if (status == kStatusOk && child.IsEmpty()) {
        if (definition.GetMaxCopies() == 1) {
            const auto children = mainCursor.ChildForms(status, name);
            for (zfsForm* each = children ? children->FirstMatch() : nullptr; each; each = children->NextMatch()) {
                if (!each->FindRecordByType(zgiPersistentData::kClassId)) {
                    child.SetForm(each);
                    break;
                }
            }
        } else {
            const uint16_t copy = mainKind == zfdFormKind::kAttachment ? 1 : target.copy;
            status = mainCursor.FindUntaggedChild(name, copy, child);
        }
        if (status == kStatusOk && child.IsEmpty()) {
            const uint16_t most = definition.GetMaxCopies();
            if (most && mainCursor.GetHighestChildCopy(name) >= most)
                return kStatusCopyLimitReached;
            status = mainCursor.CreateChildForm(name, child);
        }
        if (status == kStatusOk)
            status = child.AttachTag(key);
    }
    form = child.GetForm();
    return status;
}

zccStatus zimLinkValueJob::FindTargetForm(const Target& target) {
    zimFormCursor& cursor = GetCursor();
    const zccNameKey& name = m_path.GetFormName();
    if (cursor.HasName(name) && (target.key.empty() || cursor.HasTag(zccString(target.key))))
        return kStatusOk;
    zfsFormSet& formSet = GetFormSet();
    const zfdFormDef* definition = formSet.FindFormDef(name);
    if (!definition)
        return kStatusFormDefNotFound;
    zccStatus status = kStatusOk;
    zfsForm* form = nullptr;
    const zfdFormDef* mainDefinition = definition->GetFormKind() == zfdFormKind::kAssociated
                                           ? formSet.FindFormDef(definition->GetParentFormName())
                                           : nullptr;
    const uint16_t mainKind = mainDefinition ? mainDefinition->GetFormKind() : 0;
    if (mainKind == zfdFormKind::kAttachment || mainKind == zfdFormKind::kMain) {
        zfsForm* main = nullptr;
        if (mainKind == zfdFormKind::kAttachment && !target.key.empty()) {
            status = FindTopForm(*mainDefinition, target, main);
        } else if (!(main = formSet.FindFirstForm(mainDefinition->GetName()))) {
            main = zfsForm::Create(status, formSet, mainDefinition->GetName());
        }
        if (status != kStatusOk)
            return status;
        if (!target.key.empty()) {
            status = FindChildForm(*main, *definition, mainKind, target, form);
        } else {
            zimFormCursor child;
            const auto children = zimFormCursor(main).ChildForms(status, name);
            child.SetForm(children ? children->FirstMatch() : nullptr);
            if (status == kStatusOk && child.IsEmpty())
                status = zimFormCursor(main).CreateChildForm(name, child);
            form = child.GetForm();
        }
    } else if (!target.key.empty()) {
        status = FindTopForm(*definition, target, form);
    } else if (!(form = formSet.FindFirstForm(name))) {
        form = zfsForm::Create(status, formSet, name);
    }
    if (status == kStatusOk)
        cursor.SetForm(form);
    return status;
}

bool zimLinkValueJob::AreStepsEmpty(zccStatus& status, zimFormCursor& cursor) const {
    for (size_t i = 0; i < m_path.Count() && status == kStatusOk; ++i) {
        const zimLinkStep& step = m_path.At(i);
        if (!IsNoName(step.field) && !cursor.IsFieldEmpty(status, step.field, step.row))
            return false;
    }
    return status == kStatusOk;
}

zccStatus zimLinkValueJob::WriteTitle(zimFormCursor& cursor) {
    if (!IsCopyKind(cursor) || m_path.Count() < 2)
        return kStatusOk;
    const zimLinkStep& first = m_path.First();
    zccStatus status = kStatusOk;
    if (first.text.empty() || IsNoName(first.field) || !cursor.IsTitleField(first.field) ||
        !cursor.IsFieldEmpty(status, first.field, first.row))
        return status;
    return cursor.SetFieldFromText(first.field, first.row, GetCellFlag(), first.text);
}

zccStatus zimLinkValueJob::WriteSteps(zimFormCursor& cursor) {
    for (size_t i = 0; i < m_path.Count(); ++i) {
        const zimLinkStep& step = m_path.At(i);
        if (IsNoName(step.field) || step.text.empty())
            continue;
        if (const zccStatus status = cursor.SetFieldFromText(step.field, step.row, GetCellFlag(), step.text))
            return status;
    }
    m_lastRow = m_path.LastRow() ? m_path.LastRow() : m_lastRow;
    return kStatusOk;
}

zccStatus zimLinkValueJob::AddItemizationLine(zimFormCursor& itemization) {
    if (m_path.Count() > 2)
        return kStatusItemizationFull;
    uint16_t row = 0;
    zccStatus status = FindFreeItemizationRow(itemization, row);
    if (status != kStatusOk)
        return status;
    if (row == 0)
        return kStatusItemizationFull;
    m_freeRowFrom[itemization.GetForm()] = static_cast<uint16_t>(row + 1);
    status = itemization.SetFieldFromText(kItemAmountField, row, GetCellFlag(), m_path.Last().text);
    if (status == kStatusOk && m_path.Count() == 2 && !m_path.First().text.empty())
        status = itemization.SetFieldFromText(kItemDescriptionField, row, GetCellFlag(), m_path.First().text);
    return status;
}

zccStatus zimLinkValueJob::FindFreeItemizationRow(zimFormCursor& itemization, uint16_t& row) {
    row = 0;
    zccStatus status = kStatusOk;
    const uint16_t rows = itemization.GetLineRows(status, kItemAmountField);
    const auto hint = m_freeRowFrom.find(itemization.GetForm());
    for (uint16_t candidate = hint == m_freeRowFrom.end() ? 1 : hint->second; candidate <= rows && status == kStatusOk;
         ++candidate) {
        if (itemization.IsFieldEmpty(status, kItemAmountField, candidate)) {
            row = candidate;
            break;
        }
    }
    return status;
}

zccStatus zimLinkValueJob::TurnIntoItemization(zimFormCursor& cursor, bool markDescription) {
    zccNameKey field;
    uint16_t row = 0;
    m_path.LastStep(field, row);
    zimFormCursor itemization;
    zccStatus status = cursor.CreateItemization(field, row, itemization);
    uint16_t firstRow = 0;
    if (status == kStatusOk)
        status = itemization.FindFirstEmptyRow(kItemAmountField, firstRow);
    if (status == kStatusOk && firstRow == 0)
        status = kStatusItemizationFull;
    if (status == kStatusOk)
        status = cursor.MoveValue(field, row, itemization, kItemAmountField, firstRow);
    const zimLinkStep& first = m_path.First();
    if (status == kStatusOk && m_path.Count() == 2 && !IsNoName(first.field)) {
        if (IsCopyKind(cursor) && cursor.IsTitleField(first.field))
            status = cursor.CopyValue(first.field, first.row, itemization, kItemDescriptionField, firstRow);
        else
            status = cursor.MoveValue(first.field, first.row, itemization, kItemDescriptionField, firstRow);
        if (status == kStatusOk && markDescription)
            status = cursor.SetFieldFromText(first.field, first.row, GetCellFlag(),
                                             Text(LoadEngineString(zimString::kSeeItemization)));
    }
    return status == kStatusOk ? AddItemizationLine(itemization) : status;
}

zccStatus zimLinkValueJob::WriteRowBased(zimFormCursor& cursor, uint16_t rows) {
    zccStatus status = kStatusOk;
    const uint16_t start = std::min<uint16_t>(static_cast<uint16_t>(std::min<uint32_t>(m_lastRow + 1u, rows)), rows);
    for (uint16_t row = std::max<uint16_t>(start, 1); row <= rows; ++row) {
        m_path.SetAllRows(row);
        m_lastRow = row;
        if (AreStepsEmpty(status, cursor))
            return WriteSteps(cursor);
        if (status != kStatusOk)
            return status;
        if (row < rows)
            continue;
        zccNameKey field;
        uint16_t last = 0;
        m_path.LastStep(field, last);
        zimFormCursor itemization;
        if ((status = cursor.FindItemization(field, last, itemization)) != kStatusOk)
            return status;
        if (itemization.IsEmpty())
            return TurnIntoItemization(cursor, true);
        const zimLinkStep& first = m_path.First();
        if (m_path.Count() == 2 && !IsNoName(first.field) && cursor.IsFieldEmpty(status, first.field, first.row))
            status = cursor.SetFieldFromText(first.field, first.row, GetCellFlag(),
                                             Text(LoadEngineString(zimString::kSeeItemization)));
        return status == kStatusOk ? AddItemizationLine(itemization) : status;
    }
    return status;
}

zccStatus zimLinkValueJob::WritePath(const Target& target) {
    zccStatus status = FindTargetForm(target);
    if (status != kStatusOk)
        return status;
    zimFormCursor& cursor = GetCursor();
    zccNameKey field;
    uint16_t row = 0;
    m_path.LastStep(field, row);
    zimFormCursor itemization;
    if ((status = cursor.FindItemization(field, row, itemization)) != kStatusOk)
        return status;
    if (!itemization.IsEmpty()) {
        status = WriteTitle(cursor);
        return status == kStatusOk ? AddItemizationLine(itemization) : status;
    }
    if (AreStepsEmpty(status, cursor)) {
        if (!target.itemize)
            return WriteSteps(cursor);
        status = WriteTitle(cursor);
        if (status == kStatusOk)
            status = cursor.CreateItemization(field, row, itemization);
        return status == kStatusOk ? AddItemizationLine(itemization) : status;
    }
    if (status != kStatusOk)
        return status;
    const uint16_t rows = cursor.GetLineRows(status, field);
    if (status != kStatusOk)
        return status;
    if (m_path.IsRowBased() && rows > 0)
        return WriteRowBased(cursor, rows);
    return TurnIntoItemization(cursor, false);
}

zccStatus zimLinkValueJob::RemoveImportedValues(uint8_t kinds) {
    zccStatus status = kStatusOk;
    const zfsFormOrder order{true, zfsAnchorMode::SortOnly, zfsFormOrder::kHeaderTexts, zfdFormHeader::kMessageNumber};
    for (const uint8_t kind : zimLinkKind::kWalkOrder) {
        if (!(kinds & kind))
            continue;
        const uint16_t flag = CellFlagOfKinds(kind);
        zfsFormIterator forms(status, GetFormSet(), order);
        for (zfsForm* form = forms.FirstMatch(); form && status == kStatusOk; form = forms.NextMatch())
            status = zimFormCursor(form).ClearValuesWithFlag(flag);
        if (status != kStatusOk)
            return status;
    }
    return status;
}

zccStatus zimLinkValueJob::UnlinkCode(uint16_t code, uint8_t kinds) {
    return ChangeCodeMarks(code, kinds, 0, false);
}

zccStatus zimLinkValueJob::RemoveCodeValues(uint16_t code, uint8_t kinds, uint16_t partCount) {
    return ChangeCodeMarks(code, kinds, partCount, true);
}

zccStatus zimLinkValueJob::ChangeCodeMarks(uint16_t code, uint8_t kinds, uint16_t partCount, bool clearValues) {
    const CodesHold hold(*this);
    if (hold.Status() != kStatusOk)
        return hold.Status();
    zccCodeRecord record;
    zccStatus status = m_codes.GetByCode(code, record);
    if (status != kStatusOk) {
        GetReport().AddProblem(status, code);
        return kStatusOk;
    }
    m_path.Reset();
    m_path.SetFormName(record.GetName1());
    m_path.SetRowBased(record.Byte13() == zimCodeRule::kRowsInOrder || record.Byte13() == zimCodeRule::kRowsByLine);
    m_path.AddStep({}, record.GetName3(), record.Word7());
    m_path.AddStep({}, record.GetName2(), record.Word7());
    const uint8_t method = record.Byte11();
    const uint16_t parts = clearValues && partCount                                                    ? partCount
                           : method != zimCodeRule::kSingleValue && method != zimCodeRule::kDatedValue ? method
                                                                                                       : 1;
    for (uint8_t part = 2; part <= parts; ++part) {
        zccCodeRecord partRecord;
        if (m_codes.GetByCodeAndPart(code, part, partRecord) == kStatusOk)
            m_path.AddStep({}, partRecord.GetName2(), partRecord.Word7());
    }
    m_path.Finish();

    // The forms the code's values can be on.
    zfsFormSet& formSet = GetFormSet();
    std::vector<zfsForm*> targets;
    if (const zfdFormDef* definition = formSet.FindFormDef(record.GetName1())) {
        const zccNameKey& name = definition->GetName();
        const zfdFormDef* main = definition->GetFormKind() == zfdFormKind::kAssociated
                                     ? formSet.FindFormDef(definition->GetParentFormName())
                                     : nullptr;
        if (definition->GetFormKind() == zfdFormKind::kAssociated) {
            for (zfsForm* parent : main ? formSet.FormsNamed(main->GetName()) : std::span<zfsForm* const>()) {
                if (main->GetFormKind() == zfdFormKind::kMain && parent != formSet.FindFirstForm(main->GetName()))
                    continue;
                const auto children = zimFormCursor(parent).ChildForms(status, name);
                for (zfsForm* child = children ? children->FirstMatch() : nullptr; child; child = children->NextMatch())
                    targets.push_back(child);
            }
        } else if (definition->GetFormKind() == zfdFormKind::kMain) {
            if (zfsForm* form = formSet.FindFirstForm(name))
                targets.push_back(form);
        } else {
            for (zfsForm* form : formSet.FormsNamed(name))
                targets.push_back(form);
        }
    }

    for (const uint8_t kind : zimLinkKind::kWalkOrder) {
        if (!(kinds & kind))
            continue;
        const uint16_t flag = CellFlagOfKinds(kind);
        for (zfsForm* form : targets) {
            zimFormCursor cursor(form);
            zccNameKey lastField;
            uint16_t lastRow = 0;
            m_path.LastStep(lastField, lastRow);
            const uint16_t lineRows = m_path.IsRowBased() ? cursor.GetLineRows(status, lastField) : 0;
            uint16_t first = 0;
            uint16_t rows = 0;
            if (lineRows) {
                const uint16_t used = cursor.GetUsedRows(status, lastField);
                first = 1;
                rows = used ? used : lineRows;
            }
            for (uint16_t row = first; row <= rows && status == kStatusOk; ++row) {
                for (size_t i = 0; i < m_path.Count() && status == kStatusOk; ++i) {
                    const zimLinkStep& step = m_path.At(i);
                    if (IsNoName(step.field))
                        continue;
                    const uint16_t at = lineRows ? row : step.row;
                    zimFormCursor itemization;
                    status = cursor.FindItemization(step.field, at, itemization);
                    if (status == kStatusOk && !itemization.IsEmpty())
                        status =
                            clearValues ? itemization.ClearValuesWithFlag(flag) : itemization.ClearFlagOfCells(flag);
                    if (status == kStatusOk)
                        status = clearValues ? cursor.ClearFieldWithFlag(step.field, at, flag)
                                             : cursor.ClearFieldFlag(step.field, at, flag);
                }
                if (!lineRows)
                    break;
            }
            if (status != kStatusOk) {
                GetReport().AddProblem(status, code);
            }
        }
    }
    return status;
}
