#pragma once

// A screen of the navigator built from the library's template of its id: buttons become picture buttons, static
// texts are painted into the frame's background, "DIBBMP" items become pictures of the frame's picture list and
// "MEDIA" items the place of the media. The library's link record of the same id says which screen follows when the
// user goes on or back. Item rectangles are pixels of the page's area, inside the frame's dialog margin.

#include "foundation/status.h"
#include "platform/mfc/cmdtarget.h"
#include "platform/mfc/wnd.h"

#include <memory>
#include <vector>

class zafBitmapButton;
class zafDlgControlRecord;
class zafGraphicItem;
class zgdAreaComponent;
class zgdNavigatorFrame;
template <typename T>
class zccPtrArray;

class zgdTemplateComponent : public CCmdTarget {
public:
    zgdTemplateComponent(uint16_t screen, zgdAreaComponent& page);
    ~zgdTemplateComponent() override;

    // Always 0: a template that cannot be had gives a screen without items and an empty heading.
    virtual zccStatus BuildFromTemplate();
    virtual void OnResize() {}
    virtual void OnTimer(UINT) {}
    virtual BOOL ShowHelp();
    // 100 while the screen is not done; else the link of the exit: back for Back, next for anything else.
    virtual uint16_t GetNextScreen();
    // Whether the id is one of this screen's buttons; such a button ends the screen with its id.
    virtual BOOL OnControlCommand(UINT id);
    virtual void OnShown() {}
    virtual void PaintStatics(const std::vector<const zafDlgControlRecord*>& items);
    virtual void PaintStatic(CDC* dc, const zafDlgControlRecord& item);
    virtual BOOL CreateButton(const zafDlgControlRecord& item);
    virtual BOOL CreateCustomItem(const zafDlgControlRecord& item);
    virtual zafGraphicItem* CreatePicture(const zafDlgControlRecord& item);
    virtual void OnNext();
    virtual void OnBack();

    uint16_t GetScreenId() const { return m_screen; }
    BOOL IsDone() const { return m_done != 0; }
    UINT GetExitCommand() const { return m_exit; }
    zgdAreaComponent& GetPage() const { return m_page; }
    zgdNavigatorFrame& GetFrame() const;
    const std::vector<zafBitmapButton*>& GetButtons() const { return m_buttons; }
    // The item's rectangle in the frame: moved to the page's area and inside its margin.
    CRect PlaceOf(const zafDlgControlRecord& item) const;
    // The DrawText format of a static's style.
    static UINT StaticFormat(DWORD style);

protected:
    void Finish(UINT exit) {
        m_done = 1;
        m_exit = exit;
    }
    void OnUpdateAlways(CCmdUI* item) { item->Enable(TRUE); }

    DECLARE_MESSAGE_MAP()

    uint16_t m_screen;
    zgdAreaComponent& m_page;
    std::vector<zafBitmapButton*> m_buttons;
    std::vector<std::unique_ptr<zafGraphicItem>> m_pictures;
    uint16_t m_done = 0;
    UINT m_exit = 0;
};
