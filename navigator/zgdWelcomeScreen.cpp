#include "navigator/zgdWelcomeScreen.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafDialogTemplateBuilder.h"

#include <new>

BEGIN_MESSAGE_MAP(zgdWelcomeScreen, zgdStepComponent)
    ON_COMMAND(kCmdWelcomeHelpFirst, OnHelpButton)
    ON_COMMAND(kCmdWelcomeHelpSecond, OnHelpButton)
END_MESSAGE_MAP()

BOOL zgdWelcomeScreen::CreateButton(const zafDlgControlRecord& item) {
    if (item.id != static_cast<int>(kCmdWelcomeHelpFirst) && item.id != static_cast<int>(kCmdWelcomeHelpSecond))
        return zgdStepComponent::CreateButton(item);
    zgdNavigatorFrame& frame = GetFrame();
    auto* button = new (std::nothrow) zafBitmapButton;
    if (!button)
        return FALSE;
    const CRect place = PlaceOf(item);
    const CRect at(place.left, place.top, place.left, place.top);
    const UINT picture = static_cast<uint16_t>(zgdNavigatorFrame::IsDeepColor() ? item.cy : item.cx);
    if (button->Create(item.text, (item.style & ~0x2Fu) | WS_CHILD | WS_VISIBLE | WS_TABSTOP, at, &frame,
                       static_cast<UINT>(item.id), picture, false, false, false, nullptr, true,
                       frame.GetTransparentColor(), frame.GetLibrary(), 0) != kStatusOk) {
        if (button->GetSafeHwnd())
            button->DestroyWindow();
        delete button;
        return FALSE;
    }
    m_buttons.push_back(button);
    return TRUE;
}
