#pragma once

// The edit window of an interview question for one field of a form: it types through the field's view cell as the
// form windows do, stores the entry when the focus goes to another control of the dialog, and takes the focus back
// with the field's message when the entry is refused.

#include "formview/zweFieldEdit.h"
#include "formview/zweFieldViewCell.h"
#include "formview/zweFormHolder.h"
#include "uikit/zafTargetList.h"

#include <memory>

class zfsForm;
class zgdDialogHost;
class zgdItemizeButton;

class zgdFieldEditWnd : public zweAmountEdit {
public:
    zgdFieldEditWnd();
    ~zgdFieldEditWnd() override;

    zccStatus Create(zgdDialogHost& host, CWnd* parent, const CRect& rect, zfsForm& form, uint16_t field, uint16_t row,
                     UINT id);

    zweFieldViewCell* GetEditorCell() override { return &m_cell; }
    // Shows the field's value again, unless the user has typed something that is not stored yet.
    zccStatus RefreshFromField();
    // Stores what the user typed while the window has the focus; the validation code, kCodeAccepted when nothing
    // was to be stored. A refused entry keeps the focus and shows its message.
    uint16_t CommitEntry(zccStatus& status);

    // The Itemize button beside the window, for an amount that can be itemized or overridden; shown while the
    // window has the focus.
    void ShowItemizeButton(bool show, bool redraw);
    zgdItemizeButton* GetItemizeButton() const { return m_itemizeButton.get(); }
    const zafTargetList& GetTargets() const { return m_targets; }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    zfsForm* GetForm() const { return m_form; }
    uint16_t GetField() const { return m_field; }
    uint16_t GetRow() const { return m_row; }

protected:
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    LRESULT OnStoreFailed(WPARAM code, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    zgdDialogHost* m_host = nullptr;
    zafTargetList m_targets;
    std::unique_ptr<zgdItemizeButton> m_itemizeButton;
    zweFormHolder m_holder;
    zweFieldViewCell m_cell;
    zfsForm* m_form = nullptr;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    uint16_t m_focusedOnce = 0;
};
