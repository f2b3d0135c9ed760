#pragma once

// The system's print service (CUPS), reached through its library: its destinations and their jobs. No command-line
// client is run. Internal to platform/gdi; names are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// Empty when there is no print service. Instances of a destination are not listed apart.
std::vector<std::string> PrintQueues();
std::string DefaultPrintQueue();
// The document is PDF. False when the service refuses the job or any part of its data.
bool SubmitPrintJob(const std::string& queue, const std::string& title, int copies, std::string_view pdf);

} // namespace gdi
