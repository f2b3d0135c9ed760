#include "platform/win/listbox.h"

#include "platform/kernel/codepage.h"
#include "platform/win/look.h"
#include "platform/win/scrollrequest.h"
#include "platform/win/win.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kMaxItems = 0x7FFF;
constexpr int kTextIndent = 2;
constexpr int kSidewaysStep = 8;
constexpr UINT kTrackTimer = 1;
constexpr UINT kTrackIntervalMs = 60;

// The owner's answers to WM_VKEYTOITEM and WM_CHARTOITEM, beside an index.
constexpr int kDoDefault = -1;
constexpr int kDone = -2;

// Sorts as a German dictionary does: without regard to case, a letter with an accent beside the plain one.
std::string SortKey(std::string_view text) {
    constexpr std::string_view kPlainLetters = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTS"; // of the bytes 0xC0 to 0xDF
    std::string key = AnsiUpperText(text);
    for (char& character : key) {
        if (const size_t index = static_cast<unsigned char>(character) - size_t{0xC0}; index < kPlainLetters.size())
            character = kPlainLetters[index];
    }
    return key;
}

} // namespace

LRESULT ListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch<ListBox>({&ListBox::HandleLife, &ListBox::HandleContents, &ListBox::HandleSelection,
                              &ListBox::HandleView, &ListBox::HandleInput},
                             message, wParam, lParam);
}

ListBox::Answer ListBox::HandleLife(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CREATE:
        m_scrollStyles = GetWindowStyle(m_window) & (WS_VSCROLL | WS_HSCROLL);
        m_redraws = !HasStyle(LBS_NOREDRAW);
        m_itemHeight = FontMetrics().tmHeight;
        if (HasStyle(LBS_OWNERDRAWFIXED))
            m_itemHeight = Measure(0, 0);
        OnFontChanged();
        return 0;
    case WM_DESTROY:
        while (Count() > 0)
            Delete(Count() - 1);
        return 0;
    case WM_SIZE:
        FitHeight();
        Refresh();
        return 0;
    case WM_SETREDRAW:
        m_redraws = wParam != 0;
        Refresh();
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_hasFocus = message == WM_SETFOCUS;
        EndTracking();
        Refresh();
        return Notify(m_hasFocus ? LBN_SETFOCUS : LBN_KILLFOCUS);
    default:
        return std::nullopt;
    }
}

// Contents

ListBox::Answer ListBox::HandleContents(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexFromParam(wParam);
    switch (message) {
    case LB_ADDSTRING:
        return Insert(HasStyle(LBS_SORT) ? SortedPlace(lParam) : Count(), lParam);
    case LB_INSERTSTRING:
        return Insert(index == -1 ? Count() : index, lParam);
    case LB_DELETESTRING:
        if (!IsItem(index))
            return LB_ERR;
        Delete(index);
        Refresh();
        return Count();
    case LB_RESETCONTENT:
        while (Count() > 0)
            Delete(Count() - 1);
        Refresh();
        return 0;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
        return IsItem(index) ? CopyText(index, message == LB_GETTEXT ? lParam : 0) : LB_ERR;
    case LB_GETITEMDATA:
        return IsItem(index) ? m_items[index].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!IsItem(index))
            return LB_ERR;
        m_items[index].data = lParam;
        return TRUE;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Find(index, lParam, message == LB_FINDSTRINGEXACT);
    default:
        return std::nullopt;
    }
}

int ListBox::Insert(int index, LPARAM value) {
    if (index < 0 || index > Count())
        return LB_ERR;
    if (Count() == kMaxItems)
        return LB_ERRSPACE;
    // They stay with their entry, but at the top of a list that is only being filled.
    for (int* position : {&m_caret, &m_anchor})
        *position += IsItem(*position) && *position >= index && (*position > 0 || m_items[0].isSelected);
    m_items.insert(m_items.begin() + index, HasStrings() ? Item{std::string(TextFromParam(value)), 0, m_itemHeight}
                                                         : Item{"", value, m_itemHeight});
    if (HasStyle(LBS_OWNERDRAWVARIABLE)) {
        // The owner may read the entry while it measures it, and may do anything else.
        const int height = Measure(index, value);
        if (IsItem(index))
            m_items[index].height = height;
    }
    Refresh();
    return index;
}

