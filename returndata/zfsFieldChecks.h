#pragma once

// Tests of a cell's value against its form definition. Each gives a failing value the flag kValueInError.

#include "foundation/status.h"

class zfdFormDef;
class zfsFieldCell;

// The maximum length of a text, the minimum and maximum of a number. A definition without limits passes.
zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell);

// While one is alive on its thread, CheckFieldLength keeps the limits of the definition it looked at last loaded for
// the cells that follow: a reader checks the many cells of one form in a row. Scopes inside it change nothing.
class zfsFieldCheckScope {
public:
    zfsFieldCheckScope();
    zfsFieldCheckScope(const zfsFieldCheckScope&) = delete;
    zfsFieldCheckScope& operator=(const zfsFieldCheckScope&) = delete;
    ~zfsFieldCheckScope();

    struct KeptLimits;

private:
    KeptLimits* m_kept = nullptr;
};
zccStatus CheckFieldDate(zfsFieldCell& cell);
zccStatus CheckFieldChoice(const zfdFormDef* definition, zfsFieldCell& cell);
