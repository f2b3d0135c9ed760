#pragma once

// The navigator's window: the step tabs across the top, the topic heading and one page below them, the four frame
// buttons at the right. Everything it shows comes from the navigator library (WENDAR97.DLL in the program
// directory, opened as data): the layout of its areas and buttons (template 90), the screens, pictures, colours and
// fonts. A missing library, a font that cannot be made, a missing palette picture from 256 colours on, or a layout
// without both tab bars gives no window.
//
// All drawing goes through two off-screen images of the layout's width: the background holds what changes only with
// the layout (tab band, frames, frame buttons, the page's area, the heading, the screens' texts); the composition
// is the background with the pictures of the picture list over it. Changed rectangles collect in the dirty list;
// painting composes each and copies it to the window. While painting is suspended nothing is composed or collected.

#include "foundation/zccLibrary.h"
#include "shell/zafControlHostWnd.h"
#include "uikit/zafMemoryDC.h"
#include "uikit/zafObList.h"

#include <memory>
#include <vector>

class zafBitmap;
class zafBitmapButton;
class zfsForm;
class zgdBaseComponent;
class zgdFrameObserver;
class zgdNavigatorFactory;
class zgdPictureList;
class zgdStepTabBar;
class zgdSubAreaTabBar;

class zgdNavigatorFrame : public zafControlHostWnd {
public:
    zgdNavigatorFrame(zafDocTarget* document, zgdNavigatorFactory& factory, zgdNavigatorFrame** frameSlot);
    ~zgdNavigatorFrame() override;

    BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    CFrameWnd* CreateHostFrame(uint16_t kind) override;
    zccString GetTitle() const override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

    // Shows the screen through the page of its kind; on failure the page's next screen once. A status of 3 asks
    // for the low-memory dialog.
    virtual zccStatus GoToScreen(uint16_t screen, BOOL flag, zfsForm* form = nullptr, uint16_t field = 0,
                                 uint16_t row = 0, const uint32_t* data = nullptr);
    virtual uint16_t MapScreenId(uint16_t screen) { return screen; }
    // Keeps the page when it is of the kind the screen needs, else makes the page of that kind.
    virtual zccStatus SelectComponent(uint16_t screen);

    // Services for the pages and screens.
    BOOL SetTopicHeading(const char* text);
    BOOL SetTopicColors(COLORREF text, COLORREF background);
    // Puts an '&' before the first letter of the caption that no control of the frame uses yet; FALSE when none.
    BOOL AssignMnemonic(CString& caption) const;
    COLORREF GetTransparentColor() const;
    zafMemoryDC* GetBackgroundImage() { return m_background.get(); }
    void SuspendPainting(BOOL resume);
    BOOL IsPaintingSuspended() const { return m_paintSuspension > 0; }
    // The first bitmap button of drawing style 1 takes the focus, else the first tab stop within the rectangle.
    void FocusFirstButton(const CRect& within);
    void AddDirtyRect(const CRect& rect);
    void RepaintDirtyNow();
    void RepaintDirty(CDC* dc);
    zccStatus Relayout();
    // The library's picture, for the colour class.
    std::unique_ptr<zafBitmap> LoadFramePicture(UINT id) const;
    void DrawFrame(CDC* image, zafBitmap& picture, const CRect& r, BOOL raised) const;

    // The command target goes before the window: the frame no longer reports to it.
    void ForgetNavigatorTarget() {
        m_frameSlot = nullptr;
        m_targetGone = true;
    }

