/*
 * Creates the navigator's objects and decides which class serves which screen id. Creation does
 * not throw for lack of memory: it answers null, and the callers turn that into a status. The
 * caller takes over what it gets.
 */
#include "navigator/zgdNavigatorFactory.h"

#include "helptools/help/zmvHelpCentreHelp.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdAreaComponent.h"
#include "navigator/zgdImportStartScreen.h"
#include "navigator/zgdInterviewStartScreen.h"
#include "navigator/zgdNavigatorChildFrame.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdPrintScreen.h"
#include "navigator/zgdScreen104.h"
#include "navigator/zgdScreen107.h"
#include "navigator/zgdStepCmd.h"
#include "navigator/zgdStepTabBar.h"
#include "navigator/zgdSubAreaTabBar.h"
#include "navigator/zgdUninstallScreen.h"
#include "navigator/zgdWelcomeScreen.h"

#include <new>

zgdCmdBase* zgdNavigatorFactory::CreateCommandTarget(zafDocTarget& document) {
    zccStatus status = kStatusOk;
    auto* target = new (std::nothrow) zgdStepCmd(status, document, *this);
    // The constructor reports through the status, so a target that exists may still be unfinished;
    // it is deleted and the caller sees only null.
    if (target && status != kStatusOk) {
        delete target;
        return nullptr;
    }
    return target;
}

CFrameWnd* zgdNavigatorFactory::CreateChildFrame(zafTargetWnd* window) {
    // For a window of another class the cast gives null, and the child frame then does without a
    // navigator to place or a colour to paint.
    return new (std::nothrow) zgdNavigatorChildFrame(dynamic_cast<zgdNavigatorFrame*>(window));
}

zgdNavigatorFrame* zgdNavigatorFactory::CreateNavigatorFrame(zgdNavigatorFrame** slot, zafDocTarget* document) {
    return new (std::nothrow) zgdNavigatorFrame(document, *this, slot);
}

zgdStepTabBar* zgdNavigatorFactory::CreateStepTabBar(zgdNavigatorFrame& frame) {
    return new (std::nothrow) zgdStepTabBar(frame);
}

zgdSubAreaTabBar* zgdNavigatorFactory::CreateSubAreaTabBar(zgdNavigatorFrame& frame) {
    return new (std::nothrow) zgdSubAreaTabBar(frame);
}

zgdBaseComponent* zgdNavigatorFactory::CreateAreaComponent(zgdNavigatorFrame& frame) {
    return new (std::nothrow) zgdAreaComponent(frame);
}

zgdBaseComponent* zgdNavigatorFactory::CreateInterviewPage(zgdNavigatorFrame&) {
    // Null makes the frame's SelectComponent answer kStatusOutOfMemory, the same as a failed
    // allocation.
    return nullptr;
}

zgdBaseComponent* zgdNavigatorFactory::CreateQAPage(zgdNavigatorFrame&) {
    return nullptr;
}

zgdTemplateComponent* zgdNavigatorFactory::CreateScreenComponent(uint16_t& screen, zgdAreaComponent& page) {
    // Mapped before the choice and written back through the reference, so the caller learns which
    // screen it really got.
    screen = MapImportStepId(screen);
    switch (screen) {
    case kScreenWelcome:
        return new (std::nothrow) zgdWelcomeScreen(screen, page);
    case 104:
        return new (std::nothrow) zgdScreen104(screen, page);
    case 107:
        return new (std::nothrow) zgdScreen107(screen, page);
    case kScreenImportStart:
        return new (std::nothrow) zgdImportStartScreen(screen, page);
    case kScreenInterviewStart:
        return new (std::nothrow) zgdInterviewStartScreen(screen, page);
    case 501:
    case 509:
    case 511:
        return new (std::nothrow) zgdPrintScreen(screen, page);
    case 704:
        return new (std::nothrow) zgdUninstallScreen(screen, page);
    default:
        // An id without a class of its own is not an error: it becomes a plain step screen.
        return new (std::nothrow) zgdStepComponent(screen, page);
    }
}
