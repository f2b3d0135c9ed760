/*
 * Works out the class for the selected transactions, either from the list or from a typed name and
 * copy number. OnReclassify checks the link, then both typed fields, then the active choice;
 * Refuse reports what doesn't pass and leaves the dialog open. The result fields change only on
 * the way to IDOK: ChosenClass belongs to the existing mode, NewName and Copy to the new one. The
 * class vector is held by reference and must outlive the dialog.
 */
#include "import/zimReclassifyDialog.h"

#include "foundation/zccResString.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

#include <cstdlib>

namespace {

// Also the answer when the existing choice is active without a selection.
constexpr uint16_t kIdsNoName = 24355;
constexpr uint16_t kIdsClassExists = 24459;
// The field exchange's own messages, with their limits.
constexpr uint16_t kIdsNameTooLong = 24490;
constexpr uint16_t kIdsNumberRange = 24491;
// The help topic, file 2 of the help.
constexpr DWORD kHelpContext = (2u << 16) | 8683u;

std::string ItemText(HWND dialog, int id) {
    const int length = ::GetWindowTextLength(::GetDlgItem(dialog, id));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetDlgItemText(dialog, id, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

// A whole number from 1 to 15, digits only; 0 otherwise.
int CopyNumber(const std::string& text) {
    // At most two digits reach atoi, so it can't overflow: "07" gives 7, "16" fails the range
    // below, and "007" is already refused for its length.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int number = std::atoi(text.c_str());
    return number >= 1 && number <= zimReclassifyDialog::kMaxCopy ? number : 0;
}

} // namespace

// The copy field has no focus entry, so moving into it leaves the radio buttons as they are.
BEGIN_MESSAGE_MAP(zimReclassifyDialog, zafDialog)
    ON_EN_SETFOCUS(kName, OnNameFocus)
    ON_LBN_SETFOCUS(kList, OnListFocus)
    ON_LBN_DBLCLK(kList, OnReclassify)
    ON_BN_CLICKED(kNew, OnChooseNew)
    ON_BN_CLICKED(kExisting, OnChooseExisting)
    ON_BN_CLICKED(kReclassify, OnReclassify)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

zimReclassifyDialog::zimReclassifyDialog(const std::vector<zimLinkClass>& classes, int16_t program, ConnectionLost lost,
                                         CWnd* parent)
    : zafDialog(kTemplate, parent), m_classes(classes), m_program(program), m_lost(std::move(lost)) {}

BOOL zimReclassifyDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kList);
    for (const zimLinkClass& entry : m_classes) {
        std::string text = entry.name;
        // The suffix, as in "Rent, Copy 2", is for display only; the choice is read back through
        // the item data, never from this text.
        if (m_program == zimLinkEngine::kFinanceProgram)
            text += ", Copy " + std::to_string(entry.copy);
        const LRESULT index = ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), entry.number);
    }
    // OnReclassify checks the copy number in both modes, so the field needs a valid value even
    // when the user never touches it.
    SetDlgItemText(kCopy, "1");
    CheckRadioButton(kExisting, kNew, kExisting);
    CenterWindow();
    return TRUE;
}

void zimReclassifyDialog::OnChooseNew() {
    ::SetFocus(::GetDlgItem(m_hWnd, kName));
}

// Starts again at the first class, whatever was selected before; an empty list stays without a
// selection.
void zimReclassifyDialog::OnChooseExisting() {
    HWND list = ::GetDlgItem(m_hWnd, kList);
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    ::SetFocus(list);
}

// The limit takes the place of the first "%s" in the message; a text without one is shown
// unchanged. Sending the focus to the name also switches the radio buttons to the new class,
// through OnNameFocus.
void zimReclassifyDialog::Refuse(uint16_t textId, int focus, const std::string& limit) {
    std::string text(zccResString(textId).View());
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, limit);
    zafMessageBox box{zccString(text), MB_ICONEXCLAMATION};
    box.DoModal(this);
    ::SetFocus(::GetDlgItem(m_hWnd, focus));
}

void zimReclassifyDialog::OnReclassify() {
    if (m_lost && m_lost()) {
        EndDialog(IDCANCEL);
        return;
    }
    const std::string name = ItemText(m_hWnd, kName);
    const int copy = CopyNumber(ItemText(m_hWnd, kCopy));
    if (name.size() > kMaxName)
        return Refuse(kIdsNameTooLong, kName, std::to_string(kMaxName));
    // 0 is free to mean invalid because the lowest accepted copy is 1.
    if (copy == 0)
        return Refuse(kIdsNumberRange, kCopy, "1 - " + std::to_string(kMaxCopy));
    HWND list = ::GetDlgItem(m_hWnd, kList);
    const LRESULT selected = ::SendMessage(list, LB_GETCURSEL, 0, 0);
    // The typed name and copy are ignored from here on, and m_copy keeps its initial 1.
    if (IsDlgButtonChecked(kExisting) && selected >= 0) {
        m_mode = Mode::kExisting;
        m_class = static_cast<uint16_t>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
        EndDialog(IDOK);
        return;
    }
    if (IsDlgButtonChecked(kNew) && !name.empty()) {
        // The comparison is exact and by name alone: with "Rent" on copy 1, a new "Rent" for copy
        // 2 is refused, while "rent" passes.
        for (const zimLinkClass& entry : m_classes)
            if (entry.name == name)
                return Refuse(kIdsClassExists, kName);
        m_mode = Mode::kNew;
        m_name = name;
        // The narrowing loses nothing, as CopyNumber lets only 1 to 15 through.
        m_copy = static_cast<uint16_t>(copy);
        EndDialog(IDOK);
        return;
    }
    Refuse(kIdsNoName, kName);
}

void zimReclassifyDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}
