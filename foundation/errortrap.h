#pragma once

// Lets a long run of steps give up at the first one that fails:
//
//     return EnterErrorTrap([&] {
//         RaiseIfFailed(ReadHeader());
//         if (count > limit)
//             RaiseTrapError(kStatusBadRecord);
//     });

#include "foundation/status.h"

struct zccTrapError {
    zccStatus status;
};

// Abandons the innermost guarded operation, which then returns this status.
[[noreturn]] void RaiseTrapError(zccStatus status);

inline void RaiseIfFailed(zccStatus status) {
    if (status != kStatusOk)
        RaiseTrapError(status);
}

unsigned TrapDepth();
zccStatus LastTrapCode();

// Counts one open guarded operation, however it ends.
class zccTrapScope {
public:
    zccTrapScope();
    zccTrapScope(const zccTrapScope&) = delete;
    zccTrapScope& operator=(const zccTrapScope&) = delete;
    ~zccTrapScope() { LeaveErrorTrap(); }

private:
    static void LeaveErrorTrap();
};

// Runs the steps as a guarded operation: kStatusOk, or the status they raised.
template <typename Steps>
zccStatus EnterErrorTrap(Steps&& steps) {
    const zccTrapScope scope;
    try {
        // Spelled out so that steps which return a status, and would lose it, do not compile.
        [&]() -> void { return steps(); }();
    } catch (const zccTrapError& error) {
        return error.status;
    }
    return kStatusOk;
}
