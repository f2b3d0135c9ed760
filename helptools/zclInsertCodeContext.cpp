#include "helptools/zclInsertCodeContext.h"

#include "calc/status.h"
#include "calc/zCalcOperandVisitor.h"
#include "formdefs/zfdEngineServices.h"
#include "helptools/helpids.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"

#include <algorithm>
#include <utility>

namespace {

namespace Kind {
constexpr uint8_t kCall = 5;
constexpr uint8_t kCallToo = 51;
constexpr uint8_t kEmit = 100;
constexpr uint8_t kMessages = 103;
constexpr uint8_t kOverrides = 105;
} // namespace Kind

// The kind word of an emit statement that makes a finding for information.
constexpr uint16_t kEmitInformation = 1;
constexpr uint32_t kTextSize = 2000;
constexpr uint32_t kTextGrowth = 1000;

std::string Upper(zccTextView text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

// "FORM.FIELD" or "FORM.FIELD[row]", the form with its path and copy; empty when it cannot be built.
std::string FieldReferenceText(const zfsForm& form, uint16_t field, uint16_t row) {
    zccStatus status = kStatusOk;
    const zfdRefName path(status, form);
    zccNameKey name;
    if (status != kStatusOk || form.GetFieldName(field, name) != kStatusOk || name.ToText().empty())
        return {};
    std::string text = std::string(path.GetTextPtr()) + "." + name.ToText();
    if (row != 0)
        text += "[" + std::to_string(row) + "]";
    return text;
}

} // namespace

zclInsertCodeContext::zclInsertCodeContext(zccStatus& status, zfsFormSet* formSet, zfsMessageList* questions,
                                           uint16_t mode, uint16_t buildGroups) {
    if (status != kStatusOk)
        return;
    status = m_definitions.Bind(formSet ? formSet->GetDefinition() : nullptr);
    if (status == kStatusOk)
        status = Open(formSet, questions, mode, buildGroups);
}

zclInsertCodeContext::~zclInsertCodeContext() {
    Reset();
}

zccStatus zclInsertCodeContext::Open(zfsFormSet* formSet, zfsMessageList* questions, uint16_t mode,
                                     uint16_t buildGroups) {
    Reset();
    zccStatus status = kStatusOk;
    if (formSet) {
        SetContext(formSet);
        if (m_definitions.GetDefinition() != formSet->GetDefinition())
            status = m_definitions.Bind(formSet->GetDefinition());
    } else if (!GetContext()) {
        status = kStatusNoEvaluationFormSet;
    }
    if (questions)
        m_questions = questions;
    else if (status == kStatusOk && !m_questions)
        status = kStatusNoQuestionSource;
    if (mode)
        m_mode = mode;
    else if (status == kStatusOk && !m_mode)
        status = kStatusNoEvaluationMode;
    if (status == kStatusOk && buildGroups == 1)
        status = ReadGroups();
    if (status != kStatusOk)
        Reset();
    return status;
}

void zclInsertCodeContext::ResetActivations() {
    m_currentGroup = kNone;
    m_currentItem = nullptr;
    m_itemSource.clear();
    zCalcExpression::Reset();
    m_activations.clear();
    m_definitions.ReleaseGroupReader();
    m_lastForm = zccString();
    m_lastField = zccString();
}

void zclInsertCodeContext::Reset() {
    ResetActivations();
    m_results.clear();
    m_cursor = kNone;
    m_groups.clear();
    m_w3Flag = false;
    m_w2Flag = false;
}

zccStatus zclInsertCodeContext::ReadGroups() {
    zfdBlock3400* list = m_definitions.GetGroupList();
    if (!list)
        return kStatusOutOfMemory;
    // A definition without checks has no list at all: it has no groups.
    if (list->Load() != kStatusOk)
        return kStatusOk;
    list->Rewind();
    zccStatus status = kStatusOk;
    for (zfdScreenEntry entry; list->Next(status, entry);) {
        auto group = std::make_unique<zclCheckGroup>(entry.number, entry.name, entry.displayText, entry.words[0],
                                                     entry.words[1], entry.words[2]);
        group->SetListPosition(static_cast<uint16_t>(m_groups.size()));
        m_groups.push_back(std::move(group));
    }
    list->Unload();
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const auto& a, const auto& b) { return a->GetNumber() < b->GetNumber(); });
    return status;
}

