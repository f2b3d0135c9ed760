#pragma once

#include "foundation/zccString.h"
#include "uikit/zafDialog.h"

class ztfPwCmd;

// The three password dialogs. Their OK buttons ask the password target, which checks the typed texts; a refused
// text keeps the dialog open with the focus on the field to type again, its text selected.
class ztfPasswordDialog : public zafDialog {
public:
    ztfPasswordDialog(UINT templateId, ztfPwCmd& command, UINT captionId);

    BOOL OnInitDialog() override;

protected:
    // The text of a password field; the field is emptied so that no copy stays in the control.
    std::string TakeText(int id);
    void Refuse(int id);

    ztfPwCmd& m_command;

private:
    UINT m_captionId;
};

class ztfSetupPasswordDialog final : public ztfPasswordDialog {
public:
    explicit ztfSetupPasswordDialog(ztfPwCmd& command);

protected:
    void OnOK() override;
};

class ztfChangePasswordDialog final : public ztfPasswordDialog {
public:
    explicit ztfChangePasswordDialog(ztfPwCmd& command);

protected:
    void OnOK() override;
};

class ztfEnterPasswordDialog final : public ztfPasswordDialog {
public:
    ztfEnterPasswordDialog(ztfPwCmd& command, zccString path);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    zccString m_path;
};
