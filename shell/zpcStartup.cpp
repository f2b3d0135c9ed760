#include "shell/zpcStartup.h"

#include "foundation/zccResString.h"
#include "platform/kernel/process.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfMessage.h"
#include "uikit/zafProfileValue.h"

namespace {

constexpr int kIdsDocumentSection = 10593;
constexpr int kIdsDataSaveKey = 10594;

} // namespace

BEGIN_MESSAGE_MAP(zpcStartup, zafCmdTarget)
    ON_COMMAND(kCmdStartUpOpen, OnStartupOpen)
END_MESSAGE_MAP()

zpcStartup::zpcStartup(ztfDocument* document) : zafCmdTarget(kName), m_document(document) {}

std::string zpcStartup::FirstArgument(const std::string& commandLine, bool& several) {
    const ArgumentList arguments = SplitCommandLine(commandLine);
    several = arguments.size() > 1;
    return arguments.empty() ? std::string() : arguments.front();
}

void zpcStartup::OnStartupOpen() {
    zafAppBase* app = GetAppBase();
    if (!app)
        return;
    bool several = false;
    const std::string name = FirstArgument(app->m_lpCmdLine.Text(), several);
    bool openLast = name.empty();
    if (several) {
        std::string notice = zccResString(kIdsSeveralFiles).ToStdString();
        if (const size_t at = notice.find("%1"); at != std::string::npos)
            notice.replace(at, 2, name);
        openLast = ztfMessage(zccString(notice), MB_ICONINFORMATION | MB_OKCANCEL) == IDCANCEL;
    }
    auto* fileIO = dynamic_cast<ztfFileIOBase*>(app->GetTargetList().Find(ztfFileIO::kName));
    // A file that cannot be opened is reported as the Open dialog reports it, before the last return takes its place.
    if (!openLast && fileIO && fileIO->OpenPath(name.c_str()) == kStatusOk)
        return;
    const zafProfileValue last(zafProfileValue::kProgramProfile, kIdsDocumentSection, kIdsDataSaveKey);
    if (last.Length() == 0)
        return;
    // The application's target opens it as it opens any return, so that it becomes current with its start form in a
    // window; it has the strings, the flags and the closing of the current return of a target made for the purpose.
    ztfReturnFileIO opener;
    zccStatus status = kStatusOk;
    ztfDocument* document = nullptr;
    (fileIO ? *fileIO : opener).Open(status, document, last.CStr());
}
