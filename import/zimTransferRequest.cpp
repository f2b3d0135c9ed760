#include "import/zimTransferRequest.h"

#include "app/ztfMessage.h"
#include "foundation/zccFileStream.h"
#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimConversionSourceFile.h"
#include "import/zimTransferServices.h"
#include "platform/win/constants.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

} // namespace

bool IsUsPriorYearFile(zccTextView path, uint16_t& usKind) {
    if (EndsWithNoCase(path,
                       zccResString(static_cast<uint16_t>(zimTransferResource::kIdsUsPriorYearExtension)).View())) {
        usKind = 0;
        return true;
    }
    if (path.find('{') != std::string_view::npos) {
        usKind = 1;
        return true;
    }
    return false;
}

zccStatus ReadFirstFormSetName(zccString& name, zccTextView path) {
    uint16_t usKind = 0;
    if (IsUsPriorYearFile(path, usKind) && usKind == 0)
        return kStatusOk;
    zccStatus status = kStatusOk;
    zccFileInStream stream(status, std::string_view(path), zccStreamMode::Binary);
    if (status != kStatusOk)
        return status;
    zimConversionSourceFile file(nullptr, 0);
    zfsNamedList list;
    status = file.ReadDirectory(stream, list, 0);
    if (status == kStatusOk && list.Count() != 0)
        name = list.GetAt(0)->GetName();
    return status;
}

zimTransferRequest::zimTransferRequest(ztfDocument* document, uint16_t kind, zccTextView sourceName, bool showResult,
                                       zimTransferServices* services)
    : m_document(document),
      m_kind(kind),
      m_sourceName(std::string_view(sourceName)),
      m_showResult(showResult),
      m_services(services) {}

int zimTransferRequest::ReportResult(zccStatus status, UINT& textId, UINT& captionId) const {
    using namespace zimTransferResource;
    captionId = m_kind == kUpdate ? kIdsUpdateCaption : kIdsTransferCaption;
    switch (status) {
    case kStatusOk:
        textId = m_kind == kUpdate ? kIdsUpdateDone : kIdsDone;
        return 1;
    case kStatusNameNotFound:
    case kStatusFormDefNotFound:
    case kStatusOtherProgramVersion:
        textId = kIdsFormsMissing;
        return 1;
    case kStatusOutOfMemory:
        textId = kIdsNoMemory;
        return 0;
    case kStatusWriteError:
        textId = kIdsWriteError;
        return 0;
    case kStatusOpenFailed:
        textId = kIdsFileError;
        return 0;
    case kStatusBadRecord:
    case kStatusSourceDamaged:
    case kStatusSourceCutShort:
        textId = kIdsDamaged;
        return 0;
    case kStatusUsFormsMissing:
        textId = kIdsFormsMissingUs;
        return 0;
    case kStatusNotTransferable:
        textId = kIdsCannotTransfer;
        return 0;
    case kStatusChooseAnotherReturn:
        textId = kIdsChooseAnother;
        return 0;
    default:
        textId = kIdsInternalError;
        return 0;
    }
}

void zimTransferRequest::ShowResult(UINT textId, UINT captionId) const {
    ztfMessage(zccResString(static_cast<uint16_t>(textId)), MB_OK | MB_ICONINFORMATION, static_cast<int>(captionId));
}

void zimTransferRequest::RefreshViews() const {
    if (m_services)
        m_services->RefreshViews();
}
