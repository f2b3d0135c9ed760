#include "helptools/helpwindow/zhpHelpWindow.h"

#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflTextPrintJob.h"
#include "foundation/zccResString.h"
#include "helptools/help/helpconstants.h"
#include "helptools/helpwindow/helpwindowconstants.h"
#include "helptools/zhpTextBuffer.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafAppBase.h"
#include "shell/ztfDocument.h"

namespace {

constexpr DWORD kHelpWindowStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLinks = 0xFF0000; // blue, as Windows writes its colours
constexpr int kPlacedAt = 100;
constexpr int kReferenceHead = 40; // the two statics above the view of a reference page
constexpr int kContentsHead = 34;  // the button above the view of the program help

struct PageKind {
    int kind;
    UINT templateId;
    uint16_t caption;
    int32_t defaultTopic;
};

constexpr PageKind kPageKinds[] = {
    {kHelpKindTax, kDlgHelpPage, kIdsTaxHelpTab, kTopicTaxHelp},
    {kHelpKindInstructions, kDlgHelpPage, kIdsIrsInstructionsTab, kTopicInstructions},
    {kHelpKindReference, kDlgReferencePage, kIdsReferenceTab, kTopicReference},
    {kHelpKindProgram, kDlgProgramHelpPage, kIdsProgramHelpTab, kTopicProgramHelp},
};

const PageKind& KindOf(int kind) {
    return kPageKinds[kind - 1];
}

std::string Text(uint16_t id) {
    return std::string(zccResString(id).View());
}

} // namespace

zhpHelpWindow* zhpHelpWindow::s_window = nullptr;
CRect zhpHelpWindow::s_rect;

// ---- zhpHelpPageView

void zhpHelpPageView::OnPageLink(uint16_t target) {
    zhpHelpWindow::ShowTopicOfKind(target, kHelpKindActive, &m_window.GetMenu());
}

zccStatus zhpHelpPageView::ShowText(std::unique_ptr<zhpTextBuffer> buffer, uint32_t anchor) {
    const zccStatus status = zafTextViewWnd::ShowText(std::move(buffer), anchor);
    const int offset = GetVerticalOffset();
    const zhpTextLayout& layout = GetLayout();
    const int line = layout.GetSegmentCount() > 0 ? layout.SegmentAt(0).height : 0;
    if (status != kStatusOk || !m_hWnd || offset == 0 || line <= 0)
        return status;
    // The view scrolls by lines from the top.
    SetVerticalOffset(0);
    // As Windows 3.1 sends it: the thumb's position in the low word of lParam.
    SendMessage(WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(offset / line, 0));
    return status;
}

// ---- zhpHelpPage

BEGIN_MESSAGE_MAP(zhpHelpPage, zafPropertyPage)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgFormChanged, OnFormChanged)
    ON_BN_CLICKED(kIdcHelpContents, OnContents)
END_MESSAGE_MAP()

zhpHelpPage::zhpHelpPage(zhpHelpWindow& window, int kind, UINT templateId, uint16_t captionId)
    : zafPropertyPage(templateId), m_window(window), m_kind(kind) {
    SetCaption(CString(Text(captionId).c_str()));
}

BOOL zhpHelpPage::OnInitDialog() {
    zafPropertyPage::OnInitDialog();
    m_view = std::make_unique<zhpHelpPageView>(m_window);
    CRect area;
    GetClientRect(&area);
    if (!m_view->Create(this, area, kIdcHelpView))
        m_view.reset();
    PlaceView();
    if (m_kind == kHelpKindReference && GetAppBase())
        GetAppBase()->AddNotifyWindow(this);
    return TRUE;
}

void zhpHelpPage::OnDestroy() {
    if (GetAppBase())
        GetAppBase()->RemoveNotifyWindow(this);
    zafPropertyPage::OnDestroy();
}

