#include "auditor/zrvFindingCursor.h"

#include "returndata/zfsFormSet.h"

void zrvFindingCursor::Start(zccStatus& status) {
    if (status != kStatusOk)
        return;
    m_evaluator = CreateEvaluator(status);
    if (!m_evaluator) {
        if (status == kStatusOk)
            status = kStatusOutOfMemory;
        return;
    }
    if (const int32_t first = FindSelected(); first != zclInsertCodeContext::kNone && m_choice)
        m_choice->SetCurrentCheck(static_cast<uint16_t>(first));
}

int32_t zrvFindingCursor::FindSelected(int32_t after) const {
    if (!m_evaluator || !m_choice)
        return zclInsertCodeContext::kNone;
    const auto count = static_cast<int32_t>(m_evaluator->GetResultCount());
    for (int32_t i = after + 1; i < count; ++i) {
        if (m_choice->IsSelected(static_cast<uint32_t>(i)))
            return i;
    }
    return zclInsertCodeContext::kNone;
}

zccStatus zrvFindingCursor::First() {
    if (!m_evaluator || !m_choice)
        return kStatusOutOfMemory;
    if (const zccStatus status = m_evaluator->Open(nullptr, nullptr, zclInsertCodeContext::kModeAuditor, 1))
        return status;
    const int32_t first = FindSelected();
    if (first == zclInsertCodeContext::kNone)
        return kStatusNoCheckSelected;
    m_done = false;
    m_choice->SetCurrentCheck(static_cast<uint16_t>(first));
    m_current = nullptr;
    return kStatusOk;
}

zclCodeItem* zrvFindingCursor::Next(zccStatus& status) {
    if (status != kStatusOk || !m_evaluator || !m_choice)
        return nullptr;
    for (;;) {
        if (zclCodeItem* match = m_evaluator->FindNextMatch(status)) {
            m_current = match;
            return match;
        }
        if (status != kStatusOk || m_done)
            return nullptr;
        zccStatus checked = kStatusOk;
        if (zclCodeItem* found = m_evaluator->SelectEntry(checked, m_choice->GetCurrentCheck())) {
            m_current = found;
            m_evaluator->FindNextMatch(status);
            return found;
        }
        // A check that fails is reported once and passed over like one without findings.
        if (checked != kStatusOk && m_checkFailure == kStatusOk)
            m_checkFailure = checked;
        const int32_t next = FindSelected(m_choice->GetCurrentCheck());
        if (next == zclInsertCodeContext::kNone) {
            m_done = true;
            return nullptr;
        }
        m_choice->SetCurrentCheck(static_cast<uint16_t>(next));
    }
}

zclCodeItem* zrvFindingCursor::Previous(zccStatus& status) {
    if (status != kStatusOk || !m_evaluator)
        return nullptr;
    zclCodeItem* match = m_evaluator->FindPrevMatch(status);
    if (match)
        m_current = match;
    return match;
}

zrvAuditorCursor::zrvAuditorCursor(zccStatus& status, zfsFormSet* formSet, zfsMessageList* messages, zrvChoice* choice)
    : zrvFindingCursor(choice ? choice : zrvChoice::FindOrCreate(status, formSet)),
      m_formSet(formSet),
      m_messages(messages) {
    Start(status);
}

std::unique_ptr<zclInsertCodeContext> zrvAuditorCursor::CreateEvaluator(zccStatus& status) {
    auto evaluator =
        std::make_unique<zclInsertCodeContext>(status, m_formSet, m_messages, zclInsertCodeContext::kModeAuditor, 1);
    return status == kStatusOk ? std::move(evaluator) : nullptr;
}

std::unique_ptr<zhpTextBuffer> zrvAuditorCursor::TextOf(zccStatus& status, bool forward) {
    for (;;) {
        zclCodeItem* item = forward ? Next(status) : Previous(status);
        if (!item || status != kStatusOk)
            return nullptr;
        if (item->GetTypeCode() == kItemField)
            return static_cast<zclFieldItem*>(item)->CloneTextBuffer(status);
    }
}

std::unique_ptr<zhpTextBuffer> zrvAuditorCursor::NextTextFinding(zccStatus& status) {
    return TextOf(status, true);
}

std::unique_ptr<zhpTextBuffer> zrvAuditorCursor::PreviousTextFinding(zccStatus& status) {
    return TextOf(status, false);
}

std::unique_ptr<zhpTextBuffer> zrvAuditorCursor::CurrentTextFinding(zccStatus& status) {
    zclCodeItem* item = GetCurrentFinding();
    if (!item || status != kStatusOk || item->GetTypeCode() != kItemField)
        return nullptr;
    return static_cast<zclFieldItem*>(item)->CloneTextBuffer(status);
}

zccStatus zrvAuditorCursor::CurrentFieldRef(zfsForm*& form, uint16_t& field, uint16_t& row) const {
    form = nullptr;
    field = 0;
    row = 0;
    const zclCodeItem* item = GetCurrentFinding();
    if (!item || item->GetTypeCode() != kItemField)
        return kStatusNoFieldFinding;
    const auto* finding = static_cast<const zclFieldItem*>(item);
    // The form may have gone since the finding was made; its id says whether it is still there.
    form = finding->HasFormId() && m_formSet ? m_formSet->FindFormById(finding->GetFormId()) : nullptr;
    field = finding->GetFieldNumber();
    row = finding->GetRow();
    return kStatusOk;
}
