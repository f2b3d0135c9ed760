#pragma once

// The general bitmap button. One picture holds all its looks as a grid of frames:
//
//     rows     2 with focus images or a disabled image, else 1
//     columns  frame count / rows + 2
//     (0, 0) normal, (0, 1) pressed, (1, 0) focused, (1, 1) disabled
//     press-animation frame n of 1 .. count: one row (0, n + 1); two rows row 0 for odd n, 1 for even n, column
//     (n + 1) / 2 + 1
//
// It can carry a caption rendered from its window text (style bit 0x20), be a push button, a check box or a radio
// button, and be shaped: then only opaque pixels take the mouse, and a press on a transparent one goes to a bitmap
// button underneath. Clicks reach the parent as BN_CLICKED, presses as kMsgButtonPressed.

#include "platform/mfc/controls.h"
#include "uikit/zafGraphicItem.h"
#include "uikit/zafPalette.h"

#include <memory>

class zafObList;

class zafBitmapButton : public CButton {
    DECLARE_DYNAMIC(zafBitmapButton)

public:
    enum Kind : int { kPush = 0, kDefaultPush = 1, kCheckBox = 2, kRadio = 4 };
    static constexpr DWORD kHasCaption = 0x20;
    static constexpr DWORD kNoFocusOnClick = 0x40;

    zafBitmapButton() = default;
    ~zafBitmapButton() override;

    // Makes the items and the window. A DIB picture needs a palette. The status of the first step that fails.
    virtual zccStatus Create(const char* caption, DWORD style, const CRect& rect, CWnd* parent, UINT id, UINT bitmapId,
                             bool focusImages, bool disabledImage, bool isDib, zafPalette* palette, bool transparent,
                             COLORREF keyColor, HINSTANCE module, int frameCount);
    // One frame large; a toggle with a caption keeps a larger width.
    virtual zccStatus FitToImage();
    virtual zccStatus PrepareImage(const CRect& rect);
    // The image in the layer, the caption one above.
    virtual void SetLayer(int layer, BOOL notify);
    virtual void ShowState(UINT itemState);
    virtual void ShowFrame(int n);

    void SetStyle(int kind, BOOL redraw);
    void SetChecked(bool checked);
    void SetPressed(bool pressed);
    void SetColors(COLORREF normal, COLORREF focus, COLORREF disabled, COLORREF shadow, BOOL redraw);
    void SetCaptionRect(const CRect& rect, BOOL redraw);
    BOOL HitTest(CPoint point);
    void PositionCaption(bool pressed, BOOL notify);
    zccStatus SetCaption(const char* text);
    void NotifyParent() const;
    void PostClicked() const;
    void MoveWindowAndRepaint(const CRect& rect, BOOL repaint);

    BOOL PreTranslateMessage(MSG* message) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

    int GetKind() const { return m_kind; }
    bool IsChecked() const { return m_checked; }
    bool IsToggle() const { return m_kind == kCheckBox || m_kind == kRadio; }
    zafGraphicItem* Image() const { return m_image.get(); }
    zafTextItem* CaptionItem() const { return m_caption.get(); }
    // Where the frame of animation step n lies in the grid.
    CPoint AnimationFrame(int n) const;

protected:
    void Redraw() const;
    zccStatus DrawOffscreen(CDC* dc);
    void DrawCaption(CDC* dc);
    void MoveFocusInGroup(bool uncheck);
    void TabOutOfGroup(bool backward);
    void Select();

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnMove(int x, int y);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnMouseMove(UINT flags, CPoint point);
    void OnSetFocus(CWnd* previous);
    LRESULT OnSetText(WPARAM, LPARAM text);
    LRESULT OnSetFont(WPARAM font, LPARAM redraw);
    LRESULT OnGetFont(WPARAM, LPARAM) { return HandleNumber(m_font); }
    LRESULT OnSetCheck(WPARAM checked, LPARAM);
    LRESULT OnGetCheck(WPARAM, LPARAM) { return m_checked; }
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<zafGraphicItem> m_image;
    std::unique_ptr<zafTextItem> m_caption;
    bool m_ownsItems = true;
    zafPalette* m_palette = nullptr;
    HFONT m_font = nullptr;
    int m_kind = kPush;
    CRect m_captionRect;
    bool m_transparent = false;
    bool m_hasCaption = false;
    bool m_noFocusOnClick = false;
    bool m_checked = false;
    bool m_focusImages = false;
    bool m_disabledImage = false;
    int m_frameCount = 0;
    bool m_lastPressed = false;
    COLORREF m_normalColor = RGB(0, 0, 0);
    COLORREF m_focusColor = RGB(0, 0, 0);
    COLORREF m_disabledColor = RGB(192, 192, 192);
    COLORREF m_shadowColor = RGB(0, 0, 0);

private:
    bool IsPushed() const { return (GetState() & 0x0004) != 0; }
    bool HasPushKind() const { return m_kind == kPush || m_kind == kDefaultPush; }
    void RenderCaptionFromText();
};

// A bitmap button whose items belong to a graphic item list of its parent screen, whose host paints them.
class zafTwoStateBitmapButton : public zafBitmapButton {
public:
    zccStatus PrepareImage(const CRect& rect) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    // The image, then the caption; TRUE when nothing was to be added.
    BOOL AddToItemList(zafObList& list);
};