LRESULT zhpHelpPage::OnFormChanged(WPARAM, LPARAM form) {
    if (form == 0 && m_kind == kHelpKindReference && m_loaded) {
        const int position = m_view ? m_view->GetScrollPos(SB_VERT) : 0;
        Load();
        if (m_view)
            m_view->SendMessage(WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(position, 0));
    }
    return 0;
}

void zhpHelpPage::PlaceView() {
    if (!m_view || !m_view->m_hWnd)
        return;
    CRect area;
    GetClientRect(&area);
    if (m_kind == kHelpKindReference)
        area.top += kReferenceHead;
    if (m_kind == kHelpKindProgram)
        area.top += kContentsHead;
    m_view->MoveWindow(area.left, area.top, std::max(0, area.Width()), std::max(0, area.Height()), TRUE);
}

void zhpHelpPage::OnSize(UINT, int, int) {
    PlaceView();
}

BOOL zhpHelpPage::OnSetActive() {
    if (!m_loaded)
        Load();
    return TRUE;
}

void zhpHelpPage::SetTopic(int32_t topic, const zfsForm* form, const zccNameKey& name) {
    m_topic = topic;
    m_form = form;
    m_name = name;
    m_loaded = false;
    if (m_hWnd && m_window.GetActivePage() == this)
        Load();
}

zhpHelpHistoryEntry zhpHelpPage::Remember() const {
    zhpHelpHistoryEntry entry{m_kind, m_topic, m_form, m_name, 0, 0};
    if (m_view && m_view->m_hWnd) {
        int low = 0;
        entry.scrollPosition = m_view->GetScrollPos(SB_VERT);
        m_view->GetScrollRange(SB_VERT, &low, &entry.scrollRange);
    }
    return entry;
}

zccStatus zhpHelpPage::Load() {
    if (m_topic == kTopicNotAsked || !m_view)
        return kStatusOk;
    CWinApp* app = AfxGetApp();
    if (app)
        app->DoWaitCursor(1);
    const int32_t topic = m_topic == kTopicDefault ? KindOf(m_kind).defaultTopic : m_topic;
    zhpHelpIndex* file = m_window.GetMenu().GetHelpIndex();
    if (m_kind == kHelpKindReference) {
        const zfdFormDef* definition = m_form ? m_form->GetDefinition() : nullptr;
        SetDlgItemText(kIdcReferenceForm, definition ? definition->GetLongTitle().CStr() : "");
        SetDlgItemText(kIdcReferenceField,
                       definition && !m_name.IsBlank() ? definition->GetFieldDescriptionByName(m_name).CStr() : "");
    }
    auto buffer = std::make_unique<zhpTextBuffer>(2000, 1000);
    zccStatus status = kStatusOk;
    uint32_t anchor = 0;
    if (file) {
        buffer->SetFormSet(file->GetFormSet());
        const bool field = !m_name.IsBlank();
        file->ReadPage(status, static_cast<int16_t>(topic), m_kind != kHelpKindReference, m_form,
                       field ? &m_name : nullptr, *buffer, anchor);
    }
    if (status == kStatusNoHelpPage)
        status = kStatusOk; // an empty page: the help has nothing for it
    if (status == kStatusOk)
        m_view->ShowText(std::move(buffer), anchor);
    m_loaded = status == kStatusOk;
    if (app)
        app->DoWaitCursor(-1);
    return status;
}

void zhpHelpPage::OnContents() {
    zhpHelpWindow::ShowTopicOfKind(kTopicProgramHelp, kHelpKindProgram, &m_window.GetMenu());
}

// ---- zhpHelpWindow

BEGIN_MESSAGE_MAP(zhpHelpWindow, zafWizardSheet)
    ON_BN_CLICKED(kIdcHelpSearch, OnSearch)
    ON_BN_CLICKED(kIdcHelpBack, OnBack)
    ON_BN_CLICKED(kIdcHelpPrint, OnPrint)
    ON_BN_CLICKED(kIdcHelpClose, OnClose)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

