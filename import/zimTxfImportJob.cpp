#include "import/zimTxfImportJob.h"

#include "import/importconstants.h"
#include "import/zimImportNotation.h"
#include "import/zimTxfReader.h"

#include <cctype>

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The amount of an item is its last value; its hundredths, false when it reads as no amount.
bool CentsOf(const zimImportItem& item, int64_t& cents) {
    zccDecimal amount;
    if (item.ValueCount() == 0 || !ReadImportAmount(item.ValueAt(item.ValueCount() - 1), amount) || amount.Scale() > 2)
        return false;
    cents = amount.Mantissa();
    for (uint16_t scale = amount.Scale(); scale < 2; ++scale)
        cents *= 10;
    return true;
}

std::string TextOfCents(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2)
        fraction.insert(0, 1, '0');
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

constexpr size_t kCommaPlace = 3;

} // namespace

zimTxfImportJob::zimTxfImportJob(zfsFormSet& formSet, std::string path)
    : zimLinkValueJob(formSet, zimLinkKind::kTxf), m_path(std::move(path)), m_hasFile(true) {}

zimTxfImportJob::zimTxfImportJob(zfsFormSet& formSet) : zimLinkValueJob(formSet, zimLinkKind::kTxf) {}

zccStatus zimTxfImportJob::VisitForm(zfsForm& form) {
    if (!m_remover || &form == GetFormSet().GetCurrentForm())
        return kStatusOk;
    static_cast<void>(m_remover(form));
    return kStatusOk;
}

zccStatus zimTxfImportJob::Run() {
    zccStatus status = kStatusOk;
    zimTxfReader reader(status, m_path);
    return status == kStatusOk ? RunReader(reader) : status;
}

zccStatus zimTxfImportJob::RunOn(std::string bytes) {
    zccStatus status = kStatusOk;
    zimTxfReader reader(status, zimTxfReader::Bytes{std::move(bytes)});
    return status == kStatusOk ? RunReader(reader) : status;
}

zccStatus zimTxfImportJob::RunReader(zimTxfReader& reader) {
    m_renamesSummaries = reader.RenamesSummaries();
    const CodesHold codes(*this);
    zccStatus status = codes.Status();
    if (status != kStatusOk)
        return status;
    while (status == kStatusOk && !reader.AtEnd()) {
        auto item = std::make_unique<zimImportItem>();
        uint16_t code = 0;
        bool summary = false;
        zccStatus record = reader.ReadRecord(*item, code, summary);
        if (record == kStatusTxfNoCode || record == kStatusTxfNoValue || record == kStatusTxfShortSale) {
            GetReport().AddProblem(record, code, {}, *item);
            continue;
        }
        if (record == kStatusTxfHeaderInRecord)
            continue;
        if (record >= kStatusTxfFirstForeign && record <= kStatusTxfLastForeign) {
            if (!(summary && m_pendingDetails > 0))
                GetReport().AddProblem(record, code, {}, *item);
            continue;
        }
        if (record != kStatusOk) {
            status = record;
            break;
        }
        if (m_currentCode != 0 && code != m_currentCode)
            status = Flush();
        if (status == kStatusOk) {
            m_currentCode = code;
            AddRecord(std::move(item), summary);
        }
    }
    if (status == kStatusOk)
        status = Flush();
    m_currentCode = 0;
    m_pendingDetails = 0;
    m_pending.clear();
    return status;
}

void zimTxfImportJob::AddRecord(std::unique_ptr<zimImportItem> item, bool summary) {
    if (!summary) {
        m_pending.push_back({std::move(item), false});
        ++m_pendingDetails;
        return;
    }
    // A file that writes each summary before its details: the details since the last summary are that summary's, and
    // this one leads the next group.
    const size_t first = m_pending.size() - m_pendingDetails;
    if (m_pendingDetails == 0 || (first > 0 && m_pending[first - 1].summary)) {
        m_pending.push_back({std::move(item), true});
        m_pendingDetails = 0;
        return;
    }
    // A summary after its details is not imported.
    std::vector<const zimImportItem*> details;
    const bool commas = item->ValueCount() > 0 && item->ValueAt(0).size() >= kCommaPlace &&
                        item->ValueAt(0)[item->ValueAt(0).size() - kCommaPlace] == ',';
    for (size_t i = first; i < m_pending.size(); ++i) {
        zimImportItem& detail = *m_pending[i].item;
        if (m_renamesSummaries)
            detail.SetCopyLine(item->GetCopyLine());
        if (commas) {
            // Only the decimal point of an amount becomes a comma; a date keeps its slashes.
            for (size_t v = 0; v < detail.ValueCount(); ++v) {
                std::string& value = detail.ValueAt(v);
                if (value.size() > kCommaPlace - 1 && value[value.size() - kCommaPlace] == '.')
                    value[value.size() - kCommaPlace] = ',';
            }
        }
        if (EqualNoCase(detail.GetCopyLine(), item->GetCopyLine()))
            details.push_back(&detail);
    }
    ReportSumMismatch(*item, details);
    m_pendingDetails = 0;
}

void zimTxfImportJob::ReportSumMismatch(const zimImportItem& summaryItem,
                                        const std::vector<const zimImportItem*>& details) {
    int64_t expected = 0;
    if (details.empty() || !CentsOf(summaryItem, expected))
        return;
    int64_t sum = 0;
    for (const zimImportItem* detail : details) {
        int64_t cents = 0;
        if (!CentsOf(*detail, cents))
            return;
        sum += cents;
    }
    if (sum == expected)
        return;
    zccStatus status = kStatusSummaryMismatch;
    const std::string texts[] = {summaryItem.ValueAt(summaryItem.ValueCount() - 1), TextOfCents(sum)};
    GetReport().AddProblem(status, m_currentCode, {}, {}, texts);
}

void zimTxfImportJob::DropSummariesOfDetails() {
    std::vector<Pending> kept;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        Pending& entry = m_pending[i];
        if (entry.summary) {
            std::vector<const zimImportItem*> details;
            for (size_t j = i + 1; j < m_pending.size(); ++j) {
                const Pending& later = m_pending[j];
                if (later.summary && EqualNoCase(later.item->GetCopyLine(), entry.item->GetCopyLine()))
                    break;
                if (!later.summary && EqualNoCase(later.item->GetCopyLine(), entry.item->GetCopyLine()))
                    details.push_back(later.item.get());
            }
            if (!details.empty()) {
                ReportSumMismatch(*entry.item, details);
                continue;
            }
        }
        kept.push_back(std::move(entry));
    }
    m_pending = std::move(kept);
}

zccStatus zimTxfImportJob::Flush() {
    if (m_pending.empty())
        return kStatusOk;
    DropSummariesOfDetails();
    std::vector<zimImportItem*> items;
    items.reserve(m_pending.size());
    for (const Pending& entry : m_pending)
        items.push_back(entry.item.get());
    const zccStatus status = ApplyValue(m_currentCode, items);
    if (status == kStatusOk) {
        m_pending.clear();
        m_pendingDetails = 0;
    }
    return status;
}
