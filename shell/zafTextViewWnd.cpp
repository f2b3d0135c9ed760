/*
 * Scrolls a laid-out text by whole lines and, in a view with field references, turns a clicked
 * link into an opened form. The scroll bar counts lines while the base class keeps an offset in
 * pixels. OnVScroll converts position to offset and SetPositionFromOffset converts offset to
 * position, so the two must agree on the line height. Scroll keys are sent on as WM_VSCROLL and so
 * take the same path as the scroll bar.
 */
#include "shell/zafTextViewWnd.h"

#include "platform/gdi/gdi.h"
#include "platform/mfc/wndmessages.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"
#include "shell/ztfDocument.h"

BEGIN_MESSAGE_MAP(zafTextViewWnd, zhpPageView)
    ON_WM_VSCROLL()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlue = 0x00FF0000;

} // namespace

zafTextViewWnd::zafTextViewWnd() : zhpPageView(kBlack, kWhite, kBlue, FALSE, kMargin) {}

zafTextViewWnd::zafTextViewWnd(ztfDocument& document)
    : zhpPageView(kBlack, kWhite, kBlue, FALSE, kMargin), m_mode(Mode::kFieldReferences), m_document(&document) {
    SetFormSet(document.GetReturnData());
}

zafTextViewWnd::zafTextViewWnd(ztfDocument& document, zfsFormSet* formSet)
    : zhpPageView(formSet, kBlack, kWhite, kBlue, FALSE, kMargin),
      m_mode(Mode::kFieldReferences),
      m_document(&document),
      m_textFormSet(formSet) {}

std::unique_ptr<zafTextViewWnd> zafTextViewWnd::zafTextViewWndFromText(ztfDocument& document, zfsFormSet* formSet) {
    return std::unique_ptr<zafTextViewWnd>(new zafTextViewWnd(document, formSet));
}

zccStatus zafTextViewWnd::FollowReference(const std::string& path) {
    // A form set given at construction goes before the document's current one. A plain-text view
    // has neither and returns below with success.
    zfsFormSet* formSet = m_textFormSet ? m_textFormSet : m_document ? m_document->GetReturnData() : nullptr;
    if (m_mode != Mode::kFieldReferences || !formSet)
        return kStatusOk;
    zccStatus status = kStatusOk;
    const zfdFieldRefName reference(status, formSet, path);
    zfsForm* form = status == kStatusOk ? reference.ParseParts(status) : nullptr;
    if (!form && status == kStatusOk) {
        // The text may name a form that the return does not hold yet, or no longer: it is made as the forms list
        // makes a form.
        zfdFormDef* definition = reference.FindFormDef(status);
        zfsCopyChooser chooser;
        // AddCandidate's status is tested before Apply runs, so a form is only made from a
        // candidate that was accepted.
        if (definition && status == kStatusOk && (status = chooser.AddCandidate(*formSet, *definition)) == kStatusOk)
            form = chooser.Apply(status);
    }
    if (form && status == kStatusOk) {
        const uint16_t field = reference.ResolveFieldIndex(status);
        if (status == kStatusOk)
            status = m_document->OpenForm(*form, field, reference.GetRow());
    }
    // These two codes end the action without a form but are no error to report; other failures of
    // parsing, making or opening reach the caller.
    if (status == kStatusCancelledByUser || status == kStatusNothingTransferred)
        status = kStatusOk;
    return status;
}

void zafTextViewWnd::OnFieldLink(const std::string& path) {
    FollowReference(path);
}

// The first segment's height stands for every line. An empty layout gives 0, which callers must
// test before they divide.
int zafTextViewWnd::LineHeight() const {
    const zhpTextLayout& layout = GetLayout();
    return layout.GetSegmentCount() > 0 ? layout.SegmentAt(0).height : 0;
}

uint16_t zafTextViewWnd::GetLineCount() const {
    const int height = LineHeight();
    // Whole lines only: a text 610 pixels high with lines of 15 counts 40.
    return height > 0 ? static_cast<uint16_t>(GetLayout().GetTextLength() / height) : 0;
}

std::string zafTextViewWnd::GetTitle() const {
    return "Screen_#" + std::to_string(m_screen) + "; Lines: " + std::to_string(GetLineCount());
}

BOOL zafTextViewWnd::Create(CWnd* parent, const RECT& rect, UINT id) {
    if (!parent)
        return FALSE;
    return CWnd::Create(AfxRegisterWndClass(0), GetTitleText(), WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, parent, id);
}

zccStatus zafTextViewWnd::ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor) {
    const zccStatus status = zhpPageView::ShowText(std::move(buffer), anchor);
    if (status == kStatusOk && m_hWnd)
        SetScrollPos(SB_VERT, 0, TRUE);
    return status;
}

