#pragma once

// The controls of the interview dialog that the question-and-answer handler shows at a time, in item order. The
// handler keeps one list and rebuilds it for every question: Clear, then Build, PlaceAll, Layout, (the handler sizes
// its areas from GetBottom), LoadAll, FindFocusWindow, ShowAll. A dialog is either complete or empty: a control that
// cannot be made clears the whole list. While the list is invalid (after Clear or a failed Build) it places, loads,
// shows and routes nothing.

#include "navigator/dialog/zgdDialogControl.h"

#include <memory>
#include <vector>

class zgdDialogControls {
public:
    explicit zgdDialogControls(zgdDialogHost& host) : m_host(&host) {}
    ~zgdDialogControls() { Clear(); }
    zgdDialogControls(const zgdDialogControls&) = delete;
    zgdDialogControls& operator=(const zgdDialogControls&) = delete;

    // The controls of items 1 to count of the interview's current question.
    zccStatus Build(size_t count);
    void Clear();
    zccStatus PlaceAll(const CRect& area);
    zccStatus Layout(const CRect& area);
    int GetBottom() const { return m_bottom; }
    zccStatus LoadAll();
    void ShowAll();
    CWnd* FindFocusWindow() const;
    // A notification of a control window; true when a control handled it.
    bool OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window);
    zccStatus RefreshAll();

    bool IsValid() const { return m_invalid == 0; }
    size_t GetCount() const { return m_controls.size(); }
    zgdDialogControl* GetAt(size_t index) const {
        return index < m_controls.size() ? m_controls[index].get() : nullptr;
    }
    // The control that owns the window; null for none.
    zgdDialogControl* FindOwner(const CWnd* window) const;

    zgdDialogHost& GetHandler() const { return *m_host; }
    CWnd* GetController() const { return m_host->GetController(); }
    zinInterview* GetInterview() const { return m_host->GetInterview(); }

private:
    void AssignColumnGroups(int16_t& groupCount);
    void AlignColumns(int16_t groupCount);
    zccStatus ApplyTwoButtonRule(const CRect& area);

    zgdDialogHost* m_host;
    std::vector<std::unique_ptr<zgdDialogControl>> m_controls;
    uint16_t m_invalid = 0;
    int m_bottom = 0;
};
