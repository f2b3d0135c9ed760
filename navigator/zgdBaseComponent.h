#pragma once

// A page of the navigator frame: what the frame shows below its step tabs, one at a time. The area page shows the
// screens of the steps; the interview page and the question page implement this interface as well. The frame
// decides when a page is made, entered and left; the operations below are all it asks of a page.
//
// The enter operations take a status by address and answer the screen actually shown.

#include "foundation/status.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/mfc/wnd.h"
#include "uikit/zafCmdTarget.h"

class zfsForm;
class zgdNavigatorFrame;

class zgdBaseComponent : public zafCmdTarget {
public:
    static constexpr const char* kName = "zgdBaseComponent";
    enum Kind : int { kArea = 1, kInterview = 2, kQuestions = 3 };

    explicit zgdBaseComponent(zgdNavigatorFrame& frame);
    ~zgdBaseComponent() override = default;

    virtual uint16_t Enter(zccStatus& status, uint16_t screen) = 0;
    // The interview page, when the frame returns to an interview that runs.
    virtual uint16_t Resume(zccStatus& status, uint16_t screen) = 0;
    virtual uint16_t EnterAtField(zccStatus& status, uint16_t screen, zfsForm* form, uint16_t field, uint16_t row);
    virtual uint16_t EnterWithData(zccStatus& status, uint16_t screen, uint32_t data);
    // Before the frame shows another screen.
    virtual zccStatus Leave() = 0;
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    virtual BOOL OnCommand(zccStatus&, UINT, UINT, HWND) { return FALSE; }
    // Whether the id belongs to a control of the page (and was taken).
    virtual BOOL OnControlCommand(UINT) { return FALSE; }
    virtual void OnResize(const CRect&) {}
    virtual LRESULT OnFormChanged(WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL ShowHelp() = 0;
    virtual void OnTimer(UINT) {}
    virtual void OnActivate(BOOL) {}
    // 0 while an entry of the page is not committed, because it fails its check: the screen must stay.
    virtual BOOL CanLeave() { return m_enabled != 0; }
    // Where screens or dialogs are laid out; the form view area; where the frame puts its sub-area tabs.
    virtual void GetPrimaryRect(CRect& rect) const = 0;
    virtual void GetSecondaryRect(CRect& rect) const = 0;
    virtual void GetTertiaryRect(CRect& rect) const = 0;
    virtual void Relayout() {}
    // The screen is finished and the frame is to go on to GetNextScreen.
    virtual BOOL IsDone() = 0;
    virtual int GetKind() const = 0;
    virtual uint16_t GetNextScreen() = 0;
    virtual void GetHeadingColours(COLORREF& text, COLORREF& background, int variant) const;
    virtual void GetHeadingRect(CRect& rect) const;
    virtual BOOL HasFieldEdit() const { return FALSE; }
    virtual int SetFieldEditText(const char*) { return 0; }

    zgdNavigatorFrame& GetFrame() const { return m_frame; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled ? 1 : 0; }
    int16_t GetDialogAreaHeight() const { return m_dialogAreaHeight; }
    void SetDialogAreaHeight(int16_t height) { m_dialogAreaHeight = height; }

protected:
    // Hands the page's heading colours to the frame, which repaints the heading only when one changed.
    uint16_t ApplyHeadingColours(zccStatus& status, uint16_t screen);

    zgdNavigatorFrame& m_frame;
    int16_t m_dialogAreaHeight = 0;
    uint16_t m_enabled = 1;
    COLORREF m_headingText = 0;
    COLORREF m_headingBackground = 0;
};