void ListBox::Delete(int index) {
    if (IsOwnerDrawn()) {
        const DELETEITEMSTRUCT item{ODT_LISTBOX, Id(), static_cast<UINT>(index), m_window, m_items[index].data};
        SendMessage(Owner(), WM_DELETEITEM, Id(), ParamFromPointer(&item));
    }
    if (!IsItem(index))
        return;
    m_items.erase(m_items.begin() + index);
    for (int* position : {&m_caret, &m_anchor, &m_top})
        *position -= *position > 0 && (*position > index || *position == Count());
}

int ListBox::Compare(LPARAM value, int index) const {
    if (HasStrings())
        return SortKey(TextFromParam(value)).compare(SortKey(m_items[index].text));
    const COMPAREITEMSTRUCT pair{
        ODT_LISTBOX, Id(), m_window, static_cast<UINT>(-1), value, static_cast<UINT>(index), m_items[index].data};
    return static_cast<int>(SendMessage(Owner(), WM_COMPAREITEM, Id(), ParamFromPointer(&pair)));
}

int ListBox::SortedPlace(LPARAM value) const {
    int low = 0;
    for (int high = Count(); low < std::min(high, Count());) {
        const int middle = (low + std::min(high, Count())) / 2;
        if (Compare(value, middle) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Goes round from the entry after `after`. An empty beginning matches nothing.
int ListBox::Find(int after, LPARAM value, bool isExact) const {
    const std::string_view wanted = HasStrings() ? TextFromParam(value) : "";
    const auto matches = [&](int index) {
        const std::string_view text = m_items[index].text;
        if (!HasStrings())
            return HasStyle(LBS_SORT) ? Compare(value, index) == 0 : m_items[index].data == value;
        return isExact ? EqualsIgnoringCase(text, wanted)
                       : !wanted.empty() && EqualsIgnoringCase(text.substr(0, wanted.size()), wanted);
    };
    const int first = IsItem(after) ? after + 1 : 0;
    for (int step = 0; step < Count(); ++step) {
        if (const int index = (first + step) % Count(); matches(index))
            return index;
    }
    return LB_ERR;
}

LRESULT ListBox::CopyText(int index, LPARAM buffer) const {
    const Item& item = m_items[index];
    if (buffer && HasStrings())
        std::memcpy(reinterpret_cast<void*>(buffer), item.text.c_str(), item.text.size() + 1);
    else if (buffer)
        std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof item.data);
    return static_cast<LRESULT>(HasStrings() ? item.text.size() : sizeof item.data);
}

int ListBox::Measure(int index, LPARAM data) const {
    MEASUREITEMSTRUCT item{ODT_LISTBOX,
                           Id(),
                           static_cast<UINT>(index),
                           static_cast<UINT>(GetClientRect(m_window).right),
                           static_cast<UINT>(m_itemHeight),
                           data};
    SendMessage(Owner(), WM_MEASUREITEM, Id(), ParamFromPointer(&item));
    return std::clamp<int>(LOWORD(item.itemHeight), 1, kMaxItems);
}

// Selection

ListBox::Answer ListBox::HandleSelection(UINT message, WPARAM wParam, LPARAM lParam) {
    int index = IndexFromParam(wParam);
    switch (message) {
    case LB_GETCURSEL:
        return IsMultiple() && Count() > 0 ? m_caret : FirstSelected();
    case LB_SELECTSTRING:
        if (index = Find(index, lParam, false); index == LB_ERR)
            return LB_ERR;
        SelectOnly(index);
        return index;
    case LB_SETCURSEL:
        if (IsMultiple() || (index != -1 && !IsItem(index)))
            return LB_ERR;
        SelectOnly(index);
        return index;
    case LB_GETSEL:
        return IsItem(index) ? m_items[index].isSelected : LB_ERR;
    case LB_SETSEL:
        index = IndexFromParam(LOWORD(lParam));
        if (!IsMultiple() || (index != -1 && !IsItem(index)))
            return LB_ERR;
        SelectRange(std::max(index, 0), index == -1 ? Count() : index, wParam != 0);
        if (wParam && index != -1)
            MoveCaret(m_anchor = index);
        return LB_OKAY;
    case LB_SELITEMRANGE:
        if (!IsMultiple())
            return LB_ERR;
        SelectRange(LOWORD(lParam), HIWORD(lParam), wParam != 0);
        return LB_OKAY;
    case LB_GETSELCOUNT:
        return IsMultiple() ? std::ranges::count_if(m_items, &Item::isSelected) : LB_ERR;
    case LB_GETSELITEMS:
        return IsMultiple() ? CopySelection(index, reinterpret_cast<int*>(lParam)) : LB_ERR;
    case LB_GETCARETINDEX:
        return m_caret;
    case LB_SETCARETINDEX:
        if (!IsItem(index))
            return LB_ERR;
        MoveCaret(index);
        return LB_OKAY;
    default:
        return std::nullopt;
    }
}

int ListBox::FirstSelected() const {
    const auto selected = std::ranges::find_if(m_items, &Item::isSelected);
    return selected == m_items.end() ? LB_ERR : static_cast<int>(selected - m_items.begin());
}

void ListBox::SelectRange(int from, int to, bool isSelected) {
    for (int index = std::max(0, std::min(from, to)); index <= std::max(from, to) && index < Count(); ++index)
        m_items[index].isSelected = isSelected;
    Refresh();
}

void ListBox::SelectOnly(int index) {
    SelectRange(0, Count(), false);
    if (!IsItem(index))
        return;
    m_items[index].isSelected = true;
    MoveCaret(m_anchor = index);
}

LRESULT ListBox::CopySelection(int room, int* indexes) const {
    int count = 0;
    for (int index = 0; index < Count() && count < room; ++index) {
        if (m_items[index].isSelected)
            indexes[count++] = index;
    }
    return count;
}

void ListBox::MoveCaret(int index) {
    m_caret = index;
    ScrollTo(std::clamp(m_top, TopForBottom(index), index), m_scrollX);
}

// Input

ListBox::Answer ListBox::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        break;
    case WM_CHAR:
        OnCharacter(static_cast<char>(wParam));
        break;
    case WM_LBUTTONDOWN:
        SetFocus(m_window);
        if (m_hasFocus && ItemAt(PointFromLParam(lParam)) != -1)
            BeginTracking(PointFromLParam(lParam), wParam);
        break;
    case WM_LBUTTONDBLCLK:
        if (ItemAt(PointFromLParam(lParam)) != -1)
            NotifyUserChange(LBN_DBLCLK);
        break;
    case WM_MOUSEMOVE:
        if (IsTracking())
            TrackTo(PointFromLParam(lParam));
        break;
    case WM_SYSTIMER:
        if (IsTracking())
            TrackTo(*m_trackedPoint);
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (IsTracking()) {
            EndTracking();
            NotifyUserChange(LBN_SELCHANGE);
        }
        break;
    default:
        return std::nullopt;
    }
    return 0;
}

