#include "import/BridgewellTarget.h"

#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccFile.h"
#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zbwPersistFileData.h"
#include "import/zimFormVisitor.h"
#include "import/zimImportErrorLogDialog.h"
#include "import/zimImportProgressDialog.h"
#include "import/zimImportServices.h"
#include "import/zimImportedDataJob.h"
#include "import/zimLinkEngine.h"
#include "import/zimLinkFileDialog.h"
#include "import/zimLinkInstructionsDialog.h"
#include "import/zimLinkSetupDialog.h"
#include "import/zimRemoveImportDialog.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile.h"
#include "platform/services/ddelink.h"
#include "platform/win/constants.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr uint16_t kFinance = zimLinkEngine::kFinanceProgram;
constexpr uint16_t kAccounting = zimLinkEngine::kAccountingProgram;

namespace ids {
constexpr uint16_t kWinIniSection = 24400; // "Morvell"
constexpr uint16_t kWinIniKey = 24401;     // "KontorixW"
constexpr uint16_t kAccountingIni = 24402;
constexpr uint16_t kAccountingService = 24405;
constexpr uint16_t kFinanceIni = 24406;
constexpr uint16_t kFinanceIniSection = 24408;
constexpr uint16_t kFinanceIniKey = 24409;
constexpr uint16_t kBothInstalled = 24460;
constexpr uint16_t kBothCaption = 24461;
constexpr uint16_t kChooseFinance = 24462;
constexpr uint16_t kChooseAccounting = 24463;
constexpr uint16_t kChooseNeither = 24464;
constexpr uint16_t kOpenAccountingFirst = 24466;
constexpr uint16_t kAccountingOtherFile = 24416;
constexpr uint16_t kFinanceOtherFile = 24367;
constexpr uint16_t kOpenAccountingWithFile = 24383;
constexpr uint16_t kUseLastYearsLinks = 24467;
constexpr uint16_t kAccountingRemap = 24469;
constexpr uint16_t kFileMissing = 24312;
// The results, for the accounting program and the finance program.
constexpr uint16_t kNoConnection[] = {24362, 24414};
constexpr uint16_t kNothingLinked = 24361;
constexpr uint16_t kNoFileName = 24364;
constexpr uint16_t kNoDataFile[] = {24365, 24417};
constexpr uint16_t kConnectionLost[] = {24379, 24419};
constexpr uint16_t kImportFailed[] = {24363, 24415};
} // namespace ids

// The section of the accounting program's own profile that holds its version.
constexpr char kAccountingIniSection[] = "Kontorix";
constexpr char kAccountingVersionKey[] = "VersionNumber";
constexpr size_t kAccountingVersionAt = 8;
constexpr char kFinanceVersionKey[] = "Version";
constexpr uint16_t kStyleThreeButtons = 8;
constexpr uint16_t kIdsImportDone = 12596;

std::string Text(uint16_t id) {
    return std::string(zccResString(id).View());
}

