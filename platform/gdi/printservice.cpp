#include "platform/gdi/printservice.h"

#include <sstream>

#include "platform/kernel/process.h"

namespace gdi {
namespace {

// A print server that does not answer must not freeze the program for good.
constexpr std::chrono::seconds kQueryTimeLimit{5};
constexpr std::chrono::seconds kSubmitTimeLimit{60};

// A queue and an instance of it. Names end up in blocks with 16-bit offsets.
constexpr size_t kLongestQueueName = 255;

std::istringstream Status(const char* option) {
    return std::istringstream(RunCommand({"lpstat", option}, {}, kQueryTimeLimit).value_or(""));
}

} // namespace

std::vector<std::string> PrintQueues() {
    std::istringstream answer = Status("-e");
    std::vector<std::string> queues;
    for (std::string queue; answer >> queue;) {
        if (queue.size() <= kLongestQueueName)
            queues.push_back(queue);
    }
    return queues;
}

std::string DefaultPrintQueue() {
    // "system default destination: NAME", or a sentence without a colon.
    std::istringstream answer = Status("-d");
    std::string label;
    std::string queue;
    std::getline(answer, label, ':') >> queue;
    return queue;
}

bool SubmitPrintJob(const std::string& queue, const std::string& title, int copies, std::string_view pdf) {
    // The pages have their margins already and forms must keep their size.
    return RunCommand({"lp", "-d", queue, "-t", title, "-n", std::to_string(copies), "-o", "print-scaling=none"}, pdf,
                      kSubmitTimeLimit)
        .has_value();
}

} // namespace gdi
