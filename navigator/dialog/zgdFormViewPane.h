#pragma once

// The form that the question fills, shown below the question in its printed layout: scaled once to the pane's width,
// scrolled so that the current control's field is in view, and that field highlighted (its box teal, its value
// yellow). The form stands kPaneMargin pixels off the pane's left edge.
//
// Shown state is what SetField chose; painted state what the pane last painted or scrolled to. Comparing the two
// decides how little a redraw has to paint: moving the highlight between two fields in view repaints only their boxes.

#include "navigator/dialog/zgdHighlightDevice.h"
#include "platform/mfc/wnd.h"

#include <memory>

class zfdFieldRefName;
class zfsForm;
class zweFormPageLayout;

class zgdFormViewPane : public CWnd {
public:
    struct State {
        zfsForm* form = nullptr;
        uint16_t field = 0; // 0: none
        uint16_t row = 0;
        uint16_t line = 0; // the table line of the field, 0 outside tables
        CRect visible;     // in device units of the form
        CRect fieldRect;   // the same units; empty without a field
        bool operator==(const State&) const = default;
    };

    zgdFormViewPane() = default;
    ~zgdFormViewPane() override;
    zgdFormViewPane(const zgdFormViewPane&) = delete;
    zgdFormViewPane& operator=(const zgdFormViewPane&) = delete;

    // Registers the pane's window class and makes the pane a visible child; a status when either fails.
    zccStatus Create(CWnd* parent, const CRect& rect, HCURSOR cursor);
    // Makes the referenced field the shown one; 0 without a change when the reference names no form.
    zccStatus SetField(zfdFieldRefName& reference);
    zccStatus Redraw(int kind);
    zccStatus OnFormChanged(const zfsForm* form);
    void Move(const CRect& rect) { MoveWindow(&rect, FALSE); }

    const State& GetShown() const { return m_shown; }
    const State& GetPainted() const { return m_painted; }
    zweFormPageLayout* GetLayout() const { return m_layout.get(); }
    zgdHighlightDevice* GetDevice() const { return m_device.get(); }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    zccStatus UpdateVisibleRect();
    zccStatus RepaintInPlace();
    zccStatus ScrollToField(int kind);
    void RepaintWhole();
    // The shown field as the painted state placed it, on the context: highlighted, or as the form shows it.
    zccStatus DrawField(CDC& dc, const State& state, bool highlighted);
    void DrawHighlightNow();
    // Where the state's field lies in the pane.
    static CRect FieldInPane(const State& state);
    zccStatus MakeLayout(zfsForm& form);
    void SetDeviceOrigin(int x, int y);

    std::unique_ptr<zweFormPageLayout> m_layout;
    std::unique_ptr<zgdHighlightDevice> m_device;
    zfdFieldRefName* m_reference = nullptr;
    State m_shown;
    State m_painted;
    zccString m_className;
    uint16_t m_busy = 0;
};
