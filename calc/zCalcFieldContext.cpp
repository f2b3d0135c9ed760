#include "calc/zCalcFieldContext.h"

#include "formdefs/zfdEngineServices.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/reset.h"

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
