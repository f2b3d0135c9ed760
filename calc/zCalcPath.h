#pragma once

// Finding a form by the names and copy numbers that lead to it from the top of its form set. Only forms that are
// attached to the engine are found, and never those of another return.

#include "foundation/zccNameKey.h"

#include <span>
#include <vector>

class zfsForm;
class zfsFormSet;

struct zCalcPathEntry {
    zccNameKey name;
    uint16_t copyNumber = 0;
    bool operator==(const zCalcPathEntry&) const = default;
};

using zCalcPath = std::vector<zCalcPathEntry>;
using zCalcPathView = std::span<const zCalcPathEntry>;

// The form's own path. It is read off the forms each time, so renumbering cannot make it stale.
zCalcPath BuildContextChain(const zfsForm& form);

// Null when there is none.
zfsForm* CalcFindForm(const zfsFormSet& formSet, zCalcPathView path);
// Every copy, in copy order, whatever copy number the last entry gives.
std::vector<zfsForm*> CalcFindCopies(const zfsFormSet& formSet, zCalcPathView path);
