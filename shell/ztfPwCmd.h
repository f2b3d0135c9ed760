#pragma once

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

#include <string>

class ztfDocument;
class ztfPassword;
class CCmdUI;

// The password commands of a return document: change (10031), set up at the first save (10032), enter when the
// file is opened (10033), and the option "Paßwortabfrage" (10034) that decides whether the first save offers one.
// What a password protects, and how, is said in ztfPassword.h. Typed passwords are checked and wiped at once.
class ztfPwCmd : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfPwCmd";

    explicit ztfPwCmd(ztfDocument* document);

    void PrepareEntry(const zccString& path, const ztfPassword& record);
    uint16_t IsAccepted() const { return m_accepted; }
    BOOL AskOption() const { return m_askOption != 0; }

    void OnChange();
    void OnSetup();
    void OnEnter();
    void OnToggleAsk();
    void OnUpdateChange(CCmdUI* item);
    void OnUpdateToggleAsk(CCmdUI* item);

    // The checks of the three dialogs' OK buttons: TRUE closes the dialog. They take the typed texts and wipe them.
    BOOL OnSetupOK(std::string& password, std::string& confirmation);
    BOOL OnChangeOK(std::string& old, std::string& password, std::string& confirmation);
    BOOL OnEnterOK(std::string& password);
    // The field that a refused OK puts the focus on, or 0.
    int GetRefusedField() const { return m_refusedField; }

    const zccString& GetPath() const { return m_path; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    ztfPassword* Record() const;
    void ShowMessage(UINT textId, UINT secondTextId, UINT captionId);
    void Accept(std::string& password);

    ztfDocument* m_document;
    const ztfPassword* m_entryRecord = nullptr; // the record of the file being opened
    std::string m_newPassword;
    uint16_t m_accepted = 0;
    zccString m_path;
    UINT m_titleId = 0;
    uint16_t m_changeMode = 0;
    uint16_t m_askOption = 1;
    int m_refusedField = 0;
};
