#pragma once

// From a path as a formula gives it to the form it means.

#include "calc/zCalcPath.h"

// A path whose first form is a main form or an attachment is complete. Any other is relative to the current form: it
// starts where its first form stands in the current form's own path, or else below the current form. An entry without
// a copy number takes that of the current form's path as long as it runs along it.
// Completes the path in place; empties it when the first form's kind is 0, that of a form that the form set does not
// know. The chain is room for the current form's own path, which the caller keeps from call to call.
void CalcCompletePath(const zfsForm& current, zCalcFormPath& path, uint16_t firstKind, zCalcFormPath& chain);

// Creates what is missing of the forms along the path, as far as that is possible.
void CalcEnsureForms(zfsForm& current, const zCalcFormPath& path);

// For forms whose copies follow the rows of a table, the highest copy number; else how many copies there are.
int32_t CalcCountCopies(const std::vector<zfsForm*>& copies);
