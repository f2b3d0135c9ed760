#pragma once

// Makes every object of a return document's navigator: the command target, the frame and its child frame, the tab
// bars, the pages and the screens. The program installs one per return document; a page kind that this build does
// not make yet is answered with null, which the frame reports as a screen that cannot be shown.

#include "foundation/status.h"

#include <cstdint>

class CFrameWnd;
class zafDocTarget;
class zafTargetWnd;
class zgdAreaComponent;
class zgdBaseComponent;
class zgdCmdBase;
class zgdNavigatorFrame;
class zgdStepTabBar;
class zgdSubAreaTabBar;
class zgdTemplateComponent;
class zfsForm;

class zgdNavigatorFactory {
public:
    virtual ~zgdNavigatorFactory() = default;

    virtual zgdCmdBase* CreateCommandTarget(zafDocTarget& document);
    virtual CFrameWnd* CreateChildFrame(zafTargetWnd* window);
    virtual zgdNavigatorFrame* CreateNavigatorFrame(zgdNavigatorFrame** slot, zafDocTarget* document);
    virtual zgdStepTabBar* CreateStepTabBar(zgdNavigatorFrame& frame);
    virtual zgdSubAreaTabBar* CreateSubAreaTabBar(zgdNavigatorFrame& frame);
    virtual zgdBaseComponent* CreateAreaComponent(zgdNavigatorFrame& frame);
    virtual zgdBaseComponent* CreateInterviewPage(zgdNavigatorFrame& frame);
    virtual zgdBaseComponent* CreateQAPage(zgdNavigatorFrame& frame);
    // May change the screen id.
    virtual zgdTemplateComponent* CreateScreenComponent(uint16_t& screen, zgdAreaComponent& page);
};
