/*
 * Shows the part of a printed form that holds the current field and repaints as little of it as it
 * can. SetField changes the shown state; Redraw then compares it with the painted state and
 * chooses between drawing one box, scrolling and painting everything. OnPaint fills whatever is
 * invalid and ends by copying shown to painted, which the next comparison relies on. The drawing
 * steps share one device, which holds a context only for the length of a call and whose origin is
 * shifted by the margin while painting. Until SetField has made a layout there is nothing to
 * redraw.
 */
#include "navigator/dialog/zgdFormViewPane.h"

#include "formview/zweFormPageLayout.h"
#include "platform/kernel/scopedvalue.h"
#include "platform/mfc/gdiobjects.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(zgdFormViewPane, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Holds a context on the device for one operation.
class DeviceHold {
public:
    // The old context is read in the initializers, before the body attaches the new one. Callers
    // declare the context ahead of the hold, so the hold ends first and the device is not left
    // with a context that is gone.
    DeviceHold(zweOutputDevice& device, CDC& dc) : m_device(device), m_previous(device.GetDC()) { device.Attach(&dc); }
    ~DeviceHold() { m_device.Attach(m_previous); }
    DeviceHold(const DeviceHold&) = delete;
    DeviceHold& operator=(const DeviceHold&) = delete;

private:
    zweOutputDevice& m_device;
    CDC* m_previous;
};

// Rectangles that only touch do not meet: 0 to 10 and 10 to 20 have no common area. An empty
// rectangle meets nothing.
bool Meets(const CRect& a, const CRect& b) {
    CRect both;
    return both.IntersectRect(&a, &b) != 0;
}

} // namespace

zgdFormViewPane::~zgdFormViewPane() {
    // Members go in reverse order of declaration, so the device is destroyed before the layout.
    // The layout has to let go of it here, or it would still point at a destroyed device.
    if (m_layout) {
        zccStatus ignored = kStatusOk;
        m_layout->SetDevice(ignored, nullptr);
    }
    // Done while the object is still a pane; in the base class destructor, messages sent by the
    // destruction would no longer reach the handlers of this class.
    if (m_hWnd)
        DestroyWindow();
}

zccStatus zgdFormViewPane::Create(CWnd* parent, const CRect& rect, HCURSOR cursor) {
    // The class has no background brush, so OnEraseBkgnd supplies the white. The name is kept in
    // m_className because AfxRegisterWndClass returns a buffer that a later registration may
    // reuse.
    const LPCSTR name = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, cursor, nullptr, nullptr);
    if (!name || m_className.AssignText(name) != kStatusOk)
        return kStatusNotSupported;
    return CWnd::Create(m_className.CStr(), "", WS_CHILD | WS_VISIBLE, rect, parent, kFormViewPaneId)
               ? kStatusOk
               : kStatusNotSupported;
}

