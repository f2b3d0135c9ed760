/*
 * Runs the modal list from which the user opens or removes a form. BuildList reads the radio
 * buttons and the check box, makes the matching source and lets it fill the list; each line
 * carries a pointer as item data, which drawing, opening and removing read back through that
 * source or directly. The choice and the layout are stored in the target, so they outlast the
 * dialog. OnInitDialog has to subclass the list and set the buttons before the first BuildList.
 * Notices about changed or removed forms are handed to the current source.
 */
#include "formview/zfmFormsListDlg.h"

#include "formview/zfmFormHost.h"
#include "formview/zfmFormsListTarget.h"
#include "formview/zfmRemoveForm.h"
#include "foundation/zccResString.h"
#include "platform/mfc/dc.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"

#include <algorithm>
#include <array>

namespace {

// Also the dialog's answer after a choice: zfmFormsListTarget::Run opens the selection only when
// the answer equals kCmdAllForms, so the two values must stay equal.
constexpr int kIdOpen = 24000;
constexpr int kIdRemove = 24001;
// The two radio buttons need neighbouring ids in this order, because CheckRadioButton clears the
// whole range from the first to the last.
constexpr int kIdReturnForms = 24002;
constexpr int kIdAllForms = 24003;
constexpr int kIdList = 24004;
constexpr int kIdShowWorksheets = 24010;
constexpr int kIdLegend = 24012;
constexpr int kListMenu = 24000;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 0x80);

struct CategoryLook {
    uint16_t textId; // 0: none
    bool bold;
    COLORREF colour;
};

// Gives the list and the legend the same look for a category. Category 5, for example, is bold
// green with text 12155; an unknown category or 0 is bold black and has no text.
CategoryLook LookOf(uint16_t category) {
    switch (category) {
    case 1:
        return {12157, false, kBlack};
    case 2:
        return {12153, true, kBlack};
    case 3:
        return {12156, false, kBlack};
    case 4:
        return {12154, false, RGB(0, 0, 0xFF)};
    case 5:
        return {12155, true, RGB(0, 0x80, 0)};
    default:
        return {0, true, kBlack};
    }
}

// Converts the two corners one by one, since GetWindowRect answers in screen coordinates while
// MoveWindow on a child expects the parent's client coordinates.
CRect ClientRectOf(const CWnd& parent, int id) {
    CRect rect;
    if (const CWnd* control = parent.GetDlgItem(id)) {
        control->GetWindowRect(&rect);
        parent.ScreenToClient(reinterpret_cast<POINT*>(&rect.left));
        parent.ScreenToClient(reinterpret_cast<POINT*>(&rect.right));
    }
    return rect;
}

} // namespace

