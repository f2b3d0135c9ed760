#include "import/zimDdeConversation.h"

#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimImport.h"
#include "import/zimImportConfirmDialog.h"
#include "import/zimImportPasswordDialog.h"
#include "import/zimImportSourceDialog.h"
#include "import/zimPennlowProtocol.h"
#include "platform/kernel/clipboard.h"
#include "platform/kernel/process.h"
#include "shell/ztfMessage.h"
#include "shell/ztfPassword.h"

#include <utility>

namespace {

constexpr char kTopic[] = "System";
// "ReturnMessage", the item that holds the reply to the last command.
constexpr size_t kReplyItem = 4;
constexpr DWORD kLongestReply = 255;
constexpr UINT kMessageStyle = MB_OK | MB_TASKMODAL;
// The probe's arguments after the period: account, category, "_RlzdGain" and class.
constexpr const char* kProbeRest[] = {"..", "..", "_RlzdGain", ".."};

// The one conversation that runs, for the callback, which DDE calls without an object.
zimDdeConversation* s_running = nullptr;

// The tax year's first and last day as the finance program writes dates: month/day/two-digit year.
std::string TwoDigitYear() {
    const int year = kTaxYear % 100;
    return (year < 10 ? "0" : "") + std::to_string(year);
}
std::string FirstDay() {
    return "1/1/" + TwoDigitYear();
}
std::string LastDay() {
    return "12/31/" + TwoDigitYear();
}

} // namespace

DWORD zimDdeConversation::s_transactionTimeout = zimDdeConversation::kTransactionTimeout;

BEGIN_MESSAGE_MAP(zimDdeConversation, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

zimDdeConversation::zimDdeConversation(Shared shared, UINT startedChild)
    : m_shared(shared), m_startedChild(startedChild) {}

zimDdeConversation::~zimDdeConversation() {
    CloseDde();
    WipeSecret(m_password);
    if (s_running == this)
        s_running = nullptr;
}

HDDEDATA zimDdeConversation::Callback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA, DWORD, DWORD) {
    // Another instance offers a service: its names are kept for this object to free. Nothing here offers one.
    if (type == XTYP_REGISTER && s_running && !s_running->m_registered[0]) {
        DdeKeepStringHandle(s_running->m_instance, first);
        DdeKeepStringHandle(s_running->m_instance, second);
        s_running->m_registered[0] = first;
        s_running->m_registered[1] = second;
    }
    return nullptr;
}

std::string zimDdeConversation::LoadText(UINT id) const {
    zccResString text;
    return text.LoadId(static_cast<uint16_t>(id)) == kStatusOk ? std::string(text.View()) : std::string();
}

