/*
 * Builds the controls of one interview question, arranges them in columns, and passes loading,
 * focus and notifications on to them. Build fills m_controls in item order and resets m_invalid as
 * its last step; until then placing, loading, showing and command routing do nothing. Layout
 * measures windows that already have a position, so PlaceAll must run once ahead of it; it then
 * places them again with the indents it worked out.
 */
#include "navigator/dialog/zgdDialogControls.h"

#include "formview/zweFieldEdit.h"
#include "interview/zinInterview.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdButtonControl.h"
#include "navigator/dialog/zgdCheckBoxControl.h"
#include "navigator/dialog/zgdComboBoxControl.h"
#include "navigator/dialog/zgdEditControl.h"
#include "navigator/dialog/zgdListBoxControl.h"
#include "navigator/dialog/zgdRadioButtonControl.h"
#include "navigator/dialog/zgdStaticControl.h"

#include <algorithm>

// A constructor cannot return a status, so it reports through the reference, and a control that
// failed is destroyed here: the caller gets a finished control or null. The id counter is also a
// reference, which lets a constructor take further ids.
std::unique_ptr<zgdDialogControl> CreateDialogControl(zccStatus& status, int16_t kind, zgdDialogControls& owner,
                                                      uint16_t n, UINT& idCounter) {
    status = kStatusOk;
    std::unique_ptr<zgdDialogControl> control;
    switch (kind) {
    case zinControlKind::kButton:
        control = std::make_unique<zgdButtonControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kStatic:
        control = std::make_unique<zgdStaticControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kEdit:
        control = std::make_unique<zgdEditControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kCheck:
        control = std::make_unique<zgdCheckBoxControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kRadio:
        control = std::make_unique<zgdRadioButtonControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kCombo:
        control = std::make_unique<zgdComboBoxControl>(status, owner, n, idCounter);
        break;
    case zinControlKind::kList:
        control = std::make_unique<zgdListBoxControl>(status, owner, n, idCounter);
        break;
    default:
        status = kStatusNotSupported;
        return nullptr;
    }
    if (status != kStatusOk)
        control.reset();
    return control;
}

// Items count from 1 for the controls but from 0 for GetControlKind: with a count of 3, n runs
// from 1 to 3 and the kinds asked for are 0 to 2.
zccStatus zgdDialogControls::Build(size_t count) {
    Clear();
    zinInterview* interview = GetInterview();
    if (!interview)
        return kStatusNoObject;
    UINT idCounter = kDialogIdBase;
    for (size_t n = 1; n <= count; ++n) {
        ++idCounter;
        zccStatus status = kStatusOk;
        auto control =
            CreateDialogControl(status, interview->GetControlKind(n - 1), *this, static_cast<uint16_t>(n), idCounter);
        if (status != kStatusOk) {
            Clear();
            return status;
        }
        m_controls.push_back(std::move(control));
    }
    // Set last: while windows are being created, OnCommand finds the list invalid and routes
    // nothing into a half-built vector.
    m_invalid = 0;
    return kStatusOk;
}

void zgdDialogControls::Clear() {
    // Marked before the controls go, since a window being destroyed can still send a notification,
    // such as a loss of focus, and OnCommand must not walk the vector while it is emptied.
    m_invalid = 1;
    m_controls.clear();
}

zccStatus zgdDialogControls::PlaceAll(const CRect& area) {
    if (m_invalid)
        return kStatusOk;
    CRect previous(area.left, area.top, area.left, area.top);
    int xCursor = area.left;
    int yCursor = area.top;
    // The cursors keep the furthest right and bottom edges so far. If the first control ends at
    // right 110, bottom 40 and the second at right 90, bottom 60, they hold 110 and 60. Without
    // controls m_bottom becomes the top of the area.
    for (const auto& control : m_controls) {
        control->Place(area, previous, xCursor, yCursor);
        xCursor = std::max<int>(xCursor, previous.right);
        yCursor = std::max<int>(yCursor, previous.bottom);
    }
    m_bottom = yCursor;
    return kStatusOk;
}

// Numbers the columns from the layout codes. The codes new row, right, below, new row, right give
// the groups 1, 2, 2, 1, 3 and a groupCount of 3: a step to the right opens a new group even when
// an earlier row had one.
void zgdDialogControls::AssignColumnGroups(int16_t& groupCount) {
    groupCount = 1;
    int16_t previousGroup = 1;
    for (const auto& control : m_controls) {
        int16_t group = 0;
        switch (control->GetOwnLayoutCode()) {
        case zgdLayoutCode::kSamePlace:
        case zgdLayoutCode::kNewRow:
            group = 1;
            break;
        case zgdLayoutCode::kRight:
        case zgdLayoutCode::kNewColumn:
            group = ++groupCount;
            break;
        case zgdLayoutCode::kBelow:
            group = previousGroup;
            break;
        // Other codes leave group 0, which AlignColumns skips because it counts from 1.
        // previousGroup stays too, so a control below still joins the last real column.
        default:
            break;
        }
        control->SetColumnGroup(group);
        if (group != 0)
            previousGroup = group;
    }
}

