#pragma once

// Where the screen is shown and where input comes from.

#include "platform/display/surface.h"
#include "platform/kernel/templates.h"

#include <optional>
#include <string>

// Pointers that the desktop draws in its own style.
enum class PointerShape { Hidden, Arrow, IBeam, Wait, Cross, Move, SizeNWSE, SizeNESW, SizeWE, SizeNS };

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // Whether there is somebody who may give input.
    virtual bool HasUser() const = 0;
    // Injects the input that has come in.
    virtual void Poll() = 0;
    // Sleeps until input comes in or the time is over.
    virtual void Wait(std::optional<DWORD> milliseconds) = 0;
    virtual void Present(const Surface& screen, const RECT& changed) = 0;

    virtual void SetTitle(const std::string& utf8) = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    virtual void SetPointer(const IconImage& picture) = 0;
    virtual void Beep() = 0;
};
