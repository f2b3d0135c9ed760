/*
 * Brings the outside program's data into the link tree and sends changed links back through the
 * link library. Loading goes from the tax-line map to the categories, the classes (finance program
 * only) and the transactions, since each transaction is placed by the map and takes its class name
 * from the loaded classes. The methods that change links call only the library, so the tree and
 * the lists here stay as they were until Reload. Line codes cross this border scaled by 16 for the
 * finance program and plain for the accounting program's accounts.
 */
#include "import/zimLinkEngine.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimImportNotation.h"
#include "import/zimLinkColumnHeader.h"
#include "platform/kernel/module.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

#include <cstring>

namespace {

constexpr uint16_t kIdsPeriodBegin = 24392;
constexpr uint16_t kIdsPeriodEnd = 24393;
constexpr uint16_t kIdsMapMissing = 24312;
constexpr uint16_t kIdsFinanceLines = 24310;
constexpr uint16_t kIdsFinanceHelp = 24311;
constexpr uint16_t kIdsAccountingLines = 24390;
constexpr uint16_t kIdsAccountingHelp = 24391;
constexpr uint16_t kIdsAccountingNotFound = 24465;
// Both sizes include the closing null: 27 characters of a category name and 17 of a class name are
// kept.
constexpr size_t kCategoryNameBuffer = 28;
constexpr size_t kClassNameBuffer = 18;
constexpr uint16_t kStyleExclamation = MB_ICONEXCLAMATION;

zccDate PeriodDate(uint16_t id) {
    zccDate date;
    static_cast<void>(ReadImportDate(zccResString(id).View(), date));
    return date;
}

void TrimEnd(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}

// "1" to "15" select a copy; anything else is the first.
std::string CopyText(std::string text) {
    // Blanks at the end go first, so "3 " selects copy 3. At most two digits reach stoi, which
    // therefore cannot throw; "0", "16" and "x" all give "1".
    TrimEnd(text);
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return "1";
    const int value = std::stoi(text);
    return value >= 1 && value <= 15 ? text : "1";
}

template <size_t N>
void CopyName(char (&buffer)[N], const std::string& name) {
    // Zeroing the whole buffer and copying at most N - 1 characters keeps the name terminated even
    // when it is cut.
    std::memset(buffer, 0, N);
    std::memcpy(buffer, name.data(), std::min(name.size(), N - 1));
}

// The library's pointer with its count of records, as bytes; a negative or huge count is cut.
ByteSpan Records(const uint8_t* data, int32_t count, size_t size) {
    // Null data or a count of zero or less gives an empty span, so the decoders are handed no
    // bytes.
    if (!data || count <= 0)
        return {};
    return ByteSpan(data, static_cast<size_t>(std::min(count, zimLinkEngine::kMaxRecords)) * size);
}

} // namespace

zimLinkEngine::zimLinkEngine(int16_t version, std::string formType, int16_t kind)
    : m_library(std::make_unique<zimLinkLibrary>()),
      m_kind(kind),
      m_version(version),
      m_formType(std::move(formType)),
      m_periodBegin(PeriodDate(kIdsPeriodBegin)),
      m_periodEnd(PeriodDate(kIdsPeriodEnd)) {
    SetOrdersByCategoryOnly(kind == kAccountingProgram);
    ReadModificationTime();
}

zimLinkEngine::~zimLinkEngine() = default;

int32_t zimLinkEngine::ReadModificationTime() {
    // The library is given the tax year as two digits. The new stamp replaces the stored one, so a
    // caller comparing the two has to fetch GetModificationTime first.
    m_modificationTime = m_library->GetModificationTime(static_cast<int16_t>(kTaxYear % 100));
    return m_modificationTime;
}

zccStatus zimLinkEngine::OpenTaxSession() {
    if (!m_library->IsLoaded())
        return kStatusNoLinkConnection;
    // A session that is already open counts as success, so this may be called before each use.
    if (m_library->VerifyTaxSession())
        return kStatusOk;
    return m_library->OpenTaxSession(m_kind, m_version) ? kStatusOk : kStatusNoLinkConnection;
}

