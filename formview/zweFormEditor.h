#pragma once

// The command target "zweFormEditor" of a form editor window and its editor set. It decides which editor a field
// gets, opens that editor over the field, commits and hides the one before, keeps the open editor in step with the
// recalculation and carries the field commands that belong to the open editor (the override command).

#include "formview/zweDLTHandler.h"
#include "formview/zweEditViewCell.h"
#include "formview/zweFieldEditor.h"
#include "formview/zweLinkedFormOpener.h"
#include "uikit/zafCmdTarget.h"

#include <array>
#include <memory>

class CDC;
class zweEditFieldEditor;
class zweFormEditorWnd;
class zweOutputDevice;
struct zweDeviceRect;

// The kinds of field editor; a form window has one editor of each.
namespace zweEditorKind {
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kEditField = 3; // typed into
inline constexpr uint16_t kDropDown = 4;  // chosen from the field's list
inline constexpr uint16_t kAmount = 5;    // calculated, itemized or closed to input: shown, not typed into
inline constexpr uint16_t kDisplay = 6;   // link fields
inline constexpr uint16_t kButton = 7;    // drawn buttons
inline constexpr uint16_t kCheckBox = 8;  // check boxes and the heads of their groups
inline constexpr uint16_t kFirst = kEditField;
inline constexpr uint16_t kLast = kCheckBox;
} // namespace zweEditorKind

// One editor of every kind, made once per window.
class zweEditorSet {
public:
    virtual ~zweEditorSet() = default;

    // Makes the editors of every kind in order, their windows hidden children of the form window; the first failure
    // ends it with its status.
    zccStatus Create(zweFormEditor& formEditor, CWnd& parent);
    // The editor of a kind; none for a kind that is not one or before Create.
    zweFieldEditor* GetEditor(uint16_t kind) const;
    zweEditFieldEditor& GetEditFieldEditor() const;

    // The kind of editor for (field, row) of the holder's form: by the field's type for check boxes, links and
    // buttons; else the drop-down for a field with a list of choices, the edit field for a field the user may type
    // into, and the amount editor for the rest. kNone with the status when the field cannot be loaded.
    static uint16_t KindForField(zccStatus& status, zweFormHolder& holder, uint16_t field, uint16_t row);

    // The action of the editor's field: a double click on it, a drawn button pressed. 4 when the field has none.
    virtual zccStatus RunFieldAction(zweFieldEditor& editor);

    // Makes the window's table handler and attaches it to the window.
    zccStatus CreateTableHandler(zweFormEditor& formEditor, zweFormEditorWnd& window);
    zweDLTHandler* GetTableHandler() const { return m_tableHandler.get(); }
    // Opens what the current field of the form leads to; none until the set has a form.
    zccStatus CreateLinkedFormOpener(zfsForm& form);
    zweLinkedFormOpener* GetLinkedFormOpener() const { return m_linkedForms.get(); }

protected:
    virtual std::unique_ptr<zweFieldEditor> MakeEditor(uint16_t kind, zweFormEditor& formEditor);

private:
    std::array<std::unique_ptr<zweFieldEditor>, zweEditorKind::kLast - zweEditorKind::kFirst + 1> m_editors;
    std::unique_ptr<zweDLTHandler> m_tableHandler;
    std::unique_ptr<zweLinkedFormOpener> m_linkedForms;
};

class zweFormEditor : public zafCmdTarget {
public:
    zweFormEditor(zweFormEditorWnd& window, zweEditorSet& editors);

    // Commits the open editor (when it is on another field) and opens the editor of (field, row); field 0 closes it.
    // kStatusEditorRefused when the open editor may not be left.
    zccStatus ActivateField(uint16_t field, uint16_t row, bool focus, bool reopen = false);
    // Shows and focuses the open editor (on), or commits it quietly (off).
    void ActivateEditor(bool on);
    void ShowEditor(bool on);
    bool CanLeaveEditor();
    bool IsEditorVisible() const { return m_current && m_current->IsVisible(); }
    bool IsEditorModified() const { return m_current && m_current->IsModified(); }
    bool IsHiding() const { return m_hiding; }
    zweFieldEditor* GetCurrentEditor() const { return m_current; }
    // A value text from outside, for the open editor.
    bool AcceptsValue(uint16_t kind) const { return m_current && m_current->AcceptsValue(kind); }
    void PutValueText(uint16_t kind, const zccString& text) {
        if (m_current)
            m_current->PutValueText(kind, text);
    }
    zweFormEditorWnd& GetWindow() const { return m_window; }
    zweDLTHandler* GetTableHandler() const { return m_editors.GetTableHandler(); }
    void GetEditorCursor(uint16_t& field, uint16_t& row) const;
    // After the form changed: the open editor shows the new value unless the user typed over it.
    void RefreshEditor();
    // After a zoom or a size change: the open editor is laid over its field again.
    void RelayoutEditors();
    // The open editor has the first word on a command, then its table, then the form editor's own map.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    uint16_t GetCurrentKind() const { return m_currentKind; }

    // What the editors need of the window they are laid over.
    zweFormEditorWnd& GetFormWindow() const { return m_window; }
    zweFormHolder& GetFormHolder() const;
    zweEditorSet& GetEditorSet() const { return m_editors; }
    // The screen device of the window's page; none before the form is attached.
    zweOutputDevice* GetOutputDevice() const;
    // Loaded on the field that is being opened; the check-box editor loads its cell from it.
    zweEditViewCell& GetViewCell() { return m_viewCell; }
    // Top, left, bottom, right in the window's client pixels.
    zccStatus GetFieldRect(uint16_t field, uint16_t row, zweDeviceRect& rect) const;
    // The field's action (open the linked form, run the button); kStatusNotSupported while the editor set holds none.
    zccStatus RunFieldAction(zweFieldEditor& editor);
    // The field context menu at a point on the screen, tracked for the main window.
    void ShowContextMenu(zweFieldEditor& editor, CWnd& over, POINT screenPoint);
    // For the windows of an editor that take the focus: an editor that is not the open one hands it on to the form
    // window, which gives it to the open editor. A window that keeps the focus after its editor was closed, or gets
    // it back with its frame, would take keys meant for another field.
    void FocusReached(zweFieldEditor& editor);
    // Repaints one field on the window's surface, which the caller has clipped.
    void PaintField(uint16_t field, uint16_t row, CDC& dc);

protected:
    void OnOverride();
    void OnUpdateOverride(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    zweFormEditorWnd& m_window;
    zweEditorSet& m_editors;
    zweEditViewCell m_viewCell;
    zweFieldEditor* m_current = nullptr;
    uint16_t m_currentKind = zweEditorKind::kNone;
    bool m_hiding = false;
};
