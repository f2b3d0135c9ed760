#include "formview/print/zflPrintRunDialog.h"

#include "formdefs/zfdOutline.h"
#include "formview/print/printconstants.h"
#include "formview/print/zflPrintMessage.h"
#include "formview/print/zflPrintStatusReport.h"
#include "formview/print/zflPrinterDevice.h"
#include "foundation/zccResString.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/rect.h"
#include "platform/mfc/winapp.h"
#include "platform/services/winhelp.h"
#include "returndata/zfsForm.h"
#include "uikit/uikitconstants.h"

#include <algorithm>
#include <cstdio>

namespace {

enum : UINT {
    kIdStatusLine = 12000,
    kIdHeadings = 12001,
    kIdList = 12002,
    kIdChooseNone = 12003,
    kIdChooseAll = 12004,
    kIdAdjustmentGroup = 12005,
    kIdRight = 12006,
    kIdDown = 12007,
    kIdSize = 12008,
    kIdAllPages = 12009,
    kIdPrint = 12010,
    kIdNext = 12011,
    kIdEnd = 12012,
    kIdHelp = 12013,
    kIdFirstAdjustmentLabel = 12014,
    kIdLastAdjustmentLabel = 12020,
    kIdBanner = 12021,
};
enum : UINT {
    kStrPrintModeLine = 12142,
    kStrAllPrinted = 12143,
    kStrNotAllPrinted = 12144,
    kStrOfficialPagesPrinted = 12145,
    kStrOutsidePrintableArea = 12146,
    kStrInsertForm = 12147,
    kStrNothingChosen = 12149,
    kStrBlankPaper = 12150,
    kStrNameHeading = 12160,
    kStrTypeHeading = 12161,
    kStrPrintPage = 12162,
    kStrPrintPageAgain = 12163,
    kStrPrintForms = 12164,
    kStrNextPage = 12165,
    kStrCancel = 12166,
    kStrEnd = 12167,
    kStrAbort = 12172,
    kStrGoOn = 12173,
    kStrPrintModeBanner = 12174,
    kStrSelectionModeBanner = 12175,
};
constexpr uintptr_t kHelpContext = (2u << 16) | 8698u;
constexpr int kRowHeight = 18;
constexpr size_t kMostLineLength = 255;
constexpr char kPageSeparator[] = " - Seite ";
constexpr char kPageIndent[] = "    ";
constexpr COLORREF kBannerBack = RGB(128, 0, 128);
constexpr int16_t kShiftLimit = 20;
constexpr int16_t kSmallestSize = 80;
constexpr int16_t kLargestSize = 120;

// The four "Diesen Dialog nicht wieder anzeigen" of the dialog, for the whole run of the program.
uint16_t s_summaryOff = 0;
uint16_t s_notAllPrintedOff = 0;
uint16_t s_insertFormOff = 0;
uint16_t s_outsideOff = 0;

UINT CategoryText(uint16_t category) {
    switch (category) {
    case kCategoryItemization:
        return 12157;
    case kCategoryTaxOffice:
        return 12153;
    case kCategoryWorksheet:
        return 12156;
    case kCategoryOtherWorksheet:
        return 12154;
    case kCategoryStatement:
        return 12155;
    default:
        return 0;
    }
}

std::string Load(UINT id) {
    return zccResString(static_cast<uint16_t>(id)).CStr();
}

std::string Format(UINT id, const char* text, int first = 0, int second = 0) {
    const std::string pattern = Load(id);
    std::vector<char> buffer(pattern.size() + (text ? std::string_view(text).size() : 0) + 48);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), text, first, second);
    return buffer.data();
}

std::string Format(UINT id, int number) {
    const std::string pattern = Load(id);
    std::vector<char> buffer(pattern.size() + 24);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), number);
    return buffer.data();
}

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// The answer of a box with "Weiter" and "Abbrechen"; true for "Weiter". A box the user turned off goes on.
bool AskGoOn(const std::string& text, uint16_t& off) {
    return AskPrintMessage(
               {zccString(text.c_str()), MB_OKCANCEL | MB_ICONINFORMATION, kStrOfficialCaption, kStrGoOn, kStrAbort},
               off) == IDOK;
}

