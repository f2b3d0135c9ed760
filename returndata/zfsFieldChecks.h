#pragma once

// Tests of a cell's value against its form definition. Each gives a failing value the flag kValueInError.

#include "foundation/status.h"

#include <string_view>

class zfdFormDef;
class zfsFieldCell;
struct zfdFieldRecord;

// The maximum length of a text, the minimum and maximum of a number. A definition without limits passes.
zccStatus CheckFieldLength(const zfdFormDef* definition, zfsFieldCell& cell);

// While one is alive on its thread, CheckFieldLength keeps the limits of the definition it looked at last loaded for
// the cells that follow, and what they give each field once it is found: a reader checks the many cells of one form in
// a row. Scopes inside it change nothing.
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
// Whether the definition's limits say nothing of the field, so that CheckFieldLength passes every value of it and
// marks none. Inside a zfsFieldCheckScope it uses and keeps what the scope keeps.
bool HasNoFieldLimits(const zfdFormDef& definition, uint16_t field);

zccStatus CheckFieldDate(zfsFieldCell& cell);
// The same, for a cell whose text is known to be this one.
zccStatus CheckFieldDate(zfsFieldCell& cell, std::string_view text);
zccStatus CheckFieldChoice(const zfdFormDef* definition, zfsFieldCell& cell);
// The same, with the record of the cell's field, which the caller has found in the definition's tables.
zccStatus CheckFieldChoice(const zfdFormDef& definition, const zfdFieldRecord& field, zfsFieldCell& cell);
