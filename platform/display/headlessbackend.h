#pragma once

#include "platform/display/backend.h"
#include "platform/kernel/clock.h"

// The screen stays in memory, and the only input is what is injected.
class HeadlessBackend : public DisplayBackend {
public:
    bool HasUser() const override { return false; }
    void Poll() override {}
    void Wait(std::optional<DWORD> milliseconds) override { WaitTicks(milliseconds.value_or(0)); }
    void Present(const Surface&, const RECT&) override {}
    void SetTitle(const std::string&) override {}
    void SetPointer(PointerShape) override {}
    void SetPointer(const IconImage&) override {}
    void Beep() override {}
};
