#pragma once

#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class CCmdUI;

// Moves the current window's form under another parent activity (11307): the user chooses the new parent in the
// copy chooser. The windows of the form and of all below it close only once the user has chosen and the move is
// possible; the form's window opens again where the form then is.
class znvChangeAssociatedFormParent : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvChangeAssociatedFormParent";

    explicit znvChangeAssociatedFormParent(zfmFormHost& host) : zafCmdTarget(kName), m_host(host) {}

    void OnChangeParent();
    void OnUpdateChangeParent(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
};
