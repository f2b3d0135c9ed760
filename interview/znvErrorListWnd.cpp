/*
 * Shows the errors held by a znvErrorSummary as a list with a heading, an icon and buttons.
 * CreateChild builds the controls and notes their template places, Apply3dLook adds the anchor and
 * heading font and fills the list for the first time, and OnSize lays the controls out from the
 * noted places. RefreshList rebuilds the summary first and then derives heading, list and buttons
 * from it. m_selected carries the chosen line across a refill, and m_inSlot tells whether the
 * summary still points to this window.
 */
#include "interview/znvErrorListWnd.h"

#include "formview/print/printconstants.h"
#include "formview/print/zflListPrintJob.h"
#include "foundation/zccResString.h"
#include "interview/constants.h"
#include "interview/znvAlertingErrorList.h"
#include "platform/kernel/module.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogcontrols.h"
#include "platform/win/icon.h"
#include "platform/win/system.h"
#include "shell/shellconstants.h"
#include "shell/zafChildFrames.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafDialog.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafOwnerDrawListBox.h"
#include "uikit/zafStaticText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kHeadingBuffer = 256;

} // namespace

BEGIN_MESSAGE_MAP(znvErrorListWnd, zafControlHostWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_LBN_SELCHANGE(kIdcErrorListList, OnSelChange)
    ON_LBN_DBLCLK(kIdcErrorListList, OnGoTo)
    ON_COMMAND(kIdcErrorListGoTo, OnGoTo)
    ON_COMMAND(IDOK, OnGoTo)
    ON_COMMAND(kIdcErrorListClose, OnCloseWindow)
    ON_COMMAND(IDCANCEL, OnCloseWindow)
    ON_COMMAND(kIdcErrorListHelp, OnHelp)
    ON_COMMAND(kIdcErrorListPrint, OnPrint)
    ON_COMMAND(kIdcErrorListPin, OnPin)
    ON_UPDATE_COMMAND_UI(kIdcErrorListPin, OnUpdatePin)
    ON_UPDATE_COMMAND_UI(kIdcErrorListPrint, OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(kIdcErrorListGoTo, OnUpdateGoTo)
    ON_UPDATE_COMMAND_UI(kIdcErrorListClose, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kIdcErrorListHelp, OnUpdateAlways)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

znvErrorListWnd::znvErrorListWnd(znvErrorSummary& summary, zafDocTarget* document)
    : zafControlHostWnd(document, kIddErrorList, kIdmErrorListContext, nullptr, FALSE, TRUE), m_summary(summary) {
    m_summary.SetWindow(this);
    m_inSlot = true;
}

znvErrorListWnd::~znvErrorListWnd() {
    // Still set only when OnDestroy has not run, for instance when the window was never created.
    if (m_inSlot)
        m_summary.SetWindow(nullptr);
    // Only the list's own icon is kept in m_icon; the system icon that ShownIcon may answer is
    // shared and must not be destroyed.
    if (m_icon)
        DestroyIcon(m_icon);
}

void znvErrorListWnd::BringToTop() {
    CWnd* front = GetHost() ? GetHost() : this;
    front->BringWindowToTop();
}

zccString znvErrorListWnd::GetTitle() const {
    // The template's caption, read once: the buttons' update sets it on the host again and again.
    if (!m_title) {
        const std::optional<DialogTemplate> layout =
            ParseDialog(ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(kIddErrorList), RT_DIALOG));
        // A template that cannot be read leaves an empty title in place, so the parsing is not
        // tried again.
        m_title = layout ? zccString(layout->caption) : zccString();
    }
    return *m_title;
}

BOOL znvErrorListWnd::CreateChild(const zafDlgControlRecord& record) {
    const CRect where(record.x, record.y, record.x + record.cx, record.y + record.cy);
    // Every control is noted, whichever branch creates it, because OnSize works from these places.
    // The cast keeps the id to 16 bits: an id of -1 is stored as 65535.
    m_placed.push_back({static_cast<UINT>(static_cast<uint16_t>(record.id)), where});
    const UINT id = static_cast<uint16_t>(record.id);
    if (id == kIdcErrorListHeading) {
        m_heading = std::make_unique<zafPaintedStaticText>(true, true);
        m_heading->SetColors(RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255), RGB(128, 128, 128), FALSE);
        // The heading takes no input, so the tab stop is removed from its style.
        return m_heading->Create(nullptr, record.text, (record.style | WS_CHILD | WS_VISIBLE) & ~WS_TABSTOP, where,
                                 this, id);
    }
    if (id == kIdcErrorListList) {
        m_list = std::make_unique<zafNumberedListBox>(kIdmErrorContext, false, this);
        if (!m_list->Create(record.style | WS_CHILD | WS_VISIBLE, where, this, id))
            return FALSE;
        // The list is created here and not by the base class, so it has to be given the child font
        // explicitly.
        m_list->SendMessage(WM_SETFONT, HandleNumber(GetChildFont() ? GetChildFont()->GetSafeHandle() : nullptr),
                            FALSE);
        return TRUE;
    }
    if (id == kIdcErrorListIcon) {
        // No control is made for the icon: OnPaint draws it at m_iconPlace. TRUE still reports the
        // record as dealt with.
        m_icon = LoadIcon(AfxGetResourceHandle(), static_cast<int>(kIdiErrorList));
        m_iconPlace = where.TopLeft();
        return TRUE;
    }
    return zafControlHostWnd::CreateChild(record);
}

