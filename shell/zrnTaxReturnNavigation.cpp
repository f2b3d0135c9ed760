/*
 * Switches a return between its main and secondary form sets and removes secondary ones. The
 * commands look up names among the stored form sets and the catalogue, let the user choose where
 * needed, then have the document switch or drop the form set. The update handlers run often and
 * answer from a cached kind and two cached flags, which are dropped by Reset or when the
 * document's generation number changes. Commands therefore call Reset around their work, which
 * also refreshes the toolbar.
 */
#include "shell/zrnTaxReturnNavigation.h"

#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccResString.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsNamedList.h"
#include "returndata/zfsProductContext.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocumentApp.h"
#include "shell/zafPriorYearTransfer.h"
#include "shell/zafProductApp.h"
#include "shell/zrnChooseReturnDialog.h"
#include "shell/ztfDocument.h"
#include "shell/ztfFileIO.h"
#include "shell/ztfMessage.h"

#include <algorithm>

namespace {

constexpr char kMainDisplayName[] = "Federal";

// The display name alone decides the kind. A null definition is not main, so callers looking for
// secondary ones must test for null themselves.
bool IsMainKind(const zfdFormSetDef* definition) {
    return definition && definition->GetDisplayName().EqualsText(kMainDisplayName);
}

// Null when there is no product context or the catalogue does not know the name.
const zfdFormSetDef* StoredDefinition(const zccString& name) {
    zfsProductContext* context = GetProductApp() ? GetProductApp()->GetProductContext() : nullptr;
    return context ? context->GetCatalogue()->FindFormSetDef(name.CStr()) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(zrnTaxReturnNavigation, zafCmdTarget)
    ON_COMMAND(kCmdGoToMain, OnGoToMain)
    ON_COMMAND(kCmdGoToSecondary, OnGoToSecondary)
    ON_COMMAND(kCmdRemoveSecondary, OnRemoveSecondary)
    ON_COMMAND(kCmdRemoveThisSecondary, OnRemoveThisSecondary)
    ON_COMMAND(kCmdToggleGoTo, OnToggleGoTo)
    ON_COMMAND(kCmdToggleRemove, OnToggleRemove)
    ON_COMMAND(kCmdRefreshNavigation, OnRefresh)
    ON_UPDATE_COMMAND_UI(kCmdGoToMain, OnUpdateGoToMain)
    ON_UPDATE_COMMAND_UI(kCmdGoToSecondary, OnUpdateSecondary)
    ON_UPDATE_COMMAND_UI(kCmdToggleGoTo, OnUpdateSecondary)
    ON_UPDATE_COMMAND_UI(kCmdRemoveThisSecondary, OnUpdateGoToMain)
    ON_UPDATE_COMMAND_UI(kCmdToggleRemove, OnUpdateToggleRemove)
    ON_COMMAND(kCmdPriorYearImport, OnPriorYearImport)
    ON_UPDATE_COMMAND_UI(kCmdPriorYearImport, OnUpdatePriorYearImport)
END_MESSAGE_MAP()

zrnTaxReturnNavigation::zrnTaxReturnNavigation(ztfDocument* document) : zafCmdTarget(kName), m_document(document) {}

// The command sent at the end leads to OnRefresh, which asks for the toggle's state, so the cache
// must be emptied before it.
void zrnTaxReturnNavigation::Reset() {
    m_cachedKind = kUnknown;
    m_hasSecondaries[0] = m_hasSecondaries[1] = std::nullopt;
    SendCommandToMainWindow(kCmdRefreshNavigation);
}

// Without a document or return store the generation is empty, and two empty ones count as
// unchanged. With answers read for generation 4 and the document now at 5, all of them are
// forgotten.
void zrnTaxReturnNavigation::ForgetIfChanged() {
    const std::optional<uint32_t> generation = m_document && m_document->GetReturnStore()
                                                   ? std::optional(m_document->GetFile().GetFormSetsGeneration())
                                                   : std::nullopt;
    if (generation == m_generation)
        return;
    m_generation = generation;
    m_cachedKind = kUnknown;
    m_hasSecondaries[0] = m_hasSecondaries[1] = std::nullopt;
}

bool zrnTaxReturnNavigation::HasSecondaries(BOOL withNew) {
    ForgetIfChanged();
    // Slot 0 answers for stored form sets only, slot 1 also for kinds not stored yet. An error
    // while listing gives no names and is remembered as false until the cache is dropped.
    std::optional<bool>& known = m_hasSecondaries[withNew ? 1 : 0];
    if (!known) {
        zccStatus status = kStatusOk;
        known = !SecondaryNames(status, withNew).empty();
    }
    return *known;
}

void zrnTaxReturnNavigation::OnRefresh() {
    // The toolbar's switch button follows the state of the command.
    (void)IsCommandEnabled(kCmdToggleGoTo);
}

// kMain also stands for having no form set at all, because IsSecondaryFormSet is FALSE then.
zrnTaxReturnNavigation::Kind zrnTaxReturnNavigation::CachedKind() {
    ForgetIfChanged();
    if (m_cachedKind == kUnknown) {
        zccString name;
        m_cachedKind = IsSecondaryFormSet(name) ? kSecondary : kMain;
    }
    return m_cachedKind;
}

BOOL zrnTaxReturnNavigation::IsMainFormSet(zccString& name) const {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!formSet || !formSet->GetDefinition())
        return FALSE;
    // The name is filled in even when the answer is FALSE because the form set is secondary.
    name = formSet->GetDefinition()->GetNameString();
    return IsMainKind(formSet->GetDefinition());
}

// Not the plain opposite of IsMainFormSet: without a form set or its definition both are FALSE and
// leave the name alone.
BOOL zrnTaxReturnNavigation::IsSecondaryFormSet(zccString& name) const {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    if (!formSet || !formSet->GetDefinition())
        return FALSE;
    name = formSet->GetDefinition()->GetNameString();
    return !IsMainKind(formSet->GetDefinition());
}

// The current form set is tried first, so the stored list is read only while a secondary one, or
// none, is open.
BOOL zrnTaxReturnNavigation::FindMainName(zccStatus& status, zccString& name) const {
    if (IsMainFormSet(name))
        return TRUE;
    zfsNamedList stored;
    if (!m_document || (status = m_document->GetFile().ListStoredFormSets(stored)) != kStatusOk)
        return FALSE;
    for (const zfsNamedEntry& entry : stored) {
        if (IsMainKind(StoredDefinition(entry.name))) {
            name = entry.name;
            return TRUE;
        }
    }
    // A return without a main form set has nothing to go back to.
    status = kStatusFormSetNotStored;
    return FALSE;
}

std::vector<zccString> zrnTaxReturnNavigation::SecondaryNames(zccStatus& status, BOOL withNew) const {
    std::vector<zccString> names;
    zfsNamedList stored;
    if (!m_document || (status = m_document->GetFile().ListStoredFormSets(stored)) != kStatusOk)
        return names;
    zccString current;
    // Called only to fill in current, whatever its kind; the answer does not matter here.
    IsSecondaryFormSet(current);
    // Looks into names as it grows, so a kind already taken from the file is not added again from
    // the catalogue. With A open, A and B stored and A, B and C as secondary kinds in the
    // catalogue, the result is B, or B and C with withNew.
    const auto listed = [&](const zccString& name) {
        return name.Equals(current) ||
               std::any_of(names.begin(), names.end(), [&](const zccString& other) { return other.Equals(name); });
    };
    for (const zfsNamedEntry& entry : stored) {
        const zfdFormSetDef* definition = StoredDefinition(entry.name);
        // Stored names that the catalogue does not know are left out.
        if (definition && !IsMainKind(definition) && !listed(entry.name))
            names.push_back(entry.name);
    }
    // The kinds of secondary return that the return does not hold yet start empty.
    zfsProductContext* context = GetProductApp() ? GetProductApp()->GetProductContext() : nullptr;
    for (const zfdFormSetDef* definition :
         withNew&& context ? context->GetCatalogue()->GetFormSetDefs() : std::vector<zfdFormSetDef*>{}) {
        if (!IsMainKind(definition) && !listed(definition->GetNameString()))
            names.push_back(definition->GetNameString());
    }
    return names;
}

BOOL zrnTaxReturnNavigation::Choose(const std::vector<zccString>& names, UINT captionId, zccString& chosen) {
    std::vector<zccString> titles;
    // One title is added for each name, even if it has to be the name itself, so that the dialog's
    // index fits names as well.
    for (const zccString& name : names) {
        const zfdFormSetDef* definition = StoredDefinition(name);
        const zccString title = definition ? definition->GetTitle() : zccString();
        titles.push_back(title.Length() > 0 ? title : name);
    }
    zrnChooseReturnDialog dialog(std::move(titles), captionId);
    if (dialog.DoModal() != IDOK || dialog.GetChoice() < 0)
        return FALSE;
    chosen = names[static_cast<size_t>(dialog.GetChoice())];
    return TRUE;
}

zccStatus zrnTaxReturnNavigation::SwitchToMain() {
    Reset();
    zccStatus status = kStatusOk;
    zccString name;
    FindMainName(status, name);
    ReportError(status);
    if (status != kStatusOk)
        return status;
    zccString current;
    // Already being there counts as success, without a switch or a transfer.
    if (IsMainFormSet(current))
        return kStatusOk;
    status = m_document->SwitchFormSet(name.CStr());
    ReportError(status);
    TransferAfterSwitch(status);
    // The result is that of the switch; OnRemoveThisSecondary removes nothing unless it is
    // kStatusOk.
    return status;
}

void zrnTaxReturnNavigation::OnGoToMain() {
    SwitchToMain();
    Reset();
}

void zrnTaxReturnNavigation::OnGoToSecondary() {
    Reset();
    zccStatus status = kStatusOk;
    zccString mainName;
    // The name itself is not used. The search is a condition: a return without a main form set is
    // reported here and not switched, since there would be no way back.
    FindMainName(status, mainName);
    ReportError(status);
    if (status != kStatusOk)
        return;
    const std::vector<zccString> names = SecondaryNames(status, TRUE);
    ReportError(status);
    if (status != kStatusOk || names.empty())
        return;
    // One secondary form set to go to is gone to at once; between several the user chooses.
    zccString target = names.front();
    // Cancelling the choice leaves the current form set open.
    if (names.size() > 1 && !Choose(names, kIdsChooseGoTo, target))
        return;
    status = m_document->SwitchFormSet(target.CStr());
    ReportError(status);
    TransferAfterSwitch(status);
    Reset();
}

void zrnTaxReturnNavigation::OnRemoveSecondary() {
    Reset();
    zccStatus status = kStatusOk;
    // FALSE, because only form sets held in the file can be removed. The current one is not among
    // them; OnRemoveThisSecondary handles that one.
    const std::vector<zccString> names = SecondaryNames(status, FALSE);
    ReportError(status);
    zccString chosen;
    // Unlike going to a form set, removing asks even when there is just one name.
    if (status != kStatusOk || names.empty() || !Choose(names, kIdsChooseRemove, chosen))
        return;
    if (ztfMessage(zccResString(kIdsRemoveQuestion), MB_ICONQUESTION | MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    ReportError(RemoveFormSet(chosen));
    Reset();
}

void zrnTaxReturnNavigation::OnRemoveThisSecondary() {
    // The name is taken before the switch, after which the main form set is the current one.
    zccString current;
    if (!IsSecondaryFormSet(current))
        return;
    const int answer = ztfMessage(zccResString(kIdsRemoveQuestion), MB_ICONQUESTION | MB_OKCANCEL);
    Reset();
    if (answer != IDOK)
        return;
    // The removal comes after the switch, so the form set is no longer the open one when it is
    // dropped. A failed switch has been reported by SwitchToMain already.
    if (SwitchToMain() == kStatusOk)
        ReportError(RemoveFormSet(current));
    Reset();
}

void zrnTaxReturnNavigation::OnToggleGoTo() {
    // Empties the cache first, so that the direction is chosen from the form set open now.
    Reset();
    if (CachedKind() == kSecondary)
        OnGoToMain();
    else
        OnGoToSecondary();
}

void zrnTaxReturnNavigation::OnToggleRemove() {
    Reset();
    if (CachedKind() == kSecondary)
        OnRemoveThisSecondary();
    else
        OnRemoveSecondary();
}

void zrnTaxReturnNavigation::OnUpdateGoToMain(CCmdUI* item) {
    item->Enable(CachedKind() == kSecondary);
}

// Serves two commands. From a secondary form set the toggle leads to the main one and needs no
// other secondary, while kCmdGoToSecondary needs one that is stored or can be started.
void zrnTaxReturnNavigation::OnUpdateSecondary(CCmdUI* item) {
    if (CachedKind() == kSecondary && item->m_nID == kCmdToggleGoTo) {
        item->Enable(TRUE);
        return;
    }
    item->Enable(HasSecondaries(TRUE));
}

void zrnTaxReturnNavigation::OnUpdateToggleRemove(CCmdUI* item) {
    // The stored list is consulted only when the open form set is not secondary.
    item->Enable(CachedKind() == kSecondary || HasSecondaries(FALSE));
}

void zrnTaxReturnNavigation::OnPriorYearImport() {
    Reset();
    zafPriorYearTransfer* transfer = FindPriorYearTransfer();
    if (!transfer)
        return;
    zccString name;
    const bool secondary = IsSecondaryFormSet(name);
    const zccStatus status = transfer->RunFromMenu(secondary);
    // Having nothing to transfer is an ordinary outcome and shows no error.
    if (status != kStatusOk && status != kStatusNothingTransferred && status != kStatusCancelledByUser)
        ReportError(status);
}

void zrnTaxReturnNavigation::OnUpdatePriorYearImport(CCmdUI* item) {
    item->Enable(m_document && m_document->GetReturnData() && FindPriorYearTransfer());
}

void zrnTaxReturnNavigation::TransferAfterSwitch(zccStatus switched) {
    zafPriorYearTransfer* transfer = switched == kStatusOk ? FindPriorYearTransfer() : nullptr;
    if (!transfer)
        return;
    // Held until the function returns, so it spans the whole transfer.
    const zafBusyBracket busy;
    transfer->RunAfterSwitch();
}

zafPriorYearTransfer* zrnTaxReturnNavigation::FindPriorYearTransfer() const {
    return m_document ? m_document->GetTargetList().Find<zafPriorYearTransfer>(zafPriorYearTransfer::kName) : nullptr;
}

zccStatus zrnTaxReturnNavigation::RemoveFormSet(const zccString& name) {
    // Dropped before saving, so that the save writes the return without it; a failed drop saves
    // nothing.
    zccStatus status = m_document->DropStoredFormSet(name.CStr());
    if (status != kStatusOk)
        return status;
    auto* fileIO = GetAppBase() ? GetAppBase()->GetTargetList().Find<ztfFileIOBase>(ztfFileIO::kName) : nullptr;
    if (!fileIO)
        return kStatusNoObject;
    fileIO->Save(status, m_document);
    return status;
}

// Silent for success and for a cancelled action, so callers can pass on a status without testing
// it first.
void zrnTaxReturnNavigation::ReportError(zccStatus status) {
    if (status == kStatusOk || status == kStatusCancelledByUser)
        return;
    ztfMessage(zccResString(status == kStatusDriveNotReady ? kIdsDriveNotReady : kIdsOperationFailed),
               MB_ICONSTOP | MB_OK);
}
