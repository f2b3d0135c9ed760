/*
 * Builds a column of buttons from the question's choices and keeps the checked one in step with
 * the stored answer. The constructor makes the windows, Place lays them out, and LoadValue checks
 * the button of the stored choice. A click comes back through OnCommand, which has StoreValue
 * write the checked position. Positions count from 1 while m_buttons counts from 0, so each
 * conversion adds or takes off 1.
 */
#include "navigator/dialog/zgdRadioButtonControl.h"

#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdDialogControls.h"
#include "uikit/uikitconstants.h"

#include <algorithm>

zgdRadioButtonControl::zgdRadioButtonControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter)
    : zgdDialogControl(status, owner, n, idCounter) {
    if (status != kStatusOk || (status = CreateLabel(idCounter)) != kStatusOk)
        return;
    const bool colorMode = Host().GetColorClass() >= kMinColorModeClass;
    for (size_t i = 0; i < GetChoiceCount(); ++i) {
        zccString caption;
        GetChoice(i, caption);
        // A single ampersand in a button caption would be taken as a mnemonic mark and not drawn;
        // doubled, it shows as text.
        if ((status = caption.DoubleAmpersands()) != kStatusOk)
            return;
        // The first button takes the counter as it stands and each later one the next id: from
        // 500, three choices get 500, 501 and 502. The counter is left on the last id used.
        if (i > 0)
            ++idCounter;
        auto button = std::make_unique<zgdChoiceButton>(*this);
        status = CreateDialogButton(*button, *this, caption, i == 0 ? kRadioGroupStyle : kRadioStyle, idCounter,
                                    colorMode ? kRadioImageColor : kRadioImage, false,
                                    colorMode ? kRadioPictureModeColor : 0);
        if (status != kStatusOk)
            return;
        m_buttons.push_back(std::move(button));
    }
}

CWnd* zgdRadioButtonControl::FindWindowById(UINT id) const {
    if (m_firstWindow && static_cast<UINT>(m_firstWindow->GetDlgCtrlID()) == id)
        return m_firstWindow.get();
    for (const auto& button : m_buttons) {
        if (static_cast<UINT>(button->GetDlgCtrlID()) == id)
            return button.get();
    }
    return nullptr;
}

CWnd* zgdRadioButtonControl::OwnsWindow(const CWnd* window) const {
    if (!window)
        return nullptr;
    if (window == m_firstWindow.get())
        return m_firstWindow.get();
    for (const auto& button : m_buttons) {
        if (window == button.get())
            return button.get();
    }
    return nullptr;
}

zccStatus zgdRadioButtonControl::Place(const CRect& area, CRect& previous, int xCursor, int yCursor) {
    CRect label(previous.left, previous.top, previous.left, previous.top);
    zccStatus status = kStatusOk;
    if (m_firstWindow) {
        CSize size;
        if ((status = TextSize(m_firstWindow.get(), GetPrompt(), size)) != kStatusOk)
            return status;
        size.cx += kRadioLabelExtra;
        PlaceWindow(*m_firstWindow, size, GetOwnLayoutCode(), area, previous, xCursor, yCursor, label);
    }
    CRect whole = label;
    CRect before = m_firstWindow ? label : previous;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        zccString choice;
        GetChoice(i, choice);
        CSize size;
        if ((status = TextSize(m_buttons[i].get(), choice, size)) != kStatusOk)
            return status;
        const CRect created = WindowRect(*m_buttons[i]);
        // The window is never made smaller than it was created: where text and margin need 90 and
        // the created width is 120, it stays 120.
        size = CSize(std::max<int>(size.cx + kMarginToggle.width, created.Width()),
                     std::max<int>(size.cy + kMarginToggle.height, created.Height()));
        // Only a first button with no label above it follows the question's own layout code; the
        // others stack under the window placed before them.
        const int16_t code = i == 0 && !m_firstWindow ? GetOwnLayoutCode() : zgdLayoutCode::kBelow;
        CRect placed;
        PlaceWindow(*m_buttons[i], size, code, area, before, xCursor, yCursor, placed);
        if (i == 0 && !m_firstWindow)
            whole = placed;
        else
            whole.UnionRect(&whole, &placed);
        before = placed;
    }
    // The next control is laid out against the whole block, label included, not against the last
    // button.
    previous = whole;
    return kStatusOk;
}

// Null when no button is checked, or when the checked one lacks the tab stop style.
CWnd* zgdRadioButtonControl::GetTabStopWindow() const {
    for (const auto& button : m_buttons) {
        if (button->IsChecked() && (button->GetStyle() & WS_TABSTOP))
            return button.get();
    }
    return nullptr;
}

void zgdRadioButtonControl::Show() {
    if (m_firstWindow)
        m_firstWindow->ShowWindow(SW_SHOW);
    for (const auto& button : m_buttons)
        button->ShowWindow(SW_SHOW);
}

zccStatus zgdRadioButtonControl::LoadValue() {
    uint16_t position = 0;
    zccStatus status = GetChoicePosition(position);
    // With position 0 the first choice is stored and its button checked, so the group does not
    // open without a selection.
    if (status == kStatusOk && position == 0) {
        status = StoreChoice(1, false);
        position = 1;
    }
    // Position 3 checks m_buttons[2]. A position past the last button checks nothing and is no
    // error.
    if (status == kStatusOk && position <= m_buttons.size())
        m_buttons[position - 1]->SendMessage(kMsgSetState, 1);
    return status;
}

// The first button that reports a set state decides; when none does, nothing is stored and the
// result is still kStatusOk.
zccStatus zgdRadioButtonControl::StoreValue() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->SendMessage(kMsgGetState) != 0)
            return StoreChoice(static_cast<uint16_t>(i + 1), true);
    }
    return kStatusOk;
}

bool zgdRadioButtonControl::OnCommand(zccStatus& status, UINT id, UINT code, CWnd*) {
    if (code != BN_CLICKED)
        return false;
    for (const auto& button : m_buttons) {
        if (static_cast<UINT>(button->GetDlgCtrlID()) == id) {
            // What is stored follows the buttons' states, not the clicked id. The command counts
            // as handled even when the choice is refused.
            status = StoreValue();
            if (status != kStatusOk)
                Host().ReportRefusedChoice(status);
            return true;
        }
    }
    return false;
}

uint16_t zgdRadioButtonControl::ChosenOffset(CWnd* window) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (window == m_buttons[i].get())
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}