    HMODULE GetLibrary() const { return m_library.Handle(); }
    zgdPictureList* GetPictureList() const { return m_pictures.get(); }
    zgdBaseComponent* GetPage() const { return m_page.get(); }
    zgdNavigatorFactory& GetFactory() const { return m_factory; }
    zgdStepTabBar* GetStepTabBar() const { return m_tabBar; }
    uint16_t GetCurrentScreen() const { return m_currentScreen; }
    const CRect& GetHeadingRect() const { return m_headingRect; }
    const CRect& GetDialogArea() const { return m_dialogArea; }
    const CRect& GetContentRect() const { return m_contentRect; }
    CSize GetFrameSize() const { return m_frameSize; }
    CSize GetDialogMargin() const { return m_dialogMargin; }
    CSize GetTopicMargin() const { return m_topicMargin; }
    COLORREF GetColorA() const { return m_colorA; }
    COLORREF GetColorB() const { return m_colorB; }
    COLORREF GetColorC() const { return m_colorC; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    COLORREF GetTransparentColor16() const { return m_transparent; }
    COLORREF GetTransparentColor256() const { return m_transparent256; }
    CFont& GetHeadingFont() { return m_headingFont; }
    CFont& GetControlFont() { return m_controlFont; }
    int GetTemplateWidth() const { return m_templateWidth; }
    int GetTemplateHeight() const { return m_templateHeight; }
    const zafRectList& GetDirtyList() const { return m_dirty; }
    const std::vector<zafBitmapButton*>& GetFrameButtons() const { return m_buttons; }

    // The pair of a library string or picture for the display: n below 256 colours, n + 1 from them on.
    static UINT Pair(UINT id);
    static bool IsDeepColor();

protected:
    zccStatus CreateChildren() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int width, int height);
    void OnTimer(UINT id);
    void OnClose() {}
    LRESULT OnScreenDone(WPARAM, LPARAM);
    LRESULT OnButtonNotice(WPARAM, LPARAM) { return 0; }
    LRESULT OnFormChanged(WPARAM wParam, LPARAM lParam);
    void OnHelp();
    void OnLowMemory();

    DECLARE_MESSAGE_MAP()

private:
    zccStatus CreateFonts();
    void LayoutItem(const class zafDlgControlRecord& record);
    BOOL CreateLayoutButton(const class zafDlgControlRecord& record);
    void ComputeContentRect();
    void ComposeRect(const CRect& rect);
    void PaintTabBand(CDC* image);
    void PaintFrameBackground(CDC* image);
    void PaintFrameButtons(CDC* image);
    void PlaceGoToFormsItem();
    void DrawTopicHeading(CDC* image);
    void PaintTopicArea(CDC* image);
    void PaintWhiteArea(CDC* image);
    void PlaceSubAreaTabBar(CDC* image);
    void PrimaryRect(CRect& rect) const;
    void SecondaryRect(CRect& rect) const;
    // Keyboard and mouse input that came while a screen was being built is not meant for the new screen.
    void DiscardPendingInput() const;

    zgdNavigatorFactory& m_factory;
    int16_t m_paintSuspension = 0;
    uint16_t m_currentScreen;
    std::unique_ptr<zgdBaseComponent> m_page;
    zccLibrary m_library;
    CFont m_headingFont;
    CFont m_controlFont;
    CFont m_thirdFont;
    CSize m_frameSize{3, 3};
    CSize m_dialogMargin;
    CSize m_topicMargin;
    CRect m_headingRect;
    CRect m_dialogArea;
    CRect m_contentRect;
    int16_t m_bottomGap = 0;
    int m_templateWidth = 0;
    int m_templateHeight = 0;
    CString m_caption;
    CString m_headingText;
    COLORREF m_colorA = 0, m_colorB = 0, m_colorC = 0;
    COLORREF m_headingTextColor = RGB(255, 255, 255);
    COLORREF m_headingBackground = RGB(0, 0, 0);
    COLORREF m_topicAreaColor = 0;
    COLORREF m_backgroundColor = 0;
    COLORREF m_transparent = 0;
    COLORREF m_transparent256 = 0;
    std::vector<zafBitmapButton*> m_buttons;
    zgdStepTabBar* m_tabBar = nullptr;
    zgdSubAreaTabBar* m_subAreaBar = nullptr;
    std::unique_ptr<zgdFrameObserver> m_observer;
    std::unique_ptr<zgdPictureList> m_pictures;
    zafRectList m_dirty;
    std::unique_ptr<zafMemoryDC> m_background;
    std::unique_ptr<zafMemoryDC> m_composition;
    zgdNavigatorFrame** m_frameSlot;
    bool m_goingToScreen = false;
    bool m_targetGone = false;
};
