#pragma once

// A pass takes the statements it knows out of a definition and adds the blocks they stand for. compiler.cpp lists
// the passes in their order; each runs over all definitions before the next begins.

#include "tools/formc/definition.h"

namespace formc {

// headers.cpp
uint16_t ReadFormKind(Arguments& arguments);
void DeclareHeader(Definition& definition);
void CompileFormHeader(Definition& form);
void CompileSetHeader(Definition& set);

// fields.cpp
void DeclareFields(Definition& form);
uint8_t ReadFieldType(Arguments& arguments);
int ScaleOfType(uint8_t type);

// calculation.cpp
void DeclareConstants(Definition& definition);
void CompileLookupTables(Definition& form);
void CompileFormulas(Definition& form);
// The heading stands behind "asm block".
Routine AssembleFreeBlock(Definition& form, const Statement& statement, Arguments heading);

// dependencies.cpp
void CompileCalculationBlocks(Definition& form);
void CompileLinkTable(Definition& set);

// fieldblocks.cpp
void CompileFieldTables(Definition& form);
void CompileFieldBlocks(Definition& form);

// fieldorder.cpp
void CompileFieldOrder(Definition& form);

// layout.cpp
void CompileLayouts(Definition& form);

// interview.cpp
void CompileInterview(Definition& set);

// conversions.cpp
void CompileConversions(Definition& set);

// lists.cpp
void CompileOutline(Definition& form);
void CompileSetLists(Definition& set);
void CompileLists(Definition& definition);

// importlinks.cpp
void CompileImportLinks(Definition& set);

// rawblocks.cpp
void CompileRawBlocks(Definition& definition);
// A line of raw data; nothing when the arguments do not start with a kind of data.
std::optional<Bytes> ReadRawData(Arguments& arguments);

} // namespace formc
