/*
 * Drives the interview page from question to question. ShowDialog or Resume comes first and makes
 * the Back and Next buttons; after that OnCommand leads to Next or Back, which move the interview,
 * clear the controls and call BuildDialog for the new question. Walk does the stepping and passes
 * over everything that is no question, including the change to a further topic. The field
 * reference made by BuildDialog is shared with the form pane, which keeps a pointer to it.
 */
#include "navigator/dialog/zgdQAHandler.h"

#include "formview/formviewconstants.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "navigator/dialog/dialogconstants.h"
#include "navigator/dialog/zgdChoiceButton.h"
#include "navigator/dialog/zgdFieldEditWnd.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "returndata/zfsFormSet.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafMessageBox.h"

namespace {

// The answer buttons' pictures: a count, then for each its two bitmaps and the text of its caption's place.
constexpr UINT kButtonPictureList = 81;

// Loads the bitmap only to read its measurements. A missing one gives 0 by 0, which
// FindButtonPicture passes over for any positive width.
CSize BitmapSize(HINSTANCE module, UINT id) {
    const HBITMAP bitmap = ::LoadBitmap(module, MAKEINTRESOURCE(id));
    if (!bitmap)
        return {};
    BITMAP description{};
    ::GetObject(bitmap, sizeof(description), &description);
    ::DeleteObject(bitmap);
    return {description.bmWidth, description.bmHeight};
}

bool IsEnterKey(const MSG& message) {
    // GetKeyState is negative while a key is down, so Enter together with Shift, Ctrl or Alt does
    // not count.
    return message.message == WM_KEYDOWN && message.wParam == VK_RETURN && ::GetKeyState(VK_SHIFT) >= 0 &&
           ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0;
}

} // namespace

zgdQAHandler::zgdQAHandler(zccStatus& status, zgdQAPageHost& page, zinInterview& interview, uint16_t mode)
    : m_page(page), m_interview(&interview), m_mode(mode) {
    status = kStatusOk;
    if (m_interview->GetStateId() != mode)
        m_interview->SetStateId(mode);
    status = LoadButtonPictures();
}

zgdQAHandler::~zgdQAHandler() {
    // The state is saved and the controls are taken down while all other members still exist.
    m_interview->SaveState();
    m_controls.Clear();
}

// Reads a count and then, for each picture, two words and a text that ends in a zero byte. The
// text is skipped. A list that breaks off inside an entry is a bad file format.
zccStatus zgdQAHandler::LoadButtonPictures() {
    const HINSTANCE library = m_page.GetLibrary();
    ByteSpan bytes = ResourceBytes(library, MAKEINTRESOURCE(kButtonPictureList), RT_RCDATA);
    // The list is the library's, so it is read as it stands and its end is checked at every step.
    size_t at = 0;
    // Low byte first: 2C 01 gives 300. When fewer than two bytes are left it returns false and
    // does not move.
    const auto word = [&](uint16_t& value) {
        if (at + 2 > bytes.size())
            return false;
        value = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return true;
    };
    uint16_t count = 0;
    // A missing or empty list is no error; the handler then has no pictures and FindButtonPicture
    // returns null.
    if (!word(count))
        return kStatusOk;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t low = 0, high = 0;
        if (!word(low) || !word(high))
            return kStatusBadFileFormat;
        while (at < bytes.size() && bytes[at] != 0)
            ++at;
        // Steps over the zero byte. Reaching the end here means that the text was never closed.
        if (at++ >= bytes.size())
            return kStatusBadFileFormat;
        m_pictures.push_back({low, high, BitmapSize(library, low)});
    }
    return kStatusOk;
}

CWnd* zgdQAHandler::GetController() {
    return m_page.GetFrameWindow();
}

CFont* zgdQAHandler::GetControlFont() {
    return m_page.GetControlFont();
}

// Takes the first picture in list order that is wide enough, else the last one: with widths 60, 90
// and 120, a wish for 80 gives 90 and one for 200 gives 120. The pointer leads into m_pictures,
// which is filled only during construction.
const zgdButtonPicture* zgdQAHandler::FindButtonPicture(int width) {
    for (const zgdButtonPicture& picture : m_pictures) {
        if (picture.size.cx >= width)
            return &picture;
    }
    return m_pictures.empty() ? nullptr : &m_pictures.back();
}

int zgdQAHandler::GetColorClass() {
    return m_page.GetColorClass();
}

zafPalette* zgdQAHandler::GetPalette() {
    return m_page.GetPalette();
}

COLORREF zgdQAHandler::GetTransparentColor() {
    return m_page.GetTransparentColor();
}

HINSTANCE zgdQAHandler::GetImageModule() {
    return m_page.GetLibrary();
}

