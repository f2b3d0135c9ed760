#pragma once

// Tests of a cell's value against its form definition. Each gives a failing value the flag kValueInError.

#include "foundation/status.h"

class zfdFormDef;
class zfsFieldCell;

// The maximum length of a text, the minimum and maximum of a number. A definition without limits passes.
zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell);
zccStatus CheckFieldDate(zfsFieldCell& cell);
zccStatus CheckFieldChoice(const zfdFormDef* definition, zfsFieldCell& cell);
