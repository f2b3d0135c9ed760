#include "helptools/tools/zafCalculatorDialog.h"

#include "foundation/zccResString.h"
#include "helptools/tools/toolconstants.h"
#include "platform/kernel/profile.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/framewnd.h"
#include "platform/win/system.h"
#include "shell/zafAppBase.h"
#include "shell/zafDocTarget.h"
#include "shell/zafTargetWnd.h"

namespace {

constexpr COLORREF kTeal = RGB(0x00, 0x80, 0x80);
constexpr COLORREF kButtonFace = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kInsertText = RGB(0x80, 0x00, 0x80);
constexpr COLORREF kDigitText = RGB(0x00, 0x00, 0x80);
constexpr COLORREF kOperatorText = RGB(0x80, 0x00, 0x00);
constexpr COLORREF kDisplayText = RGB(0x00, 0xFF, 0x00);
// The value kind that the form windows take from outside: a number for the field being edited.
constexpr uint16_t kNumberValue = 1;

char DecimalSeparator() {
    const std::string separator = GetProfileString("intl", "sDecimal", ".");
    return separator.empty() ? '.' : separator.front();
}

std::string Text(UINT id) {
    return std::string(zccResString(static_cast<uint16_t>(id)).View());
}

} // namespace

BEGIN_MESSAGE_MAP(zafCalculatorDialog, zafDialog)
    ON_COMMAND_RANGE(kCalcAdd, kCalcSeparator, OnButton)
    ON_WM_ACTIVATE()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

zafCalculatorDialog::zafCalculatorDialog(zafCalculator* owner)
    : zafDialog(kIddCalculator),
      m_owner(owner),
      m_engine(DecimalSeparator(), Text(kIdsCalculatorOverflow), Text(kIdsCalculatorDivideByZero),
               [] { MessageBeep(static_cast<UINT>(-1)); }),
      m_dialogBrush(kTeal),
      m_displayBrush(RGB(0, 0, 0)) {}

BOOL zafCalculatorDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    SetDlgItemText(kCalcSeparator, std::string(1, m_engine.Separator()).c_str());
    RefreshInsertButton();
    ShowDisplay();
    PlaceBesideMainWindow();
    return TRUE;
}

void zafCalculatorDialog::PlaceBesideMainWindow() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) {
        Place(0, 0);
        return;
    }
    // The top of the main window's client area, and the right edge of a maximised form window or of that area.
    RECT client;
    main->GetClientRect(&client);
    main->ClientToScreen(&client);
    int right = client.right;
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(main)) {
        BOOL maximized = FALSE;
        if (CMDIChildWnd* child = frame->MDIGetActive(&maximized); child && maximized) {
            RECT childClient;
            child->GetClientRect(&childClient);
            child->ClientToScreen(&childClient);
            right = childClient.right;
        }
    }
    RECT own;
    GetWindowRect(&own);
    SetWindowPos(nullptr, right - (own.right - own.left), client.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL zafCalculatorDialog::PreTranslateMessage(MSG* message) {
    if (message->message != WM_CHAR || (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)))
        return zafDialog::PreTranslateMessage(message);
    const char key = static_cast<char>(message->wParam);
    if (key >= '0' && key <= '9')
        m_engine.EnterDigit(key - '0');
    else if (key == m_engine.Separator())
        m_engine.DecimalPoint();
    else if (key == '\b')
        m_engine.Back();
    else if (key == '+')
        m_engine.Apply(zafCalculatorEngine::kAdd);
    else if (key == '-')
        m_engine.Apply(zafCalculatorEngine::kSubtract);
    else if (key == '*')
        m_engine.Apply(zafCalculatorEngine::kMultiply);
    else if (key == '/')
        m_engine.Apply(zafCalculatorEngine::kDivide);
    else if (key == '=')
        m_engine.Apply(zafCalculatorEngine::kEquals);
    else
        return zafDialog::PreTranslateMessage(message);
    ShowDisplay();
    return TRUE;
}

