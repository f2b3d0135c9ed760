/*
 * Holds what the kinds of dialog control share: copying the question's item, making and placing
 * windows, measuring text, and moving values between the choices and their storage. A value lives
 * either in a form field, reached through the host's field reference, or in an answer of the
 * interview, and IsFieldBound picks the path. ResolveField is the common entry to the field path:
 * reading a choice, storing one and showing the field in the form view start from it. Choice
 * positions are 1-based, with 0 for none, while the interview's items and choices are fetched by
 * 0-based index.
 */
#include "navigator/dialog/zgdDialogControl.h"

#include "calc/zCalcValue.h"
#include "formdefs/zfdFormDef.h"
#include "interview/zinInterview.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "platform/mfc/controls.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsForm.h"
#include "uikit/zafStaticText.h"

#include <algorithm>

namespace {

// The text as choices are compared: without blanks at either end, in capitals.
zccStatus Normalised(const zccString& text, zccString& result) {
    result = text;
    zccStatus status = result.TrimLeft();
    if (status == kStatusOk)
        status = result.TrimRight();
    if (status == kStatusOk)
        status = result.MakeUpper();
    return status;
}

// The window's own font, or the frame's control font before the window exists.
class MeasuringContext {
public:
    // A null window gives a device context for the whole screen, which allows measuring before the
    // control's window exists.
    MeasuringContext(const CWnd* window, CFont* controlFont) : m_dc(window && window->m_hWnd ? window : nullptr) {
        CFont* font = window && window->m_hWnd ? window->GetFont() : nullptr;
        // A window that has no font of its own is measured with the control font too.
        m_old = m_dc.SelectObject(font ? font : controlFont);
    }
    ~MeasuringContext() {
        // The former font goes back before m_dc is released, so the context is not given up with a
        // borrowed font still selected.
        if (m_old)
            m_dc.SelectObject(m_old);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    const CDC& DC() const { return m_dc; }
    bool Metrics(TEXTMETRIC& metrics) const { return m_dc.GetTextMetrics(&metrics); }

private:
    CClientDC m_dc;
    CFont* m_old = nullptr;
};

} // namespace

zgdDialogControl::zgdDialogControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT&)
    : m_owner(&owner), m_index(n) {
    zinInterview* interview = owner.GetInterview();
    if (!interview) {
        status = kStatusNoObject;
        return;
    }
    status = kStatusOk;
    // Items are numbered from 1 here but fetched from 0. The call fills the inherited question
    // data of this object, which the prompt loop below reads.
    interview->CopyControl(status, n - 1, *this, m_ownLayoutCode);
    if (status != kStatusOk)
        return;
    for (char character : GetPrompt().View()) {
        if ((status = m_labelText.AppendChar(character)) != kStatusOk)
            return;
        // Windows takes a single ampersand in a caption as the mark of a shortcut letter, so it is
        // doubled: "Profit & Loss" becomes "Profit && Loss" and is shown with one.
        if (character == '&' && (status = m_labelText.AppendChar('&')) != kStatusOk)
            return;
    }
    // n - 2 is the 0-based index of the item just before this one: control 3 looks at index 1. The
    // test n > 1 keeps the first control from looking before the list.
    if (n > 1 && interview->GetControlKind(n - 2) == zinControlKind::kRadio)
        m_afterRadio = 1;
}

zgdDialogControl::~zgdDialogControl() = default;

zgdDialogHost& zgdDialogControl::Host() const {
    return m_owner->GetHandler();
}

void zgdDialogControl::SetDialogFont(CWnd& window) const {
    window.SetFont(Host().GetControlFont(), TRUE);
}

zccStatus zgdDialogControl::CreateLabel(UINT& idCounter) {
    // Without label text the counter stays as it is and m_firstWindow stays null, which the
    // placing code reads as "no label".
    if (m_labelText.IsEmpty())
        return kStatusOk;
    auto label = std::make_unique<zafTransparentStaticText>();
    if (!label->Create(nullptr, m_labelText.CStr(), kLabelStyle, CRect(), m_owner->GetController(), idCounter))
        return kStatusNotSupported;
    // Advanced only once the label exists, so that the value window takes the next id.
    ++idCounter;
    SetDialogFont(*label);
    m_firstWindow = std::move(label);
    return kStatusOk;
}

