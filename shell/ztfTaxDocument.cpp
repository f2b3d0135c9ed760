/*
 * Extends the general document with its command targets, its menu and the memory of the last path.
 * Both constructors let the base class load or create the return first and then register the
 * targets, which a failed status prevents.
 */
#include "shell/ztfTaxDocument.h"

#include "shell/shellconstants.h"
#include "shell/zafNavAwareGate.h"
#include "shell/zpcStartup.h"
#include "shell/zrnTaxReturnNavigation.h"
#include "shell/ztfPwCmd.h"
#include "uikit/zafProfileValue.h"

namespace {

constexpr int kIdsDocumentSection = 10593;
constexpr int kIdsDataSaveKey = 10594;

} // namespace

ztfTaxDocument::ztfTaxDocument(zccStatus& status, const char* path, const zfdFormSetDef& definition)
    : ztfDocument(status, path, definition) {
    RegisterTargets(status);
}

ztfTaxDocument::ztfTaxDocument(zccStatus& status, zccStream& source, const char* path)
    : ztfDocument(status, source, path) {
    RegisterTargets(status);
}

void ztfTaxDocument::RegisterTargets(zccStatus& status) {
    if (status != kStatusOk)
        return;
    // The gate goes first: it sees every command before the targets that carry them.
    GetTargetList().Add(new zafNavAwareGate(this));
    GetTargetList().Add(new ztfPwCmd(this));
    GetTargetList().Add(new zpcStartup(this));
    GetTargetList().Add(new zrnTaxReturnNavigation(this));
}

zafMenu* ztfTaxDocument::Activate(BOOL activate) {
    ztfDocument::Activate(activate);
    // Made at the first call and kept for the later ones. The document owns the menu; the caller
    // gets a borrowed pointer, or null on deactivation.
    if (!m_menu)
        m_menu = std::make_unique<zafMenu>(kIdReturnMenu);
    return activate ? m_menu.get() : nullptr;
}

void ztfTaxDocument::OnFileClosed() {
    ztfDocument::OnFileClosed();
    // The return to open at the next start.
    zafProfileValue last(zafProfileValue::kProgramProfile, kIdsDocumentSection, kIdsDataSaveKey);
    // The profile entry holds one path, so each call replaces the one before.
    last = GetPathName();
    last.Write();
}
