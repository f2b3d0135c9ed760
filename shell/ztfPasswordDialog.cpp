/*
 * Runs the dialogs that set up, change and enter a password. Each OnOK takes the typed texts out
 * of the fields and hands them to the command target, which alone decides. Acceptance ends the
 * dialog with IDOK; after a refusal the target names the field to type again and Refuse puts the
 * user there. The target is held by reference and must outlive the dialog.
 */
#include "shell/ztfPasswordDialog.h"

#include "foundation/zccResString.h"
#include "shell/documentids.h"
#include "shell/ztfPassword.h"
#include "shell/ztfPwCmd.h"

#include <array>

ztfPasswordDialog::ztfPasswordDialog(UINT templateId, ztfPwCmd& command, UINT captionId)
    : zafDialog(templateId), m_command(command), m_captionId(captionId) {}

BOOL ztfPasswordDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    // A caption id of 0 keeps the caption of the template.
    if (m_captionId != 0)
        SetWindowText(zccResString(static_cast<uint16_t>(m_captionId)).CStr());
    return TRUE;
}

std::string ztfPasswordDialog::TakeText(int id) {
    std::array<char, 256> buffer{};
    // At most 255 characters and the terminator fit, so a longer text arrives cut. The clamp below
    // keeps a negative length from turning into a huge size.
    const int length = GetDlgItemText(id, buffer.data(), static_cast<int>(buffer.size()));
    std::string text(buffer.data(), static_cast<size_t>(std::max(length, 0)));
    WipeSecret(buffer.data(), buffer.size());
    return text;
}

void ztfPasswordDialog::Refuse(int id) {
    if (CWnd* field = GetDlgItem(id)) {
        GotoDlgCtrl(field);
        // The range 0 to -1 selects the whole text, so typing replaces it.
        field->SendMessage(EM_SETSEL, 0, MAKELPARAM(0, -1));
    }
}

ztfSetupPasswordDialog::ztfSetupPasswordDialog(ztfPwCmd& command)
    : ztfPasswordDialog(kSetupTemplate, command, kIdsSetupTitle) {}

void ztfSetupPasswordDialog::OnOK() {
    std::string password = TakeText(kFieldPassword);
    std::string confirmation = TakeText(kFieldConfirmation);
    if (m_command.OnSetupOK(password, confirmation))
        EndDialog(IDOK);
    else
        Refuse(m_command.GetRefusedField());
}

ztfChangePasswordDialog::ztfChangePasswordDialog(ztfPwCmd& command)
    : ztfPasswordDialog(kChangeTemplate, command, kIdsChangeTitle) {}

void ztfChangePasswordDialog::OnOK() {
    std::string old = TakeText(kFieldOld);
    std::string password = TakeText(kFieldNew);
    std::string confirmation = TakeText(kFieldConfirmation);
    if (m_command.OnChangeOK(old, password, confirmation))
        EndDialog(IDOK);
    else
        Refuse(m_command.GetRefusedField());
}

ztfEnterPasswordDialog::ztfEnterPasswordDialog(ztfPwCmd& command, zccString path)
    : ztfPasswordDialog(kEnterTemplate, command, kIdsEnterTitle), m_path(std::move(path)) {}

BOOL ztfEnterPasswordDialog::OnInitDialog() {
    ztfPasswordDialog::OnInitDialog();
    std::array<char, 512> text{};
    GetDlgItemText(kEnterText, text.data(), static_cast<int>(text.size()));
    std::string shown = text.data();
    // The template's own text is the pattern. Only its first %s is replaced, by plain
    // substitution, so a %s within the path stays as it is; without one the text is shown
    // unchanged.
    if (const size_t at = shown.find("%s"); at != std::string::npos)
        shown.replace(at, 2, m_path.ToStdString());
    SetDlgItemText(kEnterText, shown.c_str());
    return TRUE;
}

void ztfEnterPasswordDialog::OnOK() {
    std::string password = TakeText(kFieldPassword);
    if (m_command.OnEnterOK(password))
        EndDialog(IDOK);
    else
        Refuse(m_command.GetRefusedField());
}
