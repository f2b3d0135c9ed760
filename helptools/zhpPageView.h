#pragma once

#include "helptools/zhpFontTextLayout.h"
#include "platform/mfc/wnd.h"

#include <memory>

class zfsFormSet;

// A child window that shows one marked-up text and follows its links. It owns a screen layout, which owns the text
// shown. A click on a link hands its page to OnPageLink, a click on a reference line hands the field's path to
// OnFieldLink; derived views decide what that does. The base class of the program's text views.
//
// It stands on a plain window rather than a document's target window: the target windows belong to the shell,
// which is built on this library.
class zhpPageView : public CWnd {
public:
    zhpPageView(COLORREF text, COLORREF background, COLORREF links, BOOL transparent, int margin);
    // A view of a return's own texts rather than of help pages: it has no help file, and field references in what it
    // shows are resolved against the form set.
    zhpPageView(zfsFormSet* formSet, COLORREF text, COLORREF background, COLORREF links, BOOL transparent, int margin);
    ~zhpPageView() override;

    // Takes the buffer; the view shows it from the line that holds the anchor character.
    virtual zccStatus ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor = 0);
    // A view has no help file of its own: the help window's pages read theirs and show them with ShowText. So this
    // answers kStatusNoHelpFile.
    virtual zccStatus LoadPage(int32_t context);
    // A string in markup; field references in it are resolved against the view's form set.
    virtual zccStatus ShowString(std::string_view text);
    virtual BOOL IsPointInText(int x, int y) const;
    virtual void OnPageLink(uint16_t target);
    virtual void OnFieldLink(const std::string& path);

    void ClearText();
    zhpTextBuffer* GetTextBuffer() const { return m_layout.GetTextBuffer(); }
    const zhpTextLayout& GetLayout() const { return m_layout; }
    void SetFormSet(zfsFormSet* formSet) { m_formSet = formSet; }
    int GetVerticalOffset() const { return m_offsetY; }
    void SetVerticalOffset(int offset) { m_offsetY = offset; }
    int GetMargin() const { return m_margin; }
    LPCSTR GetTitleText() const { return "hpview"; }

protected:
    void OnPaint();
    void OnSize(UINT type, int width, int height);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    const zhpHotSpot* HotSpotAtPoint(CPoint point) const;

    zhpScreenTextLayout m_layout;
    zfsFormSet* m_formSet = nullptr;
    int m_offsetX = 0;
    int m_offsetY = 0;
    COLORREF m_text;
    COLORREF m_background;
    COLORREF m_links;
    BOOL m_transparent;
    int m_margin;
};
