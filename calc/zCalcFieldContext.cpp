#include "calc/zCalcFieldContext.h"

#include "formdefs/zfdEngineServices.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsMessageList.h"

namespace {

zCalcFieldContext* currentContext = nullptr;
bool interruptLatch = false;
bool noYieldFlag = false;

const ResetHook resetYield(ResetStage::Calc, [] { interruptLatch = noYieldFlag = false; });

} // namespace

zCalcFieldContext::zCalcFieldContext() {
    currentContext = this;
}

zCalcFieldContext::~zCalcFieldContext() {
    if (currentContext == this)
        currentContext = nullptr;
}

zCalcFieldContext* zCalcFieldContext::Current() {
    return currentContext;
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
    if (!currentContext || currentContext->IsInNoYieldMode() || noYieldFlag)
        return false;
    if (!interruptLatch) {
        const zfdEngineServices* services = GetEngineServices();
        interruptLatch = services && services->GetCalcCallback()();
        currentContext->SetLastYieldTime(GetTickCount());
    }
    return interruptLatch;
}

void CalcClearInterruptLatch() {
    interruptLatch = false;
}

void CalcClearNoYieldFlag() {
    noYieldFlag = false;
}

zccStatus CalcNoteListAnswer(zccStatus answer) {
    if (answer != kStatusMessageNotAdded)
        return answer;
    noYieldFlag = true;
    return kStatusOk;
}
