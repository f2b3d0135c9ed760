#pragma once

// The engine's way to the program's list of messages about fields.

#include "returndata/zfsMessageList.h"

class zfsValueCell;

// Null when the product environment has none.
zfsMessageList* CalcMessageList();

// Limits a number to the range of its type and reports that, or else the failed check `code`, as a message of the
// field. `itemCode` is 0 outside a calculation item. Returns the answer of the message list, never `code`.
zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row, zfsValueCell* value,
                         zccStatus code);
void CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row);