BEGIN_MESSAGE_MAP(zfmFormsListDlg, zafDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DRAWITEM()
    ON_WM_PAINT()
    ON_MESSAGE(kMsgFormChanged, OnFormChanged)
    ON_MESSAGE(kMsgFormTouched, OnFormTouched)
    ON_COMMAND(kIdOpen, OnOpen)
    ON_COMMAND(kIdRemove, OnRemove)
    ON_COMMAND(kDone, OnDone)
    ON_BN_CLICKED(kIdReturnForms, OnSourceClicked)
    ON_BN_CLICKED(kIdAllForms, OnSourceClicked)
    ON_BN_CLICKED(kIdShowWorksheets, OnSourceClicked)
    ON_LBN_SELCHANGE(kIdList, OnListSelChange)
    ON_LBN_DBLCLK(kIdList, OnOpen)
END_MESSAGE_MAP()

zfmFormsListDlg::zfmFormsListDlg(zfmFormsListTarget& target, uint16_t mode)
    : zafDialog(kTemplate), m_target(target), m_mode(mode), m_list(kListMenu, this) {
    // Paired with the removal in the destructor; the application must not keep a pointer to a
    // dialog that is gone.
    if (zafAppBase* app = GetAppBase())
        app->AddNotifyWindow(this);
}

zfmFormsListDlg::~zfmFormsListDlg() {
    if (zafAppBase* app = GetAppBase())
        app->RemoveNotifyWindow(this);
}

BOOL zfmFormsListDlg::OnInitDialog() {
    zafDialog::OnInitDialog();
    // Has to come before RecordLayout, which may move the list through m_list. OnSize and
    // OnGetMinMaxInfo test the same handle, as both messages can arrive before this point.
    m_list.SubclassDlgItem(kIdList, this);
    // The two fonts differ from the list's own only in weight. If the font can't be read they stay
    // without a handle, and drawing keeps the font already in the device context.
    if (const CFont* font = m_list.GetFont()) {
        LOGFONT description{};
        if (font->GetObject(sizeof description, &description)) {
            description.lfWeight = 399;
            m_normalFont.CreateFontIndirect(&description);
            description.lfWeight = 699;
            m_boldFont.CreateFontIndirect(&description);
        }
    }
    RecordLayout();
    CheckDlgButton(kIdShowWorksheets, 1);
    m_legend = ClientRectOf(*this, kIdLegend);
    // Shrinks the frame by 8 pixels on each side, and the next line takes 8 more from the top: a
    // control from top 100 to bottom 200 gives a legend from 116 to 192.
    m_legend.InflateRect(-8, -8);
    m_legend.top += 8;
    // Setting a button from code sends no click message, so BuildList is called explicitly
    // afterwards and finds the buttons as set here.
    CheckRadioButton(kIdReturnForms, kIdAllForms,
                     m_mode == zfmFormsListTarget::kReturnForms ? kIdReturnForms : kIdAllForms);
    BuildList();
    m_list.SetFocus();
    // FALSE tells Windows that the focus was already set; TRUE would move it to the first control.
    return FALSE;
}

// Runs at the start and on a click on either radio button or the check box. A source keeps the
// worksheet choice it was made with, so a click makes a new source instead of changing the old
// one.
void zfmFormsListDlg::BuildList() {
    const bool all = IsDlgButtonChecked(kIdAllForms) != 0;
    const bool worksheets = IsDlgButtonChecked(kIdShowWorksheets) != 0;
    if (all)
        m_source = std::make_unique<zfmAllFormsSource>(m_target, worksheets);
    else
        m_source = std::make_unique<zfmReturnFormsSource>(m_target, worksheets);
    // Lines of the product's list hold index entries, not forms, so removal is shut off both here
    // and at the button.
    m_removeAllowed = all ? 0 : 1;
    if (CWnd* remove = GetDlgItem(kIdRemove))
        remove->EnableWindow(!all);
    m_source->Fill(m_list);
}

void zfmFormsListDlg::OnOpen() {
    // Both are cleared first because a source stores only its own kind. With no line selected both
    // stay null, and the target then opens nothing.
    m_target.selectedForm = nullptr;
    m_target.selectedEntry = nullptr;
    m_source->StoreSelection(m_list);
    EndDialog(kIdOpen);
}

void zfmFormsListDlg::OnRemove() {
    const int index = m_list.GetCurSel();
    if (!m_removeAllowed || index < 0)
        return;
    // The cast holds only while the return's forms are listed, which the test of m_removeAllowed
    // above ensures.
    auto* form = reinterpret_cast<zfsForm*>(m_list.GetItemData(index));
    zfmRemoveForm remover(m_target.GetHost());
    // The removal's notice takes the line out.
    remover.ConfirmAndRemove(*form, TRUE);
}

void zfmFormsListDlg::OnListSelChange() {
    m_source->OnSelChange(m_list);
}

// Only a notice without a form refills the list. One that names a form, such as the parent notice
// after an itemization was removed, changes nothing here.
LRESULT zfmFormsListDlg::OnFormChanged(WPARAM, LPARAM form) {
    if (form == 0 && m_source)
        m_source->OnFormsChanged(m_list, true);
    return 0;
}

LRESULT zfmFormsListDlg::OnFormTouched(WPARAM, LPARAM form) {
    if (form != 0 && m_source)
        m_source->OnFormTouched(m_list, reinterpret_cast<const zfsForm*>(form));
    return 0;
}

void zfmFormsListDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item) {
    // Windows sends item -1 for an empty list that has the focus. There is no text or category to
    // fetch then, so the base class handles it.
    if (id != kIdList || !item || item->itemID == static_cast<UINT>(-1) || !m_source) {
        zafDialog::OnDrawItem(id, item);
        return;
    }
    CString text;
    m_list.GetText(static_cast<int>(item->itemID), text);
    const CategoryLook look = LookOf(m_source->CategoryOf(m_list, static_cast<int>(item->itemID)));
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    CDC* dc = CDC::FromHandle(item->hDC);
    CFont* font = look.bold ? &m_boldFont : &m_normalFont;
    CFont* old = font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
    // Selection overrides the category's colour, but the weight of the font still shows the
    // category.
    dc->SetTextColor(selected ? kWhite : look.colour);
    dc->SetBkColor(selected ? kNavy : kWhite);
    CRect rect(item->rcItem);
    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        // Draws no characters: ETO_OPAQUE alone fills the whole line with the background colour
        // and so wipes out the earlier text.
        dc->ExtTextOut(rect.left, rect.top, ETO_OPAQUE, &rect, "", 0, nullptr);
        CRect textRect = rect;
        textRect.left += 3;
        dc->DrawText(text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    // DrawFocusRect inverts pixels, so drawing it again on a focus change erases it. After the
    // line was repainted above, it is drawn anew if the line still has the focus.
    if (item->itemAction & ODA_FOCUS || (item->itemState & ODS_FOCUS))
        dc->DrawFocusRect(&rect);
    if (old)
        dc->SelectObject(old);
}

void zfmFormsListDlg::OnPaint() {
    CPaintDC dc(this);
    CRect frame = m_legend;
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(frame.left, frame.top, frame.right, frame.bottom);
    // One row for each of the four categories below. A frame 82 high gives rows of 20, with texts
    // starting 1, 21, 41 and 61 below its top.
    const int rowHeight = frame.Height() / 4;
    int top = frame.top + 1;
    for (const uint16_t category : {2, 3, 4, 5}) {
        const CategoryLook look = LookOf(category);
        CFont* font = look.bold ? &m_boldFont : &m_normalFont;
        CFont* old = font->GetSafeHandle() ? dc.SelectObject(font) : nullptr;
        dc.SetTextColor(look.colour);
        dc.SetBkColor(kWhite);
        dc.TextOut(frame.left + 5, top, zccResString(look.textId).CStr());
        if (old)
            dc.SelectObject(old);
        top += rowHeight;
    }
}

void zfmFormsListDlg::RecordLayout() {
    zfmFormsListTarget::Layout& layout = m_target.GetLayout();
    if (!GetDlgItem(kIdOpen) || !GetDlgItem(kIdRemove) || !GetDlgItem(kDone))
        return;
    CRect now;
    GetWindowRect(&now);
    // The first run stores the positions as the template gives them. Later runs find the last size
    // in the target, while the new window has the template's size again.
    if (!layout.recorded) {
        layout.dialog = now;
        layout.list = ClientRectOf(*this, kIdList);
        layout.open = ClientRectOf(*this, kIdOpen);
        layout.remove = ClientRectOf(*this, kIdRemove);
        layout.done = ClientRectOf(*this, kDone);
        layout.recorded = true;
        return;
    }
    // The recorded controls follow the change from the recorded size to the template's, as on a resize.
    Rebase(now);
    ApplyLayout();
}

// The list grows with the window while its top left corner stays; the buttons keep their size,
// follow the bottom edge and move by half the change in width. From 400 by 300 to 500 by 340 the
// list gains 100 and 40, and the buttons move 50 right and 40 down.
void zfmFormsListDlg::Rebase(const CRect& now) {
    zfmFormsListTarget::Layout& layout = m_target.GetLayout();
    const int dx = now.Width() - layout.dialog.Width();
    const int dy = now.Height() - layout.dialog.Height();
    // Stored only after dx and dy are taken, so that the next call measures from this size.
    layout.dialog = now;
    layout.list.right += dx;
    layout.list.bottom += dy;
    for (CRect* button : {&layout.open, &layout.remove, &layout.done})
        button->OffsetRect(dx / 2, dy);
}

void zfmFormsListDlg::ApplyLayout() {
    const zfmFormsListTarget::Layout& layout = m_target.GetLayout();
    if (!layout.recorded)
        return;
    m_list.MoveWindow(&layout.list, TRUE);
    const std::array<std::pair<int, const CRect*>, 3> buttons = {
        std::pair{kIdOpen, &layout.open}, {kIdRemove, &layout.remove}, {kDone, &layout.done}};
    for (const auto& [id, rect] : buttons) {
        if (CWnd* button = GetDlgItem(id))
            button->MoveWindow(rect, TRUE);
    }
    // The legend is painted on the dialog itself, not by a control, so the dialog must be redrawn
    // after the moves.
    Invalidate();
}

void zfmFormsListDlg::OnSize(UINT type, int, int) {
    // Skipping these two keeps the last normal size in the layout, and restoring the window is
    // then measured against that size.
    if (type == SIZE_MINIMIZED || type == SIZE_MAXIMIZED || !m_target.GetLayout().recorded || !m_list.m_hWnd)
        return;
    CRect now;
    GetWindowRect(&now);
    Rebase(now);
    ApplyLayout();
}

void zfmFormsListDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!m_list.m_hWnd || !info)
        return;
    // Computed once, when the list exists, and kept for the later calls.
    if (m_minimumTrack.cx == 0) {
        CClientDC dc(this);
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
        CRect done;
        if (CWnd* button = GetDlgItem(kDone))
            button->GetClientRect(&done);
        CRect window;
        GetWindowRect(&window);
        CRect list;
        m_list.GetWindowRect(&list);
        // The widest of three needs wins: 28 average characters, three buttons as wide as the done
        // button, or the legend with a margin of 8.
        m_minimumTrack.cx = std::max({scrollBar + 28 * metrics.tmAveCharWidth, 3 * done.Width() + scrollBar,
                                      scrollBar + static_cast<int>(m_legend.right) + 8});
        // Everything but the list keeps its height and the list keeps three text lines: window
        // 300, list 200 and text height 16 give 48 + 300 - 200 = 148.
        m_minimumTrack.cy = 3 * metrics.tmHeight + window.Height() - list.Height();
    }
    info->ptMinTrackSize.x = m_minimumTrack.cx;
    info->ptMinTrackSize.y = m_minimumTrack.cy;
}
