#pragma once

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

#include <optional>
#include <vector>

class CCmdUI;
class ztfDocument;

// Moves between the form sets of a return: the main one (its kind is shown as "Federal") and the secondary ones,
// which may start empty, and removes secondary ones from the file. Switching saves first when the user wants the
// unsaved changes kept.
// The import of last year's return is listed but unavailable: no importer exists yet.
class zafPriorYearTransfer;

class zrnTaxReturnNavigation : public zafCmdTarget {
public:
    static constexpr char kName[] = "zrnTaxReturnNavigation";

    explicit zrnTaxReturnNavigation(ztfDocument* document);

    void OnGoToMain();
    void OnGoToSecondary();
    void OnRemoveSecondary();
    void OnRemoveThisSecondary();
    void OnToggleGoTo();
    void OnToggleRemove();
    void OnRefresh();
    void OnUpdateGoToMain(CCmdUI* item);
    void OnUpdateSecondary(CCmdUI* item);
    void OnUpdateToggleRemove(CCmdUI* item);
    void OnPriorYearImport();
    void OnUpdatePriorYearImport(CCmdUI* item);

    void Reset();
    BOOL IsMainFormSet(zccString& name) const;
    BOOL IsSecondaryFormSet(zccString& name) const;
    // The name of the main form set: the current one, or the first stored one of the main kind.
    BOOL FindMainName(zccStatus& status, zccString& name) const;
    // The secondary form sets to go to or remove, other than the current one: the stored ones in stored order, then
    // (with `withNew`) the kinds of secondary return that the file does not hold yet.
    std::vector<zccString> SecondaryNames(zccStatus& status, BOOL withNew) const;
    zccStatus SwitchToMain();
    // Leaves the form set out of the file and saves the return without it.
    zccStatus RemoveFormSet(const zccString& name);
    static void ReportError(zccStatus status);

protected:
    DECLARE_MESSAGE_MAP()

private:
    enum Kind : uint16_t { kUnknown = 0, kSecondary = 1, kMain = 2 };
    // The document's transfer of last year's return, which the import layer registers.
    zafPriorYearTransfer* FindPriorYearTransfer() const;
    // The transfer that the form set switched to offers, with the application held busy.
    void TransferAfterSwitch(zccStatus switched);
    // What the update handlers show is read once for each state of the document's form sets.
    void ForgetIfChanged();
    Kind CachedKind();
    bool HasSecondaries(BOOL withNew);
    // The user's choice among the form sets; FALSE when cancelled.
    static BOOL Choose(const std::vector<zccString>& names, UINT captionId, zccString& chosen);

    ztfDocument* m_document;
    Kind m_cachedKind = kUnknown;
    std::optional<bool> m_hasSecondaries[2]; // without and with the kinds not stored yet
    std::optional<uint32_t> m_generation;    // of the document's form sets that these were read for
};
