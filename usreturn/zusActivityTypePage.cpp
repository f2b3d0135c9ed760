/*
 * Shows the types of one chooser step in a list box and writes the user's pick back into that
 * step. Activating the page sets the caption and prompt, fills the list when it is empty and marks
 * the type the step already holds. A change of selection first clears the step and then sets it
 * again if the type still has copies left. The step's state, not the list, decides whether the
 * sheet's Next button and a double click lead on.
 */
#include "usreturn/zusActivityTypePage.h"

#include "formdefs/zfdFormDef.h"
#include "formview/zfmChooseScheduleDialog.h"
#include "foundation/zccResString.h"
#include "returndata/zfsChooserStep.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"
#include "uikit/zafMessageBox.h"

namespace {

namespace text {
constexpr uint16_t kCaption = 11377;
constexpr uint16_t kCaptionWithParent = 11378;
constexpr uint16_t kPrompt = 11379;
constexpr uint16_t kPromptWithParent = 11380;
constexpr uint16_t kTypeFull = 11381;
constexpr uint16_t kItem = 11382;
constexpr uint16_t kItemWithName = 11383;
constexpr UINT kNext = 11385;
constexpr UINT kLast = 11386;
} // namespace text

zccString Filled(uint16_t id, const zccString& first, const zccString& second = {}) {
    zccString filled = zccResString(id);
    // Each replacement reads from a copy because the string is also its own target. A text filled
    // without a second name gets an empty string for %2.
    filled.AssignReplaced(zccString(filled), "%1", first);
    filled.AssignReplaced(zccString(filled), "%2", second);
    return filled;
}

// An index past the end or a null definition gives an empty title, so two definition lists of
// different length can be paired by index.
zccString TitleAt(const std::vector<zfdFormDef*>& definitions, size_t index) {
    return index < definitions.size() && definitions[index] ? definitions[index]->GetTitle() : zccString();
}

} // namespace

BEGIN_MESSAGE_MAP(zusActivityTypePage, zafPropertyPage)
    ON_LBN_SELCHANGE(kList, OnSelChange)
    ON_LBN_DBLCLK(kList, OnDblClk)
END_MESSAGE_MAP()

zusActivityTypePage::zusActivityTypePage(zfmChooseFormSheet& sheet, zfsCopyChooser& chooser, zfsChooserStep& entry,
                                         UINT templateId)
    : zafPropertyPage(templateId), m_sheet(sheet), m_chooser(chooser), m_entry(entry) {}

const zfsChooserStep* zusActivityTypePage::ParentEntry() const {
    // The step after the type's is the form the activity belongs to once a copy of it is chosen there, or when it
    // stands for a single form.
    const zfsChooserStep* next = m_entry.NextStep();
    return next && (next->GetSelectedForm() || next->GetKind() == zfsChooserStep::Kind::SingleAssociated) ? next
                                                                                                          : nullptr;
}

zccString zusActivityTypePage::ParentName() const {
    const zfsChooserStep* parent = ParentEntry();
    if (!parent)
        return {};
    if (parent->GetKind() == zfsChooserStep::Kind::SingleAssociated)
        return TitleAt(parent->GetLevelDefinitions(), 0);
    if (const zfsForm* form = parent->GetSelectedForm()) {
        zccStatus status = kStatusOk;
        return form->GetDisplayName(status, false, false);
    }
    return parent->GetName();
}

BOOL zusActivityTypePage::OnSetActive() {
    if (!zafPropertyPage::OnSetActive())
        return FALSE;
    const zfsChooserStep* parent = ParentEntry();
    const zccString name = ParentName();
    SetWindowText((parent ? Filled(text::kCaptionWithParent, name) : zccString(zccResString(text::kCaption))).CStr());
    if (const HWND prompt = ::GetDlgItem(m_hWnd, kPrompt)) {
        zccString shown = parent ? Filled(text::kPromptWithParent, name) : zccString(zccResString(text::kPrompt));
        // A static control takes a single ampersand as the mark of an access key, so a name such
        // as "A & B" would lose it; a window caption has no such rule and gets the name as it is.
        shown.DoubleAmpersands();
        ::SetWindowText(prompt, shown.CStr());
    }
    const HWND list = ::GetDlgItem(m_hWnd, kList);
    // The page becomes active again whenever the user comes back to it, so a list that already has
    // entries is kept; otherwise each visit would add the types once more.
    if (list && ::SendMessage(list, LB_GETCOUNT, 0, 0) <= 0) {
        const std::vector<zfdFormDef*> types = m_entry.CopyDisplayDefinitions();
        const std::vector<zfdFormDef*> parentTypes =
            parent ? parent->CopyDisplayDefinitions() : std::vector<zfdFormDef*>();
        for (size_t index = 0; index < types.size(); ++index) {
            const zccString title = TitleAt(types, index);
            const zccString second = parent ? TitleAt(parentTypes, index) : TitleAt(m_chooser.GetCandidates(), index);
            // A second title that only repeats the first is left out.
            const zccString item = second.IsEmpty() || second == title ? Filled(text::kItem, title)
                                                                       : Filled(text::kItemWithName, title, second);
            const auto at =
                static_cast<int>(::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.CStr())));
            ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(index));
            // Restores the pick the step already holds. LB_SETCURSEL sends no LBN_SELCHANGE, so
            // this does not run OnSelChange, which would clear the step and check the copies
            // again.
            if (m_entry.GetSelectedType() == index) {
                ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
                m_selected = at;
            }
        }
    }
    m_sheet.SetFocusControl(list);
    UpdateButtons();
    return TRUE;
}

void zusActivityTypePage::UpdateButtons() {
    const zfsChooserStep::State state = m_entry.GetState();
    // Next is open in every state but Unanswered; whether the step is Complete only affects the
    // button's text.
    m_sheet.SetNextEnabled(state != zfsChooserStep::State::Unanswered);
    m_sheet.SetNextTexts(state == zfsChooserStep::State::Complete, text::kNext, text::kLast);
}

void zusActivityTypePage::OnSelChange() {
    // Cleared first, so that a refused type or an empty selection leaves the step without a type
    // instead of keeping the previous one.
    m_entry.SetSelectedType(std::nullopt);
    m_selected = -1;
    const HWND list = ::GetDlgItem(m_hWnd, kList);
    const int at = list ? static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0)) : LB_ERR;
    if (at != LB_ERR) {
        const auto index = static_cast<size_t>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        const std::vector<zfdFormDef*>& levels = m_entry.GetLevelDefinitions();
        // The item data holds the index into the type definitions, which need not equal the row in
        // the list. An index out of range or a chooser without a form set counts as no room and is
        // refused like a full type.
        const bool room = index < levels.size() && m_chooser.GetFormSet() &&
                          zfsCopyChooser::GetRemainingCopies(*m_chooser.GetFormSet(), *levels[index]) != 0;
        if (room) {
            m_entry.SetSelectedType(index);
            m_selected = at;
        } else {
            zafMessageBox(zccResString(text::kTypeFull), MB_OK).DoModal(nullptr);
            // A single-selection list takes the selection away as a whole.
            ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
    }
    UpdateButtons();
}

void zusActivityTypePage::OnDblClk() {
    // The first click of the pair has already run OnSelChange; if that refused the type and left
    // the step unanswered, the double click does nothing.
    if (m_entry.GetState() != zfsChooserStep::State::Unanswered)
        m_sheet.Next();
}
