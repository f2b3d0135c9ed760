#pragma once

// Editors of the fields that are not typed into, laid over the field by the form editor: a display editor for link
// fields, a button editor for drawn buttons and a check-box editor. Each owns one child window, the popup window,
// which paints the field itself and hands keys and clicks to the form editor; the check-box editor also owns a small
// picture button beside the field that jumps to the field's source form.
//
// As field editors they are opened, shown, committed and refreshed by the form editor like the edit field editor;
// from it they take the window's output device, the field's place and the actions that belong to the field (the
// default action, the context menu, repainting one field).

#include "formview/zweCheckBoxEditCell.h"
#include "formview/zweFieldEditor.h"
#include "formview/zweFieldStatus.h"
#include "formview/zweFieldViewCell.h"
#include "platform/mfc/controls.h"

#include <initializer_list>
#include <memory>

class zweFormEditor;
class zwePopupFieldEditor;

// The child window over the field.
class zwePopupWindow : public CWnd {
public:
    explicit zwePopupWindow(zwePopupFieldEditor& editor);

    // Over the field's rectangle and the margins, moved without repainting.
    virtual zccStatus Reposition();

protected:
    // Moves the window without painting it now. Where it moves from and where it lands are painted with the next
    // update, so that no picture of it stays behind where the form scrolled away from under it.
    void MoveOver(const CRect& rect);

    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    void OnNcPaint() {}
    void OnPaint();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT, UINT, UINT) {}
    void OnSetFocus(CWnd* previous);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    UINT OnGetDlgCode();
    // The key goes to the form editor; a key it did not use gets the default handling.
    void SendKeyToParent(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

    zwePopupFieldEditor& m_editor;
    int m_border = 1;
    int m_margin = 3;
};

class zwePopupFieldEditor : public zweFieldEditor {
public:
    explicit zwePopupFieldEditor(zweFormEditor& formEditor) : zweFieldEditor(&formEditor) {}
    ~zwePopupFieldEditor() override;
    zwePopupFieldEditor(const zwePopupFieldEditor&) = delete;
    zwePopupFieldEditor& operator=(const zwePopupFieldEditor&) = delete;

    // Once, when the form editor first shows the editor; 4 the second time or when the window cannot be made.
    virtual zccStatus CreateWindows(CWnd& parent);
    virtual zccStatus Load(uint16_t field, uint16_t row) = 0;
    void Show(bool on) override;
    virtual zccStatus Activate(bool on);
    // Left, top, right, bottom; all 0 when the field has no place.
    void GetFieldRect(CRect& rect);
    // 1 when there is nothing left to store.
    virtual int Commit(zccStatus& status);
    virtual zccStatus Refresh();
    virtual void Press() {}
    zccStatus CompareWithField(bool& stateChanged, bool& textChanged);

    // The field editor's operations. The editor is laid over the field where the form editor places it; the holder
    // must be the form editor's.
    zccStatus Create(CWnd& parent) override { return CreateWindows(parent); }
    zccStatus Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) override;
    bool IsVisible() const override;
    void SetFocus() override;
    HWND GetFocusWindow() const override;
    // The field's action, on a double click or a pressed button.
    void RunDefaultAction();
    // The field context menu at a point on the screen.
    void ShowContextMenu(POINT screenPoint);
    bool CommitText(zccStatus& status) override { return Commit(status) == 1; }
    // Nothing is typed into these editors; what the user changes is stored at once.
    bool IsModified() const override { return false; }
    zccStatus RefreshValue() override { return Refresh(); }
    RECT GetClientRect() const override;

    zwePopupWindow* GetPopupWindow() const { return m_window.get(); }
    zweFormEditor& GetOwner() const { return *m_formEditor; }
    uint16_t GetField() const { return m_field; }
    uint16_t GetRow() const { return m_row; }
    uint16_t GetCellFlags() const { return m_cellFlags; }
    uint8_t GetValueFlags() const { return m_valueFlags; }
    // 2 for check boxes, 0 for texts, numbers of identity and links, 1 for the rest: the alignment of the text.
    uint16_t GetTypeClass() const { return m_typeClass; }

