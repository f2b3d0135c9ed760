#pragma once

// The editor of fields whose value is chosen from the list that the field's definition gives: a drop-down list box
// laid over the field. The closed box shows the stored value of the chosen entry, the open list the entries' texts.
// Typing selects the next entry that starts with what was typed within the last second and opens the list; taking an
// entry stores its value at once, Delete empties the field, and a calculated field asks before it is overridden.

#include "formview/zweEditViewCell.h"
#include "formview/zweFieldEditor.h"
#include "platform/mfc/controls.h"
#include "platform/mfc/gdiobjects.h"

#include <memory>
#include <string>
#include <vector>

class zweComboContainer;
class zweComboFieldEditor;

class zweFieldComboBox : public CComboBox {
public:
    explicit zweFieldComboBox(zweComboFieldEditor& editor) : m_editor(editor) {}

    // Font 101 of the form window's device, as large as the form is shown.
    zccStatus SetFieldFont();
    // Over the field, the container with it.
    zccStatus Position(zweComboContainer& container);
    // The entries of the field's list, the one that holds the value selected; none is selected for an empty value
    // when the list has an empty entry.
    zccStatus Fill(const std::string& value);
    // Stores the selected entry's value; with ask, a calculated field is overridden only when the user agrees.
    // TRUE when the editor may be left.
    bool Commit(zccStatus& status, bool ask);
    // Empties the field (Delete).
    void ClearField();
    // FALSE when the user does not want the calculated value replaced; else the field is marked overridden.
    bool AgreeToOverride();

    const std::string& GetStoredValue(int index) const { return m_values.at(static_cast<size_t>(index)); }
    int GetItemHeightOfFont() const { return m_textMetrics.tmHeight + m_textMetrics.tmExternalLeading; }
    const std::string& GetPrefix() const { return m_prefix; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT*) override {}
    int CompareItem(COMPAREITEMSTRUCT*) override { return 0; }

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT, CPoint) {}
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    friend class zweComboContainer;

    BOOL OfferKey(UINT key, UINT repeat, UINT flags);
    void TakeChoice();

    zweComboFieldEditor& m_editor;
    std::unique_ptr<CFont> m_font;
    TEXTMETRIC m_textMetrics{};
    std::vector<std::string> m_values;
    zweComboContainer* m_container = nullptr;
    std::string m_prefix;
    DWORD m_lastTyped = 0;
    DWORD m_prefixTimeout = 1000;
};

// The child window that holds the list box; it widens while the list is open.
class zweComboContainer : public CWnd {
public:
    explicit zweComboContainer(zweComboFieldEditor& editor) : m_editor(editor) {}

    zweFieldComboBox* GetListBox() const { return m_list.get(); }

protected:
    int OnCreate(CREATESTRUCT* create);
    void OnSetFocus(CWnd* previous);
    void OnDropDown();
    void OnCloseUp();
    void OnSelEndOk();
    DECLARE_MESSAGE_MAP()

private:
    friend class zweFieldComboBox;

    zweComboFieldEditor& m_editor;
    std::unique_ptr<zweFieldComboBox> m_list;
    int m_openSelection = -1;
    bool m_restoreOnClose = true;
    CRect m_beforeOpening;
};

class zweComboFieldEditor : public zweFieldEditor {
public:
    explicit zweComboFieldEditor(zweFormEditor& formEditor);
    ~zweComboFieldEditor() override;

    zccStatus Create(CWnd& parent) override;
    zccStatus Attach(zweFormHolder& holder, uint16_t field, uint16_t row, const RECT& rect) override;
    void Show(bool on) override;
    bool IsVisible() const override;
    void SetFocus() override;
    HWND GetFocusWindow() const override;
    bool CommitText(zccStatus& status) override;
    // What is chosen is stored at once: nothing is ever typed.
    bool IsModified() const override { return false; }
    // Shows the recalculated value of a calculated field that is not overridden, when it changed.
    zccStatus RefreshValue() override;
    bool CanOverride() const override { return m_field != 0 && m_cell.IsCalculatedOnly(); }
    bool IsOverridden() const override { return m_cell.IsOverridden(); }
    void SetOverridden(bool on) override;
    RECT GetClientRect() const override;
    // 0 marks the layout as pending; else font and place are set now.
    zccStatus Relayout(bool now) override;

    zweEditViewCell& GetCell() { return m_cell; }
    zweFieldComboBox* GetListBox() const { return m_container ? m_container->GetListBox() : nullptr; }
    zweComboContainer* GetContainer() const { return m_container.get(); }
    // Set by typing, cleared by a store.
    bool IsChanged() const { return m_changed; }
    void SetChanged(bool on) { m_changed = on; }
    // The field's value as the form shows it.
    const std::string& GetValueText() const { return m_valueText; }
    // The field's place in the form window's client pixels.
    const RECT& GetFieldRect() const { return m_rect; }

private:
    zccStatus Load();

    zweEditViewCell m_cell;
    std::unique_ptr<zweComboContainer> m_container;
    zweFormHolder* m_holder = nullptr;
    RECT m_rect{};
    std::string m_valueText;
    bool m_changed = false;
    bool m_layoutPending = true;
};
