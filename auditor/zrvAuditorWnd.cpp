#include "auditor/zrvAuditorWnd.h"

#include "auditor/auditorconstants.h"
#include "auditor/zrvCmd.h"
#include "auditor/zrvFindingCursor.h"
#include "auditor/zrvHelpTextView.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflTextPrintJob.h"
#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/module.h"
#include "platform/kernel/templates.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/system.h"
#include "shell/shellconstants.h"
#include "shell/zafChildFrames.h"
#include "shell/zafDocTarget.h"
#include "uikit/zafBitmap.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafMemoryDC.h"
#include "uikit/zafStaticText.h"

#include <algorithm>
#include <cstdio>

namespace {

// "r,g,b"; the default where the text is not three numbers.
COLORREF ParseColour(const std::string& text, COLORREF fallback) {
    int red = 0, green = 0, blue = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d", &red, &green, &blue) != 3)
        return fallback;
    return RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

std::string WindowText(const CWnd& window) {
    char text[512] = {};
    window.GetWindowText(text, sizeof text);
    return text;
}

UINT BannerOf(uint16_t severity) {
    switch (severity) {
    case zclCodeItem::kKindMustFix:
        return kIdbBannerMustFix;
    case zclCodeItem::kKindShouldFix:
        return kIdbBannerShouldFix;
    default:
        return kIdbBannerInformation;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(zrvAuditorWnd, zafControlHostWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_COMMAND(kIdcNext, OnNext)
    ON_COMMAND(IDOK, OnNext)
    ON_COMMAND(kIdcPrevious, OnPrevious)
    ON_COMMAND(kIdcCheckAgain, OnCheckAgain)
    ON_COMMAND(kIdcPrint, OnPrint)
    ON_COMMAND(kIdcGoToField, OnGoToField)
    ON_COMMAND(kIdcDock, OnDock)
    ON_COMMAND(kIdcClose, OnClose)
    ON_COMMAND(IDCANCEL, OnClose)
    ON_UPDATE_COMMAND_UI(kIdcNext, OnUpdateNext)
    ON_UPDATE_COMMAND_UI(kIdcPrevious, OnUpdatePrevious)
    ON_UPDATE_COMMAND_UI(kIdcGoToField, OnUpdateGoToField)
    ON_UPDATE_COMMAND_UI(kIdcDock, OnUpdateDock)
    ON_UPDATE_COMMAND_UI(kIdcCheckAgain, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kIdcPrint, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kIdcClose, OnUpdateAlways)
END_MESSAGE_MAP()

zrvAuditorWnd::zrvAuditorWnd(zccStatus& status, zrvCmd& target, zafDocTarget& document, zfmFormHost& host)
    : zafControlHostWnd(&document, kIddAuditorWindow, kIdmAuditorContext, nullptr, FALSE, TRUE),
      m_target(&target),
      m_host(host) {
    m_cursor = target.GetFactory().CreateCursor(status);
    if (!m_cursor) {
        m_target = nullptr;
        return;
    }
    target.SetWindow(this);
    m_transparent =
        ParseColour(zccResString(static_cast<uint16_t>(kIdsBannerTransparent)).ToStdString(), m_transparent);
    const std::optional<DialogTemplate> layout =
        ParseDialog(ResourceBytes(AfxGetResourceHandle(), MAKEINTRESOURCE(kIddAuditorWindow), RT_DIALOG));
    m_titleFormat = layout ? std::string(layout->caption) : std::string("%s");
}

zrvAuditorWnd::~zrvAuditorWnd() {
    if (m_target)
        m_target->SetWindow(nullptr);
}

void zrvAuditorWnd::OnDestroy() {
    if (m_target)
        m_target->SetWindow(nullptr);
    m_target = nullptr;
    zafControlHostWnd::OnDestroy();
}

void zrvAuditorWnd::BringToTop() {
    CWnd* front = GetHost() ? GetHost() : this;
    front->BringWindowToTop();
}

BOOL zrvAuditorWnd::CreateChild(const zafDlgControlRecord& record) {
    const CRect where(record.x, record.y, record.x + record.cx, record.y + record.cy);
    const auto id = static_cast<UINT>(static_cast<uint16_t>(record.id));
    m_placed.push_back({id, where});
    if (record.className == "RVBANNER") {
        m_bannerRect = CRect(where.left, where.top, where.left, where.top);
        return TRUE;
    }
    if (record.className == "RVHELPTEXTVIEW") {
        if (m_target)
            m_textView = m_target->GetFactory().CreateHelpTextView(*this, record);
        return m_textView != nullptr;
    }
    if (id == kIdcCheckName) {
        m_nameOrigin = where.TopLeft();
        m_name = std::make_unique<zafPaintedStaticText>(true, true);
        m_name->SetColors(RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255), RGB(0x80, 0x80, 0x80), FALSE);
        return m_name->Create(nullptr, "", (record.style | WS_CHILD) & ~(WS_TABSTOP | WS_VISIBLE), where, this, id);
    }
    return zafControlHostWnd::CreateChild(record);
}

BOOL zrvAuditorWnd::PreTranslateMessage(MSG* message) {
    if (message->message == WM_RBUTTONDOWN && m_hWnd && message->hwnd != m_hWnd && ::IsChild(m_hWnd, message->hwnd)) {
        POINT point{static_cast<int16_t>(LOWORD(message->lParam)), static_cast<int16_t>(HIWORD(message->lParam))};
        ::MapWindowPoints(message->hwnd, m_hWnd, &point, 1);
        OnRButtonDown(static_cast<UINT>(message->wParam), CPoint(point.x, point.y));
        return TRUE;
    }
    return zafControlHostWnd::PreTranslateMessage(message);
}

zccStatus zrvAuditorWnd::CreateAnchor() {
    CWnd* frame = GetDlgItem(static_cast<int>(kIdcHelpText));
    if (!m_textView || !frame)
        return kStatusNoCheckSelected;
    const CSize size = GetMinimumSize();
    m_anchor = std::make_unique<zafWindowAnchor>(frame, size.cx, size.cy);
    return kStatusOk;
}

BOOL zrvAuditorWnd::Apply3dLook() {
    const BOOL focusFirst = zafControlHostWnd::Apply3dLook();
    CreateAnchor();
    Start();
    if (m_name) {
        const int bannerHeight = m_bannerRect.Height();
        const auto height = static_cast<int16_t>(static_cast<int16_t>(bannerHeight * 2) / 3);
        m_nameFont = std::make_unique<CFont>();
        const zccResString face(static_cast<uint16_t>(kIdsNameFace));
        m_nameFont->CreateFont(height, 0, 0, 0, kNameFontWeight, 0, 0, 0, 0, 0, 0, 0, 0, face.CStr());
        m_name->SendMessage(WM_SETFONT, HandleNumber(m_nameFont->GetSafeHandle()), FALSE);
        CRect place;
        m_name->GetWindowRect(&place);
        m_name->MoveWindow(m_bannerRect.right + m_nameOrigin.x, m_bannerRect.top + (bannerHeight - height) / 2,
                           place.Width(), height, TRUE);
    }
    return focusFirst;
}

zccStatus zrvAuditorWnd::Start() {
    m_finished = false;
    if (!m_textView)
        return kStatusNoCheckSelected;
    zccStatus status = kStatusOk;
    std::unique_ptr<zhpTextBuffer> text = m_cursor->NextTextFinding(status);
    // A check whose scripts fail is told once; the cursor went on with the next one.
    if (const zccStatus failed = m_cursor->TakeCheckFailure()) {
        if (zafDocumentFileIO* files = GetDocument() ? GetDocument()->GetFileIO() : nullptr)
            files->ReportError(failed, kIdsAuditorCaption);
    }
    if (!text) {
        if (!m_cursor->IsDone())
            return status;
        m_textView->ShowString(zccResString(static_cast<uint16_t>(kIdsAuditorEnd)).View());
        m_finished = true;
    } else {
        m_textView->ShowText(std::move(text));
    }
    return ShowItem();
}

zccStatus zrvAuditorWnd::PreviousItem() {
    zccStatus status = kStatusOk;
    std::unique_ptr<zhpTextBuffer> text;
    if (m_finished) {
        text = m_cursor->CurrentTextFinding(status);
        if (text)
            m_finished = false;
    } else {
        text = m_cursor->PreviousTextFinding(status);
    }
    if (!text)
        return status;
    if (!m_textView)
        return kStatusNoCheckSelected;
    m_textView->ShowText(std::move(text));
    return ShowItem();
}

std::string zrvAuditorWnd::CheckName() const {
    zclInsertCodeContext* evaluator = m_cursor->GetEvaluator();
    const zclCodeItem* finding = m_cursor->GetCurrentFinding();
    const size_t check = finding                 ? finding->GetNumber()
                         : m_cursor->GetChoice() ? m_cursor->GetChoice()->GetCurrentCheck()
                                                 : 0;
    const zclCheckGroup* group = evaluator ? evaluator->GetResult(check) : nullptr;
    return group ? group->GetText().ToStdString() : std::string();
}

std::string zrvAuditorWnd::GetCaption() const {
    // The caption is built as a string, so that a long name is never cut.
    const std::string name = CheckName();
    std::string caption;
    const size_t slot = m_titleFormat.find("%s");
    caption = slot == std::string::npos ? m_titleFormat
                                        : m_titleFormat.substr(0, slot) + name + m_titleFormat.substr(slot + 2);
    return caption;
}

std::string zrvAuditorWnd::GetShownName() const {
    if (!m_name || !m_name->GetSafeHwnd() || !m_name->IsWindowVisible())
        return {};
    char text[512] = {};
    m_name->GetWindowText(text, sizeof text);
    return text;
}

zccStatus zrvAuditorWnd::ShowItem() {
    UpdateControls();
    const std::string name = CheckName();
    if (!IsDocked()) {
        if (CWnd* host = GetHost(); host && host->GetSafeHwnd())
            host->SetWindowText(GetCaption().c_str());
        if (m_name)
            m_name->ShowWindow(SW_HIDE);
    } else if (m_name) {
        m_name->SetWindowText(name.c_str());
        m_name->ShowWindow(m_finished ? SW_HIDE : SW_SHOW);
    }
    if (const zccStatus status = UpdateBanner())
        return status;
    OnGoToField();
    return kStatusOk;
}

zccStatus zrvAuditorWnd::UpdateBanner() {
    const zclCodeItem* finding = m_cursor->GetCurrentFinding();
    const uint16_t severity = m_finished || !finding ? zclCodeItem::kKindInformation : finding->GetKind();
    if (m_banner && m_lastSeverity == severity)
        return kStatusOk;
    if (GetSafeHwnd())
        InvalidateRect(&m_bannerRect, FALSE);
    const UINT id = BannerOf(severity);
    zccStatus status = kStatusOk;
    auto picture = std::make_unique<zafBitmap>(status, id, AfxGetResourceHandle());
    if (status != kStatusOk)
        return status;
    m_banner = std::move(picture);
    m_bannerId = id;
    ++m_bannerLoads;
    m_lastSeverity = severity;
    m_bannerRect.right = m_bannerRect.left + m_banner->Width();
    m_bannerRect.bottom = m_bannerRect.top + m_banner->Height();
    if (!m_bannerDC || m_bannerDCWidth < m_banner->Width() || m_bannerDCHeight < m_banner->Height()) {
        m_bannerDC.reset();
        m_bannerDCWidth = m_banner->Width();
        m_bannerDCHeight = m_banner->Height();
        CClientDC window(this);
        auto memory = std::make_unique<zafMemoryDC>();
        if (const zccStatus made = memory->Create(&window, m_bannerDCWidth, m_bannerDCHeight))
            return made == kStatusResourceNotFound ? kStatusResourceNotFound : made;
        m_bannerDC = std::move(memory);
    }
    DrawBanner();
    if (GetSafeHwnd())
        InvalidateRect(&m_bannerRect, FALSE);
    return kStatusOk;
}

void zrvAuditorWnd::DrawBanner() {
    if (!m_bannerDC || !m_banner)
        return;
    FillSolidRect(m_bannerDC->GetSafeHdc(), CRect(0, 0, m_bannerDCWidth, m_bannerDCHeight), GetSysColor(COLOR_BTNFACE));
    zafDrawOptions options;
    options.transparent = true;
    options.transparentColor = m_transparent;
    m_banner->DrawAt(m_bannerDC.get(), 0, 0, options);
}

void zrvAuditorWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    FillSolidRect(dc.GetSafeHdc(), client, GetSysColor(COLOR_BTNFACE));
    if (m_banner && m_bannerDC)
        dc.BitBlt(m_bannerRect.left, m_bannerRect.top, m_bannerRect.Width(), m_bannerRect.Height(), m_bannerDC.get(), 0,
                  0, SRCCOPY);
}

void zrvAuditorWnd::OnSize(UINT type, int width, int height) {
    Default();
    CWnd* frame = GetDlgItem(static_cast<int>(kIdcHelpText));
    if (type == SIZE_MINIMIZED || width <= 0 || height <= 0 || !m_textView || !m_anchor || !frame)
        return;
    const CSize templateSize = GetMinimumSize();
    const int viewBottom = templateSize.cy - m_anchor->m_bottom;
    for (const Placed& item : m_placed) {
        if (item.id == kIdcHelpText || item.id == kIdcCheckName || item.id == kIdcBanner)
            continue;
        CWnd* control = GetDlgItem(static_cast<int>(item.id));
        if (!control)
            continue;
        const int right = templateSize.cx - item.rect.right;
        const int bottom = templateSize.cy - item.rect.bottom;
        const int x = width - right - item.rect.Width();
        const int y = item.rect.top < viewBottom ? item.rect.top : height - bottom - item.rect.Height();
        control->MoveWindow(x, y, item.rect.Width(), item.rect.Height(), TRUE);
    }
    frame->MoveWindow(m_anchor->m_left, m_anchor->m_top, std::max(0, width - m_anchor->m_left - m_anchor->m_right),
                      std::max(0, height - m_anchor->m_top - m_anchor->m_bottom), TRUE);
}

void zrvAuditorWnd::EnableControl(UINT id, bool enable) {
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

void zrvAuditorWnd::UpdateControls() {
    struct Probe : CCmdUI {
        bool enabled = true;
        void Enable(BOOL on) override { enabled = on != FALSE; }
    };
    const std::pair<UINT, void (zrvAuditorWnd::*)(CCmdUI*)> updates[] = {
        {kIdcNext, &zrvAuditorWnd::OnUpdateNext},
        {kIdcPrevious, &zrvAuditorWnd::OnUpdatePrevious},
        {kIdcGoToField, &zrvAuditorWnd::OnUpdateGoToField},
        {kIdcDock, &zrvAuditorWnd::OnUpdateDock},
    };
    for (const auto& [id, update] : updates) {
        Probe probe;
        (this->*update)(&probe);
        EnableControl(id, probe.enabled);
    }
    for (const UINT id : {kIdcCheckAgain, kIdcPrint, kIdcClose})
        EnableControl(id, true);
}

void zrvAuditorWnd::OnNext() {
    BeginWaitCursor();
    Start();
    EndWaitCursor();
}

void zrvAuditorWnd::OnPrevious() {
    PreviousItem();
}

void zrvAuditorWnd::OnCheckAgain() {
    if (m_cursor->First() == kStatusOk)
        Start();
}

zccStatus zrvAuditorWnd::Print() {
    if (!m_textView || !m_textView->GetTextBuffer())
        return kStatusNoCheckSelected;
    zccStatus status = kStatusOk;
    zflTextPrintJob job(status, *m_textView->GetTextBuffer(), kDlgPrintProgress, kBmpPrintAnimation,
                        kPrintAnimationFrames);
    if (status != kStatusOk)
        return status;
    // The caption of the window's frame names the document.
    const std::string caption = GetHost() && !IsDocked() ? WindowText(*GetHost()) : GetCaption();
    return job.Run(caption.c_str(), this);
}

void zrvAuditorWnd::OnPrint() {
    Print();
}

void zrvAuditorWnd::OnGoToField() {
    if (m_finished)
        return;
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    if (m_cursor->CurrentFieldRef(form, field, row) == kStatusOk && form)
        m_host.OpenForm(*form, field, row);
}

void zrvAuditorWnd::OnDock() {
    if (Float(kDockTop) == kStatusNoHostFrame)
        MessageBeep(MB_ICONASTERISK);
    ShowItem();
}

void zrvAuditorWnd::OnClose() {
    DestroyWindow();
}

void zrvAuditorWnd::OnUpdateNext(CCmdUI* item) {
    const zclInsertCodeContext* evaluator = m_cursor->GetEvaluator();
    const bool atEnd =
        evaluator && evaluator->GetCandidatePosition() + 1 >= static_cast<int32_t>(evaluator->GetCandidateCount());
    item->Enable(!(m_cursor->IsDone() && (atEnd || m_finished)));
}

void zrvAuditorWnd::OnUpdatePrevious(CCmdUI* item) {
    const zclInsertCodeContext* evaluator = m_cursor->GetEvaluator();
    bool enable = evaluator && evaluator->GetCandidateCount() > 0;
    if (enable && !m_finished) {
        // A step back and forth again leaves the cursor where it was.
        zccStatus status = kStatusOk;
        enable = m_cursor->Previous(status) != nullptr;
        if (enable)
            m_cursor->Next(status);
    }
    item->Enable(enable);
}

void zrvAuditorWnd::OnUpdateGoToField(CCmdUI* item) {
    zfsForm* form = nullptr;
    uint16_t field = 0, row = 0;
    item->Enable(!m_finished && m_cursor->CurrentFieldRef(form, field, row) == kStatusOk && form);
}

void zrvAuditorWnd::OnUpdateDock(CCmdUI* item) {
    item->Enable(TRUE);
    item->SetCheck(IsDocked());
}

void zrvAuditorWnd::OnUpdateAlways(CCmdUI* item) {
    item->Enable(TRUE);
}
