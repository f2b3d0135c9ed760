#include "formview/zfmChooseScheduleDialog.h"

#include "formdefs/zfdDefinition.h"
#include "formdefs/zfdFormDef.h"
#include "formview/zfsCopyRecord.h"
#include "foundation/zccResString.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/win/window.h"
#include "returndata/zfsChooserStep.h"
#include "returndata/zfsForm.h"
#include "uikit/zafMessageBox.h"

#include <algorithm>

namespace {

using Choice = zfsChooserStep::Choice;
using Kind = zfsChooserStep::Kind;
using State = zfsChooserStep::State;

constexpr int kBackButton = 1002;
constexpr size_t kMaxNameLength = 79;

namespace text {
constexpr uint16_t kCaption = 11362;
constexpr uint16_t kCaptionForChild = 11363;
constexpr uint16_t kOpenExisting = 11364;
constexpr uint16_t kExistingForChild = 11365;
constexpr uint16_t kLinkExisting = 11366;
constexpr uint16_t kCreateNew = 11367;
constexpr uint16_t kNewForChild = 11368;
constexpr uint16_t kLinkNew = 11369;
constexpr uint16_t kCounts = 11370;
constexpr uint16_t kCountsOneUsed = 11371;
constexpr uint16_t kCountsNoLimit = 11372;
constexpr uint16_t kShowAll = 11373;
constexpr uint16_t kNoRoom = 11374;
constexpr uint16_t kEntry = 11375;
constexpr uint16_t kEntryWithParent = 11376;
constexpr UINT kSelectNext = 11385;
constexpr UINT kSelectFinish = 11386;
constexpr UINT kCreateNext = 11387;
constexpr UINT kCreateFinish = 11388;
constexpr UINT kLinkNext = 11389;
constexpr UINT kLinkFinish = 11390;
} // namespace text

zccString Filled(uint16_t id, const zccString& first, const zccString& second = {}) {
    zccString filled = zccResString(id);
    filled.AssignReplaced(zccString(filled), "%1", first);
    filled.AssignReplaced(zccString(filled), "%2", second);
    return filled;
}

zccString Number(int value) {
    return zccString(std::to_string(value).c_str());
}

zccString AmpersandsDoubled(zccString text) {
    text.DoubleAmpersands();
    return text;
}

// The first letter becomes the mnemonic.
zccString WithMnemonic(const zccString& text) {
    zccString marked("&");
    marked += AmpersandsDoubled(text);
    return marked;
}

zfdFormDef* At(const std::vector<zfdFormDef*>& definitions, std::optional<size_t> index) {
    if (definitions.empty())
        return nullptr;
    return definitions.at(std::min(index.value_or(0), definitions.size() - 1));
}

zccString Title(const zfdFormDef* definition) {
    return definition ? definition->GetTitle() : zccString();
}

zccString LongTitle(const zfdFormDef* definition) {
    return definition ? definition->GetLongTitle() : zccString();
}

bool IsChecked(HWND button) {
    return button && ::SendMessage(button, BM_GETCHECK, 0, 0) == 1;
}

void Check(HWND button, bool checked) {
    if (button)
        ::SendMessage(button, BM_SETCHECK, checked ? 1 : 0, 0);
}

void Enable(HWND control, bool enabled) {
    if (control)
        ::EnableWindow(control, enabled);
}

void SetText(HWND control, const zccString& text) {
    if (control)
        ::SetWindowText(control, text.CStr());
}

} // namespace

// ---- The sheet

BEGIN_MESSAGE_MAP(zfmChooseFormSheet, zafStepSheet)
    ON_COMMAND(IDOK, OnNextCommand)
    ON_COMMAND(kBackButton, OnBackCommand)
END_MESSAGE_MAP()

void zfmChooseFormSheet::SetNextEnabled(bool enabled) {
    m_nextEnabled = enabled;
    if (m_buttonsCreated)
        EnableItem(IDOK, enabled);
}

void zfmChooseFormSheet::SetNextTexts(bool finish, UINT nextId, UINT finishId) {
    zafStepSheet::SetNextTexts(nextId, finishId);
    m_nextIsFinish = finish;
    if (m_buttonsCreated)
        SetNextIsFinish(finish);
}

int zfmChooseFormSheet::CreateButtons() {
    if (const int answer = zafStepSheet::CreateButtons())
        return answer;
    m_buttonsCreated = true;
    EnableItem(IDOK, m_nextEnabled);
    SetNextIsFinish(m_nextIsFinish);
    return 0;
}

