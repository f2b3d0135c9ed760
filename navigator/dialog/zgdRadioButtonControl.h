/*
 * Declares a control that owns its buttons and maps between them and the numbered choices of the
 * question.
 */
#pragma once

// A choice among radio buttons, one per choice, under an optional label.

#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdDialogControl.h"

#include <vector>

class zgdRadioButtonControl : public zgdDialogControl {
public:
    zgdRadioButtonControl(zccStatus& status, zgdDialogControls& owner, uint16_t n, UINT& idCounter);

    CWnd* FindWindowById(UINT id) const override;
    CWnd* OwnsWindow(const CWnd* window) const override;
    zccStatus Place(const CRect& area, CRect& previous, int xCursor, int yCursor) override;
    CWnd* GetTabStopWindow() const override;
    void Show() override;
    zccStatus LoadValue() override;
    zccStatus StoreValue() override;
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window) override;
    uint16_t ChosenOffset(CWnd* window) const override;

    size_t GetButtonCount() const { return m_buttons.size(); }
    // The index counts from 0, unlike the result of ChosenOffset, which counts from 1; past the
    // end the result is null.
    zgdChoiceButton* GetButton(size_t index) const {
        return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
    }

private:
    // Kept in the order of the choices: the button at index i stands for position i + 1.
    std::vector<std::unique_ptr<zgdChoiceButton>> m_buttons;
};
