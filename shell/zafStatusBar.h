#pragma once

#include "foundation/zccString.h"

// The main window's status bar: prompts in the first pane, and three panes whose texts their own targets work out
// from the current return (the current form, recalculation, what-if, the kind of the current field).

#include "platform/mfc/controlbar.h"
#include "uikit/zafTargetList.h"

inline constexpr DWORD kStatusBarStyle = 0x50008200; // child, visible, at the bottom, bordered at the top

class zafStatusBar : public CStatusBar {
public:
    zafStatusBar(CFrameWnd* frame, int paneCount, DWORD style, UINT id);

    // The target of one pane, which sets the pane as it is made.
    static zafCmdTarget* MakePaneTarget(zafStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style);

    zafTargetList& GetTargetList() { return m_targets; }
    // Only the pane targets take commands.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

protected:
    LRESULT OnSetText(WPARAM, LPARAM text);

    DECLARE_MESSAGE_MAP()

private:
    zafTargetList m_targets;
};

// A named target, named by the decimal text of its control id, that reserves a pane as wide as a text.
class zafTextButtonTarget : public zafCmdTarget {
public:
    zafTextButtonTarget(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style);

    void OnCommand() {}

protected:
    CStatusBar& m_bar;
    int m_index;
};

// "Was-wäre-wenn" while the active return is a what-if copy, else nothing.
class ztfWhatIfIndicator : public zafTextButtonTarget {
public:
    using zafTextButtonTarget::zafTextButtonTarget;

    void OnUpdate(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool m_showsEmpty = true;
};

// The display name of the current form.
class zafFormNamePane : public zafTextButtonTarget {
public:
    using zafTextButtonTarget::zafTextButtonTarget;

    void OnUpdate(CCmdUI* item);
    void OnForget() { m_form = nullptr; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    zccString m_text;
    bool m_blank = true;
    const void* m_formSet = nullptr;
    const void* m_form = nullptr;
};

// "Kalkuliere" while recalculation is pending; written only when that changes.
class zafRecalcPane : public zafTextButtonTarget {
public:
    zafRecalcPane(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style);

    void OnUpdate(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    zccString m_text;
    bool m_blank = true;
};

// The kind or the origin of the current field.
class zafFieldKindPane : public zafTextButtonTarget {
public:
    // At least as wide as the widest text it can show, which the width text of the resources need not be.
    zafFieldKindPane(CStatusBar& bar, int index, UINT id, UINT textId, int width, UINT style);

    void OnUpdate(CCmdUI* item);
    void OnRefresh() { m_refresh = true; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    bool m_blank = true;
    bool m_refresh = false;
    const void* m_formSet = nullptr;
    const void* m_form = nullptr;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
};

// The string id that describes the field: its kind, or where its value came from; 0 for none.
UINT FieldKindTextId(const class zfsForm& form, uint16_t field, uint16_t row);

// TRUE when the bar's window is visible. ShowBar gives the state before and re-lays the frame out on a change.
BOOL IsBarVisible(const CControlBar* bar);
BOOL ShowBar(CControlBar* bar, BOOL show);
