#pragma once

#include "platform/mfc/geometry.h"
#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class zfsForm;
struct zfdFormIndexEntry;
class CCmdUI;

// The forms list commands of a document: the forms of the return (24001) and all forms of the product (24000).
// It runs the forms list dialog, keeps the dialog's layout and the choice between runs, and opens what was chosen.
class zfmFormsListTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "zfmFormsListTarget";
    static constexpr uint16_t kAllForms = 0;
    static constexpr uint16_t kReturnForms = 1;

    // The dialog's window rectangle on the screen and its controls' in its client area.
    struct Layout {
        bool recorded = false;
        CRect dialog, list, open, remove, done;
    };

    explicit zfmFormsListTarget(zfmFormHost& host) : zafCmdTarget(kName), m_host(host) {}

    void OnAllForms() { Run(kAllForms); }
    void OnReturnForms() { Run(kReturnForms); }
    void OnUpdateList(CCmdUI* item);
    // The dialog's answer, and what opening did.
    int Run(uint16_t mode);

    zfmFormHost& GetHost() const { return m_host; }
    Layout& GetLayout() { return m_layout; }
    zfsForm* selectedForm = nullptr;
    const zfdFormIndexEntry* selectedEntry = nullptr;
    int selectedIndex = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OpenSelection();

    zfmFormHost& m_host;
    Layout m_layout;
};