CRect zgdQAHandler::GetPrimaryRect() {
    return m_page.GetPrimaryRect();
}

zccStatus zgdQAHandler::ShowFieldInPane(const zfdFieldRefName&) {
    // The pane gets the handler's own reference and not the argument, because it keeps the address
    // beyond this call.
    return m_formView && m_fieldRef ? m_formView->SetField(*m_fieldRef) : kStatusOk;
}

void zgdQAHandler::RedrawFormView(int kind) {
    if (m_formView)
        m_formView->Redraw(kind);
}

// Steps until a question needs an answer, a step fails or no topic is left. On success, finished
// tells the caller which it was: 0 for a question, set for the end of the interview.
zccStatus zgdQAHandler::Walk(uint16_t& finished, uint16_t& marked) {
    uint16_t mode = zinStepMode::kFinished;
    bool savePending = false;
    for (;;) {
        if (const zccStatus status = m_interview->Step(m_answer, mode, finished, marked); status != kStatusOk)
            return status;
        // A run of pauses asks once, after the first step that is no short pause.
        if (savePending && mode != zinStepMode::kPauseMode1) {
            // Two short pauses followed by a question ask once, just before the question is
            // returned.
            m_page.AskToSave();
            savePending = false;
        }
        if (mode == zinStepMode::kPauseMode1)
            savePending = true;
        else if (mode == zinStepMode::kPauseMode2)
            m_page.RunPendingRecalc();
        if (finished) {
            zccStatus status = kStatusOk;
            std::unique_ptr<zinNavigator> topic;
            bool inlineCalls = false;
            // Returns with finished still set, which is how the callers learn that there is no
            // further topic.
            if (!m_page.GetNextTopic(status, topic, inlineCalls) || status != kStatusOk || !topic)
                return status;
            m_interview->Reset();
            m_interview->Start(status, std::move(topic), inlineCalls);
            if (status != kStatusOk)
                return status;
            // The end of one topic is not the end of the interview, so the flag must not reach the
            // caller.
            finished = 0;
        }
        if (mode == zinStepMode::kQuestion && !finished)
            return kStatusOk;
    }
}

zccStatus zgdQAHandler::ShowDialog(std::unique_ptr<zinNavigator> builder, int16_t checklist, int16_t item) {
    zccStatus status = kStatusOk;
    m_interview->Start(status, std::move(builder), m_mode == 1);
    if (status != kStatusOk)
        return status;
    // Set after Start and before Walk, so that the first step already finds the position.
    m_interview->SetNextChecklistPosition(checklist, item);
    if ((status = CreateButtons()) != kStatusOk)
        return status;
    uint16_t finished = 0, marked = 0;
    if ((status = Walk(finished, marked)) != kStatusOk)
        return status;
    if (finished) {
        zafMessageBox box(zccString(kNoDialogsText), MB_OK);
        box.SetCaption(zccString(kNoDialogsCaption));
        box.DoModal(m_page.GetFrameWindow());
        // Posted, so the page gets it after this call has returned; OnCommand then answers it with
        // done set to 1.
        m_page.GetFrameWindow()->PostMessage(WM_COMMAND, kCmdScreenDone);
        return kStatusOk;
    }
    return BuildDialog();
}

// A restored interview that does not stand at a question returns its step state and builds
// nothing. Otherwise the result is 0 even if building fails, so the caller has to look at status
// as well.
int16_t zgdQAHandler::Resume(zccStatus& status) {
    if ((status = m_interview->RestoreState()) != kStatusOk)
        return static_cast<int16_t>(kStatusNotSupported);
    if (const int16_t state = m_interview->GetStepState(); state != zinStepState::kQuestion)
        return state;
    if ((status = CreateButtons()) == kStatusOk)
        status = BuildDialog();
    return 0;
}

zccStatus zgdQAHandler::Next(uint16_t& finished, uint16_t& marked) {
    int16_t checklist = -1, item = -1;
    const bool hadPosition = m_interview->GetNextChecklistPosition(checklist, item);
    // Walks before clearing, so a step that fails leaves the present question on the page.
    zccStatus status = Walk(finished, marked);
    if (status != kStatusOk)
        return status;
    // In mode 1 a changed checklist position counts as a mark even if no step set one: from
    // checklist 2, item 5 to item 6 gives 1, and the same position gives 0.
    if (m_mode == 1 && marked == 0) {
        int16_t newChecklist = -1, newItem = -1;
        const bool hasPosition = m_interview->GetNextChecklistPosition(newChecklist, newItem);
        marked = hasPosition != hadPosition || newChecklist != checklist || newItem != item ? 1 : 0;
    }
    if ((status = ClearDialog()) != kStatusOk || finished)
        return status;
    return BuildDialog();
}

