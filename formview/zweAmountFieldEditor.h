#pragma once

// The editor of fields that are shown but not typed into: calculated amounts, itemized ones and fields closed to
// input. A face over the field shows the formatted value; a printable key on it opens the itemization of an itemized
// field or, when the calculated value may be overridden, asks and then overrides it. Beside the face stands one small
// button: the jump to the value's source form, the field's itemization, or the override ("Betrag
// ersetzen/wiederherstellen").

#include "formview/zweEditViewCell.h"
#include "formview/zwePopupFieldEditor.h"

class zweEditorButtonFace;
class zweEditorSideButton;

// The face over the field.
class zweAmountFace : public zwePopupWindow {
public:
    using zwePopupWindow::zwePopupWindow;

    // Over the field, leaving room in its box for the side button the field gets.
    zccStatus Reposition() override;

protected:
    void OnChar(UINT character, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};

class zweAmountFieldEditor : public zwePopupFieldEditor {
public:
    // The buttons beside the face, by the command each sends to the form window.
    enum class SideButton { kNone, kSource, kItemize, kOverride };

    explicit zweAmountFieldEditor(zweFormEditor& formEditor);
    ~zweAmountFieldEditor() override;

    zccStatus CreateWindows(CWnd& parent) override;
    zccStatus Load(uint16_t field, uint16_t row) override;
    void Show(bool on) override;
    zccStatus Activate(bool on) override;
    int Commit(zccStatus& status) override;
    // A changed value is shown at once; changed marks open the field again, so that it gets the editor they call for.
    zccStatus Refresh() override;
    bool CanOverride() const override { return m_field != 0 && m_cell.IsCalculatedOnly(); }
    bool IsOverridden() const override { return m_cell.IsOverridden(); }
    void SetOverridden(bool on) override { m_cell.SetOverridden(on); }
    RECT GetClientRect() const override;

    // What a printable key on the face does.
    void OnKeyTyped();
    // Which button the field gets; kNone before a field is loaded.
    SideButton ChooseSideButton() const;
    CButton* GetButton(SideButton which) const;
    zweEditViewCell& GetCell() { return m_cell; }
    // Takes the room of the field's side button from the face's rectangle: at its left before an amount, whose value
    // stands at the right, else at its right, so that the button stays inside the field's box.
    void LeaveRoomForButton(CRect& face);

protected:
    std::unique_ptr<zwePopupWindow> MakeWindow() override;
    UINT ControlId() const override;

private:
    void PlaceButton(CButton& button);

    bool m_buttonAtLeft = false; // the side button stands at the left end of the field's box

    zweEditViewCell m_cell;
    std::unique_ptr<zweEditorSideButton> m_source;
    std::unique_ptr<zweEditorSideButton> m_itemize;
    std::unique_ptr<zweEditorButtonFace> m_override;
};
