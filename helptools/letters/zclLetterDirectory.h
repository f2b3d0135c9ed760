#pragma once

// Where letters and their templates lie. The program directory may not be written, so the templates that ship in its
// BRIEFE directory are copied on first use into BRIEFE of the user's configuration directory, and letters are
// written beside them. A shipped template is copied only where the user's directory has no file of its name, so a
// template the user changed stays his. The profile's [ClientLetter] TemplateDir names the directory once it is known.

#include <string>

// The directory the profile names, filled from the shipped templates when it is the default one and has none of
// them yet; empty when none is known and the default cannot be made.
std::string PrepareLetterDirectory(bool& known);
void RememberLetterDirectory(const std::string& directory);
// The directory of a path: all before its last separator, with the separator.
std::string DirectoryOfPath(const std::string& path);