zccStatus zgdQAHandler::Back(uint16_t& marked) {
    zccStatus status = ClearDialog();
    if (status != kStatusOk)
        return status;
    int16_t checklist = -1, item = -1;
    const bool hadPosition = m_interview->GetNextChecklistPosition(checklist, item);
    status = m_interview->Back();
    if (m_mode == 1) {
        int16_t newChecklist = -1, newItem = -1;
        const bool hasPosition = m_interview->GetNextChecklistPosition(newChecklist, newItem);
        // Unlike in Next, the comparison always decides in mode 1, whatever marked held before.
        marked = hasPosition != hadPosition || newChecklist != checklist || newItem != item ? 1 : 0;
    }
    return status == kStatusOk ? BuildDialog() : status;
}

zccStatus zgdQAHandler::ClearDialog() {
    CWnd* frame = m_page.GetFrameWindow();
    // Drawing is off while the controls go, so that they do not disappear one by one.
    frame->SetRedraw(FALSE);
    m_controls.Clear();
    frame->SetRedraw(TRUE);
    return kStatusOk;
}

zccStatus zgdQAHandler::CreateButtons() {
    // Next is the last of the two to be made, so its window shows that both exist. A failure
    // before that makes the following call create both again.
    if (m_next && m_next->m_hWnd)
        return kStatusOk;
    const CRect primary = m_page.GetPrimaryRect();
    const int x = primary.left + primary.Width() - kButtonColumnFromRight;
    const bool colorMode = m_page.GetColorClass() >= kMinColorModeClass;
    const struct {
        // A reference to the member itself, so the loop below fills m_back and m_next directly.
        std::unique_ptr<zgdPictureButton>& button;
        const char* text;
        UINT id;
        UINT picture;
    } buttons[] = {
        {m_back, "&Back", kCmdBack, colorMode ? kBackPictureColor : kBackPicture},
        {m_next, "&Next", kCmdNext, colorMode ? kNextPictureColor : kNextPicture},
    };
    for (const auto& made : buttons) {
        made.button = std::make_unique<zgdPictureButton>();
        const zccStatus status = made.button->CreateFor(
            *this, zccString(made.text), WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP,
            CRect(CPoint(x, primary.top + kButtonTop), CSize()), made.id, made.picture, false, 0);
        if (status != kStatusOk)
            return status;
    }
    return kStatusOk;
}

// Builds the page for the interview's current question. The controls are made and laid out first,
// because their height decides the size of the question area and so the place of the form pane;
// values, focus and the form's redraw follow once the sizes are settled.
zccStatus zgdQAHandler::BuildDialog() {
    zccStatus status = kStatusOk;
    m_fieldRef = std::make_unique<zfdFieldRefName>(status, &m_interview->GetFormSet());
    zinInterview::DialogInfo info;
    m_interview->GetDialogInfo(status, info);
    if (status != kStatusOk)
        return status;
    if (const zinQuestion* question = m_interview->GetCurrentQuestion()) {
        question->BuildFieldRef(status, *m_fieldRef);
        if (status != kStatusOk)
            return status;
    }
    // Mode 2 always uses group mode 1; other modes take what the dialog asks for.
    m_groupMode = m_mode == 2 ? 1 : info.groupMode;
    const CRect primary = m_page.GetPrimaryRect();
    const CRect dialog(primary.left + kDialogInset.left, primary.top + kDialogInset.top,
                       primary.right - kDialogInset.right, primary.bottom - kDialogInset.bottom);
    if ((status = m_page.SetTopicHeading(info.title)) != kStatusOk)
        return status;
    // The ampersand, and with it the Alt key shortcut, is there only while the button can be used.
    // The same two flags enable the buttons further down.
    if (m_back)
        m_back->SetWindowText(info.canGoBack ? "&Z" : "Z");
    if (m_next)
        m_next->SetWindowText(info.noOption ? "&W" : "W");

    if (!m_formView) {
        auto pane = std::make_unique<zgdFormViewPane>();
        if ((status = pane->Create(m_page.GetFrameWindow(), m_page.GetSecondaryRect(), nullptr)) != kStatusOk)
            return status;
        m_formView = std::move(pane);
    }
    if ((status = m_formView->SetField(*m_fieldRef)) != kStatusOk)
        return status;

    if ((status = m_controls.Build(info.controlCount)) != kStatusOk)
        return status;
    m_controls.PlaceAll(dialog);
    if ((status = m_controls.Layout(dialog)) != kStatusOk)
        return status;

    // The question rectangle grows in two steps with what the dialog needs.
    const int top = primary.top;
    const int base = top + kDialogBaseHeight;
    const int areaBottom = m_page.GetDialogAreaBottom();
    // A quarter of the room that is left. With base 200, area bottom 400 and a spare of 40 this is
    // 240: a need of 190 gives 200, 230 gives 240, and 260 takes the whole area to 400.
    const int extended = base + (areaBottom - base - kDialogAreaSpare) / 4;
    const int need = m_controls.GetBottom() + kDialogBottomGap;
    const int bottom = need <= base ? base : need <= extended ? extended : areaBottom;
    // The primary rectangle still has the earlier height, so a question of the same size moves
    // nothing. The secondary rectangle is asked for again after the change, since the one the pane
    // was created with no longer fits.
    if (bottom != primary.bottom) {
        m_page.SetDialogAreaHeight(bottom - top);
        m_formView->Move(m_page.GetSecondaryRect());
    }

    if ((status = m_controls.LoadAll()) != kStatusOk)
        return status;
    CWnd* focus = m_controls.FindFocusWindow();
    m_controls.ShowAll();
    if (m_next)
        m_next->EnableWindow(info.noOption);
    if (m_back)
        m_back->EnableWindow(info.canGoBack);
    m_itemizeWindow = nullptr;
    // Comes after showing and enabling, because a disabled window cannot take the focus. Without a
    // control that wants it, the focus goes to Next if it can be used, then to Back.
    if (focus)
        focus->SetFocus();
    else if (m_next && info.noOption)
        m_next->SetFocus();
    else if (m_back && info.canGoBack)
        m_back->SetFocus();
    // Waits until the pane has its final place; Move itself does not repaint.
    m_formView->Redraw(kRedrawAfterBuild);
    m_answer.Release();
    return kStatusOk;
}

