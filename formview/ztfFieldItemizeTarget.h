#pragma once

// The itemize command of a form window ("Einzelaufstellung"): the current amount is itemized in the itemization
// dialog, whose total the recalculation carries into the field.

#include "app/uikit/zafCmdTarget.h"
#include "foundation/status.h"

class zfsForm;
class zweFormEditorWnd;

class ztfFieldItemizeTarget : public zafCmdTarget {
public:
    static constexpr UINT kCmdItemize = 10011;

    explicit ztfFieldItemizeTarget(zweFormEditorWnd& window)
        : zafCmdTarget("ztfFieldItemizeTarget"), m_window(window) {}

    // The itemization of the current field, made when it has none yet; null for a field that cannot be itemized.
    zfsForm* FindOrCreateItemization(zccStatus& status);

protected:
    void OnItemize();
    void OnUpdateItemize(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

private:
    bool CanItemize() const;

    zweFormEditorWnd& m_window;
};