zccStatus zimDdeConversation::OpenDde() {
    s_running = this;
    if (DdeInitialize(&m_instance, Callback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        m_instance = 0;
        return kStatusDdeNotInitialized;
    }
    const std::string service = LoadText(zimLinkText::kService);
    m_service = service.empty() ? nullptr : DdeCreateStringHandle(m_instance, service.c_str(), CP_WINANSI);
    m_topic = DdeCreateStringHandle(m_instance, kTopic, CP_WINANSI);
    for (int item = 0; item < zimLinkText::kItemCount; ++item) {
        const std::string name = LoadText(zimLinkText::kFirstItem + item);
        if (name.empty())
            break;
        m_items.push_back(DdeCreateStringHandle(m_instance, name.c_str(), CP_WINANSI));
    }
    const bool complete = m_service && m_topic && m_items.size() == zimLinkText::kItemCount &&
                          std::ranges::find(m_items, nullptr) == m_items.end();
    if (!complete) {
        CloseDde();
        return kStatusDdeNotInitialized;
    }
    return kStatusOk;
}

void zimDdeConversation::CloseDde() {
    if (!m_instance)
        return;
    if (m_conversation)
        DdeDisconnect(m_conversation);
    for (HSZ name : {m_service, m_topic, m_registered[0], m_registered[1]}) {
        if (name)
            DdeFreeStringHandle(m_instance, name);
    }
    for (HSZ item : m_items) {
        if (item)
            DdeFreeStringHandle(m_instance, item);
    }
    DdeUninitialize(m_instance);
    m_instance = 0;
    m_conversation = nullptr;
    m_service = m_topic = m_registered[0] = m_registered[1] = nullptr;
    m_items.clear();
}

std::optional<std::string> zimDdeConversation::Send(std::string command) {
    const HDDEDATA data = DdeCreateDataHandle(m_instance, command.c_str(), static_cast<DWORD>(command.size() + 1), 0,
                                              nullptr, CF_TEXT, 0);
    // A command may carry the password: it goes as soon as it has been handed over.
    WipeSecret(command);
    const HSZ reply = m_items[kReplyItem];
    HDDEDATA answer = nullptr;
    if (data && DdeClientTransaction(data, kDdeDataIsHandle, m_conversation, nullptr, CF_TEXT, XTYP_EXECUTE,
                                     s_transactionTimeout, nullptr))
        answer = DdeClientTransaction(nullptr, 0, m_conversation, reply, CF_TEXT, XTYP_REQUEST, s_transactionTimeout,
                                      nullptr);
    if (!answer) {
        m_ddeError = DdeGetLastError(m_instance);
        return std::nullopt;
    }
    char buffer[kLongestReply + 1] = {};
    const DWORD length = DdeGetData(answer, buffer, kLongestReply, 0);
    DdeFreeDataHandle(answer);
    return std::string(buffer, strnlen(buffer, length));
}

void zimDdeConversation::ShowLinkMessage(const std::vector<UINT>& texts, bool withReference) const {
    std::string message;
    if (m_ddeError == DMLERR_LOW_MEMORY || m_ddeError == DMLERR_MEMORY_ERROR) {
        message = LoadText(zimLinkText::kLowMemory);
        withReference = true;
    } else {
        for (UINT text : texts)
            message += LoadText(text);
    }
    if (withReference)
        message += LoadText(zimLinkText::kDdeReference);
    ztfMessage(zccString(message), kMessageStyle, static_cast<int>(zimResource::kIdsImportErrorCaption));
}

int zimDdeConversation::OnCreate(CREATESTRUCT*) {
    m_shared.status = Converse();
    return 0;
}

void zimDdeConversation::OnDestroy() {
    // A finance program that ran before the import stays; one started for it ends with it.
    if (m_startedChild)
        EndProgram(std::exchange(m_startedChild, 0));
}

zccStatus zimDdeConversation::Converse() {
    if (const zccStatus status = OpenDde()) {
        ShowLinkMessage({zimLinkText::kNotInstalled}, true);
        return status;
    }
    if (m_shared.mode == zimImport::kModeChoice) {
        zimImportSourceDialog choice(m_shared.mode, m_shared.fileKind);
        const int chosen = choice.DoModal();
        if (chosen == -1) {
            // Without the choice no file is known: the run ends here rather than read nothing.
            ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsNoMemory)),
                       MB_OK | MB_ICONSTOP | MB_TASKMODAL);
            return kStatusNoLink;
        }
        if (chosen != IDOK)
            return kStatusUserCancelled;
        m_shared.fileKind = choice.GetFileKind();
        if (m_shared.mode != zimImport::kModeChoice && m_shared.mode != zimImport::kModeLink)
            return kStatusOk;
    }
    m_conversation = DdeConnect(m_instance, m_service, m_topic, nullptr);
    if (!m_conversation) {
        m_ddeError = DdeGetLastError(m_instance);
        ShowLinkMessage({zimLinkText::kNotInstalled}, true);
        return kStatusNoConnection;
    }

    const std::optional<std::string> versionReply = Send(zimPennlow::Command("GetPennlowVersion"));
    if (!versionReply) {
        ShowLinkMessage({zimLinkText::kUnknownVersion}, true);
        return kStatusNoVersion;
    }
    const int version = zimPennlow::VersionHundredths(*versionReply);
    if (version < zimLinkText::kFirstLinkedVersion) {
        ShowLinkMessage({zimLinkText::kTooOldFirst, zimLinkText::kTooOldFirst + 1, zimLinkText::kTooOldFirst + 2,
                         zimLinkText::kTooOldLast},
                        false);
        return kStatusVersionTooOld;
    }
    if (version == zimLinkText::kFirstLinkedVersion) {
        ShowLinkMessage(
            {zimLinkText::kVersionTwoFirst, zimLinkText::kVersionTwoFirst + 1, zimLinkText::kVersionTwoLast}, false);
        return kStatusVersionTwo;
    }
    if (version < zimLinkText::kFirstVersionWithoutProbe) {
        std::vector<std::string> probe{FirstDay(), LastDay()};
        probe.insert(probe.end(), std::begin(kProbeRest), std::end(kProbeRest));
        const std::optional<std::string> summed = Send(zimPennlow::Command("SumValue", probe));
        if (!summed || summed->empty()) {
            ShowLinkMessage({zimLinkText::kProbeFailed}, true);
            return kStatusNoProbeCommand;
        }
    }
    const bool opensFiles = version > zimLinkText::kLastVersionWithoutOpen;
    const std::optional<std::string> fileReply =
        Send(zimPennlow::Command(opensFiles ? "GetLastOpenedFile" : "GetPennlowFile"));
    const std::optional<std::string> file = fileReply ? zimPennlow::DataFileName(*fileReply) : std::nullopt;
    if (!file) {
        ShowLinkMessage({opensFiles ? zimLinkText::kNoDataFile : zimLinkText::kCannotOpenRemovePassword}, true);
        return kStatusNoDataFile;
    }
    m_shared.fileName = *file;
    return ConfirmOpenAndCreate(version);
}

