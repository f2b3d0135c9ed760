// The class "EDIT", of one line or of many.

#include "platform/kernel/clipboard.h"
#include "platform/kernel/codepage.h"
#include "platform/win/control.h"
#include "platform/win/editbuffer.h"
#include "platform/win/editlayout.h"
#include "platform/win/look.h"
#include "platform/win/scrollrequest.h"
#include "platform/win/win.h"

#include <cstring>
#include <utility>

namespace {

constexpr int kLongestText = 0x7FFF;
constexpr UINT kDragTimer = 1;
constexpr UINT kDragIntervalMs = 60;

constexpr char ControlCharacter(char letter) {
    return static_cast<char>(letter - '@');
}

class Edit : public Control {
public:
    using Control::Control;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        return Dispatch<Edit>(
            {&Edit::HandleLife, &Edit::HandleInput, &Edit::HandleEditing, &Edit::HandleSettings, &Edit::HandleLines},
            message, wParam, lParam);
    }

private:
    bool IsMultiLine() const { return HasStyle(ES_MULTILINE); }
    bool IsReadOnly() const { return HasStyle(ES_READONLY); }
    bool ScrollsSideways() const { return HasStyle(ES_AUTOHSCROLL | WS_HSCROLL); }
    bool IsFramed() const { return HasStyle(WS_BORDER) || GetWindowLong(m_window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE; }
    int VisibleLines() const { return std::max(1, RectHeight(m_format) / m_layout.LineHeight()); }
    int LastTopLine() const { return std::max(0, m_layout.LineCount() - VisibleLines()); }
    int LastScrollX() const { return ScrollsSideways() ? std::max(0, m_widest + 1 - RectWidth(m_format)) : 0; }

    Answer HandleLife(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_CREATE:
            m_passwordCharacter = HasStyle(ES_PASSWORD) ? '*' : '\0';
            m_buffer.Assign(InCase(TextFromParam(ParamFromPointer(reinterpret_cast<CREATESTRUCT*>(lParam)->lpszName))));
            OnFontChanged();
            return 0;
        case WM_SIZE:
            FitFormatToClient();
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS | (IsMultiLine() ? 0 : DLGC_HASSETSEL) |
                   (WantsKey(reinterpret_cast<const MSG*>(lParam)) ? DLGC_WANTMESSAGE : 0);
        case WM_SETFOCUS:
            m_hasFocus = true;
            MakeCaret();
            Refresh();
            return Notify(EN_SETFOCUS);
        case WM_KILLFOCUS:
            m_hasFocus = false;
            EndDrag();
            DestroyCaret();
            Invalidate();
            return Notify(EN_KILLFOCUS);
        case WM_SETTEXT:
            m_buffer.Assign(InCase(TextFromParam(lParam)));
            m_topLine = m_scrollX = 0;
            Reflow();
            if (!IsMultiLine())
                NotifyChange();
            return TRUE;
        case WM_GETTEXT:
            return CopyToBuffer(m_buffer.Text(), reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return m_buffer.Length();
        default:
            return std::nullopt;
        }
    }

    Answer HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_CHAR:
            OnCharacter(static_cast<char>(wParam));
            break;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            break;
        case WM_SYSCHAR:
            return wParam == VK_BACK ? Answer(SendMessage(m_window, WM_UNDO)) : std::nullopt;
        case WM_LBUTTONDOWN:
            BeginDrag(PointFromLParam(lParam), wParam & MK_SHIFT);
            break;
        case WM_LBUTTONDBLCLK:
            SelectWord(PositionAt(PointFromLParam(lParam)));
            break;
        case WM_MOUSEMOVE:
            DragTo(PointFromLParam(lParam));
            break;
        case WM_SYSTIMER:
            if (wParam != kDragTimer)
                return std::nullopt;
            DragTo(m_dragPoint.value_or(POINT{}));
            break;
        case WM_LBUTTONUP:
        case WM_CANCELMODE:
            EndDrag();
            break;
        case WM_VSCROLL:
        case EM_SCROLL:
            ScrollTo(RequestedScrollPosition(wParam, lParam, m_topLine, 1, VisibleLines(), LastTopLine()), m_scrollX);
            break;
        case WM_HSCROLL:
            ScrollTo(m_topLine, RequestedScrollPosition(wParam, lParam, m_scrollX, m_averageWidth, RectWidth(m_format),
                                                        LastScrollX()));
            break;
        default:
            return std::nullopt;
        }
        return 0;
    }

    Answer HandleEditing(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case EM_GETSEL:
            return MAKELONG(m_buffer.SelectionStart(), m_buffer.SelectionEnd());
        case EM_SETSEL:
            if (IndexFromParam(LOWORD(lParam)) < 0)
                SetSelection(m_buffer.Caret(), m_buffer.Caret(), wParam == 0);
            else
                SetSelection(LOWORD(lParam), HIWORD(lParam), wParam == 0);
            return TRUE;
        case EM_REPLACESEL:
            Insert(TextFromParam(lParam));
            return 0;
        case WM_COPY:
            return Copy();
        case WM_CUT:
            if (Copy())
                Type("");
            return 0;
        case WM_CLEAR:
            Type("");
            return 0;
        case WM_PASTE:
            if (const auto text = GetClipboardText())
                Type(IsMultiLine() ? *text : text->substr(0, text->find_first_of("\r\n")));
            return 0;
        case EM_CANUNDO:
            return m_buffer.CanUndo();
        case EM_UNDO:
        case WM_UNDO:
            if (IsReadOnly() || !m_buffer.CanUndo())
                return FALSE;
            m_buffer.Undo();
            ShowChange();
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            m_buffer.ForgetUndo();
            return 0;
        default:
            return std::nullopt;
        }
    }

    Answer HandleSettings(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case EM_GETMODIFY:
            return m_buffer.IsModified();
        case EM_SETMODIFY:
            m_buffer.SetModified(wParam != 0);
            return 0;
        case EM_LIMITTEXT:
            m_limit = wParam == 0 ? kLongestText : static_cast<int>(std::min<WPARAM>(wParam, kLongestText));
            return 0;
        case EM_SETREADONLY:
            ChangeStyle(ES_READONLY, wParam ? ES_READONLY : 0);
            return TRUE;
        case EM_GETPASSWORDCHAR:
            return static_cast<unsigned char>(m_passwordCharacter);
        case EM_SETPASSWORDCHAR:
            m_passwordCharacter = static_cast<char>(wParam);
            Reflow();
            return 0;
        case EM_GETRECT:
            *reinterpret_cast<RECT*>(lParam) = m_format;
            return 0;
        case EM_SETRECT:
        case EM_SETRECTNP:
            m_format = *reinterpret_cast<const RECT*>(lParam);
            Reflow();
            return 0;
        case EM_SETTABSTOPS: {
            // Kept in dialog units, so that a new font moves the stops with its own character width.
            const auto* const stops = reinterpret_cast<const int*>(lParam);
            m_tabUnits = stops && wParam ? std::vector<int>(stops, stops + wParam) : std::vector<int>();
            m_layout.SetTabStops(TabUnitsInPixels());
            Reflow();
            return TRUE;
        }
        default:
            return std::nullopt;
        }
    }

    Answer HandleLines(UINT message, WPARAM wParam, LPARAM lParam) {
        const int index = IndexFromParam(wParam);
        const auto lineOf = [&](int position) {
            return m_layout.LineOf(position < 0 ? m_buffer.SelectionStart() : position);
        };
        switch (message) {
        case EM_GETLINECOUNT:
            return m_layout.LineCount();
        case EM_LINEFROMCHAR:
            return lineOf(index);
        case EM_LINEINDEX:
            return index >= m_layout.LineCount() ? -1 : m_layout.LineAt(index < 0 ? CaretLine() : index).start;
        case EM_LINELENGTH:
            return static_cast<LRESULT>(LineText(lineOf(index)).size());
        case EM_GETLINE:
            return index >= 0 && index < m_layout.LineCount() ? CopyLine(index, reinterpret_cast<char*>(lParam)) : 0;
        case EM_GETFIRSTVISIBLELINE:
            return m_topLine;
        case EM_LINESCROLL:
            ScrollTo(m_topLine + PointFromLParam(lParam).x, m_scrollX + PointFromLParam(lParam).y * m_averageWidth);
            return IsMultiLine();
        default:
            return std::nullopt;
        }
    }

    // Changing the text

    std::string InCase(std::string_view text) const {
        std::string converted(text);
        if (HasStyle(ES_UPPERCASE | ES_LOWERCASE))
            std::ranges::transform(converted, converted.begin(),
                                   HasStyle(ES_UPPERCASE) ? AnsiUpperChar : AnsiLowerChar);
        return converted;
    }

    // A change that the user makes.
    void Type(std::string_view text) {
        if (!IsReadOnly())
            Insert(text);
    }

    // Inserts as much as the limit and, where the control does not scroll, its size allow.
    void Insert(std::string_view text) {
        const int kept = m_buffer.Length() - (m_buffer.SelectionEnd() - m_buffer.SelectionStart());
        std::string taken = InCase(text.substr(0, std::max(0, m_limit - kept)));
        taken.resize(FittingLength(taken));
        if (taken.size() < text.size() && taken.ends_with('\r'))
            taken.pop_back();
        if (!taken.empty() || (text.empty() && m_buffer.HasSelection())) {
            m_buffer.ReplaceSelection(taken);
            ShowChange();
        }
        if (taken.size() < text.size()) {
            MessageBeep(MB_OK);
            Notify(EN_MAXTEXT);
        }
    }

    size_t FittingLength(std::string_view text) const {
        if (IsMultiLine() ? HasStyle(ES_AUTOVSCROLL | WS_VSCROLL) : ScrollsSideways())
            return text.size();
        EditLayout trial = m_layout;
        const auto fits = [&](size_t length) {
            std::string result = m_buffer.Text();
            result.replace(m_buffer.SelectionStart(), m_buffer.SelectionEnd() - m_buffer.SelectionStart(), text, 0,
                           length);
            Arrange(trial, result);
            return IsMultiLine() ? trial.LineCount() <= VisibleLines() : trial.LineWidth(0) <= RectWidth(m_format);
        };
        if (fits(text.size()))
            return text.size();
        // By halves: each try lays out the whole text, and the clipboard may hold any amount.
        size_t fitting = 0;
        for (size_t tooLong = text.size(); fitting + 1 < tooLong;) {
            const size_t middle = (fitting + tooLong) / 2;
            (fits(middle) ? fitting : tooLong) = middle;
        }
        return fitting;
    }

    // A password stays in its field.
    bool Copy() const {
        if (!m_buffer.HasSelection() || m_passwordCharacter)
            return false;
        SetClipboardText(m_buffer.SelectedText());
        return true;
    }

    void Erase(int towards) {
        if (IsReadOnly())
            return;
        if (!m_buffer.HasSelection())
            m_buffer.Select(m_buffer.Caret(), towards);
        Insert("");
    }

    void ShowChange() {
        m_wantedX.reset();
        Reflow();
        ScrollToCaret();
        NotifyChange();
    }

    void NotifyChange() const {
        if (Notify(EN_UPDATE))
            Notify(EN_CHANGE);
    }

    std::string_view LineText(int line) const {
        const auto [start, end] = m_layout.LineAt(line);
        return std::string_view(m_buffer.Text()).substr(start, end - start);
    }

    LRESULT CopyLine(int line, char* buffer) const {
        WORD size;
        std::memcpy(&size, buffer, sizeof size);
        return static_cast<LRESULT>(LineText(line).copy(buffer, size));
    }

    // Keyboard

    bool WantsKey(const MSG* key) const {
        if (!IsMultiLine() || !key || (key->message != WM_KEYDOWN && key->message != WM_CHAR))
            return false;
        const bool isForced = IsKeyDown(VK_CONTROL);
        return (key->wParam == VK_RETURN && (isForced || HasStyle(ES_WANTRETURN))) ||
               (key->wParam == VK_TAB && isForced);
    }

    void OnCharacter(char character) {
        switch (character) {
        case '\b':
            return Erase(m_buffer.Before(m_buffer.Caret()));
        case ControlCharacter('C'):
            return Command(WM_COPY);
        case ControlCharacter('X'):
            return Command(WM_CUT);
        case ControlCharacter('V'):
            return Command(WM_PASTE);
        case ControlCharacter('Z'):
            return Command(WM_UNDO);
        case '\r':
        case '\n':
        case '\t':
            return IsMultiLine() ? Type(character == '\t' ? "\t" : "\r\n") : MessageBeep(MB_OK);
        default:
            if (static_cast<unsigned char>(character) >= ' ' && character != '\x7F')
                Type({&character, 1});
        }
    }

    // Through the window procedure, so that a subclass sees it.
    void Command(UINT message) const { SendMessage(m_window, message); }

    void OnKey(UINT key) {
        const bool shift = IsKeyDown(VK_SHIFT);
        const bool control = IsKeyDown(VK_CONTROL);
        if (key == VK_DELETE && shift && m_buffer.HasSelection())
            Command(WM_CUT);
        else if (key == VK_DELETE)
            Erase(m_buffer.After(m_buffer.Caret()));
        else if (key == VK_INSERT && shift != control)
            Command(shift ? WM_PASTE : WM_COPY);
        else if (key == VK_TAB && control && IsMultiLine())
            Type("\t");
        else if (IsMultiLine() && (key == VK_UP || key == VK_DOWN))
            MoveByLines(key == VK_UP ? -1 : 1, shift);
        else if (IsMultiLine() && (key == VK_PRIOR || key == VK_NEXT))
            MoveByPage(key == VK_PRIOR ? -VisibleLines() : VisibleLines(), shift);
        else if (const auto position = PositionForKey(key, shift, control))
            MoveCaret(*position, shift);
    }

    std::optional<int> PositionForKey(UINT key, bool shift, bool control) const {
        const int caret = m_buffer.Caret();
        const bool collapses = m_buffer.HasSelection() && !shift;
        // Word by word would give away where a password has its blanks.
        const bool byWord = control && !m_passwordCharacter;
        switch (key) {
        case VK_LEFT:
        case VK_UP:
            return byWord      ? m_buffer.WordStartBefore(caret)
                   : collapses ? m_buffer.SelectionStart()
                               : m_buffer.Before(caret);
        case VK_RIGHT:
        case VK_DOWN:
            return byWord      ? m_buffer.WordStartAfter(caret)
                   : collapses ? m_buffer.SelectionEnd()
                               : m_buffer.After(caret);
        case VK_HOME:
            return control ? 0 : m_layout.LineAt(CaretLine()).start;
        case VK_END:
            return control ? m_buffer.Length() : m_layout.PositionAt(CaretLine(), m_widest + 1);
        default:
            return std::nullopt;
        }
    }

    void MoveByLines(int lines, bool extends) {
        const int x = m_wantedX.value_or(CaretPoint().x + m_scrollX);
        const int line = std::clamp(CaretLine() + lines, 0, m_layout.LineCount() - 1);
        MoveCaret(m_layout.PositionAt(line, x - m_scrollX - LineLeft(line)), extends);
        m_wantedX = x;
    }

    void MoveByPage(int lines, bool extends) {
        ScrollTo(m_topLine + lines, m_scrollX);
        MoveByLines(lines, extends);
    }

    // Mouse

    int PositionAt(POINT point) const {
        const int below = point.y - m_format.top;
        const int row = below < 0 ? -1 : below / m_layout.LineHeight();
        const int line = std::clamp(m_topLine + row, 0, m_layout.LineCount() - 1);
        return m_layout.PositionAt(line, point.x - LineLeft(line));
    }

    void BeginDrag(POINT point, bool extends) {
        const int position = PositionAt(point);
        SetFocus(m_window);
        if (!m_hasFocus)
            return;
        MoveCaret(position, extends);
        m_dragPoint = point;
        SetCapture(m_window);
        // Keeps the text scrolling while the mouse rests outside.
        SetSystemTimer(m_window, kDragTimer, kDragIntervalMs, nullptr);
    }

    void DragTo(POINT point) {
        if (m_dragPoint)
            MoveCaret(PositionAt(*(m_dragPoint = point)), true);
    }

    void EndDrag() {
        if (!std::exchange(m_dragPoint, std::nullopt))
            return;
        KillSystemTimer(m_window, kDragTimer);
        if (GetCapture() == m_window)
            ReleaseCapture();
    }

    // Selection and view

    void SelectWord(int position) {
        if (m_passwordCharacter)
            m_buffer.Select(0, m_buffer.Length());
        else
            m_buffer.SelectWordAt(position);
        ScrollToCaret();
    }

    void SetSelection(int start, int end, bool scrolls) {
        m_buffer.Select(start, end);
        m_wantedX.reset();
        if (scrolls)
            ScrollToCaret();
        else
            Refresh();
    }

    void MoveCaret(int position, bool extends) { SetSelection(extends ? m_buffer.Anchor() : position, position, true); }

    int CaretLine() const { return m_layout.LineOf(m_buffer.Caret()); }

    int LineLeft(int line) const {
        const int spare = std::max(0, RectWidth(m_format) - 1 - m_layout.LineWidth(line));
        return m_format.left - m_scrollX + (HasStyle(ES_RIGHT) ? spare : HasStyle(ES_CENTER) ? spare / 2 : 0);
    }

    int LineTop(int line) const { return m_format.top + (line - m_topLine) * m_layout.LineHeight(); }

    POINT CaretPoint() const {
        const int line = CaretLine();
        return {LineLeft(line) + m_layout.XOf(line, m_buffer.Caret()), LineTop(line)};
    }

    void MakeCaret() const {
        CreateCaret(m_window, nullptr, 1, m_layout.LineHeight());
        ShowCaret(m_window);
    }

    void OnFontChanged() override {
        m_layout.SetFont(Font());
        m_averageWidth = FontMetrics().tmAveCharWidth;
        if (IsMultiLine())
            m_layout.SetTabStops(TabUnitsInPixels());
        if (m_hasFocus)
            MakeCaret();
        FitFormatToClient();
    }

    std::vector<int> TabUnitsInPixels() const {
        return TabStopsFromMessage(m_tabUnits.size(), reinterpret_cast<LPARAM>(m_tabUnits.data()));
    }

    void FitFormatToClient() {
        constexpr int kMargin = 2;
        m_format = GetClientRect(m_window);
        if (IsFramed()) {
            const int spare = m_format.bottom - m_layout.LineHeight();
            InflateRect(&m_format, -kMargin, 0);
            m_format.top = std::clamp(spare / 2, 0, IsMultiLine() ? 1 : 2 * kMargin);
        }
        Reflow();
    }

    void Arrange(EditLayout& layout, const std::string& text) const {
        if (IsMultiLine())
            layout.SetLines(text, ScrollsSideways() ? std::nullopt : std::optional(RectWidth(m_format) - 1));
        else
            layout.SetSingleLine(m_passwordCharacter ? std::string(text.size(), m_passwordCharacter) : text);
    }

    void Reflow() {
        Arrange(m_layout, m_buffer.Text());
        m_widest = m_layout.WidestLine();
        ScrollTo(m_topLine, m_scrollX);
    }

    void ScrollToCaret() {
        const int width = RectWidth(m_format);
        const int x = m_layout.XOf(CaretLine(), m_buffer.Caret());
        // Jumps a little further than needed, so that some of the text ahead shows.
        const int scrollX = x < m_scrollX ? x - width / 4 : x >= m_scrollX + width ? x - width * 3 / 4 : m_scrollX;
        ScrollTo(std::clamp(m_topLine, CaretLine() - VisibleLines() + 1, CaretLine()), scrollX);
    }

    void ScrollTo(int topLine, int scrollX) {
        m_topLine = std::clamp(topLine, 0, LastTopLine());
        m_scrollX = std::clamp(scrollX, 0, LastScrollX());
        if (HasStyle(WS_VSCROLL))
            UpdateScrollBar(SB_VERT, m_topLine, LastTopLine());
        if (HasStyle(WS_HSCROLL))
            UpdateScrollBar(SB_HORZ, m_scrollX, LastScrollX());
        Refresh();
    }

    // The range is never empty, because that would take the bar away.
    void UpdateScrollBar(int bar, int position, int last) const {
        SetScrollRange(m_window, bar, 0, std::max(1, last), FALSE);
        EnableScrollBar(m_window, bar, last > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        SetScrollPos(m_window, bar, position, TRUE);
    }

    void Refresh() const {
        Invalidate();
        if (!m_hasFocus)
            return;
        const POINT caret = CaretPoint();
        // Blanks may hang over the edge of a wrapped line; the caret does not follow them.
        SetCaretPos(ScrollsSideways() ? caret.x : std::min(caret.x, m_format.right - 1), caret.y);
    }

    void Paint(HDC dc) override {
        const RECT client = GetClientRect(m_window);
        FillRect(dc, &client, PrepareColors(dc, CTLCOLOR_EDIT));
        SaveDC(dc);
        if (!IsEnabled())
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkMode(dc, TRANSPARENT);
        IntersectClipRect(dc, m_format.left, m_format.top, m_format.right, m_format.bottom);
        for (int line = m_topLine; line < m_layout.LineCount() && LineTop(line) < m_format.bottom; ++line)
            PaintLine(dc, line);
        RestoreDC(dc, -1);
    }

    void PaintLine(HDC dc, int line) const {
        const auto [start, end] = m_layout.LineAt(line);
        const int left = LineLeft(line);
        const int top = LineTop(line);
        const auto draw = [&](int from, int to) {
            const std::string_view text = std::string_view(m_layout.Text()).substr(0, to);
            for (int x = m_layout.XOf(line, from); from < to && left + x < m_format.right;) {
                const int stop = static_cast<int>(std::min(text.find('\t', from), text.size()));
                TextOut(dc, left + x, top, &text[from], stop - from);
                x = m_layout.XAfter(x, text.substr(from, stop + 1 - from));
                from = stop + 1;
            }
        };
        draw(start, end);
        const int from = std::max(start, m_buffer.SelectionStart());
        const int to = std::min(end, m_buffer.SelectionEnd());
        if (from >= to || !(m_hasFocus || HasStyle(ES_NOHIDESEL)))
            return;
        FillSysColor(dc, {left + m_layout.XOf(line, from), top, left + m_layout.XOf(line, to), LineTop(line + 1)},
                     COLOR_HIGHLIGHT);
        const COLORREF plain = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        draw(from, to);
        SetTextColor(dc, plain);
    }

    EditBuffer m_buffer;
    EditLayout m_layout;
    int m_limit = kLongestText;
    char m_passwordCharacter = '\0';
    RECT m_format; // where the text goes
    int m_averageWidth = 1;
    std::vector<int> m_tabUnits; // as EM_SETTABSTOPS gave them; none for the default
    int m_widest = 0;
    int m_topLine = 0;
    int m_scrollX = 0;
    std::optional<int> m_wantedX; // the column that moving up and down keeps to
    std::optional<POINT> m_dragPoint;
    bool m_hasFocus = false;
};

} // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowObjectProc<Edit>(window, message, wParam, lParam);
}
