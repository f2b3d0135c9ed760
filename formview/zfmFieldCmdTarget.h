#pragma once

#include "uikit/zafCmdTarget.h"

class zfdFormDef;
class zfmFormHost;
class zfsForm;
class zweFormEditorWnd;
class CCmdUI;

// The context of a field command of a form window: its host, its form and the field the form's cursor stands on,
// field and row 0 when the cursor stands on none.
void GetCursorContext(zfmFormHost& windowHost, zfsForm& windowForm, zfmFormHost*& host, zfsForm*& form, uint16_t& field,
                      uint16_t& row);

// The itemize command (10011) of a field: opens the field's itemization, and makes one first when the field's
// definition names an itemization form, asking before it itemizes a calculated value. A derived target says which
// field the command is for.
class zfmFieldCmdTarget : public zafCmdTarget {
public:
    using zafCmdTarget::zafCmdTarget;

    // The host is null when there is no document.
    virtual void GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) = 0;
    // Whether the field can take an itemization and is not on one itself.
    virtual BOOL HasItemization();
    virtual void ShowItemization(zfmFormHost& host, zfsForm& itemization);
    // TRUE to go on; a calculated value asks first, and so does an imported one, which a Yes unlinks.
    virtual BOOL ConfirmCalculated(uint16_t cellFlags, zfmFormHost& host, zfsForm& form, uint16_t field);

    virtual void OnItemize();
    void OnUpdateItemize(CCmdUI* item);

    // The definition of the field's itemization form, or null.
    static zfdFormDef* FindItemizationFormDef(zfsForm& form, uint16_t field);

protected:
    DECLARE_MESSAGE_MAP()
};

// The itemize command of a form window: for the field the form's cursor stands on. With the window itself, a value
// typed into the open editor is stored first (one that is refused stops the command), and the editor opens on the
// field again when the itemization closes, so that it shows the total.
class zfmFieldItemizeCmd : public zfmFieldCmdTarget {
public:
    zfmFieldItemizeCmd(zfmFormHost& host, zfsForm& windowForm, const char* targetName)
        : zfmFieldCmdTarget(targetName), m_host(host), m_form(windowForm) {}
    zfmFieldItemizeCmd(zfmFormHost& host, zweFormEditorWnd& window, const char* targetName);

    void GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) override;
    void OnItemize() override;

private:
    zfmFormHost& m_host;
    zfsForm& m_form;
    zweFormEditorWnd* m_window = nullptr;
};