void ListBox::NotifyUserChange(UINT code) const {
    if (HasStyle(LBS_NOTIFY))
        Notify(code);
}

int ListBox::AskOwnerForItem(UINT message, WPARAM key) const {
    if (!HasStyle(LBS_WANTKEYBOARDINPUT))
        return kDoDefault;
    const LPARAM about = MAKELPARAM(HandleNumber(m_window), m_caret);
    return static_cast<int16_t>(SendMessage(Owner(), message, key, about));
}

std::optional<int> ListBox::ItemForKey(UINT key) const {
    // Without a selection the first press selects the entry that has the caret.
    const int step = IsMultiple() || FirstSelected() != LB_ERR ? 1 : 0;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        return m_caret - step;
    case VK_DOWN:
    case VK_RIGHT:
        return m_caret + step;
    case VK_PRIOR:
        return m_caret - PageSize();
    case VK_NEXT:
        return m_caret + PageSize();
    case VK_HOME:
        return 0;
    case VK_END:
        return Count() - 1;
    default:
        return std::nullopt;
    }
}

void ListBox::OnKey(UINT key) {
    const int answer = AskOwnerForItem(WM_VKEYTOITEM, key);
    if (answer == kDone || Count() == 0)
        return;
    if (key == VK_SPACE && answer == kDoDefault) {
        if (HasStyle(LBS_EXTENDEDSEL) ? IsKeyDown(VK_CONTROL) : IsMultiple())
            SelectRange(m_caret, m_caret, !m_items[m_caret].isSelected);
        else
            SelectOnly(m_caret);
        NotifyUserChange(LBN_SELCHANGE);
    } else if (const std::optional<int> index = answer >= 0 ? answer : ItemForKey(key)) {
        ChooseByKey(std::clamp(*index, 0, Count() - 1), IsKeyDown(VK_SHIFT));
    }
}