void zgdFormViewPane::SetDeviceOrigin(int x, int y) {
    m_device->SetOrigin(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

// The layout goes into m_layout only after every step has succeeded, so after a failure SetField
// tries again from the start. The zoom is set here alone: later forms are attached to the same
// layout and keep it.
zccStatus zgdFormViewPane::MakeLayout(zfsForm& form) {
    zccStatus status = kStatusOk;
    auto layout = std::make_unique<zweFormPageLayout>(status, &form, false);
    if (status != kStatusOk)
        return status;
    layout->SetDevice(status, m_device.get());
    if (status != kStatusOk)
        return status;
    CRect window;
    GetWindowRect(&window);
    CClientDC dc(this);
    int width = 0, height = 0;
    {
        DeviceHold hold(*m_device, dc);
        status = layout->GetFormExtent(width, height);
        // A form without width, or a pane too narrow for any of it, has no zoom to give.
        if (status == kStatusOk && (width <= 0 || window.Width() <= kPaneZoomAllowance))
            status = kStatusNullArgument;
        // Percent, rounded down so that the form does not come out wider than the room: 400 units
        // left for a form 900 wide give 44.
        if (status == kStatusOk)
            status = m_device->SetZoom(static_cast<int16_t>((window.Width() - kPaneZoomAllowance) * 100 / width));
    }
    if (status != kStatusOk) {
        zccStatus ignored = kStatusOk;
        layout->SetDevice(ignored, nullptr);
        return status;
    }
    m_layout = std::move(layout);
    return kStatusOk;
}

zccStatus zgdFormViewPane::SetField(zfdFieldRefName& reference) {
    if (m_busy)
        return kStatusOk;
    // Only the address is kept, and OnFormChanged reads through it later, so the caller must keep
    // the reference alive until another one is set.
    m_reference = &reference;
    if (!m_device)
        m_device = std::make_unique<zgdHighlightDevice>();
    zccStatus status = kStatusOk;
    zfsForm* form = nullptr;
    {
        // A SetField that arrives while Parse is running returns success at once and leaves the
        // shown state alone.
        const ScopedValue busy(m_busy, uint16_t{1});
        form = reference.Parse(status);
    }
    if (status != kStatusOk || !form)
        return status;
    if (m_layout)
        m_layout->AttachForm(status, form, false, false);
    else
        status = MakeLayout(*form);
    if (status != kStatusOk)
        return status;
    form->GetFormSet()->SetCurrentForm(form);

    uint16_t field = reference.ResolveFieldIndex(status);
    if (status != kStatusOk)
        return status;
    const uint16_t row = reference.GetRow();
    uint16_t line = 0;
    if (field != 0) {
        line = form->GetFieldLine(status, field);
        const uint8_t type = status == kStatusOk ? form->GetFieldType(status, field) : 0;
        if (status != kStatusOk)
            return status;
        // The members of a choice group are numbered directly after the group, and the highlight
        // belongs on the chosen one. Group 40 with choice 3 gives field 43; without a value, or
        // with 0, it gives 41.
        if (type == kTypeOneChoiceGroup) {
            const zfsValuePtr value = form->GetFieldValue(status, field, row);
            const int32_t chosen = value ? value->GetPayload() : 0;
            field = static_cast<uint16_t>(field + (chosen != 0 ? chosen : 1));
        }
        form->SetCursor(field, row);
        if (line != 0) {
            uint16_t offset = 0;
            zfsBlock9110Record table(m_layout->GetValueWidth());
            if ((status = m_layout->SetCurrentRow(line, true)) != kStatusOk ||
                (status = m_layout->GetRowOffset(line, offset)) != kStatusOk ||
                (status = m_layout->FindTableRecord(line, table)) != kStatusOk)
                return status;
            // The rows that show at a time: a table continued on further pages scrolls through the rest.
            const auto count = static_cast<uint16_t>(table.GetShownRows());
            // Rows count from 1 and offset is the number of rows scrolled away above. With offset
            // 5 and 4 rows showing, rows 6 to 9 are in view: row 3 becomes the first row (offset
            // 2), row 12 becomes the last (first 9, offset 8), and row 7 leaves first at 0, which
            // means no scrolling.
            uint16_t first = 0;
            if (row < offset + 1)
                first = row;
            else if (row > offset + count)
                first = static_cast<uint16_t>(row - count + 1);
            if (first != 0 && (status = m_layout->SetRowOffset(line, static_cast<uint16_t>(first - 1))) != kStatusOk)
                return status;
        }
    } else {
        form->SetCursor(0, 0);
    }
    if (m_painted.line != 0 && !(m_painted.form == form && m_painted.line == line))
        m_layout->SetCurrentRow(m_painted.line, false);
    // The two rectangles still belong to the earlier field until UpdateVisibleRect runs, and
    // m_painted stays as it is, so that Redraw can see the difference.
    m_shown.form = form;
    m_shown.field = field;
    m_shown.row = field != 0 ? row : 0;
    m_shown.line = line;
    return kStatusOk;
}

zccStatus zgdFormViewPane::UpdateVisibleRect() {
    if (!m_layout)
        return kStatusNotSupported;
    CRect client;
    GetClientRect(&client);
    int16_t ox = 0, oy = 0;
    m_device->GetOrigin(ox, oy);
    if (m_shown.field == 0) {
        m_shown.fieldRect = CRect();
        m_shown.visible = CRect(ox, 0, ox + client.Width(), client.Height());
        return kStatusOk;
    }
    int left = 0, top = 0, width = 0, height = 0;
    {
        CClientDC dc(this);
        DeviceHold hold(*m_device, dc);
        if (m_layout->GetFieldRect(m_shown.field, m_shown.row, left, top, width, height) != kStatusOk)
            return kStatusNotSupported;
    }
    // The layout answers relative to the current origin; adding the origin gives a place on the
    // form that does not change with scrolling.
    m_shown.fieldRect = CRect(CPoint(left + ox, top + oy), CSize(width, height));
    const CRect& field = m_shown.fieldRect;
    // A field that is already well inside the view of the same form keeps the scroll position, so
    // moving between near fields does not make the form jump.
    if (m_painted.form == m_shown.form && field.top >= m_shown.visible.top + kFieldKeepDistance &&
        field.bottom <= m_shown.visible.bottom - kFieldKeepDistance)
        return kStatusOk;
    // Centres the field without going above the top of the form. In a pane 400 high, a field 20
    // high at 1000 gives 190 and a view from 810; at 50 it gives 50 and a view from 0. A field
    // taller than the pane makes centre negative, and the view then starts at the field's top.
    int centre = client.Height() / 2 - height / 2;
    centre = std::min<int>(centre, field.top);
    const int visibleTop = centre < 0 ? field.top : field.top - centre;
    m_shown.visible = CRect(ox, visibleTop, ox + client.Width(), visibleTop + client.Height());
    return kStatusOk;
}

CRect zgdFormViewPane::FieldInPane(const State& state) {
    CRect rect = state.fieldRect;
    // A field at 1000 in a view that starts at 810 lies 190 down the pane. The margin added here
    // matches the one that the painting methods take off the device origin.
    rect.OffsetRect(kPaneMargin - state.visible.left, -state.visible.top);
    return rect;
}

zccStatus zgdFormViewPane::DrawField(CDC& dc, const State& state, bool highlighted) {
    if (!m_layout || state.field == 0)
        return kStatusOk;
    const CRect place = FieldInPane(state);
    // The clip keeps neighbouring cells untouched while the layout paints, and RestoreDC takes it
    // away again for a caller that goes on using the context.
    dc.SaveDC();
    dc.IntersectClipRect(place.left, place.top, place.right, place.bottom);
    CBrush brush(highlighted ? kHighlightBoxColor : kPaneBackground);
    dc.FillRect(&place, &brush);
    int16_t ox = 0, oy = 0;
    m_device->GetOrigin(ox, oy);
    zccStatus status = kStatusOk;
    {
        DeviceHold hold(*m_device, dc);
        m_device->SetHighlight(highlighted);
        SetDeviceOrigin(state.visible.left - kPaneMargin, state.visible.top);
        status = m_layout->PaintArea(place.left, place.top, place.right, place.bottom, highlighted, true);
        SetDeviceOrigin(ox, oy);
        // The same device paints the rest of the form, so a highlight left on would colour every
        // later value.
        m_device->SetHighlight(false);
    }
    dc.RestoreDC(-1);
    return status;
}

void zgdFormViewPane::DrawHighlightNow() {
    if (m_shown.field == 0 || !m_hWnd)
        return;
    CClientDC dc(this);
    DrawField(dc, m_shown, true);
}

// Paints everything but the field's box, then the box by itself, so the highlight is not first
// overpainted with the plain form. The view is taken as it stands; nothing scrolls and m_painted
// is not changed.
zccStatus zgdFormViewPane::RepaintInPlace() {
    if (!m_layout)
        return kStatusNotSupported;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    bool excluded = false;
    if (m_shown.field != 0) {
        const CRect field = FieldInPane(m_shown);
        if (Meets(field, client)) {
            dc.ExcludeClipRect(field.left, field.top, field.right, field.bottom);
            excluded = true;
        }
    }
    zccStatus status = kStatusOk;
    {
        DeviceHold hold(*m_device, dc);
        int16_t ox = 0, oy = 0;
        m_device->GetOrigin(ox, oy);
        SetDeviceOrigin(m_shown.visible.left - kPaneMargin, m_shown.visible.top);
        m_device->ClearPaintFlag();
        status = m_layout->PaintArea(client.left, client.top, client.right, client.bottom, true, true);
        m_device->SetPaintFlag();
        SetDeviceOrigin(ox, oy);
    }
    // This draws through a context of its own, which does not have the exclusion made above.
    if (status == kStatusOk && excluded)
        DrawHighlightNow();
    return status;
}

void zgdFormViewPane::RepaintWhole() {
    InvalidateRect(nullptr, TRUE);
    // Sends WM_PAINT directly instead of leaving it for the message loop, so a visible pane has
    // been through OnPaint before the caller continues.
    UpdateWindow();
}

zccStatus zgdFormViewPane::ScrollToField(int kind) {
    if (!m_layout)
        return kStatusNotSupported;
    if (!m_painted.form || m_painted.form != m_shown.form) {
        RepaintWhole();
        return kStatusOk;
    }
    if (const zccStatus status = UpdateVisibleRect(); status != kStatusOk)
        return status;
    // Nothing has moved, so the pixels can stay and at most the highlight is missing.
    if (m_shown.visible == m_painted.visible && m_shown.fieldRect == m_painted.fieldRect) {
        if (kind == kRedrawAfterBuild)
            return RepaintInPlace();
        DrawHighlightNow();
        return kStatusOk;
    }
    // Without overlap, say 0 to 400 against 810 to 1210, no painted pixel can be reused.
    if (!Meets(m_shown.visible, m_painted.visible)) {
        RepaintWhole();
        return kStatusOk;
    }
    {
        CClientDC dc(this);
        // The old highlight goes first, so that it does not scroll along.
        if (m_painted.field != 0)
            DrawField(dc, m_painted, false);
    }
    // From a view at 0 to one at 150 this is -150: the picture moves up and the uncovered strip
    // becomes invalid. The strip is painted by UpdateWindow below, while a field in the part that
    // was kept gets its highlight directly.
    ScrollWindow(0, m_painted.visible.top - m_shown.visible.top);
    CRect overlap;
    overlap.IntersectRect(&m_shown.visible, &m_painted.visible);
    if (m_shown.field != 0 && Meets(m_shown.fieldRect, overlap))
        DrawHighlightNow();
    UpdateWindow();
    SetDeviceOrigin(m_shown.visible.left, m_shown.visible.top);
    // Recorded here too, because a move between two fields in the same view uncovers nothing and
    // so brings no OnPaint to do it.
    m_painted = m_shown;
    return kind == kRedrawAfterBuild ? RepaintInPlace() : kStatusOk;
}

zccStatus zgdFormViewPane::Redraw(int kind) {
    if (!m_layout)
        return kStatusOk;
    switch (kind) {
    case kRedrawField:
    case kRedrawScroll:
    case kRedrawAfterBuild:
        return ScrollToField(kind);
    // The field stays where it is and only its surroundings change, so neither the view nor the
    // scroll position is worked out again.
    case kRedrawChoiceGroup:
        return RepaintInPlace();
    default:
        RepaintWhole();
        return kStatusOk;
    }
}

zccStatus zgdFormViewPane::OnFormChanged(const zfsForm* form) {
    if (!m_reference)
        return kStatusOk;
    zccStatus status = kStatusOk;
    // A null form, or a form other than the referenced one, paints nothing and passes on the
    // status of the parse.
    return m_reference->ParseParts(status) == form && form ? RepaintInPlace() : status;
}

void zgdFormViewPane::OnPaint() {
    // Made before the early return, because its constructor validates the update region; otherwise
    // Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_layout || UpdateVisibleRect() != kStatusOk)
        return;
    const CRect update = dc.m_ps.rcPaint;
    zccStatus status = kStatusOk;
    {
        DeviceHold hold(*m_device, dc);
        SetDeviceOrigin(m_shown.visible.left - kPaneMargin, m_shown.visible.top);
        status = m_layout->PaintArea(update.left, update.top, update.right, update.bottom, false, true);
        // Left without the margin on purpose of the next UpdateVisibleRect, which takes the view's
        // left edge from this origin; with the margin in it the form would drift sideways.
        SetDeviceOrigin(m_shown.visible.left, m_shown.visible.top);
    }
    if (status == kStatusOk && m_shown.field != 0 && Meets(FieldInPane(m_shown), update))
        DrawField(dc, m_shown, true);
    m_painted = m_shown;
}

BOOL zgdFormViewPane::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    CBrush white(kPaneBackground);
    dc->FillRect(&client, &white);
    return TRUE;
}
