#pragma once

// The edit window of an interview question for an answer that no field holds: a variable of the question's script.
// The answer is shown and read through a view cell of its own type.

#include "formview/zweFieldEdit.h"
#include "formview/zweInputViewCell.h"

class zgdDialogControl;

class zgdEditWnd : public zweFieldEdit {
public:
    explicit zgdEditWnd(zgdDialogControl& control) : m_control(&control) {}

    zccStatus Create(CWnd* parent, const CRect& rect, UINT id);
    zweInputViewCell* GetViewCell() override { return &m_cell; }
    // Makes the text the question's answer; the validation code.
    uint16_t Commit(zccStatus& status) override;

protected:
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    LRESULT OnStoreFailed(WPARAM code, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    zgdDialogControl* m_control;
    zweInputViewCell m_cell;
    uint16_t m_focusedOnce = 0;
};