BOOL znvErrorListWnd::Apply3dLook() {
    const BOOL focusFirst = zafControlHostWnd::Apply3dLook();
    const CSize size = GetMinimumSize();
    // Until this anchor exists, OnSize leaves the layout alone.
    if (m_list)
        m_anchor = std::make_unique<zafWindowAnchor>(m_list.get(), size.cx, size.cy);
    if (m_heading) {
        CRect client;
        m_heading->GetClientRect(&client);
        // The font height is 11/30 of the heading's height, rounded down: 60 pixels give 660 / 30
        // = 22, and 40 give 440 / 30 = 14.
        const auto height = static_cast<int16_t>(static_cast<int16_t>(client.Height() * 11) / 30);
        // WM_SETFONT does not hand the font over, so the member has to keep it for as long as the
        // heading uses it.
        m_headingFont = std::make_unique<CFont>();
        const zccResString face(static_cast<uint16_t>(kIdsErrorHeadingFace));
        m_headingFont->CreateFont(height, 0, 0, 0, 699, 0, 0, 0, 0, 0, 0, 0, 0, face.CStr());
        m_heading->SendMessage(WM_SETFONT, HandleNumber(m_headingFont->GetSafeHandle()), FALSE);
    }
    RefreshList();
    UpdateButtons();
    return focusFirst;
}

zccStatus znvErrorListWnd::RefreshList() {
    // The selection stays only on a line that still says the same.
    if (!m_summary.GetErrorText(static_cast<uint16_t>(m_selected)))
        m_selected = 0;
    // On a failure the heading, the list and the buttons are left untouched.
    if (const zccStatus status = m_summary.Rebuild())
        return status;
    SetHeading();
    const zccStatus status = FillList();
    UpdateButtons();
    return status;
}

zccStatus znvErrorListWnd::SetHeading() {
    if (!m_heading)
        return kStatusOk;
    const size_t count = m_summary.Count();
    const zccResString text(static_cast<uint16_t>(count == 0   ? kIdsNoErrors
                                                  : count == 1 ? kIdsOneError
                                                               : kIdsSomeErrors));
    char heading[kHeadingBuffer] = {};
    // Only the text for several errors serves as a format and takes the count as an int. The other
    // texts go through %s, so that a percent sign in them prints as it stands.
    if (count > 1)
        std::snprintf(heading, sizeof heading, text.CStr(), static_cast<int>(count));
    else
        std::snprintf(heading, sizeof heading, "%s", text.CStr());
    // Under a count of errors, what to do with them.
    if (count > 0) {
        const zccResString hint(static_cast<uint16_t>(count == 1 ? kIdsOneErrorHint : kIdsSomeErrorsHint));
        // The hint is written over the terminating zero. After a heading of 40 characters 216 of
        // the 256 bytes are left; a longer hint is cut off and still terminated.
        const size_t used = std::strlen(heading);
        std::snprintf(heading + used, sizeof heading - used, "\n%s", hint.CStr());
    }
    m_heading->SetWindowText(heading);
    // The icon's square is repainted only on a change between no errors and some. Going from three
    // errors to one keeps the same icon and needs no painting.
    if (m_icon && (count > 0) != m_iconWarns) {
        m_iconWarns = count > 0;
        const int size = GetSystemMetrics(SM_CXICON);
        const CRect place(m_iconPlace.x, m_iconPlace.y, m_iconPlace.x + size, m_iconPlace.y + size);
        InvalidateRect(&place);
    }
    return kStatusOk;
}