zhpHelpWindow::zhpHelpWindow(zhpMenu& menu, ztfDocument* document, bool tax)
    : zafWizardSheet(kIdsHelpWindowCaption), m_menu(menu), m_document(document), m_tax(tax) {
    menu.AddRef();
    for (const PageKind& kind : kPageKinds) {
        if (!tax && kind.kind != kHelpKindProgram)
            continue;
        uint16_t caption = kind.caption;
        if (kind.kind == kHelpKindInstructions) {
            const zfsFormSet* formSet = menu.GetHelpIndex() ? menu.GetHelpIndex()->GetFormSet() : nullptr;
            const bool federal = !formSet || !formSet->GetDefinition() ||
                                 formSet->GetDefinition()->GetDisplayName().EqualsText("Federal");
            caption = federal ? kIdsIrsInstructionsTab : kIdsGovtInstructionsTab;
        }
        m_pages.push_back(std::make_unique<zhpHelpPage>(*this, kind.kind, kind.templateId, caption));
        AddPage(m_pages.back().get());
    }
}

zhpHelpWindow::~zhpHelpWindow() = default;

zhpHelpPage* zhpHelpWindow::PageOfKind(int kind) const {
    if (kind == kHelpKindActive)
        return dynamic_cast<zhpHelpPage*>(GetActivePage());
    for (const auto& page : m_pages) {
        if (page->GetKind() == kind)
            return page.get();
    }
    return nullptr;
}

int zhpHelpWindow::CreateButtons() {
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    const struct {
        UINT id;
        const char* text;
    } buttons[] = {
        {kIdcHelpSearch, "&Search..."}, {kIdcHelpBack, "&Back"}, {kIdcHelpPrint, "&Print"}, {kIdcHelpClose, "&Close"}};
    for (const auto& button : buttons) {
        if (!CreateButton(kStyle, {}, button.id, button.text))
            return -1;
    }
    PositionButtons(0);
    EnableItem(kIdcHelpSearch, m_tax);
    EnableItem(kIdcHelpBack, FALSE);
    return 0;
}

zccStatus zhpHelpWindow::CreateOrActivate(zhpMenu* menu, int kind, const zhpMenu::Topics& topics, const zfsForm* form,
                                          const zccNameKey& name) {
    if (s_window) {
        s_window->BringWindowToTop();
        return kStatusOk;
    }
    if (!menu)
        return kStatusNoHelpTarget;
    zhpHelpWindow* window = menu->CreateHelpWindow(AfxGetMainWnd());
    if (!window)
        return kStatusHelpNotLoaded;
    for (const auto& page : window->m_pages) {
        const int32_t topic = topics[static_cast<size_t>(page->GetKind() - 1)];
        if (page->GetKind() == kHelpKindProgram || window->m_tax)
            page->SetTopic(topic, form, page->GetKind() == kHelpKindProgram ? zccNameKey() : name);
    }
    int first = 0;
    for (size_t i = 0; i < window->m_pages.size(); ++i) {
        if (window->m_pages[i]->GetKind() == kind)
            first = static_cast<int>(i);
    }
    s_window = window;
    if (!window->CreateModeless(AfxGetMainWnd(), kHelpWindowStyle)) {
        s_window = nullptr;
        return kStatusOutOfMemory;
    }
    const std::string caption =
        std::string(AfxGetApp() ? static_cast<LPCSTR>(AfxGetApp()->m_pszAppName) : "") + " Help";
    window->SetWindowText(caption.c_str());
    CRect placed = s_rect;
    if (placed.IsRectEmpty()) {
        const int width = GetSystemMetrics(SM_CXSCREEN) > 1000 ? 600 : 450;
        const int height = GetSystemMetrics(SM_CYSCREEN) > 700 ? 450 : 300;
        placed = CRect(kPlacedAt, kPlacedAt, kPlacedAt + width, kPlacedAt + height);
    }
    window->MoveWindow(placed.left, placed.top, placed.Width(), placed.Height(), TRUE);
    window->SetActivePage(first);
    if (zhpHelpPage* page = window->PageOfKind(kHelpKindActive))
        page->Load();
    return kStatusOk;
}

