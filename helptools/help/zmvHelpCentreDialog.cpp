#include "helptools/help/zmvHelpCentreDialog.h"

#include "foundation/zccResString.h"
#include "helptools/media/mediaconstants.h"
#include "platform/kernel/codepage.h"
#include "shell/zafAppBase.h"
#include "uikit/zafDib.h"
#include "uikit/zafDrawingResources.h"
#include "uikit/zafPaletteSelector.h"

namespace {

struct CentreButton {
    UINT id;
    int x;
    int y;
    UINT bitmap;
    uint16_t caption;
    zmvCentreChoice choice;
};

constexpr CentreButton kButtons[] = {
    {kIdcCentreTaxHelp, 23, 36, 1000, 1000, zmvCentreChoice::TaxHelp},
    {kIdcCentreTaxSaving, 101, 18, 1001, 1001, zmvCentreChoice::TaxSavingBook},
    {kIdcCentreTaxStrategy, 186, 18, 1002, 1002, zmvCentreChoice::TaxStrategyBook},
    {kIdcCentreVideos, 272, 52, 1003, 1003, zmvCentreChoice::VideoLibrary},
};

zafPalette* AppPalette() {
    return GetAppBase() ? dynamic_cast<zafPalette*>(GetAppBase()->GetPalette()) : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(zmvHelpCentreDialog, zafDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

zmvHelpCentreDialog::zmvHelpCentreDialog(bool fieldHelp) : zafDialog(kDlgHelpCentre, nullptr), m_fieldHelp(fieldHelp) {
    m_palette = AppPalette();
    if (!m_palette && GetAppBase()) {
        if (GetAppBase()->SetPaletteFromResource(kIdbPaletteSource, nullptr, false) == kStatusOk)
            m_palette = AppPalette();
        m_paletteMade = true;
    }
}

zmvHelpCentreDialog::~zmvHelpCentreDialog() {
    m_background.reset();
    if (m_paletteMade && GetAppBase())
        GetAppBase()->SetPalette(nullptr);
}

const zafBitmapButton& zmvHelpCentreDialog::GetButton(UINT id) const {
    const zafBitmapButton* const buttons[] = {&m_taxHelp, &m_saving, &m_strategies, &m_videos};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        if (kButtons[i].id == id)
            return *buttons[i];
    }
    return m_taxHelp;
}

BOOL zmvHelpCentreDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    zccStatus status = kStatusOk;
    auto background = std::make_unique<zafDib>(status, kIdbHelpCentreBackground, m_palette, nullptr);
    if (status != kStatusOk)
        return FALSE;
    m_background = std::move(background);
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, m_background->Width() + window.Width() - client.Width(),
                 m_background->Height() + window.Height() - client.Height(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place(0, 0);
    zafBitmapButton* const buttons[] = {&m_taxHelp, &m_saving, &m_strategies, &m_videos};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const CentreButton& place = kButtons[i];
        const zccResString caption(place.caption);
        const bool mapped = zafDrawingResources::GetColorClass() >= zafDrawingResources::kPalette;
        if (buttons[i]->Create(caption.CStr(), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                               CRect(place.x, place.y, place.x, place.y), this, place.id, place.bitmap, true, true,
                               mapped && m_palette != nullptr, m_palette, true, kCentreKeyColor, nullptr,
                               0) != kStatusOk)
            return FALSE;
    }
    if (!m_fieldHelp)
        m_taxHelp.EnableWindow(FALSE);
    return TRUE;
}

BOOL zmvHelpCentreDialog::PreTranslateMessage(MSG* message) {
    if (message->message == WM_SYSCHAR && message->hwnd &&
        (message->hwnd == m_hWnd || ::IsChild(m_hWnd, message->hwnd))) {
        const char pressed = AnsiUpperChar(static_cast<char>(message->wParam));
        for (const CentreButton& place : kButtons) {
            const std::string caption(zccResString(place.caption).View());
            const size_t mark = caption.find('&');
            const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(place.id));
            if (mark == std::string::npos || mark + 1 >= caption.size() ||
                AnsiUpperChar(caption[mark + 1]) != pressed || !button || !::IsWindowEnabled(button))
                continue;
            m_choice = place.choice;
            EndDialog(IDOK);
            return TRUE;
        }
    }
    return zafDialog::PreTranslateMessage(message);
}

BOOL zmvHelpCentreDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    for (const CentreButton& place : kButtons) {
        if (place.id == id && HIWORD(wParam) == BN_CLICKED) {
            m_choice = place.choice;
            EndDialog(IDOK);
            return TRUE;
        }
    }
    return zafDialog::OnCommand(wParam, lParam);
}

void zmvHelpCentreDialog::OnPaint() {
    CPaintDC dc(this);
    if (!m_background)
        return;
    const zafPaletteSelector selection(&dc, m_palette);
    m_background->DrawAt(&dc, 0, 0);
}