protected:
    virtual std::unique_ptr<zwePopupWindow> MakeWindow() { return std::make_unique<zwePopupWindow>(*this); }
    virtual UINT ControlId() const = 0;
    // The field's cell flags, value flags, type class and shown text, as the form holds them now.
    zccStatus ReadFieldState(uint16_t& cellFlags, uint8_t& valueFlags, uint16_t& typeClass, std::string& text) const;
    zccStatus TakeFieldState(bool setText);
    // The popup window first, then the buttons beside it.
    void DestroyWindows(std::initializer_list<CWnd*> buttons);

    std::unique_ptr<zwePopupWindow> m_window;
    uint16_t m_cellFlags = 0;
    uint8_t m_valueFlags = 0;
    uint16_t m_typeClass = 0;
};

// Link fields: the title of the linked form, and the default action to open it.
class zweDisplayFieldEditor : public zwePopupFieldEditor {
public:
    using zwePopupFieldEditor::zwePopupFieldEditor;

    zccStatus Load(uint16_t field, uint16_t row) override;

protected:
    UINT ControlId() const override;
};

// Drawn-button fields: a raised face that is pressed by the mouse or Space.
class zweButtonFieldEditor : public zwePopupFieldEditor {
public:
    using zwePopupFieldEditor::zwePopupFieldEditor;

    zccStatus Load(uint16_t field, uint16_t row) override;
    void Show(bool on) override;
    void Press() override;

protected:
    std::unique_ptr<zwePopupWindow> MakeWindow() override;
    UINT ControlId() const override;
};

class zweButtonWindow : public zwePopupWindow {
public:
    static constexpr uint16_t kPressed = 1;
    static constexpr uint16_t kRaised = 16;

    using zwePopupWindow::zwePopupWindow;

    zccStatus Reposition() override;
    uint16_t GetState() const { return m_state; }
    void SetState(uint16_t state, bool redraw);

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT, CPoint) {}

    DECLARE_MESSAGE_MAP()

private:
    uint16_t m_state = kRaised;
};

// Check boxes: "X" when checked. A field that is calculated is not toggled; the user is offered the override.
class zweCheckBoxFieldEditor : public zwePopupFieldEditor {
public:
    using zwePopupFieldEditor::zwePopupFieldEditor;
    ~zweCheckBoxFieldEditor() override;

    zccStatus CreateWindows(CWnd& parent) override;
    zccStatus Load(uint16_t field, uint16_t row) override;
    void Show(bool on) override;
    zccStatus Activate(bool on) override;
    int Commit(zccStatus& status) override;
    void Press() override { Toggle(); }
    void Toggle();
    bool IsCalculatedOnly() const { return m_cell.IsCalculatedOnly(); }
    bool CanOverride() const override { return m_field != 0 && m_cell.IsCalculatedOnly(); }
    bool IsOverridden() const override { return m_cell.IsOverridden(); }
    void SetOverridden(bool on) override;
    bool IsChecked() const { return m_checked; }
    CButton* GetSourceButton() const { return m_button.get(); }
    zweCheckBoxEditCell& GetCell() { return m_cell; }

    // Whether the picture buttons of fields are shown; on from the start.
    static inline bool s_fieldButtons = true;

protected:
    std::unique_ptr<zwePopupWindow> MakeWindow() override;
    UINT ControlId() const override;

private:
    void ShowChecked(bool checked);

    zweCheckBoxEditCell m_cell;
    std::unique_ptr<CButton> m_button;
    bool m_checked = false;
};

class zweCheckBoxWindow : public zwePopupWindow {
public:
    using zwePopupWindow::zwePopupWindow;

protected:
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnLButtonUp(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