void ListBox::OnCharacter(char character) {
    if (static_cast<unsigned char>(character) <= ' ')
        return;
    const char beginning[] = {character, '\0'};
    const int after = IsMultiple() ? m_caret : FirstSelected();
    const int index = HasStrings() ? Find(after, ParamFromPointer(beginning), false)
                                   : AskOwnerForItem(WM_CHARTOITEM, static_cast<unsigned char>(character));
    if (IsItem(index))
        ChooseByKey(index, false);
}

void ListBox::ChooseByKey(int index, bool extends) {
    const bool isExtended = HasStyle(LBS_EXTENDEDSEL);
    if (isExtended && extends) {
        SelectRange(0, Count(), false);
        SelectRange(m_anchor, index, true);
        MoveCaret(index);
    } else if (isExtended ? IsKeyDown(VK_CONTROL) : IsMultiple()) {
        MoveCaret(index);
    } else if (IsMultiple() || index != FirstSelected()) {
        SelectOnly(index);
    } else {
        return MoveCaret(index);
    }
    NotifyUserChange(LBN_SELCHANGE);
}

void ListBox::BeginTracking(POINT point, WPARAM keys) {
    const int index = ItemAt(point);
    const bool isExtended = HasStyle(LBS_EXTENDEDSEL);
    if (isExtended && keys & MK_SHIFT) {
        if (!(keys & MK_CONTROL))
            SelectRange(0, Count(), false);
        SelectRange(m_anchor, index, true);
    } else if (isExtended ? keys & MK_CONTROL : IsMultiple()) {
        SelectRange(index, index, !m_items[index].isSelected);
        m_anchor = index;
    } else {
        SelectOnly(index);
    }
    MoveCaret(index);
    m_trackedPoint = point;
    SetCapture(m_window);
    // Keeps the list scrolling while the mouse rests above or below it.
    SetSystemTimer(m_window, kTrackTimer, kTrackIntervalMs, nullptr);
}

void ListBox::TrackTo(POINT point) {
    const int bottom = GetClientRect(m_window).bottom;
    // A click on a half-hidden entry scrolls it into view; the mouse, at rest, must not then take the next one.
    if (std::exchange(m_trackedPoint, point) == point && point.y >= 0 && point.y < bottom)
        return;
    int index = ItemAt({0, std::clamp(point.y, 0, std::max(0, bottom - 1))});
    index = index == -1 ? Count() - 1 : index + (point.y < 0 ? -1 : point.y >= bottom ? 1 : 0);
    if (!IsItem(index) || index == m_caret)
        return;
    if (HasStyle(LBS_EXTENDEDSEL)) {
        const bool isSelecting = m_items[m_anchor].isSelected;
        SelectRange(m_anchor, m_caret, false);
        SelectRange(m_anchor, index, isSelecting);
    } else if (!IsMultiple()) {
        SelectOnly(index);
    }
    MoveCaret(index);
}

