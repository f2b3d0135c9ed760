#pragma once

#include "import/zimLinkValueJob.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The import of one TXF file into a return: its records grouped by reference number, each group applied through the
// import map, every value marked as imported from a TXF file. Made without a file, the job removes those values
// again: VisitForm then takes the forms that became empty away through the remover it is given, keeping the form
// set's current form; without a remover no form goes.
class zimTxfImportJob : public zimLinkValueJob {
public:
    using FormRemover = std::function<zccStatus(zfsForm&)>;

    zimTxfImportJob(zfsFormSet& formSet, std::string path);
    explicit zimTxfImportJob(zfsFormSet& formSet);

    // Reads and applies the whole file: kStatusOk, or the status that ended the run. What could not be applied of
    // single records is in the report.
    zccStatus Run();
    // The same over the bytes of a file.
    zccStatus RunOn(std::string bytes);

    bool HasFile() const { return m_hasFile; }
    const std::string& GetPath() const { return m_path; }
    void SetFormRemover(FormRemover remover) { m_remover = std::move(remover); }
    zccStatus VisitForm(zfsForm& form) override;

private:
    struct Pending {
        std::unique_ptr<zimImportItem> item;
        bool summary = false;
    };

    zccStatus RunReader(class zimTxfReader& reader);
    void AddRecord(std::unique_ptr<zimImportItem> item, bool summary);
    // A summary whose details follow it counts once, as its details.
    void DropSummariesOfDetails();
    void ReportSumMismatch(const zimImportItem& summaryItem, const std::vector<const zimImportItem*>& details);
    zccStatus Flush();

    std::string m_path;
    bool m_hasFile = false;
    bool m_renamesSummaries = false;
    uint16_t m_currentCode = 0;
    uint16_t m_pendingDetails = 0;
    std::vector<Pending> m_pending;
    FormRemover m_remover;
};
