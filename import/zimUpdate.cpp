#include "import/zimUpdate.h"

#include "formdefs/zfdFormSetDef.h"
#include "import/importconstants.h"
#include "import/zimTransferRequest.h"
#include "import/zimTransferServices.h"
#include "returndata/zfsFormSet.h"
#include "shell/ztfDocument.h"

namespace {

constexpr const char* kStateName = "State";

} // namespace

BEGIN_MESSAGE_MAP(zimUpdate, zafCmdTarget)
    ON_COMMAND(zimTransferResource::kCmdUpdate, OnCommand)
    ON_UPDATE_COMMAND_UI(zimTransferResource::kCmdUpdate, OnUpdateCommand)
END_MESSAGE_MAP()

zimUpdate::zimUpdate(ztfDocument* document, std::shared_ptr<zimTransferServices> services)
    : zafCmdTarget(kName), m_document(document), m_services(std::move(services)) {}

int zimUpdate::Run() {
    return zimTransferRequest(m_document, zimTransferRequest::kUpdate, "", true, m_services.get()).Run();
}

void zimUpdate::OnCommand() {
    Run();
}

void zimUpdate::OnUpdateCommand(CCmdUI* item) {
    const zfsFormSet* formSet = m_document ? m_document->GetReturnData() : nullptr;
    item->Enable(formSet && formSet->GetDefinition() && formSet->GetDefinition()->GetDisplayName() == kStateName);
}
