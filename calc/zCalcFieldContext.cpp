#include "calc/zCalcFieldContext.h"

#include "formdefs/zfdEngineServices.h"
#include "platform/kernel/clock.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsMessageList.h"

namespace {

zCalcFieldContext* s_currentContext = nullptr;

} // namespace

zCalcFieldContext::zCalcFieldContext() {
    s_currentContext = this;
}

zCalcFieldContext::~zCalcFieldContext() {
    if (s_currentContext == this)
        s_currentContext = nullptr;
}

zCalcFieldContext* zCalcFieldContext::Current() {
    return s_currentContext;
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

bool CalcYield() {
    zCalcFieldContext* context = s_currentContext;
    if (!context || context->IsInNoYieldMode() || context->m_noYieldFlag)
        return false;
    if (!context->m_interruptLatch) {
        const zfdEngineServices* services = GetEngineServices();
        context->m_interruptLatch = services && services->AskCalcYield();
        // The clock is read only when the calculation gives way, not on every poll: a poll comes with every item.
        if (context->m_interruptLatch)
            context->SetLastYieldTime(GetTickCount());
    }
    return context->m_interruptLatch;
}

void CalcClearInterruptLatch() {
    if (s_currentContext)
        s_currentContext->m_interruptLatch = false;
}

void CalcClearNoYieldFlag() {
    if (s_currentContext)
        s_currentContext->m_noYieldFlag = false;
}

zccStatus CalcNoteListAnswer(zccStatus answer) {
    if (answer != kStatusMessageNotAdded)
        return answer;
    if (s_currentContext)
        s_currentContext->m_noYieldFlag = true;
    return kStatusOk;
}
