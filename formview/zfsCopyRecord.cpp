#include "formview/zfsCopyRecord.h"

#include "formview/zfmChooseScheduleDialog.h"
#include "foundation/zccResString.h"

#include <memory>
#include <new>
#include <vector>

namespace {
constexpr uint16_t kUntitled = 11392; // "<ohne Titel>"
} // namespace

UINT zfsCopyRecord::GetPageTemplate(const zfsChooserStep& step, bool boundToLinkField) {
    using Kind = zfsChooserStep::Kind;
    const bool unrestricted = step.GetParentMode() == zfsChooserStep::ParentMode::NoParent;
    switch (step.GetKind()) {
    case Kind::FormType:
        return kPageFormType;
    case Kind::SingleAssociated:
        if (!unrestricted)
            return kPageFastAccessSingle;
        return boundToLinkField ? kPageLinkSingle : kPageAssociatedSingle;
    case Kind::AssociatedCopy:
    case Kind::AttachmentCopy:
        break;
    }
    if (!unrestricted)
        return kPageFastAccessMulti;
    return boundToLinkField ? kPageLinkMulti : kPageAssociatedMulti;
}

zafPropertyPage* zfsCopyRecord::CreatePage(zfsChooserStep& step, UINT templateId) {
    return new (std::nothrow) zfmChooseScheduleDialog(templateId, *this, step);
}

zafPropertyPage* zfsCopyRecord::CreateTypePage(zfsChooserStep&, UINT) {
    return nullptr;
}

bool zfsCopyRecord::ShowSheet(zccStatus& status) {
    // The sheet goes before its pages.
    std::vector<std::unique_ptr<zafPropertyPage>> pages;
    zfmChooseFormSheet sheet;
    for (const auto& step : GetSteps()) {
        const UINT templateId = GetPageTemplate(*step, IsBoundToLinkField());
        step->SetUntitledName(zccResString(kUntitled));
        std::unique_ptr<zafPropertyPage> page(step->GetKind() == zfsChooserStep::Kind::FormType
                                                  ? CreateTypePage(*step, templateId)
                                                  : CreatePage(*step, templateId));
        if (!page || !sheet.AddPage(page.get())) {
            status = kStatusOutOfMemory;
            return false;
        }
        pages.push_back(std::move(page));
    }
    m_sheet = &sheet;
    const int answer = sheet.DoModal();
    m_sheet = nullptr;
    if (answer == IDOK)
        return true;
    status = kStatusUserCancelled;
    return false;
}

zccStatus zfsCopyRecord::RunWizard() {
    if (m_done)
        return m_result;
    m_done = true;
    m_result = kStatusOk;
    if (GetSteps().empty())
        return m_result;
    zccStatus status = kStatusOk;
    if (!ShowSheet(status) && status == kStatusOk)
        status = kStatusUserCancelled;
    m_result = status;
    return m_result;
}

zfsForm* zfsCopyRecord::Run(zccStatus& status) {
    if (const zccStatus asked = RunWizard(); asked != kStatusOk) {
        status = asked;
        return nullptr;
    }
    zfsForm* form = zfsCopyChooser::Apply(status);
    if (form && status == kStatusOk && IsBoundToLinkField())
        status = SetLink(form);
    return status == kStatusOk ? form : nullptr;
}
