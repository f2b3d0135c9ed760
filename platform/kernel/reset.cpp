#include "platform/kernel/reset.h"

#include <map>

namespace {

std::multimap<ResetStage, void (*)()>& Hooks() {
    static std::multimap<ResetStage, void (*)()> s_hooks;
    return s_hooks;
}

} // namespace

ResetHook::ResetHook(ResetStage stage, void (*reset)()) {
    Hooks().emplace(stage, reset);
}

void ResetProgramState() {
    for (const auto& [stage, reset] : Hooks())
        reset();
}
