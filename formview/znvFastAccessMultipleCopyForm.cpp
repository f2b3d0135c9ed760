#include "formview/znvFastAccessMultipleCopyForm.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormIterator.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(znvFastAccessMultipleCopyForm, zafCmdTarget)
    ON_COMMAND(kCmdNextCopy, OnNextCopy)
    ON_COMMAND(kCmdPreviousCopy, OnPreviousCopy)
    ON_COMMAND(kCmdNewCopy, OnNewCopy)
    ON_UPDATE_COMMAND_UI(kCmdNextCopy, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdPreviousCopy, OnUpdateStep)
    ON_UPDATE_COMMAND_UI(kCmdNewCopy, OnUpdateNewCopy)
END_MESSAGE_MAP()

std::vector<zfsForm*> znvFastAccessMultipleCopyForm::Copies() const {
    std::vector<zfsForm*> copies;
    zccStatus status = kStatusOk;
    zfsFormIterator forms(status, *m_form.GetFormSet(), zfsFormOrder{.deep = true},
                          zfsFormFilter{.name = m_form.GetNameKey()});
    for (zfsForm* form = forms.FirstMatch(); form && status == kStatusOk; form = forms.NextMatch()) {
        if (form->GetDefinition() == m_form.GetDefinition())
            copies.push_back(form);
    }
    std::ranges::stable_sort(copies, {}, &zfsForm::GetCopyNumber);
    return copies;
}

bool znvFastAccessMultipleCopyForm::AllowsOneCopyOnly() const {
    return !m_form.GetDefinition() || m_form.GetDefinition()->GetMaxCopies() == 1;
}

void znvFastAccessMultipleCopyForm::OnUpdateStep(CCmdUI* item) {
    item->Enable(!AllowsOneCopyOnly() && Copies().size() >= 2);
}

void znvFastAccessMultipleCopyForm::OnUpdateNewCopy(CCmdUI* item) {
    item->Enable(!AllowsOneCopyOnly());
}

void znvFastAccessMultipleCopyForm::OnNextCopy() {
    Step(true);
}

void znvFastAccessMultipleCopyForm::OnPreviousCopy() {
    Step(false);
}

void znvFastAccessMultipleCopyForm::Step(bool forward) {
    std::vector<zfsForm*> copies = Copies();
    if (copies.empty())
        return;
    if (!forward)
        std::ranges::reverse(copies);
    // The one after the window's form; from the last, or from a form not among them, the first.
    const auto here = std::ranges::find(copies, &m_form);
    zfsForm* target = here == copies.end() || here + 1 == copies.end() ? copies.front() : *(here + 1);
    m_host.OpenForm(*target);
}

void znvFastAccessMultipleCopyForm::OnNewCopy() {
    std::unique_ptr<zfsCopyChooser> chooser = m_host.MakeCopyChooser();
    zfsFormSet* formSet = m_form.GetFormSet();
    if (!chooser || !m_form.GetDefinition())
        return;
    zccStatus status = m_form.GetKind() == zfdFormKind::kAttachment || m_form.GetKind() == zfdFormKind::kMain
                           ? chooser->AddCandidate(*formSet, *m_form.GetDefinition())
                           : chooser->FillForNewCopy(*formSet, m_form, nullptr);
    zfsForm* form = status == kStatusOk ? chooser->Apply(status) : nullptr;
    chooser.reset();
    if (form && status == kStatusOk)
        m_host.OpenForm(*form);
}