zccStatus zimLinkEngine::OpenApplicationSession(const std::string& dataFile) {
    // The tax session comes first; its status is passed on unless it is kStatusOk, which is zero.
    if (const zccStatus status = OpenTaxSession())
        return status;
    if (m_library->VerifyApplicationSession())
        return kStatusOk;
    // An empty file name goes to the library as null, not as an empty string.
    return m_library->OpenApplicationSession(0, dataFile.empty() ? nullptr : dataFile.c_str())
               ? kStatusOk
               : kStatusNoLinkConnection;
}

void zimLinkEngine::CloseApplicationSession() {
    if (!m_library->VerifyApplicationSession())
        return;
    m_library->CloseApplicationSession();
    // Closing is tried a second time if the library still reports the session as open.
    if (m_library->VerifyApplicationSession())
        m_library->CloseApplicationSession();
}

void zimLinkEngine::CloseSessions() {
    if (!m_library->VerifyTaxSession())
        return;
    // The application session was opened inside the tax session, so it is closed before it.
    CloseApplicationSession();
    m_library->CloseTaxSession();
}

void zimLinkEngine::ReportMissingMap(const std::string& text) {
    zafMessageBox box(zccString(text), kStyleExclamation);
    box.DoModal(nullptr);
}

bool zimLinkEngine::LoadMapFiles() {
    if (!m_library->IsLoaded())
        return false;
    // The old map goes before the new one is read, so after a failure m_map is null and
    // LoadTransactions refuses to run.
    m_map.reset();
    const bool accounting = m_kind == kAccountingProgram;
    const std::string lines(zccResString(accounting ? kIdsAccountingLines : kIdsFinanceLines).View());
    const std::string help(zccResString(accounting ? kIdsAccountingHelp : kIdsFinanceHelp).View());
    const std::string directory = ProgramDirectory() + "/";
    zccStatus status = kStatusOk;
    if (accounting) {
        m_map = zimTaxLineMap::zimTaxLineMapForForm(m_formType, directory + lines, directory + help, status);
        m_map->SetDefaultText(std::string(zccResString(kIdsAccountingNotFound).View()));
    } else {
        m_map = std::make_unique<zimTaxLineMap>(directory + lines, directory + help, status);
    }
    if (status == kStatusOk)
        return true;
    // A map object exists even when reading failed; dropping it lets the other methods take a
    // non-null m_map as a usable one.
    m_map.reset();
    std::string text(zccResString(kIdsMapMissing).View());
    // The placeholder is replaced by both file names, because the status does not tell which of
    // them failed.
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, lines + " or " + help);
    ReportMissingMap(text);
    return false;
}

bool zimLinkEngine::LoadCategories() {
    const uint8_t* data = m_library->GetCategoryData();
    if (!data)
        return false;
    // A code above 1000 is taken as scaled: 4800 becomes 300, while 300 stays as it is. Entries
    // are appended, so Reload empties the list first.
    for (const zimCategoryRecord& record :
         DecodeCategories(Records(data, m_library->GetCategoryCount(), zimCategoryRecord::kSize)))
        m_categories.push_back(
            {record.number,
             static_cast<uint16_t>(record.lineCode > kScaledAbove ? record.lineCode / kCodeScale : record.lineCode),
             record.name});
    return true;
}

bool zimLinkEngine::LoadClasses() {
    const uint8_t* data = m_library->GetClassData();
    if (!data)
        return false;
    // A class carries the number of a form copy, which is kept unscaled.
    for (const zimClassRecord& record : DecodeClasses(Records(data, m_library->GetClassCount(), zimClassRecord::kSize)))
        m_classes.push_back({record.number, record.copy, record.name});
    return true;
}

const std::string* zimLinkEngine::FindClassName(uint16_t number) const {
    if (number == 0)
        return nullptr;
    // The pointer returned leads into m_classes and is invalid once Reload clears that list.
    for (const zimLinkClass& entry : m_classes)
        if (entry.number == number)
            return &entry.name;
    return nullptr;
}