void zafCalculatorDialog::OnButton(UINT id) {
    const int button = static_cast<int>(id);
    if (button >= kCalcFirstDigit && button < kCalcFirstDigit + 10)
        m_engine.EnterDigit(button - kCalcFirstDigit);
    else if (button == kCalcSeparator)
        m_engine.DecimalPoint();
    else if (button == kCalcBack)
        m_engine.Back();
    else if (button == kCalcChangeSign)
        m_engine.ChangeSign();
    else if (button == kCalcClear)
        m_engine.Clear();
    else if (button == kCalcClearEntry)
        m_engine.ClearEntry();
    else if (button == kCalcInsert)
        Insert();
    else if (button >= kCalcAdd && button <= kCalcDivide)
        m_engine.Apply(static_cast<zafCalculatorEngine::Operation>(button - kCalcAdd + 1));
    else if (button == kCalcEquals)
        m_engine.Apply(zafCalculatorEngine::kEquals);
    ShowDisplay();
}

void zafCalculatorDialog::OnOK() {
    OnButton(kCalcEquals);
}

zafTargetWnd* zafCalculatorDialog::FindInsertWindow() {
    zafAppBase* app = GetAppBase();
    zafDocTarget* document = app ? app->GetActiveDocument() : nullptr;
    if (!document)
        return nullptr;
    zafTargetWnd* window = document->GetActiveWindow();
    if (!window && document->GetWindowList().Count() > 0)
        window = document->GetWindowList().At(0);
    return window && window->AcceptsValue(kNumberValue) ? window : nullptr;
}

void zafCalculatorDialog::Insert() {
    if (!m_engine.Take())
        return;
    if (zafTargetWnd* window = FindInsertWindow())
        window->PutValueText(kNumberValue, zccString(m_engine.Display()));
    else
        MessageBeep(static_cast<UINT>(-1));
}

void zafCalculatorDialog::ShowDisplay() {
    SetDlgItemText(kCalcDisplay, m_engine.Display().c_str());
}

void zafCalculatorDialog::RefreshInsertButton() {
    if (CWnd* button = GetDlgItem(kCalcInsert))
        button->EnableWindow(FindInsertWindow() != nullptr);
}

void zafCalculatorDialog::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    zafDialog::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE)
        RefreshInsertButton();
}

HBRUSH zafCalculatorDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (kind == CTLCOLOR_DLG)
        return m_dialogBrush.GetSafeHandle();
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == kCalcDisplay) {
        dc->SetTextColor(kDisplayText);
        dc->SetBkColor(RGB(0, 0, 0));
        return m_displayBrush.GetSafeHandle();
    }
    if (kind == CTLCOLOR_BTN) {
        dc->SetBkColor(kButtonFace);
        dc->SetTextColor(id == kCalcInsert                               ? kInsertText
                         : id >= kCalcChangeSign && id <= kCalcSeparator ? kDigitText
                                                                         : kOperatorText);
        return m_dialogBrush.GetSafeHandle();
    }
    return HandleFromNumber<HBRUSH>(Default());
}

void zafCalculatorDialog::OnPaint() {
    CPaintDC dc(this);
    CWnd* display = GetDlgItem(kCalcDisplay);
    if (!display)
        return;
    RECT frame;
    display->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // An inner bevel in grey and silver, an outer one in black and cyan.
    const struct {
        int outset;
        COLORREF topLeft, bottomRight;
    } bevels[] = {{1, RGB(0x80, 0x80, 0x80), kButtonFace}, {2, RGB(0, 0, 0), RGB(0x00, 0xFF, 0xFF)}};
    for (const auto& bevel : bevels) {
        const RECT r{frame.left - bevel.outset, frame.top - bevel.outset, frame.right + bevel.outset - 1,
                     frame.bottom + bevel.outset - 1};
        CPen topLeft(PS_SOLID, 1, bevel.topLeft);
        CPen* old = dc.SelectObject(&topLeft);
        dc.MoveTo(r.left, r.bottom);
        dc.LineTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
        CPen bottomRight(PS_SOLID, 1, bevel.bottomRight);
        dc.SelectObject(&bottomRight);
        dc.LineTo(r.right, r.bottom);
        dc.LineTo(r.left, r.bottom);
        dc.SelectObject(old);
    }
}
