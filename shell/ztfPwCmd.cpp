/*
 * Runs the password dialogs of a return and writes their outcome to the document's ztfPassword
 * record. A command opens a modal dialog, whose OK button calls back into OnEnterOK, OnSetupOK or
 * OnChangeOK. An accepted new password waits in m_newPassword until DoModal returns and the
 * command stores and wipes it. Opening a protected file takes another path: PrepareEntry must come
 * first, then OnEnter, then IsAccepted gives the answer.
 */
#include "shell/ztfPwCmd.h"

#include "foundation/zccResString.h"
#include "shell/documentids.h"
#include "shell/shellconstants.h"
#include "shell/ztfDocument.h"
#include "shell/ztfMessage.h"
#include "shell/ztfPassword.h"
#include "shell/ztfPasswordDialog.h"
#include "uikit/zafProfileValue.h"

namespace {

// Wipes both texts however the comparison ends.
bool SameAndWipe(std::string& first, std::string& second) {
    // Only the second text is wiped here. The first is still needed after a match, so OnSetupOK
    // passes it on to Accept or wipes it itself.
    const bool same = first == second;
    WipeSecret(second);
    return same;
}

} // namespace

BEGIN_MESSAGE_MAP(ztfPwCmd, zafCmdTarget)
    ON_COMMAND(kCmdChangePassword, OnChange)
    ON_COMMAND(kCmdSetupPassword, OnSetup)
    ON_COMMAND(kCmdEnterPassword, OnEnter)
    ON_COMMAND(kCmdTogglePasswordPrompt, OnToggleAsk)
    ON_UPDATE_COMMAND_UI(kCmdChangePassword, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(kCmdTogglePasswordPrompt, OnUpdateToggleAsk)
END_MESSAGE_MAP()

ztfPwCmd::ztfPwCmd(ztfDocument* document) : zafCmdTarget(kName), m_document(document) {
    zafProfileValue option(zafProfileValue::kProgramProfile, kIdsPreferences, kIdsSetupPromptKey);
    // An absent or empty entry counts as "ask" and is written back as "1". Of the stored values,
    // only "1" switches the prompt on.
    if (option.Length() == 0) {
        option = zccString("1");
        option.Write();
    }
    m_askOption = option.EqualsText("1") ? 1 : 0;
}

ztfPassword* ztfPwCmd::Record() const {
    return m_document ? m_document->GetPasswordRecord() : nullptr;
}

void ztfPwCmd::PrepareEntry(const zccString& path, const ztfPassword& record) {
    m_path = path;
    // Keeps a pointer, not a copy: the record must outlive OnEnter and its dialog. Clearing
    // m_accepted stops the answer for an earlier file from counting for this one.
    m_entryRecord = &record;
    m_accepted = 0;
}

void ztfPwCmd::ShowMessage(UINT textId, UINT secondTextId, UINT captionId) {
    std::string text = zccResString(static_cast<uint16_t>(textId)).ToStdString();
    if (textId == kIdsNotProtected)
        text += "\n" + zccResString(kIdsHowToProtectLater).ToStdString();
    if (secondTextId != 0)
        text += "\n" + zccResString(static_cast<uint16_t>(secondTextId)).ToStdString();
    // A caption of 0 takes m_titleId, so a command sets that before its dialog can report an
    // error.
    ztfMessage(zccString(text), MB_ICONEXCLAMATION | MB_OK, static_cast<int>(captionId != 0 ? captionId : m_titleId));
}

void ztfPwCmd::Accept(std::string& password) {
    WipeSecret(m_newPassword);
    m_newPassword = std::move(password);
    // Moving a short string may copy its characters and leave them in the source, so the source is
    // wiped as well.
    WipeSecret(password);
}

BOOL ztfPwCmd::OnEnterOK(std::string& password) {
    const bool right = m_entryRecord && m_entryRecord->Matches(password);
    // Wiped before the message box, which may stay open for long.
    WipeSecret(password);
    if (right)
        return TRUE;
    m_refusedField = kFieldPassword;
    ShowMessage(kIdsWrongPassword, kIdsTypeAgain, 0);
    return FALSE;
}

BOOL ztfPwCmd::OnSetupOK(std::string& password, std::string& confirmation) {
    if (!SameAndWipe(password, confirmation)) {
        WipeSecret(password);
        m_refusedField = kFieldConfirmation;
        ShowMessage(kIdsNotConfirmed, kIdsConfirmAgain, 0);
        return FALSE;
    }
    Accept(password);
    return TRUE;
}

BOOL ztfPwCmd::OnChangeOK(std::string& old, std::string& password, std::string& confirmation) {
    const ztfPassword* record = Record();
    const bool oldRight = record && record->Matches(old);
    // The old password is wiped as soon as it is compared; the new pair is wiped here only on
    // refusal, as OnSetupOK still needs it otherwise.
    WipeSecret(old);
    if (!oldRight) {
        WipeSecret(password);
        WipeSecret(confirmation);
        m_refusedField = kFieldOld;
        ShowMessage(kIdsWrongOldPassword, kIdsTypeOldAgain, 0);
        return FALSE;
    }
    return OnSetupOK(password, confirmation);
}

void ztfPwCmd::OnEnter() {
    if (!m_entryRecord || !m_entryRecord->HasPassword())
        return;
    m_titleId = kIdsEnterTitle;
    ztfEnterPasswordDialog dialog(*this, m_path);
    m_accepted = dialog.DoModal() == IDOK ? 1 : 0;
}

void ztfPwCmd::OnSetup() {
    ztfPassword* record = Record();
    if (!record)
        return;
    // With the prompt off, the first save shows no dialog and settles an undecided record as
    // having no password. A call from OnChange gets past this, since the user asked for the
    // dialog.
    if (!m_changeMode && !m_askOption) {
        if (record->GetState() == ztfPassword::kUndecided)
            record->SetPassword("");
        return;
    }
    m_titleId = kIdsSetupTitle;
    ztfSetupPasswordDialog dialog(*this);
    if (dialog.DoModal() == IDOK) {
        const bool set = !m_newPassword.empty();
        record->SetPassword(m_newPassword);
        WipeSecret(m_newPassword);
        if (set) {
            if (m_document)
                m_document->SetModified();
            ShowMessage(kIdsChanged, kIdsPleaseSave, 0);
        } else {
            ShowMessage(kIdsNotProtected, kIdsPleaseSave, 0);
        }
    } else if (m_changeMode) {
        ShowMessage(kIdsNotChanged, kIdsNoChangeMade, 0);
    } else {
        // Cancelling at the first save is a decision for no password; cancelling in change mode,
        // above, leaves the record alone.
        record->SetPassword("");
        ShowMessage(kIdsNotProtected, 0, 0);
    }
}

void ztfPwCmd::OnChange() {
    ztfPassword* record = Record();
    if (!record)
        return;
    m_changeMode = 1;
    // With no password set there is no old one to ask for, so the setup dialog serves. The mode
    // must be reset afterwards, or the next first save would count as a change.
    if (record->GetState() != ztfPassword::kPasswordSet) {
        OnSetup();
        m_changeMode = 0;
        return;
    }
    m_titleId = kIdsChangeTitle;
    ztfChangePasswordDialog dialog(*this);
    if (dialog.DoModal() == IDOK) {
        // The same password again changes nothing and says nothing.
        if (!record->Matches(m_newPassword)) {
            const bool set = !m_newPassword.empty();
            record->SetPassword(m_newPassword);
            if (m_document)
                m_document->SetModified();
            ShowMessage(set ? kIdsChanged : kIdsNotProtected, kIdsPleaseSave, 0);
        }
        WipeSecret(m_newPassword);
    } else {
        ShowMessage(kIdsNotChanged, kIdsNoChangeMade, 0);
    }
    m_changeMode = 0;
}

void ztfPwCmd::OnToggleAsk() {
    m_askOption = m_askOption ? 0 : 1;
    zafProfileValue option(zafProfileValue::kProgramProfile, kIdsPreferences, kIdsSetupPromptKey);
    option = zccString(m_askOption ? "1" : "0");
    option.Write();
}

void ztfPwCmd::OnUpdateChange(CCmdUI* item) {
    item->Enable(m_document && m_document->GetReturnData() != nullptr);
}

void ztfPwCmd::OnUpdateToggleAsk(CCmdUI* item) {
    item->Enable(m_document && m_document->GetReturnData() != nullptr);
    item->SetCheck(m_askOption ? 1 : 0);
}