void Tell(const std::string& text, uint16_t style, uint16_t& off, uint16_t caption = kStrOfficialCaption) {
    AskPrintMessage({zccString(text.c_str()), style, caption}, off);
}

} // namespace

BEGIN_MESSAGE_MAP(zflPrintRunDialog, zafDialog)
    ON_BN_CLICKED(kIdPrint, OnPrint)
    ON_BN_CLICKED(kIdNext, OnNextPage)
    ON_BN_CLICKED(kIdEnd, OnEndButton)
    ON_BN_CLICKED(kIdAllPages, OnAllPages)
    ON_BN_CLICKED(kIdChooseNone, OnChooseNone)
    ON_BN_CLICKED(kIdChooseAll, OnChooseAll)
    ON_BN_CLICKED(kIdHelp, OnHelp)
    ON_WM_PAINT()
    ON_MESSAGE(kMsgSelectionChanged, OnSelectionChanged)
    ON_MESSAGE(kMsgCaretMoved, OnCaretMoved)
END_MESSAGE_MAP()

zflPrintRunDialog::zflPrintRunDialog(UINT templateId, zflPrintSettingsRecord& settings, zflPrinterDevice& renderer)
    : zafDialog(templateId), m_settings(settings), m_renderer(renderer) {}

zflPrintRunDialog::~zflPrintRunDialog() {
    zafMultiColumnItem::SetColumnPositions({});
}

void zflPrintRunDialog::ForgetDoNotShowAgain() {
    s_summaryOff = s_notAllPrintedOff = s_insertFormOff = s_outsideOff = 0;
}

BOOL zflPrintRunDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    Place(0, 0);
    m_list.SubclassDlgItem(kIdList, this);
    m_list.AddBitmap(kBmpRowMarks);
    zafMultiColumnItem::SetColumnPositions({&m_nameColumn, &m_typeColumn});
    if (m_headings.Attach(this, kIdHeadings)) {
        const UINT captions[] = {kStrNameHeading, kStrTypeHeading};
        m_headings.SetColumns(2, &zafColumnPositions(), captions, &m_list, true, GetFont());
    }
    for (size_t i = 0; i < m_settings.selection.size(); ++i)
        AddForm(m_settings.selection[i], static_cast<int>(i));
    const struct {
        zafSpinnerFrame& spinner;
        UINT id;
        int low, high, value;
    } spinners[] = {{m_right, kIdRight, -kShiftLimit, kShiftLimit, 0},
                    {m_down, kIdDown, -kShiftLimit, kShiftLimit, 0},
                    {m_size, kIdSize, kSmallestSize, kLargestSize, 100}};
    for (const auto& spinner : spinners) {
        spinner.spinner.Attach(this, spinner.id);
        spinner.spinner.SetRange(spinner.low, spinner.high, FALSE);
        spinner.spinner.SetValue(spinner.value);
    }
    m_list.SelectAll(TRUE);
    EnterSelectionMode(false);
    return FALSE;
}