zccStatus zhpHelpWindow::ShowTopicOfKind(int32_t topic, int kind, zhpMenu* menu, const zfsForm* form,
                                         const zccNameKey& name) {
    if (s_window) {
        s_window->BringWindowToTop();
        zhpHelpPage* page = s_window->PageOfKind(kind);
        if (!page)
            page = s_window->PageOfKind(kHelpKindActive);
        if (!page)
            return kStatusOk;
        s_window->Navigate(*page, topic, form, name);
        return kStatusOk;
    }
    zhpMenu::Topics topics{kTopicDefault, kTopicDefault, kTopicDefault, kTopicDefault};
    topics[static_cast<size_t>(std::max(kind, kHelpKindTax) - 1)] = topic;
    return CreateOrActivate(menu, std::max(kind, kHelpKindTax), topics, form, name);
}

zccStatus zhpHelpWindow::OpenAtTopic(zhpMenu* menu, int32_t topic) {
    return ShowTopicOfKind(topic, kHelpKindProgram, menu);
}

void zhpHelpWindow::Close() {
    if (s_window && s_window->m_hWnd)
        s_window->SendMessage(WM_COMMAND, kIdcHelpClose);
}

void zhpHelpWindow::ResetHelpWindowRect() {
    s_rect = CRect();
}

void zhpHelpWindow::Navigate(zhpHelpPage& page, int32_t topic, const zfsForm* form, const zccNameKey& name) {
    if (!m_navigating && page.GetTopic() != kTopicNotAsked)
        m_history.push_back(page.Remember());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == &page && GetActivePage() != &page)
            SetActivePage(static_cast<int>(i));
    }
    page.SetTopic(topic, form, name);
    if (!page.GetView() || GetActivePage() != &page)
        return;
    UpdateBack();
}

void zhpHelpWindow::UpdateBack() {
    EnableItem(kIdcHelpBack, !m_history.empty());
}

void zhpHelpWindow::OnSearch() {
    m_menu.OpenTopicsWindow();
}

void zhpHelpWindow::OnBack() {
    if (m_history.empty())
        return;
    const zhpHelpHistoryEntry entry = m_history.back();
    m_history.pop_back();
    zhpHelpPage* page = PageOfKind(entry.kind);
    if (page) {
        m_navigating = true;
        Navigate(*page, entry.topic, entry.form, entry.name);
        m_navigating = false;
        if (zhpHelpPageView* view = page->GetView()) {
            int low = 0;
            int high = 0;
            view->GetScrollRange(SB_VERT, &low, &high);
            if (high == entry.scrollRange)
                view->SendMessage(WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(entry.scrollPosition, 0));
        }
    }
    UpdateBack();
}

void zhpHelpWindow::OnPrint() {
    const zhpHelpPage* page = PageOfKind(kHelpKindActive);
    const zhpTextBuffer* text = page && page->GetView() ? page->GetView()->GetTextBuffer() : nullptr;
    if (!text)
        return;
    zccStatus status = kStatusOk;
    zflTextPrintJob job(status, *text, kDlgPrintProgress, kBmpPrintAnimation, kPrintAnimationFrames);
    if (status != kStatusOk)
        return;
    CString title;
    GetWindowText(title);
    job.Run(title, this);
}

void zhpHelpWindow::OnClose() {
    DestroyWindow();
}

void zhpHelpWindow::OnDestroy() {
    GetWindowRect(&s_rect);
    m_menu.Release();
    zafWizardSheet::OnDestroy();
}

void zhpHelpWindow::OnSize(UINT type, int cx, int cy) {
    zafWizardSheet::OnSize(type, cx, cy);
}

void zhpHelpWindow::PostNcDestroy() {
    if (s_window == this)
        s_window = nullptr;
    zafWizardSheet::PostNcDestroy();
}
