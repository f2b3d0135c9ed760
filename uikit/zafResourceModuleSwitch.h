#pragma once

#include "foundation/zccLibrary.h"

// Makes a library the source of dialogs, bitmaps, strings and menus for as long as the switch lives. Switches nest
// strictly: each one gives back the module it found. A library that cannot be loaded changes nothing.
class zafResourceModuleSwitch : public zccLibrary {
public:
    // Takes the holder's module, or loads its library by name; a library loaded here is freed at the end.
    explicit zafResourceModuleSwitch(const zccLibrary& holder);
    // Loads nothing; null is the program's own module.
    explicit zafResourceModuleSwitch(HINSTANCE module);
    zafResourceModuleSwitch(const zafResourceModuleSwitch&) = delete;
    zafResourceModuleSwitch& operator=(const zafResourceModuleSwitch&) = delete;
    ~zafResourceModuleSwitch() override;

    bool Switched() const { return m_switched; }

private:
    void Switch();

    HINSTANCE m_previous = nullptr;
    bool m_switched = false;
};
