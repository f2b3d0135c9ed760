/*
 * Fills the string from the program's string table.
 */
#include "foundation/zccResString.h"

#include "platform/kernel/module.h"

zccStatus zccResString::LoadId(uint16_t id) {
    return AssignText(LoadString(GetProgramInstance(), id));
}