void zfmChooseFormSheet::FocusFirstControl() {
    if (m_focusControl && ::IsWindow(m_focusControl) && ::IsWindowEnabled(m_focusControl))
        ::SetFocus(m_focusControl);
    else
        zafStepSheet::FocusFirstControl();
}

void zfmChooseFormSheet::StepTo(int index) {
    // The page's activation sets the texts and the state of Next for its step.
    if (!SetActivePage(index))
        return;
    SetCaptionFromPage();
    EnableItem(kBackButton, index > 0);
    FocusFirstControl();
}

void zfmChooseFormSheet::Next() {
    if (m_buttonsCreated && !::IsWindowEnabled(::GetDlgItem(m_hWnd, IDOK)))
        return;
    if (m_nextIsFinish || GetActiveIndex() >= GetPageCount() - 1) {
        CPropertySheet::OnOK();
        return;
    }
    StepTo(GetActiveIndex() + 1);
}

void zfmChooseFormSheet::OnBackCommand() {
    if (GetActiveIndex() > 0)
        StepTo(GetActiveIndex() - 1);
}

BOOL zfmChooseFormSheet::PreTranslateMessage(MSG* message) {
    if (message->message == WM_SYSKEYDOWN && (message->wParam == 'B' || message->wParam == 'N') &&
        (::GetKeyState(VK_MENU) & 0x8000)) {
        if (auto* page = dynamic_cast<zfmChooseScheduleDialog*>(GetActivePage())) {
            page->Choose(message->wParam == 'N');
            return TRUE;
        }
    }
    return zafStepSheet::PreTranslateMessage(message);
}

// ---- The pages

BEGIN_MESSAGE_MAP(zfmChooseScheduleDialog, zafPropertyPage)
    ON_BN_CLICKED(kExisting, OnExisting)
    ON_BN_CLICKED(kNew, OnNew)
    ON_LBN_SELCHANGE(kList, OnListChange)
    ON_LBN_DBLCLK(kList, OnListDblClk)
    ON_EN_CHANGE(kName, OnNameChange)
    ON_BN_CLICKED(kShowAll, OnShowAll)
    ON_BN_CLICKED(kLink, OnLink)
    ON_BN_CLICKED(kUnlink, OnUnlink)
END_MESSAGE_MAP()

HWND zfmChooseScheduleDialog::Item(int id) const {
    return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
}

zfmChooseFormSheet* zfmChooseScheduleDialog::Sheet() const {
    return m_chooser.GetSheet();
}

zccString zfmChooseScheduleDialog::CaptionText() const {
    const std::optional<size_t> candidate = m_chooser.GetSelectedCandidate();
    const std::vector<zfdFormDef*>& levels = m_step.GetLevelDefinitions();
    if (const zfsChooserStep* child = m_step.GetChildLevelStep())
        return Filled(text::kCaptionForChild, Title(At(levels, 0)),
                      LongTitle(At(child->GetLevelDefinitions(), candidate)));
    return Filled(text::kCaption, LongTitle(At(levels, candidate)));
}

zccString zfmChooseScheduleDialog::ExistingText() const {
    const std::optional<size_t> candidate = m_chooser.GetSelectedCandidate();
    const std::vector<zfdFormDef*>& levels = m_step.GetLevelDefinitions();
    if (m_chooser.IsBoundToLinkField())
        return Filled(text::kLinkExisting, LongTitle(At(levels, candidate)));
    if (const zfsChooserStep* child = m_step.GetChildLevelStep()) {
        const zccString childName = child->GetKind() == Kind::SingleAssociated
                                        ? LongTitle(At(child->GetLevelDefinitions(), candidate))
                                        : child->GetName();
        return Filled(text::kExistingForChild, Title(At(levels, 0)), childName);
    }
    return Filled(text::kOpenExisting, LongTitle(At(levels, candidate)));
}

zccString zfmChooseScheduleDialog::NewText() const {
    const std::vector<zfdFormDef*>& levels = m_step.GetLevelDefinitions();
    const std::optional<size_t> at =
        m_step.GetKind() == Kind::AttachmentCopy ? m_chooser.GetSelectedCandidate() : std::optional<size_t>();
    const zfdFormDef* level = At(levels, at);
    const zccString description = level ? level->GetHeaderString(zfdFormHeader::kNewCopyDescription) : zccString();
    if (m_chooser.IsBoundToLinkField())
        return Filled(text::kLinkNew, description);
    const zfsChooserStep* child = m_step.GetChildLevelStep();
    if (child && child->GetKind() != Kind::SingleAssociated)
        return Filled(text::kNewForChild, description, child->GetName());
    return Filled(text::kCreateNew, description);
}