zclCheckGroup* zclInsertCodeContext::GetResult(size_t index) {
    if (index >= m_groups.size())
        return nullptr;
    m_groups[index]->SetListPosition(static_cast<uint16_t>(index));
    return m_groups[index].get();
}

void zclInsertCodeContext::OpenGroup(zccStatus& status, uint16_t group) {
    if (status != kStatusOk)
        return;
    if (group >= m_groups.size()) {
        status = kStatusScriptNotLoaded;
        return;
    }
    zfdProgramBlock* reader = m_definitions.LoadGroupReader(status, m_groups[group]->GetNumber());
    if (!reader)
        return;
    auto activation = std::make_unique<Activation>();
    activation->frame.kind = zclCheckFrame::kGroupScript;
    activation->frame.group = group;
    auto tokens = std::make_unique<zfdWordListArray>();
    if (!zfdPassDataAtOffset(reader->GetValueA(), *tokens)) {
        status = kStatusScriptNotLoaded;
        return;
    }
    activation->values.FillFromTokens(status, reader->GetValueA().GetBody(), zCalcValueArray());
    if (status != kStatusOk)
        return;
    m_currentGroup = group;
    m_activations.push_back(std::move(activation));
    SetTokens(std::move(tokens), &m_activations.back()->values);
}

zclCodeItem* zclInsertCodeContext::SelectEntry(zccStatus& status, uint16_t group) {
    if (status != kStatusOk)
        return nullptr;
    m_statements = 0;
    if (m_currentGroup != group || m_activations.empty()) {
        ResetActivations();
        OpenGroup(status, group);
        std::erase_if(m_results, [group](const auto& item) { return item->GetNumber() == group; });
        m_cursor = std::min<int32_t>(m_cursor, static_cast<int32_t>(m_results.size()) - 1);
        if (status != kStatusOk) {
            ResetActivations();
            return nullptr;
        }
    }
    return RunToItem(status);
}

zclCodeItem* zclInsertCodeContext::RunToItem(zccStatus& status) {
    for (;;) {
        if (!m_itemSource.empty()) {
            std::unique_ptr<zclCodeItem> next = std::move(m_itemSource.front());
            m_itemSource.pop_front();
            HandOut(std::move(next), m_sourceKind, false);
        } else {
            uint8_t kind = 0;
            const zCalcStatementResult result = Evaluate(status, kind);
            if (result == zCalcStatementResult::Failed || status != kStatusOk)
                DropCurrentItem();
            else if (result != zCalcStatementResult::Wait)
                m_currentItem = nullptr;
        }
        zclCodeItem* item = std::exchange(m_currentItem, nullptr);
        if (!item) {
            ResetActivations();
            return nullptr;
        }
        // HandOut appended it to the result list, which owns it.
        if (IsPresent(status, *item))
            return item;
        if (status != kStatusOk)
            return nullptr;
        if (++m_statements > kMaxStatements) {
            status = kStatusBadProgram;
            ResetActivations();
            return nullptr;
        }
    }
}

bool zclInsertCodeContext::IsPresent(zccStatus& status, zclCodeItem& item) const {
    return !item.HasFormId() || item.ResolveForm(status, GetContext()) == 1;
}

void zclInsertCodeContext::DropCurrentItem() {
    if (m_currentItem && !m_results.empty() && m_results.back().get() == m_currentItem)
        m_results.pop_back();
    m_currentItem = nullptr;
}

