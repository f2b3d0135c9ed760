/*
 * Reads the heading colours from the frame's library and hands them to the frame from the default
 * enter operations, which ignore the form position or data and answer the requested screen
 * unchanged with an OK status.
 */
#include "navigator/zgdBaseComponent.h"

#include "foundation/textgeometry.h"
#include "navigator/navigatorconstants.h"
#include "navigator/zgdNavigatorFrame.h"
#include "platform/kernel/module.h"

zgdBaseComponent::zgdBaseComponent(zgdNavigatorFrame& frame) : zafCmdTarget(kName), m_frame(frame) {
    const HMODULE library = frame.GetLibrary();
    ParseColor(zccTextView(LoadString(library, zgdNavigatorFrame::Pair(kIdsHeadingText))), m_headingText);
    ParseColor(zccTextView(LoadString(library, kIdsHeadingBackground)), m_headingBackground);
    // The top byte is cleared because GDI reads it as a kind of colour: 0x02102030 becomes plain
    // 0x102030.
    m_headingText &= 0xFFFFFF;
    m_headingBackground &= 0xFFFFFF;
}

uint16_t zgdBaseComponent::EnterAtField(zccStatus& status, uint16_t screen, zfsForm*, uint16_t, uint16_t) {
    return ApplyHeadingColours(status, screen);
}

uint16_t zgdBaseComponent::EnterWithData(zccStatus& status, uint16_t screen, uint32_t) {
    return ApplyHeadingColours(status, screen);
}

void zgdBaseComponent::GetHeadingColours(COLORREF& text, COLORREF& background, int) const {
    text = m_headingText;
    background = m_headingBackground;
}

void zgdBaseComponent::GetHeadingRect(CRect& rect) const {
    rect = m_frame.GetHeadingRect();
}

uint16_t zgdBaseComponent::ApplyHeadingColours(zccStatus& status, uint16_t screen) {
    COLORREF text = 0, background = 0;
    // Asked through the virtual call, so a page that overrides its heading colours gets its own
    // ones applied here.
    GetHeadingColours(text, background, 0);
    m_frame.SetTopicColors(text, background);
    status = kStatusOk;
    return screen;
}