zccStatus zgdDialogControl::Place(const CRect&, CRect&, int, int) {
    return kStatusOk;
}

bool zgdDialogControl::OnCommand(zccStatus&, UINT, UINT, CWnd*) {
    return false;
}

bool zgdDialogControl::PositionFor(int16_t code, const CRect& area, const CRect& previous, int xCursor, int yCursor,
                                   CPoint& at) {
    // With a previous rectangle from (10, 20) to (110, 40), kRight gives (110 + kGapRight, 20) and
    // kBelow gives (10, 40 + kGapBelow). A new row or column ignores that rectangle and starts
    // from the cursor and the edge of the area. For an unknown code `at` is left unchanged.
    switch (code) {
    case zgdLayoutCode::kSamePlace:
        at = CPoint(previous.left, previous.top);
        return true;
    case zgdLayoutCode::kRight:
        at = CPoint(previous.right + kGapRight, previous.top);
        return true;
    case zgdLayoutCode::kBelow:
        at = CPoint(previous.left, previous.bottom + kGapBelow);
        return true;
    case zgdLayoutCode::kNewRow:
        at = CPoint(area.left, yCursor + kGapBelow);
        return true;
    case zgdLayoutCode::kNewColumn:
        at = CPoint(xCursor + kGapRight, area.top);
        return true;
    default:
        return false;
    }
}

zccStatus zgdDialogControl::PlaceWindow(CWnd& window, CSize size, int16_t code, const CRect& area,
                                        const CRect& previous, int xCursor, int yCursor, CRect& placed) {
    CPoint at;
    if (!PositionFor(code, area, previous, xCursor, yCursor, at)) {
        // With an unknown code the window does not move, and the caller still gets its present
        // rectangle beside the error.
        placed = WindowRect(window);
        return kStatusNotSupported;
    }
    placed = CRect(at, size);
    window.MoveWindow(&placed, TRUE);
    return kStatusOk;
}

zccStatus zgdDialogControl::PlaceLabel(const CRect& area, const CRect& previous, int xCursor, int yCursor,
                                       int extraWidth, CRect& placed) {
    // An empty rectangle at the previous control's corner is the answer when there is no label.
    placed = CRect(previous.left, previous.top, previous.left, previous.top);
    if (!m_firstWindow)
        return kStatusOk;
    CSize size;
    // The prompt is measured, not the label text: the doubled ampersands are drawn as single ones
    // and would make the label too wide.
    zccStatus status = TextSize(m_firstWindow.get(), GetPrompt(), size);
    if (status != kStatusOk)
        return status;
    size.cx += kMarginText.width + extraWidth;
    size.cy += kMarginText.height;
    return PlaceWindow(*m_firstWindow, size, m_ownLayoutCode, area, previous, xCursor, yCursor, placed);
}

