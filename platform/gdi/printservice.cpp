#include "platform/gdi/printservice.h"

#include <cups/cups.h>

#include <dlfcn.h>
#include <memory>
#include <span>

namespace gdi {
namespace {

// A queue and an instance of it. Names end up in blocks with 16-bit offsets.
constexpr size_t kLongestQueueName = 255;
// The document goes to the service in pieces of this size.
constexpr size_t kWriteChunk = 64 * 1024;

constexpr const char* kServiceLibrary = "libcups.so.2";

// The print service's library, opened when it is first needed and kept for the program's run. Linked to the program,
// it and the two dozen libraries it needs would be loaded at every start, which costs some milliseconds before the
// first window. Without the library there are no queues and no job is accepted.
class Service {
public:
    static const Service* Get() {
        static const Service service;
        return service.m_ready ? &service : nullptr;
    }

    decltype(&cupsGetDests2) getDests2 = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsCreateJob) createJob = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob2 = nullptr;

private:
    Service() : m_library(dlopen(kServiceLibrary, RTLD_NOW | RTLD_LOCAL)) {
        m_ready = m_library && Find(getDests2, "cupsGetDests2") && Find(freeDests, "cupsFreeDests") &&
                  Find(addOption, "cupsAddOption") && Find(freeOptions, "cupsFreeOptions") &&
                  Find(createJob, "cupsCreateJob") && Find(startDocument, "cupsStartDocument") &&
                  Find(writeRequestData, "cupsWriteRequestData") && Find(finishDocument, "cupsFinishDocument") &&
                  Find(cancelJob2, "cupsCancelJob2");
    }

    template <typename Function>
    bool Find(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(dlsym(m_library, name));
        return function != nullptr;
    }

    void* m_library;
    bool m_ready = false;
};

class Destinations {
public:
    Destinations() : m_service(Service::Get()) {
        if (m_service)
            m_count = m_service->getDests2(CUPS_HTTP_DEFAULT, &m_dests);
    }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    ~Destinations() {
        if (m_service)
            m_service->freeDests(m_count, m_dests);
    }

    std::span<const cups_dest_t> All() const {
        return m_dests && m_count > 0 ? std::span<const cups_dest_t>(m_dests, static_cast<size_t>(m_count))
                                      : std::span<const cups_dest_t>();
    }

private:
    const Service* m_service;
    cups_dest_t* m_dests = nullptr;
    int m_count = 0;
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
    const Service* service = Service::Get();
    if (!service)
        return false;
    cups_option_t* options = nullptr;
    int count = 0;
    count = service->addOption("copies", std::to_string(copies).c_str(), count, &options);
    // The pages have their margins already and forms must keep their size.
    count = service->addOption("print-scaling", "none", count, &options);
    const int job = service->createJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, options);
    bool accepted = job > 0 && service->startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(),
                                                      CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    for (size_t at = 0; accepted && at < pdf.size(); at += kWriteChunk) {
        const std::string_view piece = pdf.substr(at, kWriteChunk);
        accepted = service->writeRequestData(CUPS_HTTP_DEFAULT, piece.data(), piece.size()) == HTTP_STATUS_CONTINUE;
    }
    if (job > 0) {
        const ipp_status_t finished = service->finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
        accepted = accepted && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!accepted)
            service->cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    }
    service->freeOptions(count, options);
    return accepted;
}

} // namespace gdi