zccString zfmChooseScheduleDialog::FormatCounts() const {
    const zfsChooserStep::Counts counts = m_step.GetCounts();
    if (counts.remaining < 0)
        return Filled(text::kCountsNoLimit, Number(counts.used));
    if (counts.used == 1)
        return Filled(text::kCountsOneUsed, Number(counts.remaining));
    return Filled(text::kCounts, Number(counts.used), Number(counts.remaining));
}

zccString zfmChooseScheduleDialog::FormatListEntry(const zfsForm& form) const {
    const auto nameOf = [](const zfsForm& of) {
        zccStatus status = kStatusOk;
        const zfdFormDef* definition = of.GetDefinition();
        return definition && definition->GetMaxCopies() == 1 ? of.GetDisplayName(status, false, false)
                                                             : of.GetCopyTitle(status);
    };
    const zfsForm* parent = form.GetParentForm();
    while (parent && parent->GetDefinition() && parent->GetDefinition()->GetFormKind() == zfdFormKind::kAssociated &&
           parent->GetDefinition()->GetMaxCopies() == 1)
        parent = parent->GetParentForm();
    if (parent)
        return Filled(text::kEntryWithParent, nameOf(form), nameOf(*parent));
    return Filled(text::kEntry, nameOf(form));
}

void zfmChooseScheduleDialog::SetNameSelected(HWND edit) {
    if (!edit)
        return;
    {
        const ScopedValue filling(m_filling, true);
        SetText(edit, m_step.GetName());
    }
    ::SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

void zfmChooseScheduleDialog::PostToSheet(int id) const {
    if (zfmChooseFormSheet* sheet = Sheet())
        sheet->PostMessage(WM_COMMAND, static_cast<WPARAM>(id));
}

BOOL zfmChooseScheduleDialog::OnSetActive() {
    if (!zafPropertyPage::OnSetActive())
        return FALSE;
    zfmChooseFormSheet* sheet = Sheet();
    SetWindowText(CaptionText().CStr());
    const HWND existing = Item(kExisting);
    const HWND create = Item(kNew);
    const HWND name = Item(kName);
    const HWND list = Item(kList);
    for (const HWND control : {existing, create, name})
        Enable(control, true);
    FillList();
    HWND focus = list;
    if (m_step.HasFreeCopies()) {
        const zfdFormDef* first = At(m_step.GetLevelDefinitions(), 0);
        const bool listEmpty = !list || ::SendMessage(list, LB_GETCOUNT, 0, 0) <= 0;
        const bool numbered = first && zfsCopyChooser::NumbersItsCopies(*first) && !m_chooser.IsBoundToLinkField();
        SetNameSelected(name);
        if (listEmpty || numbered) {
            Check(existing, false);
            Check(create, true);
            focus = name ? name : create;
        } else {
            Check(existing, true);
            Check(create, false);
        }
    } else {
        Check(existing, true);
        Check(create, false);
        Enable(create, false);
        Enable(name, false);
    }
    if (sheet)
        sheet->SetFocusControl(focus);
    m_step.SetChoice(IsChecked(create) ? Choice::CreateNew : Choice::UseExisting);
    SetText(Item(kExistingText), WithMnemonic(ExistingText()));
    SetText(Item(kNewText), WithMnemonic(NewText()));
    SetText(Item(kCounts), AmpersandsDoubled(FormatCounts()));
    if (const HWND showAll = Item(kShowAll)) {
        Check(showAll, m_step.GetParentMode() == zfsChooserStep::ParentMode::ShowAll);
        SetText(showAll, AmpersandsDoubled(Filled(text::kShowAll, LongTitle(At(m_step.GetLevelDefinitions(),
                                                                               m_chooser.GetSelectedCandidate())))));
    }
    UpdateButtons();
    return TRUE;
}

void zfmChooseScheduleDialog::FillList() {
    const HWND list = Item(kList);
    if (!list)
        return;
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    int selected = -1;
    for (zfsForm* form : m_step.ListExisting()) {
        const int index = static_cast<int>(
            ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FormatListEntry(*form).CStr())));
        if (index < 0)
            continue;
        ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(form));
        if (form == m_step.GetSelectedForm())
            selected = index;
    }
    ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    Enable(Item(kExisting), ::SendMessage(list, LB_GETCOUNT, 0, 0) > 0);
}