void ListBox::EndTracking() {
    if (!std::exchange(m_trackedPoint, std::nullopt))
        return;
    KillSystemTimer(m_window, kTrackTimer);
    if (GetCapture() == m_window)
        ReleaseCapture();
}

// View

ListBox::Answer ListBox::HandleView(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = IndexFromParam(wParam);
    const bool isVariable = HasStyle(LBS_OWNERDRAWVARIABLE);
    switch (message) {
    case WM_VSCROLL:
        ScrollTo(RequestedScrollPosition(wParam, lParam, m_top, 1, PageSize(), LastTop()), m_scrollX);
        return 0;
    case WM_HSCROLL:
        ScrollTo(m_top, RequestedScrollPosition(wParam, lParam, m_scrollX, kSidewaysStep, GetClientRect(m_window).right,
                                                LastScrollX()));
        return 0;
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (!IsItem(index))
            return LB_ERR;
        ScrollTo(index, m_scrollX);
        return LB_OKAY;
    case LB_GETITEMRECT:
        if (!IsItem(index))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
        return TRUE;
    case LB_GETITEMHEIGHT:
        return isVariable && !IsItem(index) ? LB_ERR : HeightOf(index);
    case LB_SETITEMHEIGHT:
        if ((isVariable && !IsItem(index)) || static_cast<int16_t>(lParam) <= 0)
            return LB_ERR;
        (isVariable ? m_items[index].height : m_itemHeight) = LOWORD(lParam);
        FitHeight();
        Refresh();
        return LB_OKAY;
    case LB_SETTABSTOPS:
        m_tabStops = TabStopsFromMessage(wParam, lParam);
        Refresh();
        return HasStyle(LBS_USETABSTOPS);
    case LB_GETHORIZONTALEXTENT:
        return m_contentWidth;
    case LB_SETHORIZONTALEXTENT:
        m_contentWidth = LOWORD(wParam);
        Refresh();
        return 0;
    default:
        return std::nullopt;
    }
}

int ListBox::HeightOf(int index) const {
    return HasStyle(LBS_OWNERDRAWVARIABLE) && IsItem(index) ? m_items[index].height : m_itemHeight;
}

RECT ListBox::ItemRect(int index) const {
    int top = 0;
    for (int between = std::min(index, m_top); between < std::max(index, m_top); ++between)
        top += index > m_top ? HeightOf(between) : -HeightOf(between);
    return {-m_scrollX, top, GetClientRect(m_window).right, top + HeightOf(index)};
}

int ListBox::ItemAt(POINT point) const {
    const RECT client = GetClientRect(m_window);
    int bottom = 0;
    for (int index = m_top; PtInRect(&client, point) && index < Count(); ++index) {
        if (point.y < (bottom += HeightOf(index)))
            return index;
    }
    return -1;
}

int ListBox::TopForBottom(int index) const {
    int room = GetClientRect(m_window).bottom - HeightOf(index);
    while (index > 0 && (room -= HeightOf(index - 1)) >= 0)
        --index;
    return std::max(index, 0);
}

// A page keeps one entry of the page before it in view.
int ListBox::PageSize() const {
    const int last = ItemAt({0, GetClientRect(m_window).bottom - 1});
    return std::max(1, (last == -1 ? Count() - 1 : last) - m_top);
}

int ListBox::LastScrollX() const {
    return std::max(0, m_contentWidth - GetClientRect(m_window).right);
}

void ListBox::ScrollTo(int top, int scrollX) {
    m_top = top;
    m_scrollX = scrollX;
    Refresh();
}

void ListBox::Refresh() {
    m_top = std::clamp(m_top, 0, LastTop());
    m_scrollX = std::clamp(m_scrollX, 0, LastScrollX());
    if (!m_redraws)
        return;
    if (m_scrollStyles & WS_VSCROLL)
        UpdateScrollBar(SB_VERT, m_top, LastTop());
    if (m_scrollStyles & WS_HSCROLL)
        UpdateScrollBar(SB_HORZ, m_scrollX, LastScrollX());
    Invalidate();
}

