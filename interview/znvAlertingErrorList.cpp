/*
 * Queues new error messages and hands them over later, oldest first. OnMessageAdded puts a message
 * in m_held and RefreshSummary sets m_summaryDue; ShowHeldAlerts then empties the queue and calls
 * the refresher once, however many refreshes were asked for. The queue holds bare form pointers,
 * so both ways of removing a form's messages also clear its queued alerts.
 */
#include "interview/znvAlertingErrorList.h"

#include "interview/zfePersistentErrorList.h"
#include "interview/znvErrorAlert.h"
#include "platform/kernel/scopedvalue.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"

#include <algorithm>

namespace {

std::function<void()> s_summaryRefresher;

} // namespace

znvAlertingErrorList::znvAlertingErrorList() : zfdCalcMessageList(true) {}

znvAlertingErrorList::~znvAlertingErrorList() = default;

zccStatus znvAlertingErrorList::OnMessageAdded(const zccString& text, zfsForm& form, uint16_t number) {
    return AlertNewError(text, form, number);
}

zccStatus znvAlertingErrorList::AlertNewError(const zccString& text, zfsForm& form, uint16_t number) {
    m_held.push_back({&form, number, text});
    return kStatusOk;
}

void znvAlertingErrorList::RefreshSummary() {
    m_summaryDue = true;
}

void znvAlertingErrorList::ShowHeldAlerts() {
    // An alert's dialog runs a message loop of its own, which may end another step and come back here.
    if (m_showing)
        return;
    // While this is set, a nested call returns at once; alerts it would have shown are picked up
    // by the outer loop, which tests m_held anew each turn.
    const ScopedValue showing(m_showing, true);
    while (!m_held.empty()) {
        // Copied and taken off the queue before the dialog opens, because m_held may grow or
        // shrink while the dialog is up and a reference into it would dangle.
        const HeldAlert alert = m_held.front();
        m_held.erase(m_held.begin());
        zafAppBase* app = GetAppBase();
        zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
        if (!document)
            continue;
        if (auto* target = document->GetTargetList().Find<znvErrorAlert>(znvErrorAlert::kName))
            target->ShowAlert(alert.number, alert.form, alert.text);
    }
    if (m_summaryDue) {
        // Cleared before the call, so that a request made during the refresh stays noted for the
        // next run.
        m_summaryDue = false;
        if (s_summaryRefresher)
            s_summaryRefresher();
    }
}

void znvAlertingErrorList::DropHeld(const zfsForm& form) {
    // The error list window's lines of the form go with the next refresh.
    m_summaryDue = true;
    std::erase_if(m_held, [&](const HeldAlert& alert) { return alert.form == &form; });
}

void znvAlertingErrorList::RemoveForForm(zfsForm& form) {
    DropHeld(form);
    zfdCalcMessageList::RemoveForForm(form);
}

void znvAlertingErrorList::ForgetForm(const zfsForm& form) {
    DropHeld(form);
    zfdCalcMessageList::ForgetForm(form);
}

void znvAlertingErrorList::SetSummaryRefresher(std::function<void()> refresher) {
    s_summaryRefresher = std::move(refresher);
}

znvAlertingErrorList* GetAlertingErrorList() {
    return dynamic_cast<znvAlertingErrorList*>(GetProgramMessageList());
}