zimLinkRecord zimLinkEngine::MakeRecord(const zimTransactionRecord& transaction) const {
    zimLinkRecord record;
    record.name = transaction.payee;
    record.amount = transaction.amount;
    record.secondAmount = transaction.secondAmount;
    record.classNumber = transaction.classNumber;
    if (const std::string* name = FindClassName(transaction.classNumber))
        record.className = *name;
    record.categoryNumber = transaction.category;
    record.transaction = transaction.number;
    record.secondText = transaction.secondText;
    record.programKind = m_kind;
    // Day in bits 0 to 4, month in bits 5 to 8, year from bit 9: 15 April of year 98 gives 15 +
    // 128 + 50176 = 50319.
    record.packedDate = static_cast<uint16_t>(transaction.day | transaction.month << 5 | transaction.year << 9);
    zccStatus status = kStatusOk;
    // Years below 100 belong to the 1900s, so 98 is 1998; larger ones are taken as full years.
    const int year = transaction.year < 100 ? 1900 + transaction.year : transaction.year;
    record.date = zccDate(status, transaction.month, transaction.day, year);
    // A date that zccDate refuses becomes the default date, and the transaction still enters the
    // tree.
    if (status != kStatusOk)
        record.date = zccDate();

    // The finance code loses its scale by the shift, 4800 giving 300. In the accounting program
    // 9920 marks an account without a line and becomes 0.
    const uint16_t delivered = m_kind == kFinanceProgram ? static_cast<uint16_t>(transaction.lineCode >> 4)
                               : transaction.lineCode == kAccountWithoutLine ? 0
                                                                             : transaction.lineCode;
    record.lineCode = delivered;
    record.copyText = CopyText(transaction.copyText);
    if (transaction.type == kCapitalGainsType && transaction.category != 0) {
        record.lineCode = kCapitalGainsLine;
        record.linked = true;
    }
    // The test is on the delivered code, but the code mapped is the record's, which may be 810 by
    // now.
    if (delivered != 0 && m_map) {
        record.lineCode = m_map->MapNumber(record.lineCode);
        // A code the map does not know links nothing: the flag goes with it, or the import would apply code 0.
        record.linked = m_map->FindEntry(record.lineCode) != nullptr;
        if (!record.linked)
            record.lineCode = 0;
    }
    // The texts are fetched last because they must belong to the final code, which may have been
    // mapped or set to 0.
    if (m_map) {
        m_map->GetFormText(record.lineCode, record.formText);
        m_map->GetLineText(record.lineCode, record.lineText);
    }
    return record;
}

bool zimLinkEngine::LoadTransactions() {
    if (!m_library->IsLoaded() || !m_map)
        return false;
    // The period goes out as day, month and two-digit year, first the beginning and then the end.
    const uint8_t* data = m_library->GetApplicationData(
        static_cast<int16_t>(m_periodBegin.Day()), static_cast<int16_t>(m_periodBegin.Month()),
        static_cast<int16_t>(m_periodBegin.Year() % 100), static_cast<int16_t>(m_periodEnd.Day()),
        static_cast<int16_t>(m_periodEnd.Month()), static_cast<int16_t>(m_periodEnd.Year() % 100));
    if (!data)
        return false;
    for (const zimTransactionRecord& transaction :
         DecodeTransactions(Records(data, m_library->GetTransactionCount(), zimTransactionRecord::kSize))) {
        // Type 0 is left out for the finance program only; accounts are taken whatever their type.
        if (m_kind == kFinanceProgram && transaction.type == 0)
            continue;
        AddRecord(MakeRecord(transaction));
    }
    return true;
}

bool zimLinkEngine::Load() {
    // Nothing is cleared here, so a second load has to go through Reload or the entries would
    // double.
    return LoadMapFiles() && LoadData();
}

bool zimLinkEngine::LoadData() {
    if (!LoadCategories())
        return false;
    // For the accounting program the class list stays empty, and its records get no class name.
    if (m_kind == kFinanceProgram && !LoadClasses())
        return false;
    return LoadTransactions();
}

