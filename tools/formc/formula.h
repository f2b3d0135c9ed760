#pragma once

// Formulas to bytecode. Each of these fills in the routine's code and its usage of fields.

#include "tools/formc/definition.h"

namespace formc {

void CompileItem(Definition& form, Routine& item, std::span<const Statement> body);
void CompileFunction(Definition& form, Routine& function, const std::vector<Parameter>& parameters,
                     std::span<const Statement> body);
// The formula behind the "=" of a field.
void CompileFieldFormula(Definition& form, Routine& item, const Field& field);

} // namespace formc