void ListBox::UpdateScrollBar(int bar, int position, int last) const {
    const bool stays = HasStyle(LBS_DISABLENOSCROLL);
    SetScrollRange(m_window, bar, 0, stays ? std::max(1, last) : last, FALSE);
    if (stays)
        EnableScrollBar(m_window, bar, last > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    SetScrollPos(m_window, bar, position, TRUE);
}

// Shortens the list to whole entries. It starts from the height last asked for, so that a change of font or frame
// does not shorten it again and again.
void ListBox::FitHeight() {
    if (HasStyle(LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE))
        return;
    const RECT window = GetWindowRect(m_window);
    if (RectHeight(window) != m_fittedHeight)
        m_requestedHeight = RectHeight(window);
    // A horizontal bar comes and goes; it counts as room for entries.
    const int bar = HasStyle(WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) - 1 : 0;
    const int room = m_requestedHeight - (RectHeight(window) - GetClientRect(m_window).bottom) + bar;
    m_fittedHeight = m_requestedHeight - (room > m_itemHeight ? room % m_itemHeight : 0);
    if (m_fittedHeight != RectHeight(window))
        SetWindowPos(m_window, nullptr, 0, 0, RectWidth(window), m_fittedHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBox::OnFontChanged() {
    if (!IsOwnerDrawn())
        m_itemHeight = std::max(1, FontMetrics().tmHeight);
    m_tabStops = TabStopsFromMessage(0, 0);
    FitHeight();
    Refresh();
}

void ListBox::Paint(HDC dc) {
    const RECT client = GetClientRect(m_window);
    FillRect(dc, &client, PrepareColors(dc, CTLCOLOR_LISTBOX));
    RECT rect = ItemRect(m_top);
    for (int index = m_top; index < Count() && rect.top < client.bottom; ++index, rect.top = rect.bottom) {
        rect.bottom = rect.top + HeightOf(index);
        if (RectVisible(dc, &rect))
            PaintItem(dc, index, rect);
    }
    const RECT caret = ItemRect(m_caret);
    if (!ShowsCaret() || !RectVisible(dc, &caret))
        return;
    if (IsOwnerDrawn())
        AskOwnerToDraw(dc, m_caret, ODA_FOCUS, caret);
    else
        DrawFocusRect(dc, &caret);
}

void ListBox::PaintItem(HDC dc, int index, const RECT& rect) const {
    if (IsOwnerDrawn())
        return AskOwnerToDraw(dc, index, ODA_DRAWENTIRE, rect);
    const Item& item = m_items[index];
    SaveDC(dc);
    SetBkMode(dc, TRANSPARENT);
    if (item.isSelected) {
        FillSysColor(dc, rect, IsEnabled() ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsEnabled()) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const int left = rect.left + kTextIndent;
    if (HasStyle(LBS_USETABSTOPS))
        TabbedTextOut(dc, left, rect.top, item.text.c_str(), -1, static_cast<int>(m_tabStops.size()), m_tabStops.data(),
                      left);
    else
        TextOut(dc, left, rect.top, item.text.c_str(), -1);
    RestoreDC(dc, -1);
}

// An empty list has its caret drawn for the entry -1.
void ListBox::AskOwnerToDraw(HDC dc, int index, UINT action, const RECT& rect) const {
    const Item none;
    const Item& item = IsItem(index) ? m_items[index] : none;
    const UINT state =
        (item.isSelected ? ODS_SELECTED : 0) | (action == ODA_FOCUS ? ODS_FOCUS : 0) | (IsEnabled() ? 0 : ODS_DISABLED);
    const DRAWITEMSTRUCT request{
        ODT_LISTBOX, Id(), static_cast<UINT>(IsItem(index) ? index : -1), action, state, m_window, dc, rect, item.data};
    SaveDC(dc);
    SendMessage(Owner(), WM_DRAWITEM, Id(), ParamFromPointer(&request));
    RestoreDC(dc, -1);
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<ListBox>(window, message, wParam, lParam);
}