bool zimLinkEngine::Reload() {
    m_categories.clear();
    m_classes.clear();
    Clear();
    // A map once loaded is kept, as only the outside program's data is read anew. When this
    // returns false, the old data is already gone and the new may be there in part.
    if (!m_map && !LoadMapFiles())
        return false;
    return LoadData();
}

zccStatus zimLinkEngine::GetDataFileName(std::string& name) {
    char buffer[zimLinkLibrary::kFileNameSize];
    if (!m_library->GetApplicationFileName(buffer))
        return kStatusNoDataFileName;
    name = buffer;
    return kStatusOk;
}

zccStatus zimLinkEngine::PrintList(zimLinkTreeListBox& list, zimLinkReportFacts facts, zimLinkPrintRunner& runner,
                                   CWnd* parent) {
    std::string dataFile;
    // A missing file name does not stop the printing; the report then keeps the name the caller
    // put into the facts.
    if (GetDataFileName(dataFile) == kStatusOk)
        facts.dataFile = dataFile;
    // The title is copied now because the facts are moved into the job before Run needs it.
    const std::string documentName = facts.title;
    // This header gets no window; it only supplies the same column titles as on the screen.
    const zimLinkColumnHeader header(m_kind == kAccountingProgram);
    zimLinkPrintJob job(list, std::move(facts), m_kind, header.Titles());
    return runner.Run(job, documentName.c_str(), parent);
}

void zimLinkEngine::SetLineForCategory(uint16_t category, uint16_t lineCode) {
    const int scaled = m_kind == kFinanceProgram ? lineCode * kCodeScale : lineCode;
    m_library->SetSCDNumForCategory(static_cast<int16_t>(category), static_cast<int16_t>(scaled));
}

void zimLinkEngine::SetCategoryForTransaction(uint16_t transaction, uint16_t category) {
    m_library->SetCategoryForTransaction(static_cast<int16_t>(transaction), static_cast<int16_t>(category));
}

void zimLinkEngine::SetClassForTransaction(uint16_t transaction, uint16_t classNumber) {
    m_library->SetClassForTransaction(static_cast<int16_t>(transaction), static_cast<int16_t>(classNumber));
}

int32_t zimLinkEngine::AddCategory(uint16_t lineCode, const std::string& name) {
    char buffer[kCategoryNameBuffer];
    CopyName(buffer, name);
    // The code is scaled here for either program kind, and the library's own result is handed
    // back.
    return m_library->AddCategory(buffer, static_cast<int16_t>(lineCode * kCodeScale));
}

int32_t zimLinkEngine::AddClass(uint16_t copy, const std::string& name) {
    char buffer[kClassNameBuffer];
    CopyName(buffer, name);
    return m_library->AddClass(buffer, static_cast<int16_t>(copy));
}

void zimLinkEngine::UnlinkLine(uint16_t lineCode) {
    if (m_kind == kAccountingProgram) {
        // One call moves whatever is linked to this line to code 0, so the accounts need not be
        // walked.
        m_library->ReMapSCD(static_cast<int16_t>(lineCode), 0);
        return;
    }
    for (const zimLinkCategory& category : m_categories) {
        // The caller's code comes from the tree, where codes are already mapped, so the category's
        // code is mapped too before comparing. Only categories read by the last load are found.
        const uint16_t code = m_map ? m_map->MapNumber(category.lineCode) : category.lineCode;
        if (code == lineCode)
            SetLineForCategory(category.number, 0);
    }
}

int32_t zimLinkEngine::GetCashOrAccrual() {
    return m_library->GetCashOrAccrual();
}

void zimLinkEngine::SetCashOrAccrual(int16_t value) {
    m_library->SetCashOrAccrual(value);
}

void zimLinkEngine::GetPeriod(zccDate& begin, zccDate& end) const {
    begin = m_periodBegin;
    end = m_periodEnd;
}

void zimLinkEngine::SetPeriod(const zccDate& begin, const zccDate& end) {
    // The new period takes effect with the next load; transactions already in the tree stay.
    m_periodBegin = begin;
    m_periodEnd = end;
}
