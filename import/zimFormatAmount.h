#pragma once

#include <cstdint>
#include <string>

// Cents as the link windows show them: "12,345.67", "-0.05"; commas between the groups of three digits before the
// point, as the outside programs write them.
void zimFormatAmount(int32_t cents, std::string& text);