// The item goes into the result list, which owns it, and stands as the current item until RunToItem takes it.
void zclInsertCodeContext::HandOut(std::unique_ptr<zclCodeItem> item, uint16_t madeKind, bool fromStatement) {
    if (m_currentGroup != kNone)
        item->SetNumber(static_cast<uint16_t>(m_currentGroup));
    uint16_t kind = zclCodeItem::kKindShouldFix;
    if (!fromStatement && madeKind == zclCodeItem::kKindInformation) {
        kind = zclCodeItem::kKindInformation;
    } else if (fromStatement && madeKind == kEmitInformation) {
        kind = zclCodeItem::kKindInformation;
    } else if (m_currentGroup != kNone) {
        const zclCheckGroup& group = *m_groups[static_cast<size_t>(m_currentGroup)];
        if (group.GetWord(2) != 0 || group.GetWord(3) != 0) {
            kind = zclCodeItem::kKindMustFix;
            m_w3Flag = m_w3Flag || group.GetWord(3) != 0;
            m_w2Flag = m_w2Flag || group.GetWord(2) != 0;
        }
    }
    item->SetKind(kind);
    m_results.push_back(std::move(item));
    m_currentItem = m_results.back().get();
}

zclCodeItem* zclInsertCodeContext::Step(zccStatus& status, int direction) {
    if (status != kStatusOk)
        return nullptr;
    for (int32_t at = m_cursor + direction; at >= 0 && at < static_cast<int32_t>(m_results.size()); at += direction) {
        zclCodeItem& item = *m_results[static_cast<size_t>(at)];
        if (IsPresent(status, item)) {
            m_cursor = at;
            return &item;
        }
        if (status != kStatusOk)
            return nullptr;
    }
    // The cursor stays where it was, so that an item appended later is the next one.
    return nullptr;
}

zclCodeItem* zclInsertCodeContext::FindNextMatch(zccStatus& status) {
    return Step(status, 1);
}

zclCodeItem* zclInsertCodeContext::FindPrevMatch(zccStatus& status) {
    return Step(status, -1);
}

zclCodeItem* zclInsertCodeContext::FindByFormAndField(zccStatus& status, zccTextView form, zccTextView field,
                                                      const zCalcValueArray& arguments) {
    if (status != kStatusOk)
        return nullptr;
    m_statements = 0;
    const zccString upperForm(Upper(form));
    const zccString upperField(Upper(field));
    if (upperForm != m_lastForm || upperField != m_lastField || m_activations.empty()) {
        ResetActivations();
        if (!PushScript(status, upperForm, upperField, arguments))
            return nullptr;
        m_lastForm = upperForm;
        m_lastField = upperField;
    }
    // RunToItem forgets the pair with the activations when the script ends.
    return RunToItem(status);
}

// Loads the script of that form and name, from list A and else from list B, as the running one. False, without a
// status, when there is none.
bool zclInsertCodeContext::PushScript(zccStatus& status, const zccString& form, const zccString& name,
                                      const zCalcValueArray& arguments) {
    if (m_activations.size() >= kMaxActivations) {
        status = kStatusBadProgram;
        return false;
    }
    zclCheckDefinitions::Script script;
    bool firstList = true;
    bool found = m_definitions.FindScript(status, form.View(), name.View(), true, script);
    if (!found && status == kStatusOk) {
        firstList = false;
        found = m_definitions.FindScript(status, form.View(), name.View(), false, script);
    }
    if (!found)
        return false;
    auto activation = std::make_unique<Activation>();
    activation->values.FillFromTokens(status, script.keys, arguments);
    if (status != kStatusOk)
        return false;
    activation->frame.kind = firstList ? zclCheckFrame::kFieldScript : zclCheckFrame::kPlainScript;
    activation->frame.SetNames(form, name);
    activation->about = std::move(script.about);
    activation->leadsTo = std::move(script.leadsTo);
    m_activations.push_back(std::move(activation));
    SetTokens(std::move(script.tokens), &m_activations.back()->values);
    return true;
}

std::unique_ptr<zfdKindRec> zclInsertCodeContext::CreateStatementView(uint8_t kind) {
    switch (kind) {
    case Kind::kCall:
    case Kind::kCallToo:
        return std::make_unique<zfdTextPairListRec>();
    case Kind::kEmit:
        return std::make_unique<zfdKind100Rec>();
    case Kind::kMessages:
        return std::make_unique<zfdKind103Rec>();
    case Kind::kOverrides:
        return std::make_unique<zfdKind105Rec>();
    default:
        return zCalcExpression::CreateStatementView(kind);
    }
}

