#pragma once

// The navigator's commands for one return document: entering and leaving the navigator, the six steps, the wait
// window while a step is made. While the navigator runs it owns the main window's client area: the document's
// other windows are closed and the toolbar is hidden until it is left.

#include "foundation/status.h"
#include "navigator/zgdNavigatorFactory.h"
#include "uikit/zafCmdTarget.h"

#include <memory>

class CCmdUI;
class zafDocTarget;
class zfsForm;
class zgdNavigatorFrame;

class zgdCmdBase : public zafCmdTarget {
public:
    static constexpr const char* kName = "zgdCmdBase";
    enum ToolbarState : uint8_t { kToolbarUntouched = 0, kToolbarWasVisible = 1, kToolbarWasHidden = 2 };

    // Makes sure the return has its navigator record and reads the click option; nothing while the status is set.
    zgdCmdBase(zccStatus& status, zafDocTarget& document, zgdNavigatorFactory& factory);
    ~zgdCmdBase() override;

    // With the show flag the running flag is cleared and a form window opens; without it only the window goes.
    // kStatusNavigatorNotRunning when it does not run.
    virtual zccStatus LeaveNavigator(BOOL show);
    virtual zccStatus GoToScreen(uint16_t screen, BOOL flag, zfsForm* form = nullptr, uint16_t field = 0,
                                 uint16_t row = 0);

    // The factory lives as long as the target.
    void KeepFactory(std::unique_ptr<zgdNavigatorFactory> factory) { m_ownedFactory = std::move(factory); }
    zgdNavigatorFrame* GetFrame() const { return m_frame; }
    zafDocTarget& GetDocument() const { return m_document; }
    BOOL GetClickOption() const { return m_click; }
    // The wait cursor while a step is being made; the calls nest.
    void ShowWaitWindow();
    void HideWaitWindow();

protected:
    zccStatus EnterNavigator();
    void RestoreToolbar();
    // A navigator that cannot start leaves the user at the return's forms, as leaving it would.
    void ShowFormsInstead();
    BOOL IsOffered() const;
    BOOL IsRunning() const;

    std::unique_ptr<zgdNavigatorFactory> m_ownedFactory;
    zafDocTarget& m_document;
    zgdNavigatorFactory& m_factory;
    zgdNavigatorFrame* m_frame = nullptr;
    int m_waitDepth = 0;
    uint8_t m_toolbarState = kToolbarUntouched;
    BOOL m_click = TRUE;
};
