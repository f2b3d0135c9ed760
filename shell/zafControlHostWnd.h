#pragma once

// A target window whose child controls come from a dialog template, with a context menu. A floatable one is docked
// in a bar at one side of the main frame or floats in a popup frame of its own; the user drags it between the two
// with the mouse on its background.
//
// Creation reads the template, makes its font (unless one was given), converts it to pixels of that font (unless
// the sizes are kept as they stand), takes the template's size as the window's minimum size and creates one child
// per control record through the hook of its class. Derived windows replace the hooks to make some of their
// controls differently.

#include "foundation/zccPtrArray.h"
#include "platform/mfc/gdiobjects.h"
#include "shell/zafTargetWnd.h"
#include "uikit/zafDialog.h"

class zafControlBar;
class zafDialogTemplateBuilder;
class zafDlgControlRecord;
class zafPopupFrame;

class zafControlHostWnd : public zafTargetWnd {
public:
    // Sides to dock at: a bar's alignment and border bits.
    static constexpr uint16_t kDockBottom = 0x8200;
    static constexpr uint16_t kDockTop = 0x2800;
    static constexpr uint16_t kDockLeft = 0x1400;
    static constexpr uint16_t kDockRight = 0x4100;
    static constexpr UINT kNoContextMenu = static_cast<UINT>(-1);

    // A null font is made from the template. With keepSize the template's numbers are pixels already.
    zafControlHostWnd(zafDocTarget* document, UINT templateId, UINT contextMenuId, CFont* font, BOOL keepSize,
                      BOOL floatable);
    ~zafControlHostWnd() override;

    CSize GetMinimumSize() const override { return {m_minimumWidth, m_minimumHeight}; }

    // Gives the focus to the default push button, else to the first tab stop (within the rectangle unless it is
    // empty); false when no child took it.
    virtual BOOL FocusFirstTabStop(const RECT& within);
    // Docked: floats in a new frame, at the drag rectangle when there is one. Floating: docks at the side (or the
    // side the drag chose); kStatusNoHostFrame when the main frame's free area is too small for the window.
    virtual zccStatus Float(uint16_t side);
    virtual zafControlBar* CreateDockBar();
    virtual zafPopupFrame* CreateFloatFrame();
    virtual zccStatus CreateChildren();
    virtual void SetTemplateFont(const zafDialogTemplateBuilder& layout);
    virtual BOOL CreateButton(const zafDlgControlRecord& record) { return CreateChild(record); }
    virtual BOOL CreateStatic(const zafDlgControlRecord& record) { return CreateChild(record); }
    virtual BOOL CreateListBox(const zafDlgControlRecord& record) { return CreateChild(record); }
    virtual BOOL CreateEdit(const zafDlgControlRecord& record) { return CreateChild(record); }
    virtual BOOL CreateComboBox(const zafDlgControlRecord& record) { return CreateChild(record); }
    virtual BOOL CreateScrollBar(const zafDlgControlRecord& record) { return CreateChild(record); }
    // A child window of the record's class, text, style, place and id, with the window's font.
    virtual BOOL CreateChild(const zafDlgControlRecord& record);
    // Remembers every child's distances from the window's edges.
    virtual void RecordAnchors();
    // The three-dimensional look for the children; true lets the first tab stop take the focus.
    virtual BOOL Apply3dLook();

    // The font for the children, now and for those made later.
    void SetChildFont(CFont* font);
    CFont* GetChildFont() const { return m_font; }
    const zccPtrArray<zafWindowAnchor>& GetAnchors() const { return m_anchors; }
    uint16_t GetDockSide() const { return m_dockSide; }
    const CRect& GetDragRect() const { return m_dragRect; }
    const CString& GetFaceName() const { return m_faceName; }
    UINT GetTemplateId() const { return m_templateId; }
    BOOL IsFloatable() const { return m_floatable; }
    // Docked in a bar of the main frame, or in the main frame itself.
    BOOL IsDocked() const { return IsInMainFrame(); }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCT* creation);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSetFocus(CWnd* previous);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* position);

    DECLARE_MESSAGE_MAP()

private:
    // Makes the window its document's active one for a while; the destructor gives the activity back.
    class TemporaryActivation;

    CRect ScreenClientRect() const;
    // The main frame's room between its bars, in screen coordinates; empty without a main frame.
    CRect FreeMainArea() const;
    void DrawDragOutline(const CRect& outline) const;
    void TrackDrag(CPoint screenPoint);
    zccStatus FloatOut();
    zccStatus DockAt(uint16_t side);

    UINT m_templateId;
    CFont* m_font;
    CFont m_ownFont;
    BOOL m_keepSize;
    BOOL m_floatable;
    CRect m_dragRect;
    uint16_t m_dockSide = kDockBottom;
    int16_t m_minimumWidth = 0;
    int16_t m_minimumHeight = 0;
    CString m_faceName;
    UINT m_contextMenuId;
    zccPtrArray<zafWindowAnchor> m_anchors;
};