zccStatus zimDdeConversation::ConfirmOpenAndCreate(int version) {
    m_selectedName = zimPennlow::BaseName(m_shared.fileName);
    if (m_selectedName.empty())
        return kStatusNoLink;
    zimImportConfirmDialog confirm(m_selectedName);
    if (confirm.DoModal() != IDOK)
        return kStatusUserCancelled;
    if (version > zimLinkText::kLastVersionWithoutOpen) {
        for (;;) {
            std::vector<std::string> arguments{m_shared.fileName, m_password};
            std::string command = zimPennlow::Command("OpenFile", arguments);
            WipeSecret(arguments.back());
            const std::optional<std::string> reply = Send(std::move(command));
            const zimPennlow::OpenResult opened =
                reply ? zimPennlow::ReadOpenReply(*reply) : zimPennlow::OpenResult::Failed;
            if (opened == zimPennlow::OpenResult::Opened)
                break;
            if (opened == zimPennlow::OpenResult::Failed) {
                ShowLinkMessage({zimLinkText::kCannotOpen}, true);
                return kStatusNoLink;
            }
            if (!AskPassword())
                return kStatusUserCancelled;
        }
    }
    const std::optional<std::string> reply =
        Send(zimPennlow::Command("CreateTXFFile", {FirstDay(), LastDay(), m_shared.fileName + ".TXF"}));
    std::string txf;
    const zimPennlow::CreateResult created =
        reply ? zimPennlow::ReadCreateReply(*reply, txf) : zimPennlow::CreateResult::Failed;
    if (created == zimPennlow::CreateResult::Rejected) {
        ShowLinkMessage({zimLinkText::kNothingCreated}, false);
        return kStatusNoLink;
    }
    if (created == zimPennlow::CreateResult::Failed) {
        ShowLinkMessage({zimLinkText::kCreateFailed}, true);
        return kStatusNoLink;
    }
    m_shared.fileName = txf;
    return kStatusOk;
}

bool zimDdeConversation::AskPassword() {
    if (m_passwordGiven && ztfMessage(zccResString(static_cast<uint16_t>(zimLinkText::kInvalidPassword)),
                                      MB_RETRYCANCEL | MB_ICONSTOP | MB_TASKMODAL,
                                      static_cast<int>(zimResource::kIdsPennlowImportCaption)) != IDRETRY)
        return false;
    zimImportPasswordDialog dialog(m_selectedName, m_password);
    const int result = dialog.DoModal();
    if (result == -1) {
        ztfMessage(zccResString(static_cast<uint16_t>(zimResource::kIdsNoMemory)), MB_OK | MB_ICONSTOP | MB_TASKMODAL);
        return false;
    }
    if (result != IDOK)
        return false;
    m_passwordGiven = true;
    return true;
}
