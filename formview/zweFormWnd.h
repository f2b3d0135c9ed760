#pragma once

// A window that shows one copy of one form of the return in its printed layout. The form window keeps the zoom,
// the margins, the page origin and the scroll bars consistent with the window's size, paints on demand, and repaints
// the fields that changed when the recalculation announces the form (kMsgFormChanged). It offers the geometry on
// which editing builds: field rectangles in client coordinates, hit tests, moves from field to field, and scrolling a
// field into view.
//
// Zoom: the device zoom Z (100 is the form's real size) follows the view: Z = P x view width / form width at 100,
// and when Q is not 0 at most Q x view height / form height, so that P = Q = 100 fits the whole page.

#include "formdefs/zweFieldNavigator.h"
#include "formview/zweFormPage.h"
#include "shell/zafTargetWnd.h"

#include <memory>

class zfsForm;

// A target window that shows a form; the form is attached at the first real size.
class zweFormTargetWnd : public zafTargetWnd {
public:
    zweFormTargetWnd(zafDocTarget* document, zfsForm* form) : zafTargetWnd(document), m_form(form) {}

    virtual void Refresh();
    // The command target that edits this window's form; none here.
    virtual CCmdTarget* GetEditorTarget() { return nullptr; }
    virtual void SetForm(zfsForm* form) { m_form = form; }
    virtual void AttachForm() { m_attachPending = 0; }
    zfsForm* GetForm() const { return m_form; }

    CFrameWnd* CreateHostFrame(uint16_t kind) override;
    // The form's name with its copy title.
    zccString GetTitle() const override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

protected:
    void OnSize(UINT kind, int width, int height);
    DECLARE_MESSAGE_MAP()

    zfsForm* m_form;
    uint16_t m_attachPending = 1;
};

// How a form window is laid out; every form window of the program uses these values.
struct zweFormWndLayout {
    bool horizontalBar = true;
    bool verticalBar = true;
    int16_t widthPercent = 100;
    bool fitOnResize = true;
    bool marginsShown = true;
    RECT margins{5, 5, 5, 5};
};

class zweFormWnd : public zweFormTargetWnd {
public:
    using Layout = zweFormWndLayout;

    zweFormWnd(zafDocTarget* document, zfsForm* form, const Layout& layout = {}, bool noPage = false);
    ~zweFormWnd() override;

    BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    zafMenu* SetAsActive(BOOL flag) override;
    void Refresh() override;
    void AttachForm() override;

    void SetMarginsShown(bool on, bool redraw);
    void SetMargins(const RECT& rect, bool redraw);
    void SetFitOnResize(bool on, bool redraw);
    virtual zccStatus SetZoomPercent(int16_t percent, bool redraw);
    virtual zccStatus FitPage(bool redraw);
    int16_t GetWidthPercent() const { return m_widthPercent; }
    int16_t GetHeightPercent() const { return m_heightPercent; }

    void PaintAll(CDC* dc);
    zccStatus PaintField(uint16_t field, uint16_t row, CDC* dc);
    // In client coordinates.
    zccStatus GetFieldClientRect(uint16_t field, uint16_t row, RECT& rect);
    zccStatus GetFormSize(int& width, int& height);
    zccStatus HitTest(POINT point, uint16_t& field, uint16_t& row);

    // The moves answer 11050 when there is no field in that direction and leave the position as it was.
    virtual zccStatus FirstField(uint16_t& field, uint16_t& row, bool backwards);
    virtual zccStatus NextField(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);
    virtual zccStatus EnterMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);
    virtual zccStatus HorizontalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);
    virtual zccStatus VerticalMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);
    virtual zccStatus PageMove(uint16_t field, uint16_t row, uint16_t& toField, uint16_t& toRow, bool backwards);

    POINT GetScrollOffset() const;
    // bars: kBarHorizontal, kBarVertical or kBarBoth.
    void ScrollTo(int vertical, int horizontal, int bars);
    bool IsFieldVisible(uint16_t field, uint16_t row);
    // Band: percentages of the client area kept clear at each edge. kStatusNullArgument for an empty client area.
    zccStatus ScrollFieldIntoView(uint16_t field, uint16_t row, const RECT& band, bool center);
    SIZE GetViewSize() const;
    // Home, End, Page Up and Page Down scroll the window; TRUE when the key was one of them.
    virtual BOOL HandleScrollKey(UINT key);
    virtual void PaintRect(const RECT& rect, CDC* dc, bool changedOnly);

    zweFormPage* GetPage() const { return m_page.get(); }
    zweFieldNavigator* GetNavigator() const { return m_navigator.get(); }

    static constexpr int kBarHorizontal = 0;
    static constexpr int kBarVertical = 1;
    static constexpr int kBarBoth = 3;

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnPaint();
    void OnSize(UINT kind, int width, int height);
    void OnHScroll(UINT code, int position, CWnd*);
    void OnVScroll(UINT code, int position, CWnd*);
    LRESULT OnFormChanged(WPARAM, LPARAM form);
    DECLARE_MESSAGE_MAP()

    // TRUE when the zoom changed.
    bool ComputeZoom();
    void RecalcLayout();
    void ComputeScrollSteps();
    void Redraw();
    void Scroll(int bar, UINT code, int position);

private:
    void ApplyMargins(int mode, const RECT* rect);

    std::unique_ptr<zweFormPage> m_page;
    std::unique_ptr<zweFieldNavigator> m_navigator;
    uint16_t m_horizontalBar;
    uint16_t m_verticalBar;
    int16_t m_widthPercent;
    int16_t m_heightPercent = 0;
    RECT m_margins;
    uint16_t m_marginsShown;
    uint16_t m_fitOnResize;
    int m_formWidth = 0;
    int m_formHeight = 0;
    int m_pageStepX = 0;
    int m_pageStepY = 0;
    int m_lineStepX = 0;
    int m_lineStepY = 0;
    uint16_t m_layoutBusy = 0;
    bool m_notified = false;
};
