#include "import/zimImportReviewWindow.h"

#include "formdefs/zfdFormDef.h"
#include "import/importconstants.h"
#include "platform/mfc/dc.h"
#include "platform/win/system.h"
#include "returndata/zfdCellIterator.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormIterator.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsValueCell.h"
#include "uikit/zafDrawingResources.h"

#include <cmath>

namespace {

// The forms' order: the number in item 4 of text list 5000 of their definitions.
constexpr uint16_t kOrderTexts = 5000;
constexpr uint16_t kOrderItem = 4;
constexpr uint8_t kTypeOfGroupHead = 1;
constexpr uint8_t kTypeOfChoice = 2;
constexpr char kValueMark[] = "  :  ";
constexpr char kTagMark[] = "  @";
constexpr char kImportTag[] = "Import";

// Whether the value is the user's own entry: exactly one of "calculated" and "from an itemization" leaves it out.
bool IsListed(zfsForm& form, const zfsFieldCell& cell) {
    const uint16_t field = cell.GetFieldIndex();
    if (form.GetDefinition()->IsSecondaryField(field))
        return false;
    zccStatus status = kStatusOk;
    const uint8_t type = form.GetFieldType(status, field);
    if (status != kStatusOk || type == kTypeOfGroupHead || type == kTypeOfChoice)
        return false;
    return cell.HasFlags(kCellCalculated) == cell.HasFlags(kCellItemized);
}

} // namespace

std::string zimImportReviewWindow::LineText(zccStatus& status, zfsForm& form, const zfsFieldCell& cell) {
    std::string text = form.GetDisplayName(status).ToStdString() + ", ";
    text += form.GetFieldLabel(status, cell.GetFieldIndex(), cell.GetRow()).ToStdString();
    zccString value;
    if (status == kStatusOk)
        status = cell.GetValue().Format(value, kFormatDisplay);
    text += kValueMark + value.ToStdString() + kTagMark;
    if (cell.GetFlags() & kImportedFlags)
        text += kImportTag;
    zccString shown(text);
    if (const zccStatus doubled = shown.DoubleAmpersands(); doubled != kStatusOk && status == kStatusOk)
        status = doubled;
    return shown.ToStdString();
}

zccStatus zimImportReviewWindow::FillList(zfsFormSet* formSet, const zfsForm* current, uint16_t field, uint16_t row) {
    m_rows.clear();
    ResetContent();
    if (!formSet)
        return kStatusOk;
    zccStatus status = kStatusOk;
    zfsFormIterator forms(status, *formSet, {true, zfsAnchorMode::None, kOrderTexts, kOrderItem});
    if (status != kStatusOk)
        return status;
    int selected = -1;
    for (zfsForm* form = forms.FirstMatch(); form && status == kStatusOk; form = forms.NextMatch()) {
        if (form->HasDefinitionFlag(zfdFormFlag::kHidden) || form->IsItemization())
            continue;
        zccStatus locked = kStatusOk;
        const zfsCellLock lock(locked, *form);
        if (locked != kStatusOk)
            continue;
        zfdCellIterator cells(form);
        for (zfsFieldCell* cell = cells.First(status); cell && status == kStatusOk; cell = cells.Next(status)) {
            if (!cell->HasValue() || !IsListed(*form, *cell))
                continue;
            const std::string text = LineText(status, *form, *cell);
            if (status != kStatusOk)
                break;
            const int index = AddString(text.c_str());
            if (index < 0) {
                status = kStatusOutOfMemory;
                break;
            }
            m_rows.push_back({form, cell->GetFieldIndex(), cell->GetRow(), cell->GetFlags()});
            SetItemData(index, static_cast<LPARAM>(m_rows.size() - 1));
            if (selected < 0 && form == current && cell->GetFieldIndex() == field && cell->GetRow() == row)
                selected = index;
        }
    }
    if (selected >= 0)
        SetCurSel(selected);
    return status;
}

zccStatus zimImportReviewWindow::ShowSelectedForm(const Opener& open) const {
    const int index = GetCurSel();
    if (index < 0)
        return kStatusNoLineSelected;
    const size_t at = static_cast<size_t>(GetItemData(index));
    if (at >= m_rows.size() || !open)
        return kStatusNoLineSelected;
    const Row& line = m_rows[at];
    open(*line.form, line.field, line.row);
    return kStatusOk;
}

void zimImportReviewWindow::MeasureItem(MEASUREITEMSTRUCT* item) {
    CDC* dc = GetDC();
    TEXTMETRIC metrics{};
    if (dc) {
        const HGDIOBJ font = dc->SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        dc->GetTextMetrics(&metrics);
        dc->SelectObject(font);
        ReleaseDC(dc);
    }
    item->itemHeight = static_cast<UINT>(metrics.tmHeight > 0 ? metrics.tmHeight + 2 : 16);
}

void zimImportReviewWindow::DrawItem(DRAWITEMSTRUCT* item) {
    const int index = static_cast<int>(item->itemID);
    if (index < 0 || index >= GetCount())
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const CRect rect = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF background = zafDrawingResources::Color(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    FillSolidRect(dc->GetSafeHdc(), rect, background);
    dc->SetBkColor(background);
    dc->SetTextColor(zafDrawingResources::Color(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const HGDIOBJ font = dc->SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const int mode = dc->SetBkMode(TRANSPARENT);

    CString stored;
    GetText(index, stored);
    const std::string text(static_cast<LPCSTR>(stored));
    const size_t valueAt = text.find("  :");
    const size_t tagAt = text.find("  @");
    const auto part = [&](size_t from, size_t to) {
        if (from == std::string::npos || from >= text.size())
            return std::string();
        return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
    };
    const std::string where = part(0, valueAt);
    const std::string value = part(valueAt == std::string::npos ? valueAt : valueAt + std::size(kValueMark) - 1, tagAt);
    const std::string tag =
        part(tagAt == std::string::npos ? tagAt : tagAt + std::size(kTagMark) - 1, std::string::npos);

    CRect client;
    GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int blanks = dc->GetTextExtent("  ").cx;
    const int firstWidth = static_cast<int>(std::floor(width * 0.5 + 0.5)) - 2 * blanks;
    const int secondWidth = static_cast<int>(std::floor(width * 0.375 + 0.5)) - blanks;
    const int thirdWidth = static_cast<int>(std::floor(width * 0.125 + 0.5)) - blanks;
    const int firstLeft = rect.left + blanks;
    const int secondLeft = firstLeft + firstWidth + blanks;
    const int thirdLeft = secondLeft + secondWidth + 2 * blanks;
    const auto column = [&](const std::string& piece, int left, int columnWidth) {
        RECT box{left, rect.top, left + std::max(columnWidth, 0), rect.bottom};
        DrawText(dc->GetSafeHdc(), piece.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER);
    };
    column(where, firstLeft, firstWidth);
    column(value, secondLeft, secondWidth);
    column(tag, thirdLeft, thirdWidth);
    // The column rules, dotted, over the whole line.
    CPen dotted(PS_DOT, 1, zafDrawingResources::Color(COLOR_WINDOWTEXT));
    CPen* pen = dc->SelectObject(&dotted);
    for (const int x : {rect.left + static_cast<int>(width * 0.5), rect.left + static_cast<int>(width * 0.875)}) {
        dc->MoveTo(x, rect.top);
        dc->LineTo(x, rect.bottom);
    }
    dc->SelectObject(pen);
    dc->SetBkMode(mode);
    dc->SelectObject(font);
}
