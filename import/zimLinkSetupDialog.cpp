/*
 * Asks for a period and a basis and hands them back through references to the caller's variables.
 * OnInitDialog fills the controls from those variables, ReadDate judges the two typed texts, and
 * OnOK writes back only when both pass, so a cancelled or refused entry leaves the caller's values
 * as they were.
 */
#include "import/zimLinkSetupDialog.h"

#include "foundation/zccResString.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

namespace {

constexpr uint16_t kIdsCurrentFile = 24420;
constexpr uint16_t kIdsBadDate = 24482;

std::string ItemText(HWND dialog, int id) {
    char text[zimLinkSetupDialog::kMaxDateText + 2] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace

// The end text comes before the begin text, and as both are strings a swapped call still compiles.
// The three referenced variables must outlive the dialog.
zimLinkSetupDialog::zimLinkSetupDialog(uint16_t& basis, std::string& endText, std::string& beginText, std::string path)
    : zafDialog(kTemplate), m_basis(basis), m_endText(endText), m_beginText(beginText), m_path(std::move(path)) {}

BOOL zimLinkSetupDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    std::string file(zccResString(kIdsCurrentFile).View());
    if (const size_t at = file.find("%1"); at != std::string::npos)
        file.replace(at, 2, m_path);
    SetDlgItemText(kFile, file.c_str());
    for (const auto& [id, text] : {std::pair{kBegin, &m_beginText}, std::pair{kEnd, &m_endText}}) {
        SetDlgItemText(id, text->c_str());
        SendDlgItemMessage(id, EM_LIMITTEXT, kMaxDateText, 0);
    }
    // A basis other than 1 shows as cash, and OK then stores 0 unless the choice is changed.
    CheckRadioButton(kCash, kAccrual, m_basis == 1 ? kAccrual : kCash);
    CenterWindow();
    return TRUE;
}

bool zimLinkSetupDialog::ReadDate(std::string_view text, zccDate& date) {
    zccDate read;
    size_t end = 0;
    const unsigned flags =
        zccDate::Fields(zccDate::kDayField, zccDate::kMonthField, zccDate::kYearField) | zccDate::kFreeForm;
    // The parse must use up the whole text, so characters left over after a date refuse it; on a
    // refusal date keeps its old value.
    if (text.find('.') == std::string_view::npos || read.Parse(text, flags, &end) != kStatusOk || end != text.size())
        return false;
    date = read;
    return true;
}

std::string zimLinkSetupDialog::DateText(const zccDate& date) {
    zccString text;
    return date.Format("%d.%m.%Y", text) == kStatusOk ? text.ToStdString() : std::string();
}

void zimLinkSetupDialog::OnOK() {
    const std::string begin = ItemText(m_hWnd, kBegin);
    const std::string end = ItemText(m_hWnd, kEnd);
    zccDate beginDate;
    zccDate endDate;
    if (!ReadDate(begin, beginDate) || !ReadDate(end, endDate)) {
        zafMessageBox box(zccResString(kIdsBadDate), MB_ICONEXCLAMATION);
        box.DoModal(this);
        return;
    }
    // The texts go out as typed; the parsed dates served only as the test.
    m_beginText = begin;
    m_endText = end;
    m_basis = IsDlgButtonChecked(kCash) ? 0 : 1;
    EndDialog(IDOK);
}
