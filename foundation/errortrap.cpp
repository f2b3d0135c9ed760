/*
 * Keeps the count of open guarded operations and the last raised status, while a C++ exception
 * does the unwinding.
 */
#include "foundation/errortrap.h"

#include "platform/kernel/reset.h"

namespace {

unsigned trapDepth = 0;
zccStatus lastTrapCode = kStatusOk;

const ResetHook resetTrap(ResetStage::Foundation, [] { lastTrapCode = kStatusOk; });

} // namespace

void RaiseTrapError(zccStatus status) {
    // Stays readable after the trap has caught the error, until the next raise or a reset.
    lastTrapCode = status;
    throw zccTrapError{status};
}

unsigned TrapDepth() {
    return trapDepth;
}

zccStatus LastTrapCode() {
    return lastTrapCode;
}

zccTrapScope::zccTrapScope() {
    ++trapDepth;
}

void zccTrapScope::LeaveErrorTrap() {
    --trapDepth;
}
