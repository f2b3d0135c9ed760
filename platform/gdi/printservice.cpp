#include "platform/gdi/printservice.h"

#include <cups/cups.h>

#include <memory>
#include <span>

namespace gdi {
namespace {

// A queue and an instance of it. Names end up in blocks with 16-bit offsets.
constexpr size_t kLongestQueueName = 255;
// The document goes to the service in pieces of this size.
constexpr size_t kWriteChunk = 64 * 1024;

class Destinations {
public:
    Destinations() : m_count(cupsGetDests2(CUPS_HTTP_DEFAULT, &m_dests)) {}
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    ~Destinations() { cupsFreeDests(m_count, m_dests); }

    std::span<const cups_dest_t> All() const {
        return m_dests && m_count > 0 ? std::span<const cups_dest_t>(m_dests, static_cast<size_t>(m_count))
                                      : std::span<const cups_dest_t>();
    }

private:
    cups_dest_t* m_dests = nullptr;
    int m_count;
};

} // namespace

std::vector<std::string> PrintQueues() {
    std::vector<std::string> queues;
    const Destinations destinations;
    for (const cups_dest_t& dest : destinations.All()) {
        if (!dest.instance && dest.name && std::string_view(dest.name).size() <= kLongestQueueName)
            queues.emplace_back(dest.name);
    }
    return queues;
}

std::string DefaultPrintQueue() {
    const Destinations destinations;
    for (const cups_dest_t& dest : destinations.All()) {
        if (dest.is_default && dest.name)
            return dest.name;
    }
    return {};
}

bool SubmitPrintJob(const std::string& queue, const std::string& title, int copies, std::string_view pdf) {
    cups_option_t* options = nullptr;
    int count = 0;
    count = cupsAddOption("copies", std::to_string(copies).c_str(), count, &options);
    // The pages have their margins already and forms must keep their size.
    count = cupsAddOption("print-scaling", "none", count, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, options);
    bool accepted = job > 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                                                 1) == HTTP_STATUS_CONTINUE;
    for (size_t at = 0; accepted && at < pdf.size(); at += kWriteChunk) {
        const std::string_view piece = pdf.substr(at, kWriteChunk);
        accepted = cupsWriteRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) == HTTP_STATUS_CONTINUE;
    }
    if (job > 0) {
        const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
        accepted = accepted && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!accepted)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    }
    cupsFreeOptions(count, options);
    return accepted;
}

} // namespace gdi
