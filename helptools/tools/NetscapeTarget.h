#pragma once

// The start page of the online service in a web browser (command 20000, which the navigator sends). The browser is
// the command that the profile's [Preferences] NetScape names, else the desktop's own handler xdg-open when it lies
// along PATH; with neither the command is disabled. The profile is read once, at the first question.
//
// The command is split into arguments before the address goes in, so the profile never decides how the address is
// read: "%1" or "%s" inside an argument is replaced by the address as plain text, and without either the address is
// an argument of its own. No other "%" means anything.

#include "foundation/zccString.h"
#include "platform/kernel/process.h"
#include "uikit/zafCmdTarget.h"

class CCmdUI;

class NetscapeTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "NetscapeTarget";
    static constexpr char kDesktopHandler[] = "xdg-open";

    explicit NetscapeTarget(const zccString& startPage);

    bool ResolveCommand();
    // The arguments that start the browser on the start page; empty while no browser is known.
    ArgumentList BrowserCommand();

    void OnWebLaunch();
    void OnUpdateWebLaunch(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    enum class Resolved : uint8_t { kNotYet, kBrowser, kNoBrowser };

    zccString m_startPage;
    Resolved m_resolved = Resolved::kNotYet;
    ArgumentList m_command;
};

// The start page as the browser is given it: an address as it stands, a file of the program directory as a file URL.
zccString StartPageAddress(const char* startPage);