zccStatus znvErrorListWnd::FillList() {
    if (!m_list)
        return kStatusOk;
    zccStatus status = kStatusOk;
    // Drawing is off while the lines are replaced, so the list does not flicker; the RedrawWindow
    // below then paints it in one go.
    m_list->SetRedraw(FALSE);
    m_list->ResetContent();
    for (uint16_t line = 0; line < m_summary.Count(); ++line) {
        // A negative index means that the line was not added. Filling stops, the lines before it
        // stay, and no line is selected.
        if (m_list->AddEntry(m_summary.TextAt(line).CStr()) < 0) {
            status = kStatusOutOfMemory;
            break;
        }
    }
    m_list->SetRedraw(TRUE);
    m_list->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    // SetCurSel sends no LBN_SELCHANGE, so OnSelChange does not run and m_selected stays as it is.
    if (status == kStatusOk && m_summary.Count() > 0)
        m_list->SetCurSel(static_cast<int>(m_selected));
    return status;
}

void znvErrorListWnd::EnableControl(UINT id, BOOL enable) {
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

void znvErrorListWnd::SetDefaultButton(UINT id, BOOL isDefault) {
    const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!button)
        return;
    const UINT style = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The low four bits of the style hold the button type. The message is sent only when the type
    // differs, which spares the button a repaint on each update.
    if ((static_cast<UINT>(::GetWindowLong(button, GWL_STYLE)) & 0x0F) != style)
        ::SendMessage(button, BM_SETSTYLE, style, TRUE);
}

void znvErrorListWnd::UpdateButtons() {
    // With errors the Enter key's button is the one that goes to the form, without errors the one
    // that closes.
    const bool any = m_summary.Count() > 0;
    SetDefaultButton(kIdcErrorListGoTo, any);
    SetDefaultButton(kIdcErrorListClose, !any);
    // Counted in the list box and not in the summary, because a fill that broke off can leave
    // fewer lines than there are errors.
    const bool lines = m_list && m_list->GetCount() > 0;
    EnableControl(kIdcErrorListGoTo, lines && m_list->GetCurSel() >= 0);
    EnableControl(kIdcErrorListPrint, lines);
    EnableControl(kIdcErrorListPin, TRUE);
    EnableControl(kIdcErrorListClose, TRUE);
    EnableControl(kIdcErrorListHelp, TRUE);
    if (CWnd* host = GetHost(); host && ::IsWindow(host->GetSafeHwnd()))
        host->SetWindowText(GetTitle().CStr());
}

void znvErrorListWnd::OnSize(UINT type, int width, int height) {
    Default();
    // Size messages also arrive before the controls exist and while the window is minimised; there
    // is nothing to lay out then.
    if (type == SIZE_MINIMIZED || width <= 0 || height <= 0 || !m_list || !m_anchor)
        return;
    const CSize templateSize = GetMinimumSize();
    // The list's lower edge in the template divides the controls: those that start above it keep
    // their top, those below it follow the window's lower edge.
    const int listBottom = templateSize.cy - m_anchor->m_bottom;
    for (const Placed& item : m_placed) {
        if (item.id == kIdcErrorListList || item.id == kIdcErrorListIcon)
            continue;
        CWnd* control = GetDlgItem(static_cast<int>(item.id));
        if (!control)
            continue;
        // Margins come from the template and not from the present positions, so repeated sizing
        // adds up no errors.
        const int left = item.rect.left;
        const int right = templateSize.cx - item.rect.right;
        const int top = item.rect.top;
        const int bottom = templateSize.cy - item.rect.bottom;
        if (item.id == kIdcErrorListHeading) {
            // The heading keeps both side margins and stretches. In a template 300 wide, one from
            // 40 to 290 has margins of 40 and 10; at a width of 400 it becomes 350 wide.
            control->MoveWindow(left, top, std::max(0, width - left - right), item.rect.Height(), TRUE);
            continue;
        }
        // The remaining controls keep their size and their distance to the right edge: one from
        // 230 to 290 in a template 300 wide moves to 400 - 10 - 60 = 330 when the window is 400
        // wide.
        const int x = width - right - item.rect.Width();
        // In a template 200 high with the list ending at 160, a button from 170 to 190 moves to
        // 260 - 10 - 20 = 230 at a height of 260, while one at 20 stays there.
        const int y = item.rect.top < listBottom ? top : height - bottom - item.rect.Height();
        control->MoveWindow(x, y, item.rect.Width(), item.rect.Height(), TRUE);
    }
    const int listWidth = std::max(0, width - m_anchor->m_left - m_anchor->m_right);
    m_list->MoveWindow(m_anchor->m_left, m_anchor->m_top, listWidth,
                       std::max(0, height - m_anchor->m_top - m_anchor->m_bottom), TRUE);
    // The lines wrap to the list's width: they are measured again, by filling the list anew, only when it changed.
    if (listWidth != m_listWidth) {
        m_listWidth = listWidth;
        FillList();
    }
}

void znvErrorListWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    FillSolidRect(dc.GetSafeHdc(), client, GetSysColor(COLOR_BTNFACE));
    if (m_icon)
        dc.DrawIcon(m_iconPlace.x, m_iconPlace.y, ShownIcon());
}

// The list's own icon warns of errors; beside the heading that says there are none stands the system's note.
HICON znvErrorListWnd::ShownIcon() const {
    return m_summary.Count() > 0 ? m_icon : LoadIcon(nullptr, MAKEINTRESOURCE(IDI_ASTERISK));
}

void znvErrorListWnd::OnDestroy() {
    // The summary must not keep a pointer to a window that is going. Clearing m_inSlot stops the
    // destructor from doing it again, which could wipe out the entry of a newer window.
    if (m_inSlot)
        m_summary.SetWindow(nullptr);
    m_inSlot = false;
    zafControlHostWnd::OnDestroy();
}

void znvErrorListWnd::OnSelChange() {
    // Without a selection the list answers -1; m_selected then keeps its last line.
    if (m_list && m_list->GetCurSel() >= 0)
        m_selected = static_cast<size_t>(m_list->GetCurSel());
    UpdateButtons();
}

void znvErrorListWnd::OnGoTo() {
    // Read again here, so that the jump does not depend on an earlier selection message.
    if (m_list && m_list->GetCurSel() >= 0)
        m_selected = static_cast<size_t>(m_list->GetCurSel());
    GoToError(m_selected);
}

void znvErrorListWnd::GoToError(size_t index) {
    // This also covers the empty list, where m_selected is 0 and the count is 0 as well.
    if (index >= m_summary.Count())
        return;
    bool opened = false;
    // The flag stays false unless the summary sets it, and this window then stays active.
    m_summary.GoToError(static_cast<uint16_t>(index), &opened);
    // The keys go to the field of the form that opened, away from this window.
    if (opened && AfxGetMainWnd())
        AfxGetMainWnd()->SetActiveWindow();
}

zccStatus znvErrorListWnd::Print() {
    if (!m_list)
        return kStatusOk;
    // The job is given the list box itself, so an unfilled list is printed as it stands and the
    // summary is not rebuilt first.
    zflListPrintJob job(*m_list, kIdsErrorReportTitle, kDlgPrintProgress, kBmpPrintAnimation, kPrintAnimationFrames);
    return job.Run(GetTitle().CStr(), this);
}

void znvErrorListWnd::OnUpdatePrint(CCmdUI* item) {
    item->Enable(m_list && m_list->GetCount() > 0);
}

void znvErrorListWnd::OnCloseWindow() {
    // Leads to OnDestroy, which takes the window out of the summary.
    DestroyWindow();
}

void znvErrorListWnd::OnPin() {
    // This status gets no more than a beep; the buttons are brought up to date whatever Float
    // answers.
    if (Float(kDockTop) == kStatusNoHostFrame)
        MessageBeep(MB_ICONASTERISK);
    UpdateButtons();
}

void znvErrorListWnd::OnUpdatePin(CCmdUI* item) {
    item->Enable(TRUE);
    item->SetCheck(IsDocked());
}

void znvErrorListWnd::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpErrorList, HELP_CONTEXT);
}

LRESULT znvErrorListWnd::OnHelpHitTest(WPARAM, LPARAM) {
    // A nonzero answer gives MFC's context help the topic to open for a click on this window.
    return kHelpErrorList;
}

void znvErrorListWnd::OnUpdateGoTo(CCmdUI* item) {
    // Has to agree with the condition in UpdateButtons, as both set the state of the same button
    // and would otherwise undo each other.
    item->Enable(m_list && m_list->GetCount() > 0 && m_list->GetCurSel() >= 0);
}

void znvErrorListWnd::OnUpdateAlways(CCmdUI* item) {
    item->Enable(TRUE);
}
