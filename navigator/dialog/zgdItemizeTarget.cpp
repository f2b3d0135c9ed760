/*
 * Tells the itemize command what it works on: form, field and row come from the edit window at the
 * time of the call, and the host from the document target's list, or null without a document
 * target.
 */
#include "navigator/dialog/zgdItemizeTarget.h"

#include "formview/zfmDocumentFormHost.h"
#include "navigator/dialog/zgdFieldEditWnd.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"

void zgdItemizeTarget::GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) {
    zafDocTarget* document = FindDocumentTarget();
    host = document ? document->GetTargetList().Find<zfmDocumentFormHost>(zfmDocumentFormHost::kName) : nullptr;
    form = m_edit->GetForm();
    field = m_edit->GetField();
    row = m_edit->GetRow();
}
