#pragma once

// The field references of the interview's items: copied into and out of an item's own three reference fields, and
// an item of a keyed value list followed by a reference, written and read in the text form of a return.

#include "calc/zCalcFieldRef.h"
#include "calc/zCalcKeyedValueList.h"

// The reference fields of an interview object, in their order.
struct zimFieldRefHolder {
    uint16_t number = 0;
    zccString formName;
    zccString fieldName;
};

// An interview value item: its keyed values, then the field it refers to.
struct zimKeyedFieldRef {
    zCalcKeyedValueList values;
    zCalcFieldRef reference;
};

// The texts are shared, not copied.
void CopyFieldRefToHolder(const zCalcFieldRef& reference, zimFieldRefHolder& holder);
void CopyFieldRefFromHolder(zCalcFieldRef& reference, const zimFieldRefHolder& holder);
// Nothing while the status is set; the readers and writers set it when they fail.
void WriteKeyedFieldRefText(zccStatus& status, zccStream& stream, const zimKeyedFieldRef& item);
void ReadKeyedFieldRefText(zccStatus& status, zccStream& stream, zimKeyedFieldRef& item);