void zflPrintRunDialog::AddForm(zfsForm* form, int selectionIndex) {
    if (!form)
        return;
    zccStatus status = kStatusOk;
    const std::string name = form->GetDisplayNameWithTitle(status).CStr();
    const uint16_t category = GetDefinitionCategory(form->GetDefinition());
    const UINT typeId = CategoryText(category);
    const std::string type = typeId ? Load(typeId) : std::string();
    uint16_t pages = 0;
    GetFormPageCount(status, pages, form);
    int officialPages = 0;
    for (uint16_t page = 1; page <= pages; ++page)
        officialPages += IsOfficialPage(form, page);
    const bool official = m_settings.officialForms && pages > 0 && officialPages == pages;
    const int16_t pageRows = official && pages > 1 ? static_cast<int16_t>(pages) : 0;

    auto* row = new zflPrintSelectionItem(name.c_str(), type.c_str(), m_list.GetBitmap(0), kRowHeight);
    row->category = static_cast<int16_t>(category);
    row->official = official;
    row->pageCount = pageRows;
    row->selectionIndex = static_cast<int16_t>(selectionIndex);
    m_list.AddItem(row);
    for (int16_t page = 1; page <= pageRows; ++page) {
        const std::string text = kPageIndent + name + kPageSeparator + std::to_string(page);
        auto* pageRow = new zflPrintSelectionItem(text.c_str(), type.c_str(), m_list.GetBitmap(0), kRowHeight);
        pageRow->category = static_cast<int16_t>(category);
        pageRow->official = 1;
        pageRow->formRow = 0;
        pageRow->selectionIndex = static_cast<int16_t>(selectionIndex);
        pageRow->page = page;
        m_list.AddItem(pageRow);
        zflPrintAdjustments::EnsureStored(text);
    }
    if (official && pageRows == 0)
        zflPrintAdjustments::EnsureStored(name);
}

std::string zflPrintRunDialog::RowText(int row) const {
    const zflPrintSelectionItem* item = m_list.Row(row);
    return item ? std::string(static_cast<const char*>(item->Text())) : std::string();
}

zflPrintAdjustment zflPrintRunDialog::SpinnerValues() const {
    return {static_cast<int16_t>(m_right.GetValue()), static_cast<int16_t>(m_down.GetValue()),
            static_cast<int16_t>(m_size.GetValue())};
}

void zflPrintRunDialog::SetBanner(UINT textId) {
    m_banner = Load(textId);
    if (CWnd* banner = GetDlgItem(kIdBanner)) {
        CRect area;
        banner->GetWindowRect(&area);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
        ::InvalidateRect(m_hWnd, &area, TRUE);
    }
}

