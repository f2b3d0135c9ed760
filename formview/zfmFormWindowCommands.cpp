/*
 * Serves the form commands of one editor window by passing their calls on to that window, and
 * builds the window's list of command targets. The adapter is made only when the document has a
 * form host and the window a form, since the targets after it take references to both. When it
 * can't be made or added, the window gets zoom alone.
 */
#include "formview/zfmFormWindowCommands.h"

#include "formview/zfmCmdMagnifyForm.h"
#include "formview/zfmDocumentFormHost.h"
#include "formview/zfmEditItemization.h"
#include "formview/zfmFieldCmdTarget.h"
#include "formview/zfmNavAwareTargets.h"
#include "formview/zfmRemoveForm.h"
#include "formview/zfmSelectionCommands.h"
#include "formview/znvFastAccessMultipleCopyForm.h"
#include "formview/ztfFieldTraceraTarget.h"
#include "formview/zweFormEditorWnd.h"
#include "shell/zafDocTarget.h"

#include <new>

zccStatus zfmFormWindowCommands::GoToNextErrorField(bool backwards) {
    return m_window.GoToNextErrorField(backwards);
}

zccStatus zfmFormWindowCommands::GoToField(uint16_t field, uint16_t row) {
    return m_window.GoToField(field, row, true, false);
}

zfsForm* zfmFormWindowCommands::GetForm() {
    return m_window.GetForm();
}

void RegisterFormWindowCommands(zweFormEditorWnd& window, zafDocTarget& document) {
    zafTargetList& targets = window.GetTargetList();
    auto* host = document.GetTargetList().Find<zfmDocumentFormHost>(zfmDocumentFormHost::kName);
    zfsForm* form = window.GetForm();
    // A missing host, a missing form and a failed allocation all end as null here, so the one test
    // below covers the three cases.
    auto* commands = host && form ? new (std::nothrow) zfmFormWindowCommands(window) : nullptr;
    if (!commands || targets.Add(commands) != kStatusOk) {
        targets.Add(new (std::nothrow) zfmCmdMagnifyForm(window));
        return;
    }
    // In the order in which a command is offered to them.
    auto* remover = document.GetTargetList().Find<zfmRemoveForm>(zfmRemoveForm::kName);
    // Past the test above commands is not null, which means host and form are not null either; the
    // dereferences from here on depend on that.
    targets.Add(new (std::nothrow) zfmEditItemizationLinked(*host, *form, remover));
    targets.Add(new (std::nothrow) zfmCmdMagnifyForm(window));
    targets.Add(new (std::nothrow) zfmCmdSelectField(*commands));
    targets.Add(new (std::nothrow) zfmCmdNextErrorField(*host, *commands));
    targets.Add(new (std::nothrow) zfmFieldItemizeCmd(*host, window, "ztfFieldItemizeTarget"));
    targets.Add(new (std::nothrow) ztfFieldTraceraTarget(*host, *form));
    targets.Add(new (std::nothrow) ztfFieldDynamicLinkTarget(*host, *form));
    targets.Add(new (std::nothrow) znvFastAccessMultipleCopyForm(*host, *form));
}
