#include "calc/zCalcFieldContext.h"

#include "formdefs/zfdEngineServices.h"
#include "platform/kernel/clock.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsMessageList.h"

zCalcFieldContext::zCalcFieldContext() {
    s_current = this;
}

zCalcFieldContext::~zCalcFieldContext() {
    if (s_current == this)
        s_current = nullptr;
}

zccStatus zCalcFieldContext::PostFieldMessage(uint16_t field, uint16_t row, uint16_t number) {
    zfsMessageList* list = GetMessageList();
    if (!list)
        return kStatusOk;
    if (const zccStatus status = GetCurrentForm()->EnsureCell(true, field, row))
        return status;
    return CalcNoteListAnswer(list->AddMessage(GetCurrentItemId(), *GetCurrentForm(), field, row, number));
}

zccStatus zCalcFieldContext::PostFieldMessage(uint16_t field, uint16_t row, std::string_view text) {
    zfsMessageList* list = GetMessageList();
    if (!list)
        return kStatusOk;
    if (const zccStatus status = GetCurrentForm()->EnsureCell(true, field, row))
        return status;
    return CalcNoteListAnswer(list->AddMessageText(GetCurrentItemId(), *GetCurrentForm(), field, row, text));
}

void zCalcFieldContext::LatchYield() {
    m_interruptLatch = true;
    // The clock is read only when the calculation gives way, not on every poll: a poll comes with every item.
    SetLastYieldTime(GetTickCount());
}

void CalcClearInterruptLatch() {
    if (zCalcFieldContext::s_current)
        zCalcFieldContext::s_current->m_interruptLatch = false;
}

void CalcClearNoYieldFlag() {
    if (zCalcFieldContext::s_current)
        zCalcFieldContext::s_current->m_noYieldFlag = false;
}

zccStatus CalcNoteListAnswer(zccStatus answer) {
    if (answer != kStatusMessageNotAdded)
        return answer;
    if (zCalcFieldContext::s_current)
        zCalcFieldContext::s_current->m_noYieldFlag = true;
    return kStatusOk;
}
