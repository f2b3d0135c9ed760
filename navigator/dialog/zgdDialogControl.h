#pragma once

// One control of an interview dialog: a copy of its question's control item and the windows that show it, children
// of the navigator frame window. The list of the dialog (zgdDialogControls) makes, places, loads and shows them.
//
// Dialog ids: the list advances its counter before each control; a control whose first window is a label gives the
// label the counter's id and advances it again, so that its value window takes the next id.

#include "interview/zinQuestion.h"
#include "navigator/dialog/zgdDialogHost.h"
#include "platform/mfc/wnd.h"

#include <memory>

class zgdDialogControls;
class zfsForm;

class zgdDialogControl : public zinQuestionDef {
public:
    // `n` is the control's 1-based item number; the status says whether the control and its windows were made.
    zgdDialogControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);
    ~zgdDialogControl() override;
    zgdDialogControl(const zgdDialogControl&) = delete;
    zgdDialogControl& operator=(const zgdDialogControl&) = delete;

    virtual CWnd* FindWindowById(UINT id) const = 0;
    virtual CWnd* OwnsWindow(const CWnd* window) const = 0;
    // Sizes and moves the windows after `previous`, the rectangle of the control before, which it then replaces.
    virtual zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor);
    virtual CWnd* GetTabStopWindow() const { return nullptr; }
    virtual void Show() = 0;
    virtual zccStatus LoadValue() = 0;
    virtual zccStatus StoreValue() = 0;
    // Answers true when the notification was this control's.
    virtual bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window);
    virtual zccStatus Refresh() { return kStatusOk; }

    // The bound field: its form, index, row, type byte and value as text.
    zccStatus ResolveField(zfsForm*& form, uint16_t& field, uint16_t& row, uint8_t& type, zccString& text) const;
    // The 1-based position of the current value among the choices; 0 when it matches none.
    zccStatus GetChoicePosition(uint16_t& position) const;
    // Stores choice `n`, or `text` when given, as the answer or the field's value.
    zccStatus StoreChoice(uint16_t n, bool notify, const zccString* text = nullptr);
    // Makes the control's field the current field of the form view pane.
    zccStatus ShowFieldInForm(CWnd* window);

    int16_t GetColumnGroup() const { return m_columnGroup; }
    void SetColumnGroup(int16_t group) { m_columnGroup = group; }
    int16_t GetAlignmentIndent() const { return m_alignmentIndent; }
    void SetAlignmentIndent(int16_t indent) { m_alignmentIndent = indent; }
    const zccString& GetLabelText() const { return m_labelText; }
    bool IsAfterRadio() const { return m_afterRadio != 0; }
    zgdDialogControls& GetOwner() const { return *m_owner; }
    uint16_t GetIndex() const { return m_index; }
    int16_t GetOwnLayoutCode() const { return m_ownLayoutCode; }
    CWnd* GetFirstWindow() const { return m_firstWindow.get(); }
    // The value window of an Edit or Combo Box control, which the column alignment lines up; null otherwise.
    virtual CWnd* GetAlignedValueWindow() const { return nullptr; }
    // For a field that stands for a group of check marks: the 1-based choice that the window shows.
    virtual uint16_t ChosenOffset(CWnd*) const { return 0; }

    // What the controls share of placing and measuring, for the kinds.
    static bool PositionFor(int16_t code, const CRect& area, const CRect& previous, int xCursor, int yCursor,
                            CPoint& at);
    zccStatus TextSize(const CWnd* window, const zccString& text, CSize& size) const;
    zccStatus CharactersSize(const CWnd* window, int count, CSize& size) const;
    zccStatus ChoicesSize(const CWnd* window, int rows, int charLimit, CSize& size) const;
    zccStatus CharacterHeight(const CWnd* window, int& height) const;
    // The window's rectangle in its parent's client coordinates.
    static CRect WindowRect(const CWnd& window);

protected:
    zgdDialogHost& Host() const;
    void SetDialogFont(CWnd& window) const;
    // The label, when the label text is not empty: the counter's id, then the counter advances.
    zccStatus CreateLabel(UINT& idCounter);
    // Moves the window by the code after `previous` with the size given; `placed` becomes its rectangle.
    static zccStatus PlaceWindow(CWnd& window, CSize size, int16_t code, const CRect& area, const CRect& previous,
                                 int xCursor, int yCursor, CRect& placed);
    // The label by the control's own code, widened by the indent; `placed` its rectangle, empty at `previous`
    // without a label.
    zccStatus PlaceLabel(const CRect& area, const CRect& previous, int xCursor, int yCursor, int extraWidth,
                         CRect& placed);

    std::unique_ptr<CWnd> m_firstWindow;

private:
    int16_t m_columnGroup = 0;
    int16_t m_alignmentIndent = 0;
    zccString m_labelText;
    uint16_t m_afterRadio = 0;
    zgdDialogControls* m_owner;
    uint16_t m_index = 0;
    int16_t m_ownLayoutCode = 0;
};

// Makes the control of the kind that the item has; null with status kStatusNotSupported for another kind.
std::unique_ptr<zgdDialogControl> CreateDialogControl(zccStatus& status, int16_t kind, zgdDialogControls& owner,
                                                      uint16_t n, UINT& idCounter);
