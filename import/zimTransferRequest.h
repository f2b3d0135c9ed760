#pragma once

// One conversion into the open return, and what every transfer shares: the recognition of a source file and the
// report of an outcome in one message.

#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

class ztfDocument;
class zimTransferServices;

// A US prior-year file: ".94F" (kind 0), or a DOS business return, a path with "{" (kind 1).
bool IsUsPriorYearFile(zccTextView path, uint16_t& usKind);
// The name of the first form set the file stores; nothing for a US file. The status of opening and reading.
zccStatus ReadFirstFormSetName(zccString& name, zccTextView path);

class zimTransferRequest {
public:
    static constexpr uint16_t kTransfer = 0;
    static constexpr uint16_t kUpdate = 1;

    zimTransferRequest(ztfDocument* document, uint16_t kind, zccTextView sourceName, bool showResult,
                       zimTransferServices* services = nullptr);
    // Only to report an outcome.
    zimTransferRequest(ztfDocument* document, uint16_t kind, zimTransferServices* services = nullptr)
        : zimTransferRequest(document, kind, "", false, services) {}
    virtual ~zimTransferRequest() = default;

    // The conversion into the document's current form set by the first entry that fits, and its report: the result
    // of ReportResult, or 0 when it stopped or had nothing to do.
    int Run();

    // The text and caption of the outcome; 1 for success (the warnings included), 0 for failure.
    virtual int ReportResult(zccStatus status, UINT& textId, UINT& captionId) const;
    void ShowResult(UINT textId, UINT captionId) const;
    void RefreshViews() const;

protected:
    // The return as it stands in memory, unsaved edits included, and the conversion from it.
    zccStatus RunUpdate();
    // Last year's state return, from a file the user chooses.
    zccStatus RunStateTransfer();
    bool FileHoldsCurrentFormSet() const;

    ztfDocument* m_document;
    uint16_t m_kind;
    zccString m_sourceName;
    bool m_showResult;
    zimTransferServices* m_services;
};