zCalcStatementResult zclInsertCodeContext::EvaluateStatement(zccStatus& status, zfdKindRec& statement) {
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    if (++m_statements > kMaxStatements) {
        status = kStatusBadProgram;
        return zCalcStatementResult::Failed;
    }
    switch (statement.GetKind()) {
    case zfdStatementKind::kEnd:
        return Return(status);
    case Kind::kCall:
    case Kind::kCallToo:
        return Call(status, static_cast<zfdTextPairListRec&>(statement));
    case Kind::kEmit:
        return Emit(status, static_cast<const zfdKind100Rec&>(statement));
    case Kind::kMessages:
        return ReportMessages(status, static_cast<zfdKind103Rec&>(statement));
    case Kind::kOverrides:
        return ReportOverrides(status, static_cast<zfdKind103Rec&>(statement));
    default:
        return zCalcExpression::EvaluateStatement(status, statement);
    }
}

zCalcStatementResult zclInsertCodeContext::Return(zccStatus& status) {
    if (m_activations.size() < 2)
        return zCalcStatementResult::End;
    m_activations.pop_back();
    Activation& caller = *m_activations.back();
    auto tokens = std::make_unique<zfdWordListArray>();
    if (caller.frame.kind == zclCheckFrame::kGroupScript) {
        zfdProgramBlock* reader = m_definitions.LoadGroupReader(status, m_groups.at(caller.frame.group)->GetNumber());
        if (!reader || !zfdPassDataAtOffset(reader->GetValueA(), *tokens)) {
            if (status == kStatusOk)
                status = kStatusScriptNotLoaded;
            return zCalcStatementResult::Failed;
        }
    } else {
        // The callee may have loaded another form's entry: the caller's record is found again, with its parts.
        zccString form, name;
        caller.frame.GetNames(form, name);
        zclCheckDefinitions::Script script;
        const bool firstList = caller.frame.kind == zclCheckFrame::kFieldScript;
        if (!m_definitions.FindScript(status, form.View(), name.View(), firstList, script)) {
            if (status == kStatusOk)
                status = kStatusScriptNotLoaded;
            return zCalcStatementResult::Failed;
        }
        tokens = std::move(script.tokens);
        caller.about = std::move(script.about);
        caller.leadsTo = std::move(script.leadsTo);
    }
    SetTokens(std::move(tokens), &caller.values);
    SetTokenPos(caller.frame.GetNumber());
    return zCalcStatementResult::Continue;
}

zCalcStatementResult zclInsertCodeContext::Call(zccStatus& status, zfdTextPairListRec& call) {
    zCalcValueArray arguments;
    call.Rewind();
    for (zfdTaggedValue operand; status == kStatusOk && call.Next(operand);) {
        zCalcValue value;
        EvalOperand(operand, value, status);
        arguments.Resize(arguments.GetCount() + 1);
        arguments.SetAt(arguments.GetCount() - 1, value);
    }
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    zccString form, name;
    call.ReadTexts(form, name);
    Activation& running = *m_activations.back();
    if (form.IsEmpty()) {
        zccString ignored;
        running.frame.GetNames(form, ignored);
    }
    running.frame.SetNumber(GetTokenPos());
    if (!PushScript(status, form, name, arguments)) {
        if (status == kStatusOk)
            status = kStatusScriptNotLoaded;
        return zCalcStatementResult::Failed;
    }
    return zCalcStatementResult::Continue;
}

