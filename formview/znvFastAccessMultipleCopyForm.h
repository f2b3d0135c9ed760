#pragma once

#include "uikit/zafCmdTarget.h"

#include <vector>

class zfmFormHost;
class zfsForm;
class CCmdUI;

// The copy commands of a form window: the next (11304) and the previous (11305) copy of the window's form, both
// wrapping around, and a new copy (11306) within the definition's limit.
class znvFastAccessMultipleCopyForm : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvFastAccessMultipleCopyForm";

    znvFastAccessMultipleCopyForm(zfmFormHost& host, zfsForm& windowForm)
        : zafCmdTarget(kName), m_host(host), m_form(windowForm) {}

    void OnNextCopy();
    void OnPreviousCopy();
    void OnNewCopy();
    void OnUpdateStep(CCmdUI* item);
    void OnUpdateNewCopy(CCmdUI* item);

    // The forms of the window's definition, by copy number.
    std::vector<zfsForm*> Copies() const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void Step(bool forward);
    bool AllowsOneCopyOnly() const;

    zfmFormHost& m_host;
    zfsForm& m_form;
};