// True means that the command is dealt with, not that it did anything: Next and Back are also
// swallowed while the handler is disabled or the entry is refused. Commands with other ids go to
// the controls.
bool zgdQAHandler::OnCommand(zccStatus& status, UINT id, UINT code, CWnd* window, uint16_t& done, uint16_t& marked) {
    uint16_t finished = 0;
    switch (id) {
    case kCmdNext:
        if (m_enabled && CanLeave()) {
            status = Next(finished, marked);
            done = finished;
        }
        return true;
    case kCmdBack:
        if (m_enabled)
            status = Back(marked);
        return true;
    case kCmdEnter:
        // Follows the Tab that PreTranslateKey makes of Enter. If that Tab has brought the focus
        // to Next, the question is left; otherwise Enter has only moved on by one control.
        if (m_enabled && m_next && ::GetFocus() == m_next->m_hWnd)
            m_page.GetFrameWindow()->PostMessage(WM_COMMAND, kCmdNext);
        return true;
    case kCmdDialogFocus:
        return true;
    case kCmdScreenDone:
        done = 1;
        return true;
    default:
        return m_controls.OnCommand(status, id, code, window);
    }
}

bool zgdQAHandler::PreTranslateKey(MSG& message) {
    if (!IsEnterKey(message))
        return false;
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !m_controls.FindOwner(focus))
        return false;
    auto* button = dynamic_cast<zafBitmapButton*>(focus);
    // Entry fields, lists and toggle buttons pass Enter on as a move. Other buttons keep it, so
    // that Enter can press them.
    const bool moves = dynamic_cast<CEdit*>(focus) || dynamic_cast<CComboBox*>(focus) ||
                       dynamic_cast<CListBox*>(focus) || (button && button->IsToggle());
    if (!moves)
        return false;
    // The message is changed in place and false is returned, so the usual handling goes on with a
    // Tab. The posted kCmdEnter is looked at only after the focus has moved.
    message.wParam = VK_TAB;
    m_page.GetFrameWindow()->PostMessage(WM_COMMAND, kCmdEnter);
    return false;
}

zccStatus zgdQAHandler::OnFormChanged(const zfsForm* form) {
    if (!m_formView || !m_fieldRef || !form)
        return kStatusOk;
    zccStatus status = kStatusOk;
    // Changes to forms other than the question's own are passed over, with the status of the parse
    // as the result.
    if (m_fieldRef->ParseParts(status) != form)
        return status;
    if ((status = m_formView->OnFormChanged(form)) != kStatusOk)
        return status;
    return m_controls.RefreshAll();
}

bool zgdQAHandler::CanLeave() {
    if (!m_enabled)
        return false;
    auto* edit = dynamic_cast<zgdFieldEditWnd*>(CWnd::GetFocus());
    // Only an edit window placed directly on the page's frame can hold the question back; with the
    // focus elsewhere there is no open entry to settle.
    if (!edit || ::GetParent(edit->m_hWnd) != m_page.GetFrameWindow()->m_hWnd)
        return true;
    zccStatus status = kStatusOk;
    // The entry is committed here, before Walk steps on. A refused entry or a failing status keeps
    // the user on the question.
    return edit->CommitEntry(status) == kCodeAccepted && status == kStatusOk;
}
