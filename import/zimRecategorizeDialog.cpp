/*
 * Lets the user pick a listed category or type a new name, and ends with IDOK only when one of the
 * two is complete. The radio buttons decide which input counts, and the focus handlers keep them
 * in step with the control in use. The result fields are set just before the dialog ends, and
 * GetMode tells whether ChosenCategory or NewName applies. The category vector is held by
 * reference and must outlive the dialog.
 */
#include "import/zimRecategorizeDialog.h"

#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

namespace {

// Also shown when the existing choice is active but nothing is selected in the list.
constexpr uint16_t kIdsNoName = 24354;
// The field exchange's own message, with the limit.
constexpr uint16_t kIdsNameTooLong = 24490;
// The help topic, file 2 of the help.
constexpr DWORD kHelpContext = (2u << 16) | 8687u;

std::string ItemText(HWND dialog, int id) {
    const int length = ::GetWindowTextLength(::GetDlgItem(dialog, id));
    // The extra character is room for the terminating NUL that Windows writes; the resize below
    // takes it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetDlgItemText(dialog, id, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

// A double click in the list runs the same handler as the button, so both go through the same
// checks.
BEGIN_MESSAGE_MAP(zimRecategorizeDialog, zafDialog)
    ON_EN_SETFOCUS(kName, OnNameFocus)
    ON_LBN_SETFOCUS(kList, OnListFocus)
    ON_LBN_DBLCLK(kList, OnRecategorize)
    ON_BN_CLICKED(kNew, OnChooseNew)
    ON_BN_CLICKED(kExisting, OnChooseExisting)
    ON_BN_CLICKED(kRecategorize, OnRecategorize)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

zimRecategorizeDialog::zimRecategorizeDialog(const std::vector<zimLinkCategory>& categories, uint16_t lineCode,
                                             ConnectionLost lost, CWnd* parent)
    : zafDialog(kTemplate, parent), m_categories(categories), m_lineCode(lineCode), m_lost(std::move(lost)) {}

BOOL zimRecategorizeDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kList);
    for (const zimLinkCategory& category : m_categories) {
        if (category.lineCode != m_lineCode)
            continue;
        // The category number travels as item data because a list index counts only the categories
        // of this line and so doesn't match a position in m_categories.
        const LRESULT index = ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category.name.c_str()));
        ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), category.number);
    }
    CheckRadioButton(kExisting, kNew, kExisting);
    CenterWindow();
    return TRUE;
}

void zimRecategorizeDialog::OnChooseNew() {
    ::SetFocus(::GetDlgItem(m_hWnd, kName));
}

// Selects the first item, replacing an earlier selection. With an empty list nothing gets
// selected, and OnRecategorize then refuses.
void zimRecategorizeDialog::OnChooseExisting() {
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    ::SetFocus(list);
}

void zimRecategorizeDialog::OnRecategorize() {
    // Asked before anything else, so a lost link closes the dialog as cancelled with no result
    // set. An empty callback skips the question.
    if (m_lost && m_lost()) {
        EndDialog(IDCANCEL);
        return;
    }
    const std::string name = ItemText(m_hWnd, kName);
    // Checked before the radio buttons, so a name of 16 characters is refused even while an
    // existing category is chosen.
    if (name.size() > kMaxName) {
        std::string text(zccResString(kIdsNameTooLong).View());
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, std::to_string(kMaxName));
        zafMessageBox box{zccString(text), MB_ICONEXCLAMATION};
        box.DoModal(this);
        ::SetFocus(::GetDlgItem(m_hWnd, kName));
        return;
    }
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const LRESULT selected = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives LB_ERR, which is negative, when nothing is selected.
    if (IsDlgButtonChecked(kExisting) && selected >= 0) {
        m_mode = Mode::kExisting;
        m_category = static_cast<uint16_t>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
        EndDialog(IDOK);
        return;
    }
    if (IsDlgButtonChecked(kNew) && !name.empty()) {
        m_mode = Mode::kNew;
        m_name = name;
        EndDialog(IDOK);
        return;
    }
    zafMessageBox box(zccResString(kIdsNoName), MB_ICONEXCLAMATION);
    box.DoModal(this);
    ::SetFocus(::GetDlgItem(m_hWnd, kName));
}

void zimRecategorizeDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}
