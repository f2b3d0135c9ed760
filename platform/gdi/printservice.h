#pragma once

// The system's print service (CUPS), reached through its commands. Internal to platform/gdi; names are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// Empty when there is no print service.
std::vector<std::string> PrintQueues();
std::string DefaultPrintQueue();
bool SubmitPrintJob(const std::string& queue, const std::string& title, int copies, std::string_view pdf);

} // namespace gdi
