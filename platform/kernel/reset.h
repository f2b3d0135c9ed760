#pragma once

// Program-wide state registers how it returns to its start-up value, so that one test cannot disturb the next:
//
//     static const ResetHook resetCache(ResetStage::Foundation, [] { cache.clear(); });

// Higher layers are reset first, because their state refers to that of the lower ones.
enum class ResetStage { Application, Calc, ReturnData, FormDefs, Foundation, Mfc, Services, Win, Gdi, Display, Kernel };

class ResetHook {
public:
    ResetHook(ResetStage stage, void (*reset)());
};

void ResetProgramState();