void zflPrintRunDialog::SetButton(UINT id, UINT textId, bool shown, bool enabled) {
    CWnd* button = GetDlgItem(id);
    if (!button)
        return;
    if (textId)
        button->SetWindowText(Load(textId).c_str());
    button->EnableWindow(enabled);
    button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

bool zflPrintRunDialog::GiveSummary() {
    const bool official = m_settings.officialForms != 0;
    // Without official pages among the chosen rows there is no last one to wait for.
    const bool officialDone = m_officialPages == 0 || (m_lastOfficialPage && m_pagePrinted);
    if (m_formsPrinted && (!official || officialDone)) {
        std::string text = Load(kStrAllPrinted);
        if (m_officialPages > 0 && (m_recordIndex > 0 || m_pagePrinted))
            text += Format(kStrOfficialPagesPrinted, std::min(m_recordIndex + 1, m_officialPages));
        Tell(text, MB_OK | MB_ICONINFORMATION, s_summaryOff,
             static_cast<uint16_t>(official ? kStrOfficialCaption : int{kStrBlankPaper}));
        return true;
    }
    return AskGoOn(Load(kStrNotAllPrinted), s_notAllPrintedOff);
}

void zflPrintRunDialog::EnterSelectionMode(bool fromPrintMode) {
    if (fromPrintMode) {
        if ((m_status == kStatusOk || m_status == kStatusPrintCancelled) && !GiveSummary())
            return;
        m_context.reset();
        m_records.clear();
        m_chosenRows.clear();
        m_printList.clear();
    }
    const int lastPrintRow = m_list.SetCurrentPrintRow(-1);
    m_printMode = false;
    m_pagePrinted = false;
    m_formsPrinted = true;
    // Every failure has been reported when it happened.
    m_status = kStatusOk;
    m_recordIndex = 0;
    m_recordCount = 0;
    if (fromPrintMode) {
        const int caret = m_list.GetCaretIndex();
        if (caret == m_savedCaret || caret == lastPrintRow) {
            m_list.SetTopIndex(m_savedTop);
            m_list.SetCaretIndex(m_savedCaret);
        }
    }
    const zflPrintSelectionItem* focused = m_list.Row(m_list.GetCaretIndex());
    m_focusedOfficial = focused && focused->IsOfficialPrintable();
    Refresh();
    m_list.SetFocus();
    SetBanner(kStrSelectionModeBanner);
    SendMessage(DM_SETDEFID, kIdPrint);
    SetButton(kIdNext, 0, false, false);
    SetButton(kIdEnd, kStrEnd, true, true);
}

void zflPrintRunDialog::Refresh() {
    if (m_printMode) {
        EnterSelectionMode(true);
        return;
    }
    m_selectionNotEmpty = m_list.GetSelCount() > 0;
    std::string text;
    m_firstChosenOfficial = false;
    if (m_selectionNotEmpty && m_settings.officialForms) {
        for (int row = 0; row < m_list.GetCount(); ++row) {
            const zflPrintSelectionItem* item = m_list.Row(row);
            if (m_list.GetSel(row) > 0 && item && !item->IsHeader()) {
                m_firstChosenOfficial = item->official != 0;
                text = RowText(row);
                break;
            }
        }
    }
    RefreshStatusLine(text);
}

void zflPrintRunDialog::RefreshStatusLine(const std::string& rowText) {
    if (m_printMode) {
        const PageRecord& record = m_records[static_cast<size_t>(m_recordIndex)];
        std::string shown = record.text;
        std::string line = Format(kStrPrintModeLine, shown.c_str(), m_recordIndex + 1, m_recordCount);
        while (line.size() > kMostLineLength && !shown.empty()) {
            shown.resize(shown.size() > 8 ? shown.size() - 8 : 0);
            line = Format(kStrPrintModeLine, shown.c_str(), m_recordIndex + 1, m_recordCount);
        }
        SetDlgItemText(kIdStatusLine, line.c_str());
        SetButton(kIdPrint, m_pagePrinted ? kStrPrintPageAgain : kStrPrintPage, true, true);
        SetButton(kIdNext, m_lastOfficialPage ? kStrPrintForms : kStrNextPage, m_pagePrinted, m_pagePrinted);
        RefreshAdjustments();
        return;
    }
    const int chosen = m_list.GetSelCount();
    const int count = m_list.GetCount();
    SetButton(kIdChooseNone, 0, true, chosen > 0);
    SetButton(kIdChooseAll, 0, true, count == 0 || chosen < count);
    const bool official = m_settings.officialForms && m_firstChosenOfficial;
    std::string line = !m_selectionNotEmpty ? Load(kStrNothingChosen) : !official ? Load(kStrBlankPaper) : rowText;
    SetDlgItemText(kIdStatusLine, line.c_str());
    SetButton(kIdPrint, official ? kStrPrintPage : kStrPrintForms, true, m_selectionNotEmpty);
    RefreshAdjustments();
}

void zflPrintRunDialog::RefreshAdjustments() {
    const bool on = m_settings.officialForms && m_selectionNotEmpty && m_focusedOfficial;
    zflPrintAdjustment shown;
    if (on) {
        const std::string key =
            m_printMode ? m_records[static_cast<size_t>(m_recordIndex)].text : RowText(m_list.GetCaretIndex());
        if (const std::optional<zflPrintAdjustment> stored = zflPrintAdjustments::Read(key))
            shown = *stored;
    }
    m_right.SetValue(std::clamp<int>(shown.right, -kShiftLimit, kShiftLimit));
    m_down.SetValue(std::clamp<int>(shown.down, -kShiftLimit, kShiftLimit));
    m_size.SetValue(std::clamp<int>(shown.size, kSmallestSize, kLargestSize));
    if (m_adjustmentState == static_cast<int>(on))
        return;
    m_adjustmentState = on;
    for (UINT id : {kIdAdjustmentGroup, kIdAllPages})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    for (UINT id = kIdFirstAdjustmentLabel; id <= kIdLastAdjustmentLabel; ++id)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    for (zafSpinnerFrame* spinner : {&m_right, &m_down, &m_size}) {
        spinner->Edit().EnableWindow(on);
        spinner->SetArrowState(on ? 0 : 3);
    }
}

LRESULT zflPrintRunDialog::OnSelectionChanged(WPARAM, LPARAM) {
    Refresh();
    return 0;
}

LRESULT zflPrintRunDialog::OnCaretMoved(WPARAM row, LPARAM) {
    const zflPrintSelectionItem* item = m_list.Row(static_cast<int>(row));
    m_focusedOfficial = item && item->IsOfficialPrintable();
    if (!m_printMode)
        RefreshStatusLine(RowText(static_cast<int>(row)));
    return 0;
}

void zflPrintRunDialog::StartPrintMode() {
    SetBanner(kStrPrintModeBanner);
    const int chosen = m_list.GetSelCount();
    m_chosenRows.assign(static_cast<size_t>(std::max(chosen, 0)), 0);
    if (chosen > 0)
        m_list.GetSelItems(chosen, m_chosenRows.data());
    std::ranges::sort(m_chosenRows);
    std::vector<PageRecord> rest;
    m_officialPages = 0;
    int restForms = 0;
    zfsForm* previous = nullptr;
    zfsForm* previousRest = nullptr;
    for (const int row : m_chosenRows) {
        const zflPrintSelectionItem* item = m_list.Row(row);
        if (!item || item->IsHeader())
            continue;
        PageRecord record{RowText(row), item->official != 0, row, item->selectionIndex,
                          static_cast<uint16_t>(item->page)};
        zfsForm* form = m_settings.selection[static_cast<size_t>(item->selectionIndex)];
        if (form != previous)
            m_printList.push_back(form);
        previous = form;
        // The official pages come first, one record each; what is left prints in one go as the last record.
        if (record.official) {
            m_records.push_back(std::move(record));
            ++m_officialPages;
        } else {
            rest.push_back(std::move(record));
            restForms += form != previousRest;
            previousRest = form;
        }
    }
    m_records.insert(m_records.end(), rest.begin(), rest.end());
    if (m_records.empty())
        m_records.push_back({});
    m_context = std::make_unique<zflPageContext>(m_renderer);
    // The count the status line gives is of the forms: each official page, then every form of the rest.
    m_recordCount = m_officialPages + std::max(restForms, 1);
    m_pagePrinted = false;
    m_formsPrinted = false;
    m_savedTop = m_list.GetTopIndex();
    m_savedCaret = m_list.GetCaretIndex();
    m_printMode = true;
    SetButton(kIdEnd, kStrCancel, true, true);
    GoToRecord(0);
}

void zflPrintRunDialog::GoToRecord(int index) {
    m_recordIndex = std::clamp(index, 0, static_cast<int>(m_records.size()) - 1);
    m_lastOfficialPage = m_officialPages - m_recordIndex == 1;
    const PageRecord& record = m_records[static_cast<size_t>(m_recordIndex)];
    m_firstChosenOfficial = record.official && m_recordIndex < m_officialPages;
    m_focusedOfficial = m_firstChosenOfficial;
    if (m_firstChosenOfficial) {
        m_list.SetCurrentPrintRow(record.listIndex);
        m_list.SetCaretIndex(record.listIndex);
        m_list.SetFocus();
    }
    RefreshStatusLine(record.text);
}

void zflPrintRunDialog::OnPrint() {
    if (!m_printMode) {
        if (!m_selectionNotEmpty)
            return;
        StartPrintMode();
    }
    if (!m_settings.officialForms || !m_firstChosenOfficial)
        PrintRest();
    else
        PrintOfficialRecord();
}

void zflPrintRunDialog::PrintRest() {
    m_status = zflPrintFormList(m_renderer, m_printList, m_settings.printForms != 0, m_settings.printWorksheets != 0,
                                m_settings.frontToBack != 0, m_settings.copies, m_settings.title.CStr(),
                                static_cast<int16_t>(m_settings.optionA), static_cast<int16_t>(m_settings.optionB),
                                *m_context);
    NoteResult(m_status);
    if (m_status == kStatusOk) {
        m_pagePrinted = true;
        m_formsPrinted = true;
    } else {
        ReportPrintStatus(m_status, this);
    }
    ReturnFromPrintMode();
}

void zflPrintRunDialog::NoteResult(zccStatus status) {
    m_result = status == kStatusOk || status == kStatusPrintCancelled ? status : kStatusPrintRefused;
}

void zflPrintRunDialog::ReturnFromPrintMode() {
    EnterSelectionMode(true);
    if (m_printMode)
        GoToRecord(m_recordIndex);
}

void zflPrintRunDialog::PrintOfficialRecord() {
    const PageRecord& record = m_records[static_cast<size_t>(m_recordIndex)];
    const std::string text = WithoutLeadingBlanks(record.text);
    if (!AskGoOn(Format(kStrInsertForm, text.c_str()), s_insertFormOff)) {
        ReturnFromPrintMode();
        return;
    }
    const zflPrintAdjustment adjustment = SpinnerValues();
    zflPrintAdjustments::Write(record.text, adjustment);
    int16_t originX = 0;
    int16_t originY = 0;
    if (CDC* dc = m_renderer.GetDC()) {
        originX = static_cast<int16_t>(MulDiv(adjustment.right * 10, dc->GetDeviceCaps(LOGPIXELSX), 254));
        originY = static_cast<int16_t>(MulDiv(adjustment.down * 10, dc->GetDeviceCaps(LOGPIXELSY), 254));
    }
    zfsForm* form = m_settings.selection[static_cast<size_t>(record.selectionIndex)];
    const uint16_t page = record.page ? record.page : 1;
    zccStatus status = kStatusOk;
    bool outside = false;
    zflPrintOfficialPage(status, outside, m_renderer, form, page, originX, originY,
                         static_cast<int16_t>(adjustment.size - 100), m_settings.title.CStr(), *m_context);
    m_status = status;
    NoteResult(status);
    if (status != kStatusOk) {
        ReportPrintStatus(status, this);
        ReturnFromPrintMode();
        return;
    }
    m_pagePrinted = true;
    if (outside)
        Tell(Load(kStrOutsidePrintableArea), MB_OK | MB_ICONEXCLAMATION, s_outsideOff);
    GoToRecord(m_recordIndex);
}

void zflPrintRunDialog::OnNextPage() {
    if (!m_printMode)
        return;
    m_pagePrinted = false;
    if (m_lastOfficialPage) {
        m_firstChosenOfficial = false;
        OnPrint();
        return;
    }
    GoToRecord(m_recordIndex + 1);
    if (CWnd* button = GetDlgItem(kIdPrint))
        button->SetFocus();
}

void zflPrintRunDialog::OnEndButton() {
    if (m_printMode)
        ReturnFromPrintMode();
    else
        EndDialog(m_result);
}

void zflPrintRunDialog::OnCancel() {
    OnEndButton();
}

void zflPrintRunDialog::OnAllPages() {
    const zflPrintAdjustment adjustment = SpinnerValues();
    for (int row = 0; row < m_list.GetCount(); ++row) {
        const zflPrintSelectionItem* item = m_list.Row(row);
        if (item && item->IsOfficialPrintable())
            zflPrintAdjustments::Write(RowText(row), adjustment);
    }
}

void zflPrintRunDialog::OnChooseNone() {
    m_list.SelectAll(FALSE);
    m_list.SetFocus();
}

void zflPrintRunDialog::OnChooseAll() {
    m_list.SelectAll(TRUE);
    m_list.SetFocus();
}

void zflPrintRunDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
}

void zflPrintRunDialog::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (CWnd* banner = GetDlgItem(kIdBanner)) {
        CRect area;
        banner->GetWindowRect(&area);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
        const COLORREF back = ::SetBkColor(dc, kBannerBack);
        const COLORREF text = ::SetTextColor(dc, RGB(255, 255, 255));
        const HGDIOBJ font = ::SelectObject(dc, SafeHandle(GetFont()));
        ::ExtTextOut(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
        ::DrawText(dc, m_banner.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, font);
        ::SetTextColor(dc, text);
        ::SetBkColor(dc, back);
    }
    ::EndPaint(m_hWnd, &paint);
}
