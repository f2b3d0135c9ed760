#pragma once

// The fuzz targets of the 1040PC module files: a print run of a small return with one module file replaced by the
// input, on the character grid.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Runs one return with the fixture module, the named file holding the bytes; the notice is printed.
void RunWithModuleFile(std::string_view fileName, const uint8_t* data, size_t size);
