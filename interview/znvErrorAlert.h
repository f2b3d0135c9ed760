#pragma once

// The error alert of a return document: the switch "Fehlermeldungen" (11301) and the dialog that shows a new error
// of the form the user is working on. It remembers the last alert's form, number and text.

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"
#include "uikit/zafDialog.h"

class CCmdUI;
class zafDocTarget;
class zfsForm;

class znvErrorAlert : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvErrorAlert";

    explicit znvErrorAlert(zafDocTarget* document);

    // Remembers the alert; shows the dialog only while alerts are on, for a check-rule message (below 27) and for
    // the form that the document's current form window shows. kStatusMessageNotAdded when the user left it with OK.
    zccStatus ShowAlert(uint16_t number, zfsForm* form, const zccString& text);

    void OnToggle();
    void OnUpdateToggle(CCmdUI* item);

    zfsForm* GetForm() const { return m_form; }
    uint16_t GetNumber() const { return m_number; }
    const zccString& GetText() const { return m_text; }

    DECLARE_MESSAGE_MAP()

private:
    zafDocTarget* m_document;
    zfsForm* m_form = nullptr;
    uint16_t m_number = 0;
    zccString m_text;
};

// The dialog "Fehlermeldung": the message grows the dialog downwards, the box hides further alerts, whichever way
// the dialog is left.
class znvErrorAlertDlg : public zafDialog {
public:
    znvErrorAlertDlg(const zccString& text, CWnd* parent = nullptr);
    ~znvErrorAlertDlg() override;

    BOOL OnInitDialog() override;
    bool HideFurther() const { return m_hideFurther; }

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    zccString m_text;
    bool m_hideFurther = false;
};
