#include "navigator/dialog/zgdCheckBoxControl.h"

#include "calc/zCalcValue.h"
#include "interview/zinInterview.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "returndata/zfsFieldType.h"
#include "returndata/zfsForm.h"
#include "uikit/uikitconstants.h"

#include <algorithm>

zgdCheckBoxControl::zgdCheckBoxControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status != kStatusOk)
        return;
    auto button = std::make_unique<zgdChoiceButton>(*this);
    const bool colorMode = Host().GetColorClass() >= kMinColorModeClass;
    status =
        CreateDialogButton(*button, *this, GetLabelText(), IsAfterRadio() ? kCheckGroupStyle : kCheckStyle, idCounter,
                           colorMode ? kCheckImageColor : kCheckImage, false, colorMode ? kCheckPictureModeColor : 0);
    if (status == kStatusOk)
        m_firstWindow = std::move(button);
}

CWnd* zgdCheckBoxControl::FindWindowById(UINT id) const {
    return m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id ? m_firstWindow.get() : nullptr;
}

CWnd* zgdCheckBoxControl::OwnsWindow(const CWnd* window) const {
    return window && window == m_firstWindow.get() ? m_firstWindow.get() : nullptr;
}

zccStatus zgdCheckBoxControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    if (!m_firstWindow)
        return kStatusOk;
    CSize size;
    zccStatus status = TextSize(m_firstWindow.get(), GetPrompt(), size);
    if (status != kStatusOk)
        return status;
    const CRect created = WindowRect(*m_firstWindow);
    size = CSize(std::max<int>(size.cx + kMarginToggle.width, created.Width()),
                 std::max<int>(size.cy + kMarginToggle.height, created.Height()));
    CRect placed;
    status = PlaceWindow(*m_firstWindow, size, GetOwnLayoutCode(), area, previous, xCursor, yCursor, placed);
    previous = placed;
    return status;
}

CWnd* zgdCheckBoxControl::GetTabStopWindow() const {
    return m_firstWindow && (m_firstWindow->GetStyle() & WS_TABSTOP) ? m_firstWindow.get() : nullptr;
}

void zgdCheckBoxControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
}

zccStatus zgdCheckBoxControl::LoadValue() {
    if (!m_firstWindow)
        return kStatusOk;
    int checked = 0;
    if (IsFieldBound()) {
        zfsForm* form = nullptr;
        uint16_t field = 0, row = 0;
        uint8_t type = 0;
        zccString text;
        const zccStatus status = ResolveField(form, field, row, type, text);
        if (status != kStatusOk)
            return status;
        checked = text.EqualsText("X") ? 1 : 0;
    } else {
        zCalcValue value;
        zinInterview* interview = GetOwner().GetInterview();
        if (interview && interview->Answer(static_cast<uint8_t>(GetVariableKey()), value) && !value.IsEmpty())
            checked = value.GetCell()->GetPayload() != 0 ? 1 : 0;
    }
    m_firstWindow->SendMessage(kMsgSetState, checked);
    return kStatusOk;
}

zccStatus zgdCheckBoxControl::StoreValue() {
    if (!m_firstWindow)
        return kStatusOk;
    const auto checked = static_cast<int32_t>(m_firstWindow->SendMessage(kMsgGetState));
    if (!IsFieldBound()) {
        zinInterview* interview = GetOwner().GetInterview();
        if (!interview)
            return kStatusNoObject;
        interview->AnswerAt(static_cast<uint8_t>(GetVariableKey()), zCalcValue(MakeValue(kTypeCheckMark, checked)));
        return kStatusOk;
    }
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    uint8_t type = 0;
    zccString text;
    zccStatus status = ResolveField(form, field, row, type, text);
    if (status != kStatusOk)
        return status;
    zfsValuePtr value = MakeValue(type, checked);
    zfsValuePtr current = form->GetFieldValue(status, field, row);
    if (status != kStatusOk)
        return status;
    if (!current)
        current = MakeValue(type, 0);
    if (current->Equals(*value))
        return kStatusOk;
    if ((status = form->SetFieldValue(field, row, std::move(value))) == kStatusOk)
        Host().RedrawFormView(kRedrawField);
    return status;
}

bool zgdCheckBoxControl::OnCommand(zccStatus& status, UINT id, UINT code, CWnd*) {
    if (!FindWindowById(id) || code != BN_CLICKED)
        return false;
    status = StoreValue();
    return true;
}
