#pragma once

#include "platform/win/mdi.h"
#include "platform/win/windowtree.h"

#include <vector>

namespace wm {

// A window of the class "MDICLIENT".
class MdiClient : public WindowObject {
public:
    using WindowObject::WindowObject;

    // Null for a window of another class.
    static std::shared_ptr<MdiClient> Of(HWND window);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND ActiveChild() const { return IsWindow(m_active) ? m_active : nullptr; }
    HWND MaximizedChild() const { return IsZoomed(m_active) ? m_active : nullptr; }
    // The child that an item of the window list stands for.
    HWND ChildOfCommand(UINT command) const;
    void Activate(HWND child);
    // Brings the frame's menu and caption into line with the children.
    void Update(HWND hiddenChild);
    // The scroll bars follow the children once these have come to rest.
    void RequestScrollBarUpdate() const;

private:
    HWND Frame() const { return GetParent(m_window); }
    HWND CreateChild(MDICREATESTRUCT& create);
    void DestroyChild(HWND child);
    // In the z-order, around its ends; null when no other child can be active.
    HWND NextChild(HWND from, bool backwards) const;
    void ActivateNext(HWND from, bool backwards);
    void FocusActiveChild();

    LRESULT SetMenus(HMENU frameMenu, HMENU windowMenu);
    void UpdateWindowList();
    void ShowInMenuBar(HWND maximizedChild);

    // From the bottom of the z-order up. Restores a maximized child and lines up the icons; `area` is what they leave.
    std::vector<HWND> PrepareArranging(UINT flags, RECT& area);
    void Cascade(UINT flags);
    void Tile(UINT flags);

    // What the open children cover, together with the corner of the client area.
    RECT OccupiedArea() const;
    void UpdateScrollBars() const;
    void Scroll(int bar, WPARAM request, LPARAM lParam) const;

    DWORD m_scrollBars = 0;       // the styles of the bars that show while a child sticks out
    std::vector<HWND> m_children; // in the order of their ids
    HWND m_active = nullptr;
    HWND m_childInMenuBar = nullptr;
    HMENU m_windowMenu = nullptr;
    UINT m_firstChildId = 0;
    int m_createdCount = 0;
};

// Tells `parent`, if it is an MDI client, that one of its children has changed.
void UpdateMdiClient(HWND parent, HWND hiddenChild = nullptr);

} // namespace wm