zccStatus zafTextViewWnd::ShowTextKeeping(std::unique_ptr<zhpTextBuffer> buffer, BOOL keepPosition) {
    // Read before the new text goes in, since it is the old view's place that is to be kept.
    const int offset = GetVerticalOffset();
    const zccStatus status = zhpPageView::ShowText(std::move(buffer), 0);
    if (status != kStatusOk || !m_hWnd)
        return status;
    if (keepPosition) {
        // The offset goes in first, because SetPositionFromOffset reads it, limits it to the new
        // text and sets the bar from it.
        SetVerticalOffset(offset);
        CRect client;
        GetClientRect(&client);
        SetPositionFromOffset(client.Height());
    } else {
        SetVerticalOffset(0);
        SetScrollPos(SB_VERT, 0, TRUE);
    }
    return status;
}

zccStatus zafTextViewWnd::GoToPage(int32_t page) {
    m_screen = page;
    const zccStatus status = LoadPage(page);
    if (m_hWnd)
        SetScrollPos(SB_VERT, 0, TRUE);
    return status;
}

void zafTextViewWnd::SetPositionFromOffset(int height) {
    const int total = GetLayout().GetTextLength();
    const int line = LineHeight();
    if (line <= 0 || height >= total) {
        // The whole text fits. An empty range makes Windows hide the bar, and OnVScroll takes a
        // high end of 0 as nothing to scroll.
        SetScrollRange(SB_VERT, 0, 0, FALSE);
        SetVerticalOffset(0);
        return;
    }
    const int perPage = height / line;
    const int lines = GetLineCount();
    const int last = std::max(0, lines - perPage);
    SetScrollRange(SB_VERT, 0, last, FALSE);
    // A shorter text can leave the old offset past its end; the view then shows the last full
    // page.
    if (GetVerticalOffset() >= total)
        SetVerticalOffset(total - height);
    // One line less than the scrollable height lifts the quotient a little above the line number
    // before it is cut off. At the very end it overshoots, 30 * 450 / 435 = 31, and the clamp
    // below brings it back to 30.
    const int divisor = total - line - height;
    const int position = divisor > 0 ? last * GetVerticalOffset() / divisor : 0;
    SetScrollPos(SB_VERT, std::clamp(position, 0, last), TRUE);
}

void zafTextViewWnd::OnSize(UINT type, int width, int height) {
    if (width == 0) {
        // Without width nothing is laid out. The range 0 to 1 is not empty, so the bar is not
        // hidden.
        SetScrollRange(SB_VERT, 0, 1, FALSE);
        return;
    }
    // The base goes first, because the title and the scroll range below are read from its layout.
    zhpPageView::OnSize(type, width, height);
    if (GetLayout().GetTextLength() < 1)
        return;
    if (CWnd* parent = GetParent())
        parent->SetWindowText(GetTitle().c_str());
    SetPositionFromOffset(height);
}

void zafTextViewWnd::OnKeyDown(UINT key, UINT, UINT) {
    struct KeyScroll {
        UINT key;
        UINT code;
    };
    static constexpr KeyScroll kKeys[] = {{VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_END, SB_BOTTOM},
                                          {VK_HOME, SB_TOP},     {VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}};
    if (key == VK_ESCAPE) {
        PostMessage(WM_CLOSE);
        return;
    }
    for (const KeyScroll& entry : kKeys) {
        if (entry.key == key) {
            SendMessage(WM_VSCROLL, entry.code, 0);
            return;
        }
    }
    Default();
}

void zafTextViewWnd::OnVScroll(UINT code, int thumb, CWnd*) {
    int low = 0;
    int high = 0;
    GetScrollRange(SB_VERT, &low, &high);
    if (high == 0)
        return;
    const int position = GetScrollPos(SB_VERT);
    const int line = LineHeight();
    CRect client;
    GetClientRect(&client);
    // Whole lines that fit into the client area; 0 when there is no text to measure.
    const int perPage = line > 0 ? client.Height() / line : 0;
    int next = position;
    switch (code) {
    case SB_LINEUP:
        next = position - 1;
        break;
    case SB_LINEDOWN:
        next = position + 1;
        break;
    case SB_PAGEUP:
        // A page keeps one line of the old view. With 10 lines per page, position 12 goes up to 3
        // or down to 21.
        next = line > 0 ? position - perPage + 1 : position;
        break;
    case SB_PAGEDOWN:
        next = line > 0 ? position + perPage - 1 : position;
        break;
    // Only the release of the thumb scrolls; tracking messages during the drag end in the default
    // case.
    case SB_THUMBPOSITION:
        next = thumb;
        break;
    case SB_TOP:
        next = low;
        break;
    case SB_BOTTOM:
        next = high;
        break;
    default:
        return;
    }
    next = std::clamp(next, low, high);
    // At either end of the text nothing moves, so nothing is scrolled or repainted.
    if (next == position)
        return;
    SetScrollPos(SB_VERT, next, TRUE);
    const int oldOffset = GetVerticalOffset();
    const int newOffset = next * line;
    ScrollWindow(0, oldOffset - newOffset);
    SetVerticalOffset(newOffset);
    UpdateWindow();
}
