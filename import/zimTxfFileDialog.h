#pragma once

#include <string>
#include <string_view>

// Asks for the TXF file to import, opening in the directory of the finance program; true when the user chose one.
bool ChooseTxfFile(std::string& path);
// The directory of the program file named by [Pennlow] ExePath: the name and its separator taken off, at least the
// first two characters kept (a drive "C:" stays). Empty for an empty path.
std::string FinanceProgramDirectory(std::string_view exePath);
// [Pennlow] ExePath of PENNLOW.INI, empty when it is not set.
std::string FinanceProgramPath();
