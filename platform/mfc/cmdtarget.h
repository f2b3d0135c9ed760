#pragma once

// Objects that take commands, and the message maps that say which.
//
//     BEGIN_MESSAGE_MAP(MyWindow, CWnd)
//         ON_COMMAND(10002, OnSave)
//         ON_WM_PAINT()
//     END_MESSAGE_MAP()
//
// A class's own entries come before those of its base. Handlers are called by name, so their types are checked.

#include "platform/mfc/ids.h"
#include "platform/mfc/object.h"
#include "platform/win/constants.h"

#include <vector>

class CCmdTarget;
class CMenu;
class CWnd;

inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

struct MessageMapEntry {
    UINT message;
    // Only for WM_COMMAND; such a handler gets the id and the CCmdUI, and answers whether the routing ends.
    int code;
    UINT firstId;
    UINT lastId;
    LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;

    const MessageMapEntry* Find(UINT message, int code = 0, UINT id = 0) const;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // Says whether the command was taken. `extra` is the CCmdUI of an update. With `info` nothing runs: it only
    // receives the target that would handle the command.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const MessageMap& ThisMessageMap();
    virtual const MessageMap& GetMessageMap() const { return ThisMessageMap(); }
};

// What an update handler changes: an item of m_pMenu, else the control m_pOther. Bars derive their own.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(LPCSTR text);
    // Lets the targets after this one see the update too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update. Without an update handler that decided, a command is enabled when something handles it.
    void DoUpdate(CCmdTarget* target, BOOL disableWithoutHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr; // the item opens this submenu, and m_nID is the first command in it
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Updates every item of one popup; handlers may add and remove items.
void AfxUpdateMenu(CMenu& menu, CCmdTarget* target, BOOL disableWithoutHandler);

// clang-format off
#define DECLARE_MESSAGE_MAP()                                                     \
protected:                                                                        \
    static const MessageMap& ThisMessageMap();                                    \
    const MessageMap& GetMessageMap() const override { return ThisMessageMap(); }

#define BEGIN_MESSAGE_MAP(name, base)                  \
    const MessageMap& name::ThisMessageMap() {         \
        using ThisClass [[maybe_unused]] = name;       \
        static const MessageMap& map = *new MessageMap{&base::ThisMessageMap(), {

#define END_MESSAGE_MAP() }}; return map; }

// The statements see `self`, `w` and `l`.
#define AFX_ENTRY(message, code, first, last, ...)                                                   \
    {message, static_cast<int>(code), static_cast<UINT>(first), static_cast<UINT>(last),             \
     [](CCmdTarget& target, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) -> LRESULT {       \
         auto& self = static_cast<ThisClass&>(target);                                               \
         __VA_ARGS__;                                                                                \
     }},

#define ON_CONTROL(code, id, handler) AFX_ENTRY(WM_COMMAND, code, id, id, self.handler(); return TRUE)
#define ON_CONTROL_RANGE(code, first, last, handler) \
    AFX_ENTRY(WM_COMMAND, code, first, last, self.handler(static_cast<UINT>(w)); return TRUE)
#define ON_COMMAND(id, handler) ON_CONTROL(CN_COMMAND, id, handler)
#define ON_COMMAND_RANGE(first, last, handler) ON_CONTROL_RANGE(CN_COMMAND, first, last, handler)
// The handler gets the id and answers whether it took the command.
#define ON_COMMAND_EX(id, handler) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return self.handler(static_cast<UINT>(w)))
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, handler) \
    AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, first, last, self.handler(reinterpret_cast<CCmdUI*>(l)); return TRUE)
#define ON_UPDATE_COMMAND_UI(id, handler) ON_UPDATE_COMMAND_UI_RANGE(id, id, handler)

#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_EN_SETFOCUS(id, handler) ON_CONTROL(EN_SETFOCUS, id, handler)
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)
#define ON_LBN_SETFOCUS(id, handler) ON_CONTROL(LBN_SETFOCUS, id, handler)
#define ON_LBN_KILLFOCUS(id, handler) ON_CONTROL(LBN_KILLFOCUS, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_CBN_SELENDOK(id, handler) ON_CONTROL(CBN_SELENDOK, id, handler)
#define ON_CBN_DROPDOWN(id, handler) ON_CONTROL(CBN_DROPDOWN, id, handler)
#define ON_CBN_CLOSEUP(id, handler) ON_CONTROL(CBN_CLOSEUP, id, handler)
#define ON_CBN_SETFOCUS(id, handler) ON_CONTROL(CBN_SETFOCUS, id, handler)
#define ON_CBN_KILLFOCUS(id, handler) ON_CONTROL(CBN_KILLFOCUS, id, handler)
// clang-format on
