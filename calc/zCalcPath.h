#pragma once

// Finding a form by the names and copy numbers that lead to it from the top of its form set. Only forms that are
// attached to the engine are found, and never those of another return.

#include "calc/zCalcFieldContext.h"

class zfsFormSet;

// The form's own path. It is read off the forms each time, so renumbering cannot make it stale.
zCalcFormPath BuildContextChain(const zfsForm& form);
// The same into a path that keeps its memory.
void BuildContextChain(const zfsForm& form, zCalcFormPath& chain);

// Null when there is none.
zfsForm* CalcFindForm(const zfsFormSet& formSet, const zCalcFormPath& path);
// Every copy, in copy order, whatever copy number the last entry gives.
std::vector<zfsForm*> CalcFindCopies(const zfsFormSet& formSet, const zCalcFormPath& path);
