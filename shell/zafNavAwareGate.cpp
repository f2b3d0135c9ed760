#include "shell/zafNavAwareGate.h"

#include "formdefs/zfdFormSetDef.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"
#include "shell/zafDocTarget.h"
#include "shell/zafNavigatorState.h"

#include <algorithm>
#include <array>

namespace {

// Those whose targets are registered as their navigator-aware kinds (removing a form, the work-list option, the
// worksheets) gate themselves.
constexpr std::array kGatedCommands{kCmdMyTaxData,    kCmdRemoveImported,  kCmdImportPennlow,
                                    kCmdShowAllForms, kCmdShowReturnForms, kCmdPriorYearImport};

} // namespace

zafNavAwareGate::zafNavAwareGate(zafDocTarget* document) : zafCmdTarget(kName), m_document(document) {}

bool zafNavAwareGate::IsGated(UINT command) {
    return std::find(kGatedCommands.begin(), kGatedCommands.end(), command) != kGatedCommands.end();
}

BOOL zafNavAwareGate::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (!IsGated(id) || (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI))
        return FALSE;
    // Read anew each time, so that the menus follow the navigator as soon as it starts or stops.
    const zfsFormSet* formSet = m_document ? m_document->GetCurrentFormSet() : nullptr;
    const bool blocked = formSet && IsNavigatorBlocking(formSet);
    const bool unavailable =
        blocked || (id == kCmdMyTaxData && !(formSet && CatalogHasNavigator(formSet->GetDefinition())));
    if (!unavailable)
        return FALSE; // the target that carries the command decides
    if (code == CN_UPDATE_COMMAND_UI)
        static_cast<CCmdUI*>(extra)->Enable(FALSE);
    // A disabled command that still arrives, from a key or a window, is taken here and does nothing.
    (void)info;
    return TRUE;
}
