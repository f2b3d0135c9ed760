#pragma once

#include "tools/formc/definition.h"

namespace formc {

// Bytecode written out instruction by instruction, for tests of the interpreter. The stack is not checked.
void Assemble(Definition& form, Routine& routine, zfdCodeKind kind, const std::vector<Parameter>& parameters,
              std::span<const Statement> body);

} // namespace formc
