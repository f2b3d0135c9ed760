#pragma once

// A document and its form windows, as the form commands see them: it notes what the commands do, and answers their
// questions from a list.

#include "formview/zfmFormHost.h"
#include "platform/kernel/codepage.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/win/win.h"
#include "returndata/zfsCopyChooser.h"
#include "tests/returndata/support/testreturn.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A copy chooser whose questions the test answers when it is applied, as the user would in its dialogs.
class AnsweredChooser : public zfsCopyChooser {
public:
    // Cancelled, it answers as the dialog does when the user cancels it.
    explicit AnsweredChooser(std::function<void(zfsCopyChooser&)> answer, bool cancelled = false)
        : m_answer(std::move(answer)), m_cancelled(cancelled) {}
    zfsForm* Apply(zccStatus& status) override {
        if (m_cancelled) {
            status = kStatusUserCancelled;
            return nullptr;
        }
        if (m_answer)
            m_answer(*this);
        return zfsCopyChooser::Apply(status);
    }

private:
    std::function<void(zfsCopyChooser&)> m_answer;
    bool m_cancelled;
};

class RecordingFormHost : public zfmFormHost {
public:
    explicit RecordingFormHost(zfsFormSet& formSet) : m_formSet(formSet) {}

    zfsFormSet* GetReturnData() override { return &m_formSet; }
    zfsForm* GetCurrentForm() override { return current; }
    bool OpenForm(zfsForm& form, uint16_t field, uint16_t row) override {
        events.push_back("open " + PathOf(form) + " " + std::to_string(field) + " " + std::to_string(row));
        current = &form;
        return true;
    }
    // With the form's id, which tells two itemizations of one field apart.
    void CloseWindowOf(zfsForm& form) override {
        events.push_back("close " + PathOf(form) + "#" + std::to_string(form.GetFormId()));
    }
    void ShowItemization(zfsForm& itemization) override { events.push_back("show " + PathOf(itemization)); }
    void Notify(UINT message, zfsForm* form, bool post) override {
        events.push_back(std::string(post ? "post " : "send ") + std::to_string(message) + " " +
                         (form ? PathOf(*form) : "-"));
        if (listener)
            ::SendMessage(listener, message, 0, reinterpret_cast<LPARAM>(form));
    }
    void ShowWorkLists(bool show) override { events.push_back(std::string("work lists ") + (show ? "on" : "off")); }
    std::unique_ptr<zfsCopyChooser> MakeCopyChooser() override {
        return std::make_unique<AnsweredChooser>(answerChooser, cancelChooser);
    }
    int Ask(const char* text, const char* caption, UINT style) override {
        questions.push_back(AnsiToUtf8(caption ? caption : "-") + "|" + AnsiToUtf8(text) + "|" + std::to_string(style));
        if (answers.empty())
            return IDCANCEL;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    zfsForm* current = nullptr;
    HWND listener = nullptr; // a window that hears the notices, as the notification windows do
    std::vector<std::string> events;
    std::vector<std::string> questions;
    std::deque<int> answers;
    std::function<void(zfsCopyChooser&)> answerChooser;
    bool cancelChooser = false;

private:
    zfsFormSet& m_formSet;
};

// What an update handler decided about a menu item.
struct CapturedUpdate : CCmdUI {
    explicit CapturedUpdate(UINT id) { m_nID = id; }
    void Enable(BOOL on) override {
        enabled = on != 0;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override { checked = check; }
    void SetText(LPCSTR value) override { text = value; }

    bool enabled = false;
    int checked = -1;
    std::string text;
};

// Routes the update of the command to the target as the menu would.
inline CapturedUpdate UpdateOf(CCmdTarget& target, UINT id) {
    CapturedUpdate update(id);
    update.DoUpdate(&target, TRUE);
    return update;
}

inline bool RunCommand(CCmdTarget& target, UINT id) {
    return target.OnCmdMsg(id, 0, nullptr, nullptr);
}
