#include "formview/zweLinkedFormOpener.h"

#include "formview/zfmDocumentFormHost.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFieldTarget.h"
#include "returndata/zfsForm.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"

zfmFormHost* zweLinkedFormOpener::FindHost() const {
    if (m_host)
        return m_host;
    zafDocTarget* document = FindDocumentTarget();
    return !document ? nullptr : document->GetTargetList().Find<zfmDocumentFormHost>(zfmDocumentFormHost::kName);
}

zccStatus zweLinkedFormOpener::Run() {
    zfmFormHost* host = FindHost();
    if (!host || host->GetCurrentForm() != &m_form)
        return kStatusOk;
    std::unique_ptr<zfsCopyChooser> chooser = host->MakeCopyChooser();
    if (!chooser)
        return kStatusOk;
    uint16_t field = 0;
    uint16_t row = 0;
    zccStatus status = m_form.GetCursor(field, row);
    if (status != kStatusOk)
        field = row = 0;
    zfdProductEnvironment* environment = GetProductEnvironment();
    zfsFieldTarget target(*chooser, m_form, field, row, environment ? environment->GetFormIndex() : nullptr);
    uint16_t targetField = 0;
    uint16_t targetRow = 0;
    zfsForm* opened = target.GetTargetForm(status, zfsFieldTarget::kAnyKind, targetField, targetRow);
    // A chooser that was filled has made or chosen an attached form: its form set is known.
    const bool bound = chooser->GetFormSet() != nullptr;
    chooser.reset();
    if (opened && !bound)
        host->OpenForm(*opened, targetField, targetRow);
    if (bound && status == kStatusOk)
        host->Notify(kMsgFormChanged, &m_form, true);
    return kStatusOk;
}