void zfmChooseScheduleDialog::UpdateButtons() {
    zfmChooseFormSheet* sheet = Sheet();
    if (!sheet)
        return;
    const State state = m_step.GetState();
    const bool finish = state == State::Complete;
    if (m_chooser.IsBoundToLinkField())
        sheet->SetNextTexts(finish, text::kLinkNext, text::kLinkFinish);
    else if (m_step.GetChoice() == Choice::CreateNew)
        sheet->SetNextTexts(finish, text::kCreateNext, text::kCreateFinish);
    else
        sheet->SetNextTexts(finish, text::kSelectNext, text::kSelectFinish);
    sheet->SetNextEnabled(state != State::Unanswered);
    const HWND link = Item(kLink);
    const HWND unlink = Item(kUnlink);
    if (link || unlink) {
        const bool linked = m_chooser.GetLinkedForm() != nullptr;
        Enable(link, !linked && m_step.GetSelectedForm() != nullptr);
        Enable(unlink, linked);
    }
}

bool zfmChooseScheduleDialog::Choose(bool createNew) {
    const HWND existing = Item(kExisting);
    const HWND create = Item(kNew);
    const HWND wanted = createNew ? create : existing;
    if (!existing || !create || !::IsWindowEnabled(wanted))
        return false;
    Check(existing, !createNew);
    Check(create, createNew);
    if (createNew)
        OnNew();
    else
        OnExisting();
    return true;
}

void zfmChooseScheduleDialog::OnExisting() {
    if (IsChecked(Item(kExisting)))
        m_step.SetChoice(Choice::UseExisting);
    const HWND list = Item(kList);
    if (zfmChooseFormSheet* sheet = Sheet())
        sheet->SetFocusControl(list);
    PostToSheet(kList);
    if (list)
        ::SetFocus(list);
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnNew() {
    if (IsChecked(Item(kNew))) {
        if (const HWND name = Item(kName)) {
            SetNameSelected(name);
            if (zfmChooseFormSheet* sheet = Sheet())
                sheet->SetFocusControl(name);
            PostToSheet(kName);
            ::SetFocus(name);
        }
        m_step.SetChoice(Choice::CreateNew);
    }
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnListChange() {
    m_step.SetSelectedForm(nullptr);
    const HWND list = Item(kList);
    const int index = list ? static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0)) : -1;
    if (index >= 0) {
        auto* form = reinterpret_cast<zfsForm*>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        if (form && m_step.CanUseExisting(*form)) {
            m_step.SetSelectedForm(form);
            Check(Item(kExisting), true);
            Check(Item(kNew), false);
            m_step.SetChoice(Choice::UseExisting);
        } else if (form) {
            const zfsChooserStep* child = m_step.GetChildLevelStep();
            const std::optional<size_t> candidate = m_chooser.GetSelectedCandidate();
            const zccString message =
                Filled(text::kNoRoom, child ? LongTitle(At(child->GetLevelDefinitions(), candidate)) : zccString(),
                       Title(At(m_step.GetLevelDefinitions(), 0)));
            zafMessageBox(message, MB_OK).DoModal(nullptr);
        }
    }
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnListDblClk() {
    const State state = m_step.GetState();
    if (state != State::Unanswered)
        if (zfmChooseFormSheet* sheet = Sheet())
            sheet->Next();
}

void zfmChooseScheduleDialog::OnNameChange() {
    if (m_filling)
        return;
    const HWND name = Item(kName);
    std::string typed = name ? ::GetWindowText(name) : std::string();
    if (typed.size() > kMaxNameLength)
        typed.resize(kMaxNameLength);
    m_step.SetName(zccString(typed.c_str()));
    Check(Item(kNew), true);
    Check(Item(kExisting), false);
    m_step.SetChoice(Choice::CreateNew);
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnShowAll() {
    using Mode = zfsChooserStep::ParentMode;
    m_step.SetParentMode(m_step.GetParentMode() == Mode::ShowAll ? Mode::Restricted : Mode::ShowAll);
    FillList();
    SetText(Item(kCounts), AmpersandsDoubled(FormatCounts()));
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnLink() {
    m_chooser.SetLink(m_step.GetSelectedForm());
    UpdateButtons();
}

void zfmChooseScheduleDialog::OnUnlink() {
    m_chooser.SetLink(nullptr);
    UpdateButtons();
    if (zfmChooseFormSheet* sheet = Sheet())
        sheet->End();
}