void zgdDialogControls::AlignColumns(int16_t groupCount) {
    for (int16_t group = 1; group <= groupCount; ++group) {
        int labelLeft = 0;
        int valueLeft = 0;
        bool any = false;
        for (const auto& control : m_controls) {
            CWnd* value = control->GetColumnGroup() == group ? control->GetAlignedValueWindow() : nullptr;
            if (!value)
                continue;
            CRect label, window;
            control->GetFirstWindow()->GetWindowRect(&label);
            value->GetWindowRect(&window);
            labelLeft = label.left;
            valueLeft = any ? std::max<int>(valueLeft, window.left) : window.left;
            any = true;
        }
        if (!any)
            continue;
        // The distance from the labels to the rightmost value window in the group. With labels at
        // 10 and values at 60 and 90 it is 80; a label 40 wide then gets an indent of 40 less
        // kGapRight. No window moves here: the indent takes effect at the next Place.
        const auto width = static_cast<unsigned>(valueLeft - labelLeft);
        for (const auto& control : m_controls) {
            if (control->GetColumnGroup() != group || !control->GetAlignedValueWindow())
                continue;
            CRect label;
            control->GetFirstWindow()->GetWindowRect(&label);
            const int labelWidth = label.Width();
            if (static_cast<unsigned>(labelWidth + kGapRight) < width)
                control->SetAlignmentIndent(static_cast<int16_t>(static_cast<int>(width) - labelWidth - kGapRight));
        }
    }
}

// Moves a lone pair of side-by-side buttons down and to the right edge of the area. Other layouts,
// buttons with different bottoms and a dialog that already reaches the target are normal cases and
// stay as they are; a button without a window is an error.
zccStatus zgdDialogControls::ApplyTwoButtonRule(const CRect& area) {
    if (m_controls.size() != 2)
        return kStatusOk;
    auto* first = dynamic_cast<zgdButtonControl*>(m_controls[0].get());
    auto* second = dynamic_cast<zgdButtonControl*>(m_controls[1].get());
    if (!first || !second || second->GetOwnLayoutCode() != zgdLayoutCode::kRight)
        return kStatusOk;
    if (!first->GetFirstWindow() || !second->GetFirstWindow())
        return kStatusNotSupported;
    CRect left, right;
    first->GetFirstWindow()->GetWindowRect(&left);
    second->GetFirstWindow()->GetWindowRect(&right);
    if (left.bottom != right.bottom)
        return kStatusOk;
    const int target = m_host->GetPrimaryRect().top + kTwoButtonDrop;
    if (m_bottom >= target)
        return kStatusOk;
    // The window rectangles are on the screen; the placement works in the frame's client coordinates.
    const CRect leftClient = zgdDialogControl::WindowRect(*first->GetFirstWindow());
    const CRect rightClient = zgdDialogControl::WindowRect(*second->GetFirstWindow());
    // One drop serves both buttons, since their bottoms were found equal. If the right one ends at
    // 200, 60, the area at 300 and the target is 100, both go 40 down and 100 across, the first
    // kTwoButtonCloser more.
    const int down = target - rightClient.bottom;
    const int across = area.right - rightClient.right;
    CRect moved = rightClient;
    moved.OffsetRect(across, down);
    second->GetFirstWindow()->MoveWindow(&moved, FALSE);
    moved = leftClient;
    moved.OffsetRect(across + kTwoButtonCloser, down);
    first->GetFirstWindow()->MoveWindow(&moved, FALSE);
    m_bottom = target;
    return kStatusOk;
}

// The order matters: alignment needs the groups, PlaceAll applies the indents, and the button rule
// comes last because another PlaceAll would put the buttons back and reset m_bottom.
zccStatus zgdDialogControls::Layout(const CRect& area) {
    if (m_invalid)
        return kStatusOk;
    int16_t groups = 0;
    AssignColumnGroups(groups);
    AlignColumns(groups);
    zccStatus status = PlaceAll(area);
    if (status == kStatusOk)
        status = ApplyTwoButtonRule(area);
    return status;
}

zccStatus zgdDialogControls::LoadAll() {
    if (m_invalid)
        return kStatusOk;
    for (const auto& control : m_controls) {
        if (const zccStatus status = control->LoadValue(); status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

void zgdDialogControls::ShowAll() {
    if (m_invalid)
        return;
    for (const auto& control : m_controls)
        control->Show();
}

// Tries the button whose prompt is the remembered answer, then the control the interview names by
// an index from 0, then the first tab stop. A control named by the interview ends the search, even
// when the result is null.
CWnd* zgdDialogControls::FindFocusWindow() const {
    if (m_invalid)
        return nullptr;
    const zccString& remembered = m_host->GetRememberedAnswer();
    if (!remembered.IsEmpty()) {
        for (const auto& control : m_controls) {
            if (control->GetControlKind() == zinControlKind::kButton && control->GetPrompt().Equals(remembered))
                return control->GetFirstWindow();
        }
    }
    uint16_t focus = 0;
    zinInterview* interview = GetInterview();
    if (interview && interview->GetFocusControl(focus))
        return focus < m_controls.size() ? m_controls[focus]->GetTabStopWindow() : nullptr;
    for (const auto& control : m_controls) {
        if (CWnd* window = control->GetTabStopWindow())
            return window;
    }
    return nullptr;
}

bool zgdDialogControls::OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) {
    if (m_invalid)
        return false;
    for (const auto& control : m_controls) {
        // The first control that knows the id or the window decides; if it returns false, no other
        // is asked.
        if (control->FindWindowById(id) || (window && control->OwnsWindow(window)))
            return control->OnCommand(status, id, code, window);
    }
    return false;
}

zccStatus zgdDialogControls::RefreshAll() {
    if (m_invalid)
        return kStatusOk;
    for (const auto& control : m_controls) {
        if (const zccStatus status = control->Refresh(); status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

zgdDialogControl* zgdDialogControls::FindOwner(const CWnd* window) const {
    for (const auto& control : m_controls) {
        if (control->OwnsWindow(window))
            return control.get();
    }
    return nullptr;
}
