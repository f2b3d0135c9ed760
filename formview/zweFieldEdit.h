#pragma once

// The single-line edit box in which the user types a field's value. The system edit control never inserts typed or
// pasted text by itself: every printable character and every paste goes through the field's view cell, whose input
// filter says what the text becomes, and the control applies that answer (beeping where the filter refused).
// Shortcuts for the clipboard choose the commands of the field context menu, which the main window routes back here.

#include "foundation/status.h"
#include "platform/mfc/controls.h"

#include <cstdint>
#include <string>

class zweCellText;
class zweFieldViewCell;
class zweInputViewCell;

class zweFieldEdit : public CEdit {
    DECLARE_DYNAMIC(zweFieldEdit)

public:
    virtual zweInputViewCell* GetViewCell() = 0;
    // Also clears the system's modify flag and touched.
    virtual void SetText(const char* text, int start, int end);
    // The user changed the text or placed the caret.
    virtual bool IsTouched();
    // Stores the text and answers its validation code; here nothing is stored.
    virtual uint16_t Commit(zccStatus& status);
    // Shows the message of a validation code and then selects the whole text.
    virtual void ShowInputError(uint16_t code);
    virtual void ToggleEstimated();

    // The text that ShowInputError shows for the code; empty for none.
    std::string InputErrorText(uint16_t code);

    // Whether the application lets the command run now.
    static bool IsCommandEnabled(UINT id);
    // Asks whether a calculated value is to be overridden (Yes and No, the application's title as caption).
    static bool AskOverride(HWND owner);
    // Tells the user that a value could not be stored, with the number of what refused it.
    static void ReportStoreFailure(HWND owner, unsigned number);

protected:
    void ApplyEdit(const zweCellText& edit);
    std::string GetText() const;

    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    // The form window under the editor shows the field's context menu.
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT, CPoint) {}
    void OnEditCut() { Cut(); }
    void OnEditCopy() { Copy(); }
    void OnEditClear() { Clear(); }
    void OnEditPaste();
    void OnEditUndo() { Undo(); }
    void OnEditSelectAll() { SetSel(0, -1); }
    void OnMarkEstimated();
    void OnUpdateNeedsSelection(CCmdUI* item);
    void OnUpdateEditPaste(CCmdUI* item);
    void OnUpdateEditUndo(CCmdUI* item);
    void OnUpdateEditSelectAll(CCmdUI* item);
    virtual void OnUpdateMarkEstimated(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

    uint16_t m_touched = 0;
};

// The field edit control of amount editors, whose view cell is their editor's.
class zweAmountEdit : public zweFieldEdit {
    DECLARE_DYNAMIC(zweAmountEdit)

public:
    virtual zweFieldViewCell* GetEditorCell() = 0;

    zweInputViewCell* GetViewCell() override;
    // 0 without storing when neither the user nor a filter changed anything.
    uint16_t Commit(zccStatus& status) override;
    // Only when the field carries the mark or may be typed into.
    void ToggleEstimated() override;

protected:
    void OnUpdateMarkEstimated(CCmdUI* item) override;
};
