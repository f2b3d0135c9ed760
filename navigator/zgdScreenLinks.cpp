/*
 * Reads a screen's neighbours from the RCDATA resource whose id is the screen number.
 */
#include "navigator/zgdScreenLinks.h"

#include "foundation/zccResourceData.h"
#include "navigator/navigatorconstants.h"
#include "platform/kernel/module.h"

zccStatus zgdScreenLinks::Read(HMODULE library, uint16_t screen) {
    const HRSRC found = library ? FindResource(library, MAKEINTRESOURCE(screen), RT_RCDATA) : nullptr;
    const HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(library, found) : 0;
    if (!bytes || size < 6) {
        // Nothing has been assigned yet, so the members keep the values they had before the call.
        if (loaded)
            FreeResource(loaded);
        return kStatusNoLink;
    }
    // Joins two bytes, low one first: 0x2C, 0x01 gives 0x012C, screen 300.
    const auto word = [bytes](int at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    next = word(0);
    previous = word(2);
    spare = word(4);
    FreeResource(loaded);
    return kStatusOk;
}