zCalcStatementResult zclInsertCodeContext::Emit(zccStatus& status, const zfdKind100Rec& statement) {
    Activation& running = *m_activations.back();
    zCalcOperandVisitor visitor(GetContext(), GetResultPtr());
    if (m_mode == kModeInterview) {
        if (!running.leadsTo)
            return zCalcStatementResult::Continue;
        zccString label, text;
        running.leadsTo->ReadTexts(label, text);
        if (text.IsEmpty())
            return zCalcStatementResult::Continue;
        auto item = std::make_unique<zclTextItem>(label, text);
        running.leadsTo->Rewind();
        for (zfdTaggedValue operand; status == kStatusOk && running.leadsTo->Next(operand);) {
            zCalcValue value;
            EvalOperand(operand, value, status);
            item->AddValue(value);
        }
        if (status != kStatusOk)
            return zCalcStatementResult::Failed;
        HandOut(std::move(item), statement.GetWord(), true);
        return zCalcStatementResult::Wait;
    }

    // A script that says nothing about a place has no finding to give.
    if (!running.about)
        return zCalcStatementResult::Continue;
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    {
        // A place that is not in the return leaves the finding without one.
        zccStatus place = kStatusOk;
        if (zfdNamedListRec* reference = running.about->GetValueA()) {
            zfdFieldRefName name(place, GetContext());
            CalcBuildFieldRef(place, visitor, *reference, name);
            form = place == kStatusOk ? name.ParseParts(place) : nullptr;
            field = form && place == kStatusOk ? name.ResolveFieldIndex(place) : 0;
            row = name.GetRow();
        } else if (zfdValueListRec* path = running.about->GetValueB()) {
            zfdRefName name(place, GetContext());
            CalcBuildFormPath(place, visitor, *path, name);
            form = place == kStatusOk ? name.ParseParts(place) : nullptr;
        }
        if (place != kStatusOk)
            form = nullptr, field = 0, row = 0;
    }
    std::string joined;
    running.about->Rewind();
    for (zfdTaggedValue operand; status == kStatusOk && running.about->Next(operand);) {
        zCalcValue value;
        EvalOperand(operand, value, status);
        zccString text;
        value.GetText(status, text);
        joined += text.View();
    }
    std::unique_ptr<zhpTextBuffer> buffer = RenderMessage(status, joined);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    auto item = std::make_unique<zclFieldItem>(std::move(buffer), form, field, row);
    if (form)
        item->SetFormId(form->GetFormId());
    HandOut(std::move(item), statement.GetWord(), true);
    return zCalcStatementResult::Wait;
}

// Plain text as it stands; each "<reference>" on a line of its own as a field link. A reference that names nothing
// of the definitions stays as its plain text.
std::unique_ptr<zhpTextBuffer> zclInsertCodeContext::RenderMessage(zccStatus& status, std::string_view text) {
    auto buffer = std::make_unique<zhpTextBuffer>(kTextSize, kTextGrowth);
    buffer->SetFormSet(GetContext());
    while (status == kStatusOk && !text.empty()) {
        const size_t open = text.find('<');
        buffer->AppendRaw(status, text.substr(0, open));
        if (open == std::string_view::npos)
            break;
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            status = kStatusTagMismatch;
            break;
        }
        const std::string_view reference = text.substr(open + 1, close - open - 1);
        buffer->AppendRaw(status, "\n");
        zhpTextBuffer link;
        link.SetFormSet(GetContext());
        zccStatus linked = kStatusOk;
        link.ExpandReference(linked, reference, nullptr);
        if (linked == kStatusOk)
            buffer->AppendBuffer(status, link);
        else
            buffer->AppendText(status, reference);
        text.remove_prefix(close + 1);
    }
    return status == kStatusOk ? std::move(buffer) : nullptr;
}

std::unique_ptr<zclCodeItem> zclInsertCodeContext::MakeFieldFinding(zccStatus& status, zfsForm& form, uint16_t field,
                                                                    uint16_t row, const zccString& text) {
    std::unique_ptr<zclCodeItem> item;
    if (m_mode == kModeInterview) {
        item = std::make_unique<zclCodeEntry>(field, row, text);
    } else {
        auto buffer = std::make_unique<zhpTextBuffer>(kTextSize, kTextGrowth);
        buffer->SetFormSet(GetContext());
        buffer->AppendRaw(status, text.View());
        if (const std::string reference = FieldReferenceText(form, field, row); !reference.empty()) {
            zhpTextBuffer link;
            link.SetFormSet(GetContext());
            zccStatus linked = kStatusOk;
            link.ExpandReference(linked, reference, nullptr);
            if (linked == kStatusOk) {
                buffer->AppendRaw(status, ":\n\n");
                buffer->AppendBuffer(status, link);
            }
        }
        item = std::make_unique<zclFieldItem>(std::move(buffer), &form, field, row);
    }
    item->SetFormId(form.GetFormId());
    return status == kStatusOk ? std::move(item) : nullptr;
}