CRect zgdDialogControl::WindowRect(const CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates while MoveWindow on a child expects those of the
    // parent. A window without a parent keeps screen coordinates.
    if (HWND parent = ::GetParent(window.m_hWnd)) {
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    return rect;
}

zccStatus zgdDialogControl::TextSize(const CWnd* window, const zccString& text, CSize& size) const {
    MeasuringContext context(window, Host().GetControlFont());
    size = context.DC().GetTextExtent(text.CStr(), static_cast<int>(text.View().size()));
    return kStatusOk;
}

zccStatus zgdDialogControl::CharactersSize(const CWnd* window, int count, CSize& size) const {
    MeasuringContext context(window, Host().GetControlFont());
    TEXTMETRIC metrics{};
    if (!context.Metrics(metrics))
        return kStatusNotSupported;
    // A single character gets the widest width so that whichever one is typed fits; longer texts
    // use the average. With widths of 14 and 6, a count of 1 gives 14 and a count of 10 gives 60.
    size = CSize(count * (count < 2 ? metrics.tmMaxCharWidth : metrics.tmAveCharWidth), metrics.tmHeight);
    return kStatusOk;
}

zccStatus zgdDialogControl::CharacterHeight(const CWnd* window, int& height) const {
    MeasuringContext context(window, Host().GetControlFont());
    TEXTMETRIC metrics{};
    if (!context.Metrics(metrics))
        return kStatusNotSupported;
    height = metrics.tmHeight;
    return kStatusOk;
}

zccStatus zgdDialogControl::ChoicesSize(const CWnd* window, int rows, int charLimit, CSize& size) const {
    MeasuringContext context(window, Host().GetControlFont());
    TEXTMETRIC metrics{};
    if (!context.Metrics(metrics))
        return kStatusNotSupported;
    // An empty list of choices still gets the width of one character, but no height.
    size = CSize(metrics.tmMaxCharWidth, 0);
    for (size_t i = 0; i < GetChoiceCount(); ++i) {
        zccString choice;
        GetChoice(i, choice);
        size.cx = std::max<int>(size.cx, context.DC().GetTextExtent(choice.CStr()).cx);
        // The width covers every choice, the height just the first `rows` of them: with 8 rows, 3
        // choices give three lines and 12 give eight.
        if (static_cast<int>(i) < rows)
            size.cy += metrics.tmHeight + metrics.tmExternalLeading;
    }
    if (charLimit != 0)
        size.cx = std::min<int>(size.cx, charLimit * metrics.tmAveCharWidth);
    // Added after the character limit has been applied, so the scroll bar does not take its room
    // from the text.
    if (static_cast<int>(GetChoiceCount()) > rows)
        size.cx += kScrollBarWidth;
    return kStatusOk;
}

zccStatus zgdDialogControl::ResolveField(zfsForm*& form, uint16_t& field, uint16_t& row, uint8_t& type,
                                         zccString& text) const {
    // Cleared first so that a failure to find the form leaves null. A failure further down can
    // leave the form set, so callers go by the status.
    form = nullptr;
    zfdFieldRefName* reference = Host().GetFieldRef();
    if (!reference)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    form = reference->Parse(status);
    if (status != kStatusOk)
        return status;
    if (!form)
        return kStatusNoObject;
    row = GetFieldIndex();
    field = form->FindFieldByName(status, GetFieldName());
    if (status == kStatusOk)
        type = form->GetFieldType(status, field);
    if (status != kStatusOk)
        return status;
    // A field without a value is no error: the text stays empty and the status is kStatusOk.
    text.Release();
    if (zfsValuePtr value = form->GetFieldValue(status, field, row); value && status == kStatusOk)
        status = value->Format(text, kFormatDisplay);
    return status;
}

zccStatus zgdDialogControl::GetChoicePosition(uint16_t& position) const {
    position = 0;
    zccStatus status = kStatusOk;
    zccString text;
    if (IsFieldBound()) {
        zfsForm* form = nullptr;
        uint16_t field = 0, row = 0;
        uint8_t type = 0;
        if ((status = ResolveField(form, field, row, type, text)) != kStatusOk)
            return status;
        zfsValuePtr value = form->GetFieldValue(status, field, row);
        // A field without a value leaves position 0, with the status of the read.
        if (status != kStatusOk || !value)
            return status;
        // The value of a one-choice group is the number of the choice itself, so no texts are
        // compared. A number outside the list counts as no match: with 4 choices, 4 gives position
        // 4 and 5 gives 0.
        if (type == kTypeOneChoiceGroup) {
            const auto number = value->GetPayload();
            position =
                number >= 0 && static_cast<size_t>(number) <= GetChoiceCount() ? static_cast<uint16_t>(number) : 0;
            return kStatusOk;
        }
    } else {
        zinInterview* interview = GetOwner().GetInterview();
        zCalcValue value;
        // A missing or empty answer is not an error; the position simply stays 0.
        if (!interview || !interview->Answer(static_cast<uint8_t>(GetVariableKey()), value) || value.IsEmpty())
            return kStatusOk;
        if (value.GetCell()->GetType() == kTypeOneChoiceGroup) {
            const auto number = value.GetCell()->GetPayload();
            position =
                number >= 0 && static_cast<size_t>(number) <= GetChoiceCount() ? static_cast<uint16_t>(number) : 0;
            return kStatusOk;
        }
        if ((status = value.GetCell()->Format(text, kFormatDisplay)) != kStatusOk)
            return status;
    }
    // Other types are matched by their displayed text, with blanks at the ends and case ignored.
    // When two choices read the same, the first one wins.
    zccString wanted;
    if ((status = Normalised(text, wanted)) != kStatusOk)
        return status;
    for (size_t i = 0; i < GetChoiceCount(); ++i) {
        zccString choice, normalised;
        GetChoice(i, choice);
        if ((status = Normalised(choice, normalised)) != kStatusOk)
            return status;
        if (normalised.Equals(wanted)) {
            position = static_cast<uint16_t>(i + 1);
            return kStatusOk;
        }
    }
    return kStatusOk;
}

zccStatus zgdDialogControl::StoreChoice(uint16_t n, bool notify, const zccString* text) {
    zccString chosen;
    // A given text takes the place of the choice's own wording; with n = 0 and no text, the empty
    // text is what gets stored.
    if (text)
        chosen = *text;
    else if (n >= 1)
        GetChoice(n - 1, chosen);
    zccStatus status = kStatusOk;
    if (!IsFieldBound()) {
        zinInterview* interview = GetOwner().GetInterview();
        if (!interview)
            return kStatusNoObject;
        // An answer of the script is kept as text whatever the choice looks like. `notify` plays
        // no part on this path, since no form field changes.
        zfsValuePtr value = MakeValueFromText(status, kTypeText, chosen.View());
        if (status != kStatusOk)
            return status;
        interview->AnswerAt(static_cast<uint8_t>(GetVariableKey()), zCalcValue(std::move(value)));
        return kStatusOk;
    }

    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    uint8_t type = 0;
    zccString shown;
    if ((status = ResolveField(form, field, row, type, shown)) != kStatusOk)
        return status;
    const bool group = type == kTypeOneChoiceGroup;
    // The check marks of a group follow the group's field: for field 40, choice 3 is stored in
    // field 43. Other types store the text in the field itself.
    const uint16_t target = group ? static_cast<uint16_t>(field + n) : field;
    zfsValuePtr current = form->GetFieldValue(status, target, row);
    if (status != kStatusOk)
        return status;
    // An empty field differs from every choice; a date or a number cannot be read from an empty text.
    zfsValuePtr value = group ? MakeValue(kTypeCheckMark, 1) : MakeValueFromText(status, type, chosen.View());
    // A choice that is no value of the field's type leaves the field as it was, and the caller tells the user why.
    if (status != kStatusOk)
        return status;
    // An unchanged value ends here, without writing the field or redrawing, so storing again when
    // the focus leaves costs nothing.
    if (current && value && current->Equals(*value))
        return kStatusOk;
    // LoadValue of the combo box passes notify as false and stops here, with the value stored but
    // the form view untouched.
    if ((status = form->SetFieldValue(target, row, std::move(value))) != kStatusOk || !notify)
        return status;
    // A combo box or list keeps one window for the whole group, so a new selection has to move the
    // form view to the check mark now chosen. ShowFieldInForm finds it through ChosenOffset.
    if (group && (GetControlKind() == zinControlKind::kCombo || GetControlKind() == zinControlKind::kList)) {
        if (CWnd* window = GetTabStopWindow())
            ShowFieldInForm(window);
    }
    Host().RedrawFormView(group ? kRedrawChoiceGroup : kRedrawField);
    return kStatusOk;
}

zccStatus zgdDialogControl::ShowFieldInForm(CWnd* window) {
    if (!IsFieldBound())
        return kStatusOk;
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    uint8_t type = 0;
    zccString text;
    zccStatus status = ResolveField(form, field, row, type, text);
    if (status != kStatusOk)
        return status;
    // Secondary fields are not made current; this is a normal outcome and not an error.
    if (form->GetDefinition() && form->GetDefinition()->IsSecondaryField(field))
        return kStatusOk;
    if (type == kTypeOneChoiceGroup)
        field = static_cast<uint16_t>(field + ChosenOffset(window));
    // No null test is needed, because ResolveField has already failed with kStatusNoObject if
    // there is no reference. The reference is the host's own, so moving it changes the current
    // field for the other controls as well.
    zfdFieldRefName* reference = Host().GetFieldRef();
    if ((status = reference->SetFieldByIndex(field, row)) != kStatusOk)
        return status;
    zccNameKey itemization;
    const bool itemizable =
        form->GetDefinition() && form->GetDefinition()->GetItemizationFormName(field, itemization) == kStatusOk;
    auto* edit = dynamic_cast<CEdit*>(window);
    // Set on each successful move to a field: a window that is no edit, or a field without an
    // itemization form, clears the one set before.
    Host().SetItemizeWindow(itemizable && edit ? edit : nullptr);
    if ((status = Host().ShowFieldInPane(*reference)) == kStatusOk)
        Host().RedrawFormView(kRedrawField);
    return status;
}