bool FileExists(const std::string& path) {
    zccStatus status = kStatusOk;
    const zccFile file(status, path);
    return status == kStatusOk && !path.empty() && file.Exists();
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

uint16_t ProgramOfKind(uint8_t kind, uint16_t current) {
    switch (kind) {
    case 0:
        return BridgewellTarget::kNoProgram;
    case zimLinkKind::kFinanceProgram:
        return kFinance;
    case zimLinkKind::kAccounting:
        return kAccounting;
    default:
        return current;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(BridgewellTarget, zafCmdTarget)
    ON_COMMAND(kCmdRemoveImported, OnRemoveImported)
    ON_UPDATE_COMMAND_UI(kCmdRemoveImported, OnUpdateRemoveImported)
END_MESSAGE_MAP()

BridgewellTarget::BridgewellTarget(zafDocTarget& document, zimImportServices* services)
    : zafCmdTarget(kName), m_document(document), m_services(services) {}

BridgewellTarget::~BridgewellTarget() {
    if (!m_library)
        return;
    if (m_library->VerifyApplicationSession())
        m_library->CloseApplicationSession();
    if (m_library->VerifyTaxSession())
        m_library->CloseTaxSession();
}

zfsFormSet* BridgewellTarget::FormSet() const {
    return m_document.GetCurrentFormSet();
}

bool BridgewellTarget::LinkedBefore() const {
    return GetLinkTime(FormSet()) != 0;
}

uint16_t BridgewellTarget::VersionOf(uint16_t program) const {
    return program == kAccounting ? m_accountingVersion : m_financeVersion;
}

void BridgewellTarget::Refresh() {
    const zfsFormSet* formSet = FormSet();
    m_seen = formSet;
    const zfdFormSetDef* definition = formSet ? formSet->GetDefinition() : nullptr;
    m_financeAllowed = definition && definition->TestFlags(0, zfdFormSetFlag::kFinanceLink);
    m_accountingAllowed = definition && definition->TestFlags(0, zfdFormSetFlag::kAccountingLink);
    m_program = ProgramOfKind(GetImportSourceKind(formSet), m_program);
    m_formType.clear();
    if (formSet) {
        zccString name;
        GetReturnTypeName(*formSet, name);
        m_formType = name.ToStdString();
    }
}

bool BridgewellTarget::CanImport() const {
    return (m_financeAllowed && m_financeVersion > 3) || (m_accountingAllowed && m_accountingVersion > 2);
}

void BridgewellTarget::DetectFinanceProgram() {
    const std::string ini = Text(ids::kFinanceIni);
    const std::string section = Text(ids::kFinanceIniSection);
    m_financeVersion = 0;
    if (FileExists(GetPrivateProfileString(section.c_str(), Text(ids::kFinanceIniKey).c_str(), "", ini.c_str()))) {
        const std::string version = GetPrivateProfileString(section.c_str(), kFinanceVersionKey, "", ini.c_str());
        if (!version.empty() && (version[0] == '4' || version[0] == '5'))
            m_financeVersion = static_cast<uint16_t>(version[0] - '0');
    }
    static_cast<void>(SetSourceVersion(FormSet(), m_financeVersion));
}

void BridgewellTarget::DetectAccountingProgram() {
    m_accountingVersion = 0;
    const std::string program = GetProfileString(Text(ids::kWinIniSection).c_str(), Text(ids::kWinIniKey).c_str(), "");
    if (!FileExists(program))
        return;
    const size_t slash = program.find_last_of("/\\");
    const std::string ini = program.substr(0, slash == std::string::npos ? 0 : slash + 1) + Text(ids::kAccountingIni);
    const std::string version = GetPrivateProfileString(kAccountingIniSection, kAccountingVersionKey, "", ini.c_str());
    if (version.size() > kAccountingVersionAt &&
        (version[kAccountingVersionAt] == '3' || version[kAccountingVersionAt] == '4'))
        m_accountingVersion = static_cast<uint16_t>(version[kAccountingVersionAt] - '0');
}

void BridgewellTarget::ChooseProgram() {
    zfsFormSet* formSet = FormSet();
    uint8_t kind = GetImportSourceKind(formSet);
    if (kind == 0 || !LinkedBefore()) {
        const bool finance = m_financeAllowed && m_financeVersion > 3;
        const bool accounting = m_accountingAllowed && m_accountingVersion > 2;
        if (finance && accounting) {
            zafMessageBox box(zccResString(ids::kBothInstalled), MB_ICONEXCLAMATION | kStyleThreeButtons,
                              ids::kBothCaption, nullptr, -1, 0, 0, ids::kChooseFinance, ids::kChooseAccounting,
                              ids::kChooseNeither);
            const uint16_t answer = box.DoModal(nullptr);
            kind = answer == zafMessageBox::kFirstCustomResult       ? zimLinkKind::kFinanceProgram
                   : answer == zafMessageBox::kFirstCustomResult + 1 ? zimLinkKind::kAccounting
                                                                     : 0;
        } else if (finance || accounting) {
            kind = finance ? zimLinkKind::kFinanceProgram : zimLinkKind::kAccounting;
        } else {
            kind = 0;
        }
        static_cast<void>(SetImportSourceKind(formSet, kind));
    }
    m_program = ProgramOfKind(kind, m_program);
}

int BridgewellTarget::Tell(uint16_t textId, uint16_t style, const std::vector<std::string>& texts) const {
    std::string text = Text(textId);
    for (const std::string& inserted : texts) {
        const size_t at = text.find("%s");
        if (at == std::string::npos)
            break;
        text.replace(at, 2, inserted);
    }
    zafMessageBox box{zccString(text), style};
    return box.DoModal(nullptr);
}

bool BridgewellTarget::IsAccountingProgramShown() const {
    return DdeLink::Connect(Text(ids::kAccountingService)).IsOpen();
}

zccStatus BridgewellTarget::ChooseDataFile(uint16_t program, std::string& dataFile) {
    zimLinkEngine engine(static_cast<int16_t>(VersionOf(program)), m_formType, static_cast<int16_t>(program));
    if (engine.OpenTaxSession() != kStatusOk)
        return kStatusNoLinkConnection;
    if (engine.GetLibrary().ApplicationIsStillRunning())
        static_cast<void>(engine.OpenApplicationSession({}));
    std::string open;
    if (engine.GetDataFileName(open) != kStatusOk)
        return kStatusNoDataFileName;
    dataFile = open;
    if (program == kAccounting || (LinkedBefore() && !GetImportFileName(FormSet()).empty()))
        return kStatusOk;
    zimLinkFileDialog dialog(dataFile);
    if (dialog.DoModal() != IDOK)
        return kStatusLinkCancelled;
    if (dataFile.empty())
        return kStatusNoFileName;
    static_cast<void>(SetImportFileName(FormSet(), dataFile));
    return kStatusOk;
}

zccStatus BridgewellTarget::SetUpAccountingLink(zimLinkEngine& engine, const std::string& dataFile, uint16_t& basis) {
    if (engine.OpenTaxSession() != kStatusOk)
        return kStatusNoLinkConnection;
    if (engine.GetLibrary().ApplicationIsStillRunning())
        if (const zccStatus status = engine.OpenApplicationSession(dataFile))
            return status;
    if (LinkedBefore()) {
        engine.SetPeriod(GetPeriodStart(FormSet()), GetPeriodEnd(FormSet()));
        basis = static_cast<uint16_t>(engine.GetCashOrAccrual() != 0);
        return kStatusOk;
    }
    basis = static_cast<uint16_t>(engine.GetCashOrAccrual() != 0);
    if (dataFile.empty())
        return kStatusNoDataFileName;
    zccDate begin;
    zccDate end;
    engine.GetPeriod(begin, end);
    std::string beginText = zimLinkSetupDialog::DateText(begin);
    std::string endText = zimLinkSetupDialog::DateText(end);
    zimLinkSetupDialog dialog(basis, endText, beginText, dataFile);
    if (dialog.DoModal() != IDOK)
        return kStatusLinkCancelled;
    // The dialog ends only when both texts are dates.
    static_cast<void>(zimLinkSetupDialog::ReadDate(beginText, begin));
    static_cast<void>(zimLinkSetupDialog::ReadDate(endText, end));
    engine.SetPeriod(begin, end);
    engine.SetCashOrAccrual(static_cast<int16_t>(basis));
    return kStatusOk;
}

bool BridgewellTarget::TakeOverPriorYearLinks(zimLinkEngine& engine) {
    if (engine.GetProgramKind() != kAccounting || engine.GetLibrary().DidImportIn1994() != 1)
        return true;
    if (m_accountingVersion != 3 && Tell(ids::kUseLastYearsLinks, MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
        return true;
    const std::string name = Text(ids::kAccountingRemap);
    const std::string path = ProgramDirectory() + "/" + name;
    // The library alone reads the file; one that is not there could not carry a link over.
    if (!FileExists(path)) {
        std::string text = Text(ids::kFileMissing);
        if (const size_t at = text.find("%1"); at != std::string::npos)
            text.replace(at, 2, name);
        zafMessageBox box{zccString(text), MB_ICONEXCLAMATION};
        box.DoModal(nullptr);
        return false;
    }
    engine.GetLibrary().UpdateMaps(path.c_str());
    engine.GetLibrary().MergeAndUpdate();
    return true;
}

zccStatus BridgewellTarget::OpenSession(zimLinkEngine& engine, bool instructions, std::string& dataFile) {
    const uint16_t program = engine.GetProgramKind() == kAccounting ? kAccounting : kFinance;
    const bool first = !LinkedBefore();
    if (program == kAccounting && m_accountingVersion == 3 && !IsAccountingProgramShown()) {
        Tell(ids::kOpenAccountingFirst, MB_ICONEXCLAMATION);
        return kStatusNoLinkConnection;
    }
    if (engine.OpenTaxSession() != kStatusOk) {
        engine.CloseSessions();
        return kStatusNoLinkConnection;
    }
    zccStatus status = kStatusOk;
    if (dataFile.empty()) {
        status = ChooseDataFile(program, dataFile);
        if (status == kStatusOk && dataFile.empty())
            status = kStatusNoDataFileName;
    }
    if (status == kStatusOk) {
        std::string open;
        const bool named = engine.GetDataFileName(open) == kStatusOk;
        static_cast<void>(engine.GetLibrary().VerifyTaxSession());
        if (engine.GetLibrary().ApplicationIsStillRunning() && named && Lower(open) != Lower(dataFile)) {
            if (program == kAccounting)
                Tell(ids::kAccountingOtherFile, MB_ICONINFORMATION, {Lower(dataFile), Lower(dataFile)});
            else
                Tell(ids::kFinanceOtherFile, MB_ICONINFORMATION, {Lower(open), Lower(dataFile)});
            engine.CloseSessions();
            return kStatusWrongDataFile;
        }
    }
    uint16_t basis = 0;
    if (status == kStatusOk && program == kAccounting)
        status = SetUpAccountingLink(engine, dataFile, basis);
    if (status != kStatusOk) {
        ShowResult(status);
        engine.CloseSessions();
        return status;
    }
    status = engine.OpenApplicationSession(dataFile);
    if (status == kStatusOk && program == kAccounting && first)
        engine.SetCashOrAccrual(static_cast<int16_t>(basis));
    if (status != kStatusOk) {
        ShowResult(status);
        return status;
    }
    if (program == kFinance && instructions && !zimLinkInstructionsDialog::AreSuppressed()) {
        zimLinkInstructionsDialog dialog(m_financeVersion == 5 ? zimLinkInstructionsDialog::kVersion5Template
                                                               : zimLinkInstructionsDialog::kTemplate);
        dialog.DoModal();
    }
    if (first && !TakeOverPriorYearLinks(engine))
        return kStatusLinkCancelled;
    if (!engine.Load()) {
        ShowResult(kStatusNoLinkConnection);
        engine.CloseSessions();
        dataFile.clear();
        static_cast<void>(SetImportFileName(FormSet(), dataFile));
        return kStatusNoLinkConnection;
    }
    static_cast<void>(SetImportFileName(FormSet(), dataFile));
    if (program == kAccounting) {
        zccDate begin;
        zccDate end;
        engine.GetPeriod(begin, end);
        static_cast<void>(SetPeriodStart(FormSet(), begin));
        static_cast<void>(SetPeriodEnd(FormSet(), end));
        static_cast<void>(::SetCashOrAccrual(FormSet(), basis));
    }
    return kStatusOk;
}

zccStatus BridgewellTarget::UnlinkLines(const std::vector<uint16_t>& codes) {
    Refresh();
    if (m_program == kNoProgram || !LinkedBefore())
        return kStatusLinkCancelled;
    if (!m_library)
        m_library = std::make_unique<zimLinkLibrary>();
    zimLinkEngine engine(static_cast<int16_t>(VersionOf(m_program)), m_formType, static_cast<int16_t>(m_program));
    std::string dataFile = GetImportFileName(FormSet());
    if (m_program == kAccounting) {
        std::string open;
        const bool running = engine.OpenTaxSession() == kStatusOk && engine.GetLibrary().ApplicationIsStillRunning() &&
                             engine.GetDataFileName(open) == kStatusOk;
        if (!running || Lower(open) != Lower(dataFile)) {
            Tell(ids::kOpenAccountingWithFile, MB_ICONINFORMATION, {Lower(dataFile)});
            engine.CloseSessions();
            return kStatusLinkCancelled;
        }
    }
    const zccStatus status = OpenSession(engine, false, dataFile);
    if (status == kStatusOk)
        for (const uint16_t code : codes)
            engine.UnlinkLine(code);
    engine.CloseSessions();
    return status;
}

uint16_t BridgewellTarget::ResultText(zccStatus status, uint16_t program) {
    const size_t which = program == kAccounting ? 1 : 0;
    switch (status) {
    case kStatusOk:
    case kStatusLinkCancelled:
    case kStatusWrongDataFile:
        return 0;
    case kStatusNoLinkConnection:
        return ids::kNoConnection[which];
    case kStatusNoLinkedItem:
        return ids::kNothingLinked;
    case kStatusNoFileName:
        return ids::kNoFileName;
    case kStatusNoDataFileName:
        return ids::kNoDataFile[which];
    case kStatusConnectionLost:
        return ids::kConnectionLost[which];
    default:
        return ids::kImportFailed[which];
    }
}

void BridgewellTarget::ShowResult(zccStatus status) const {
    if (const uint16_t text = ResultText(status, m_program))
        Tell(text, MB_ICONINFORMATION | MB_OK);
}

void BridgewellTarget::OnUpdateRemoveImported(CCmdUI* item) {
    item->Enable(FormSet() != nullptr);
}

bool BridgewellTarget::ConfirmRemoval() {
    zimRemoveImportDialog dialog;
    return dialog.DoModal() == IDYES;
}

void BridgewellTarget::RemoveImportedData() {
    if (!ConfirmRemoval())
        return;
    if (FormSet() != m_seen)
        Refresh();
    zfsFormSet* formSet = FormSet();
    if (!formSet)
        return;
    static_cast<void>(SetLinkTime(formSet, 0));
    zimImportedDataJob job(*formSet, GetImportSourceKind(formSet), m_services);
    static_cast<void>(job.RemoveAllImportedData());
}

void BridgewellTarget::StoreLinkTime() {
    zimLinkEngine engine(static_cast<int16_t>(VersionOf(m_program)), m_formType, static_cast<int16_t>(m_program));
    static_cast<void>(SetLinkTime(FormSet(), static_cast<uint32_t>(engine.GetModificationTime())));
}

void BridgewellTarget::ShowErrorLog(const zimLinkList& report) {
    zimImportErrorLogDialog log(report, m_services);
    log.DoModal();
}

zccStatus BridgewellTarget::Import(zimLinkEngine& engine) {
    zfsFormSet* formSet = FormSet();
    if (!formSet)
        return kStatusNoActiveReturn;
    if (!LinkedBefore()) {
        // A first link with nothing linked would only take the return's imported values away.
        const std::vector<zimLinkNode*>& categories = engine.Roots();
        if (categories.empty() || (m_program == kFinance && categories.back()->lineCode == 0)) {
            ShowResult(kStatusNoLinkedItem);
            return kStatusNoLinkedItem;
        }
    }
    StoreLinkTime();
    zccStatus status = kStatusOk;
    zimImportedDataJob job(*formSet, GetImportSourceKind(formSet), m_services);
    job.SetDocument(&m_document);
    {
        zimImportProgressDialog progress;
        progress.Show();
        status = job.Run(engine);
        progress.Close();
    }
    if (m_services)
        m_services->UpdateFormView();
    if (status != kStatusOk) {
        static_cast<void>(SetLinkTime(formSet, 0));
        ShowResult(status);
        return status;
    }
    if (job.GetReport().IsEmpty())
        Tell(kIdsImportDone, MB_ICONINFORMATION | MB_OK);
    else
        ShowErrorLog(job.GetReport());
    return kStatusOk;
}