void zclInsertCodeContext::ReadPath(zccStatus& status, zfdKind103Rec& statement, zccNameKey& form, uint16_t& copy,
                                    bool& named) {
    named = false;
    copy = 0;
    form = zccNameKey();
    zfdValueListRec* path = statement.GetValue();
    if (!path || status != kStatusOk)
        return;
    zCalcOperandVisitor visitor(GetContext(), GetResultPtr());
    zfdRefName name(status, GetContext());
    CalcBuildFormPath(status, visitor, *path, name);
    if (status != kStatusOk)
        return;
    copy = name.GetFormName(form);
    named = !form.ToText().empty();
}

zCalcStatementResult zclInsertCodeContext::FirstFromSource(zccStatus& status, uint16_t madeKind) {
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    m_sourceKind = madeKind;
    if (m_itemSource.empty())
        return zCalcStatementResult::Continue;
    std::unique_ptr<zclCodeItem> first = std::move(m_itemSource.front());
    m_itemSource.pop_front();
    HandOut(std::move(first), madeKind, false);
    return zCalcStatementResult::Wait;
}

zCalcStatementResult zclInsertCodeContext::ReportMessages(zccStatus& status, zfdKind103Rec& statement) {
    zccNameKey form;
    uint16_t copy = 0;
    bool named = false;
    ReadPath(status, statement, form, copy, named);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    if (!m_questions) {
        status = kStatusItemMissing;
        return zCalcStatementResult::Failed;
    }
    zfsFormSet* formSet = GetContext();
    m_questions->VisitMessages([&](zfsForm& owner, uint16_t field, uint16_t row, std::string_view text) {
        if (owner.GetFormSet() != formSet)
            return true;
        if (named && (owner.GetNameKey() != form || (copy != 0 && owner.GetCopyNumber() != copy)))
            return true;
        zccString plain{text};
        CalcStripMarkup(status, plain);
        std::unique_ptr<zclCodeItem> item = MakeFieldFinding(status, owner, field, row, plain);
        if (item)
            m_itemSource.push_back(std::move(item));
        return status == kStatusOk;
    });
    return FirstFromSource(status, zclCodeItem::kKindShouldFix);
}

zCalcStatementResult zclInsertCodeContext::ReportOverrides(zccStatus& status, zfdKind103Rec& statement) {
    zfsFormSet* formSet = GetContext();
    if (!formSet) {
        status = kStatusItemMissing;
        return zCalcStatementResult::Failed;
    }
    zccNameKey name;
    uint16_t copy = 0;
    bool named = false;
    ReadPath(status, statement, name, copy, named);
    if (status != kStatusOk)
        return zCalcStatementResult::Failed;
    std::vector<zfsForm*> forms;
    if (!named) {
        forms.assign(formSet->GetForms().begin(), formSet->GetForms().end());
    } else if (zfsForm* form = formSet->FindForm(name, copy)) {
        forms.push_back(form);
    } else {
        status = kStatusFormDefNotFound;
        return zCalcStatementResult::Failed;
    }
    const zccString text = LoadEngineString(kIdsOverriddenAmount);
    for (zfsForm* form : forms) {
        zfsCellLock lock(status, *form);
        form->RewindCells();
        for (zfsFieldCell* cell = form->NextCell(status); cell && status == kStatusOk; cell = form->NextCell(status)) {
            if (!(GetFieldCellFlags(*cell) & kCellOverridden))
                continue;
            std::unique_ptr<zclCodeItem> item =
                MakeFieldFinding(status, *form, cell->GetFieldIndex(), cell->GetRow(), text);
            if (item)
                m_itemSource.push_back(std::move(item));
        }
        if (status != kStatusOk)
            return zCalcStatementResult::Failed;
    }
    return FirstFromSource(status, zclCodeItem::kKindInformation);
}
