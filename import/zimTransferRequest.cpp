#include "import/zimTransferRequest.h"

#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccFileStream.h"
#include "foundation/zccResString.h"
#include "import/importconstants.h"
#include "import/zimConversionJob.h"
#include "import/zimConversionSource.h"
#include "import/zimConversionSourceFile.h"
#include "import/zimFormListCheck.h"
#include "import/zimImageInStream.h"
#include "import/zimTransferServices.h"
#include "platform/win/constants.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsImageStream.h"
#include "shell/zafFileDialog.h"
#include "shell/ztfDocument.h"
#include "shell/ztfDocumentFile.h"
#include "shell/ztfMessage.h"
#include "uikit/zafDialog.h"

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

int zimTransferRequest::Run() {
    const zccStatus status = m_kind == kUpdate ? RunUpdate() : RunStateTransfer();
    if (status == kStatusTransferStopped || status == kStatusUserCancelled)
        return 0;
    UINT textId = 0, captionId = 0;
    const int result = ReportResult(status, textId, captionId);
    if (result == 0) {
        ShowResult(textId, captionId);
        return 0;
    }
    RefreshViews();
    if (m_kind == kTransfer)
        zimConversionSource::MarkImportedBy(zimImportKind::kTransferRequest);
    if (m_showResult)
        ShowResult(textId, captionId);
    return result;
}

zccStatus zimTransferRequest::RunUpdate() {
    zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!formSet || !formSet->GetDefinition())
        return kStatusTransferStopped;
    zccStatus status = kStatusOk;
    const zimFormListCheck list(status, m_sourceName.View(), formSet->GetDefinition()->GetNameString().View(), kUpdate,
                                false);
    if (status != kStatusOk)
        return status;
    if (list.GetCount() == 0)
        return kStatusTransferStopped;

    zfsImageStream image;
    if ((status = m_document->GetFile().WriteTo(image)) != kStatusOk)
        return status;
    zimImageInStream source(image.Image());
    zimConversionSourceFile file(nullptr, 0);
    zfsNamedList stored;
    if (file.ReadDirectory(source, stored, 0) != kStatusOk)
        return kStatusOk;
    zimProductNames entry;
    bool found = false;
    for (uint16_t i = 0; i < list.GetCount() && !found; ++i) {
        list.GetEntry(i, entry);
        found = stored.FindByName(entry.GetSourceName().View()) != nullptr;
    }
    if (!found)
        return kStatusOk; // nothing to update from
    zimConversionJob job(status, *formSet, entry, m_document->GetPathName().View());
    if (status != kStatusOk)
        return status;
    job.SetInput(source);
    return job.Run({}, true);
}

bool zimTransferRequest::FileHoldsCurrentFormSet() const {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    zfsNamedList stored;
    return formSet && m_document->GetFile().ListStoredFormSets(stored) == kStatusOk &&
           stored.FindByName(formSet->GetDefinition()->GetNameString().View()) != nullptr;
}

// A set with a transfer of its own asks for last year's state return, once: a return whose file holds this form set
// already, or a refusal, is not asked again.
zccStatus zimTransferRequest::RunStateTransfer() {
    zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!formSet || !formSet->GetDefinition())
        return kStatusTransferStopped;
    zccStatus status = kStatusOk;
    const zimFormListCheck list(status, m_sourceName.View(), formSet->GetDefinition()->GetNameString().View(),
                                kTransfer, false);
    zimProductNames entry;
    if (status != kStatusOk)
        return status;
    if (list.GetCount() == 0 || FileHoldsCurrentFormSet())
        return kStatusTransferStopped;
    list.GetEntry(0, entry);
    for (;;) {
        zafDialog ask(zimTransferResource::kDlgStateFile);
        if (ask.DoModal() != IDOK) {
            zimConversionSource::MarkImportedBy(zimImportKind::kTransferRequest);
            return kStatusTransferStopped;
        }
        zafFileDialog dialog(TRUE, static_cast<uint16_t>(zimTransferResource::kIdsSteFilter), 0,
                             static_cast<int>(zimTransferResource::kIdsChooseTitle), OFN_FILEMUSTEXIST);
        if (dialog.DoModal(TRUE, nullptr) != IDOK)
            continue;
        const std::string path = dialog.GetPathName().Text();
        zccString stored;
        if (ReadFirstFormSetName(stored, path) == kStatusOk && stored == entry.GetSourceName()) {
            zimConversionJob job(status, *formSet, entry, path);
            return status != kStatusOk ? status : job.Run({}, true);
        }
        ztfMessage(zccResString(static_cast<uint16_t>(zimTransferResource::kIdsNotAStateReturn)), MB_OK,
                   static_cast<int>(zimTransferResource::kIdsCaption));
    }
}

void zimTransferRequest::ShowResult(UINT textId, UINT captionId) const {
    ztfMessage(zccResString(static_cast<uint16_t>(textId)), MB_OK | MB_ICONINFORMATION, static_cast<int>(captionId));
}

void zimTransferRequest::RefreshViews() const {
    if (m_services)
        m_services->RefreshViews();
}
