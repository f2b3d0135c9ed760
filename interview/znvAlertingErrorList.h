#pragma once

// The program's error list: the message list that tells the user of each new error in the form being worked on.
//
// Check rules add their messages while a calculation step runs. A dialog must not run then (painting would reach
// the model in the middle of the step), so a new message only joins the held alerts; ShowHeldAlerts, which the
// program runs when a step is over, shows them and brings the error list window up to date. Held alerts of a form
// that goes are dropped with its messages.

#include "interview/zfdCalcMessageList.h"

#include <functional>
#include <vector>

class znvAlertingErrorList : public zfdCalcMessageList {
public:
    znvAlertingErrorList();
    ~znvAlertingErrorList() override;

    // The switch lives for the program's run; it starts on.
    bool AlertsEnabled() const { return m_alertsEnabled; }
    void SetAlertsEnabled(bool enabled) { m_alertsEnabled = enabled; }

    // Holds the alert back until the step ends; 0.
    zccStatus AlertNewError(const zccString& text, zfsForm& form, uint16_t number);
    // Notes that the error list window is to be rebuilt when the step ends. Nothing is sorted.
    void RefreshSummary();

    // Shows each held alert through the active document's "znvErrorAlert" target, then refreshes the error list
    // window of the active document when a run asked for it. Runs when a calculation step is over.
    void ShowHeldAlerts();
    size_t HeldAlertCount() const { return m_held.size(); }

    void RemoveForForm(zfsForm& form) override;
    void ForgetForm(const zfsForm& form) override;

    // The error list window's refresh; the window installs it while it is open.
    static void SetSummaryRefresher(std::function<void()> refresher);

protected:
    zccStatus OnMessageAdded(const zccString& text, zfsForm& form, uint16_t number) override;
    void Refresh() override { RefreshSummary(); }

private:
    struct HeldAlert {
        zfsForm* form;
        uint16_t number;
        zccString text;
    };

    void DropHeld(const zfsForm& form);

    std::vector<HeldAlert> m_held;
    bool m_alertsEnabled = true;
    bool m_summaryDue = false;
    bool m_showing = false;
};

// The program's error list, or null when the environment has none of this kind.
znvAlertingErrorList* GetAlertingErrorList();
