/*
 * Lets the user pick one line from a list of sections and their lines, built from the tax-line
 * map. Each row remembers its position in the map, and expanding, collapsing and linking work on
 * the selected row through that position. Handlers that change the selection or a section end in
 * UpdateButtons, so the buttons follow the row. The caller reads ChosenLine after the dialog has
 * ended with IDOK.
 */
#include "import/zimLinkToLineDialog.h"

#include "foundation/zccResString.h"
#include "import/zimLinkEngine.h"
#include "import/zimTaxLineMap.h"
#include "platform/mfc/winapp.h"
#include "platform/win/constants.h"
#include "uikit/zafMessageBox.h"

namespace {

constexpr uint16_t kIdsCapitalGains = 24378;
// The lines of the capital gains, which only the finance program's investment accounts fill.
constexpr uint16_t kCapitalGainsLines[] = {321, 323};
// Lines that only the program itself fills.
constexpr uint16_t kFirstHiddenLine = 800;
// Both ends belong to the range: 799 and 900 are offered, 800 and 899 are not.
constexpr uint16_t kLastHiddenLine = 899;
// The help topics, file 2 of the help.
constexpr DWORD kHelpAccounting = (2u << 16) | 30156u;
constexpr DWORD kHelpFinance = (2u << 16) | 8682u;

} // namespace

BEGIN_MESSAGE_MAP(zimLinkToLineDialog, zafDialog)
    ON_LBN_SELCHANGE(kList, OnSelectionChange)
    ON_LBN_SETFOCUS(kList, OnSelectionChange)
    ON_LBN_DBLCLK(kList, OnDoubleClick)
    ON_BN_CLICKED(kExpand, OnExpand)
    ON_BN_CLICKED(kCollapse, OnCollapse)
    ON_BN_CLICKED(kLink, OnLink)
    ON_BN_CLICKED(kHelp, OnHelp)
END_MESSAGE_MAP()

zimLinkToLineDialog::zimLinkToLineDialog(const zimTaxLineMap& map, int16_t program, ConnectionLost lost, CWnd* parent)
    : zafDialog(kTemplate, parent), m_map(map), m_program(program), m_lost(std::move(lost)) {}

bool zimLinkToLineDialog::IsOffered(uint16_t number) {
    return number < kFirstHiddenLine || number > kLastHiddenLine;
}

// The position is the row's index in the map, not in the list. List indexes shift when a section
// opens or shuts, so the map must be asked by position.
zimLineListBox::Row zimLinkToLineDialog::MakeRow(uint16_t position) const {
    zimLineListBox::Row row;
    m_map.TextAt(position, row.text);
    m_map.HelpTextAt(position, row.help);
    row.kind = m_map.IsSectionAt(position) ? zimLineListBox::kSectionRow : zimLineListBox::kLineRow;
    row.position = position;
    return row;
}

BOOL zimLinkToLineDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    // The list must be attached to its control before rows are added to it.
    m_list.SubclassDlgItem(kList, this);
    for (uint16_t position = 0; position < m_map.Count(); ++position)
        if (IsOffered(m_map.NumberAt(position)))
            m_list.AddRow(MakeRow(position));
    m_list.SetCurSel(0);
    m_list.SetFocus();
    // Setting the selection from code sends no LBN_SELCHANGE, so the help text and the buttons are
    // brought up to date by hand.
    OnSelectionChange();
    CenterWindow();
    // FALSE tells Windows that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

// With no row selected all three buttons are disabled; section is then false, which also keeps
// row->expanded from being read through a null pointer.
void zimLinkToLineDialog::UpdateButtons() {
    const zimLineListBox::Row* row = m_list.RowAt(m_list.GetCurSel());
    const bool section = row && row->kind == zimLineListBox::kSectionRow;
    EnableItem(kLink, row && !section);
    EnableItem(kExpand, section && !row->expanded);
    EnableItem(kCollapse, section && row->expanded);
}

void zimLinkToLineDialog::OnSelectionChange() {
    const zimLineListBox::Row* row = m_list.RowAt(m_list.GetCurSel());
    SetDlgItemText(kHelpText, row ? row->help.c_str() : "");
    UpdateButtons();
}

void zimLinkToLineDialog::OnCollapse() {
    const int index = m_list.GetCurSel();
    zimLineListBox::Row* row = m_list.RowAt(index);
    if (!row || row->kind != zimLineListBox::kSectionRow || !row->expanded)
        return;
    row->expanded = false;
    // Each removal moves the next row up to index + 1, so the same index is asked until a section
    // or the end of the list follows.
    while (const zimLineListBox::Row* below = m_list.RowAt(index + 1)) {
        if (below->kind != zimLineListBox::kLineRow)
            break;
        m_list.RemoveRow(index + 1);
    }
    m_list.SetCurSel(index);
    m_list.Invalidate();
    UpdateButtons();
}

void zimLinkToLineDialog::OnExpand() {
    const int index = m_list.GetCurSel();
    zimLineListBox::Row* row = m_list.RowAt(index);
    if (!row || row->kind != zimLineListBox::kSectionRow || row->expanded)
        return;
    row->expanded = true;
    int at = index + 1;
    // Walks the map from the section to the next one. If positions 6, 7 and 8 carry the numbers
    // 10, 850 and 12, rows for 6 and 8 go in at index + 1 and index + 2, since at advances only
    // for a line that is offered.
    for (uint16_t position = static_cast<uint16_t>(row->position + 1);
         position < m_map.Count() && !m_map.IsSectionAt(position); ++position)
        if (IsOffered(m_map.NumberAt(position)))
            m_list.InsertRow(at++, MakeRow(position));
    m_list.SetCurSel(index);
    m_list.Invalidate();
    UpdateButtons();
}

void zimLinkToLineDialog::OnDoubleClick() {
    const zimLineListBox::Row* row = m_list.RowAt(m_list.GetCurSel());
    if (!row || row->kind != zimLineListBox::kSectionRow)
        return;
    if (row->expanded)
        OnCollapse();
    else
        OnExpand();
}

void zimLinkToLineDialog::OnLink() {
    // The connection is asked about before the row is looked at, so a lost one ends the dialog
    // whatever is selected. An empty function counts as a connection that still stands.
    if (m_lost && m_lost()) {
        EndDialog(IDCANCEL);
        return;
    }
    const zimLineListBox::Row* row = m_list.RowAt(m_list.GetCurSel());
    if (!row || row->kind != zimLineListBox::kLineRow)
        return;
    const uint16_t line = m_map.NumberAt(row->position);
    for (const uint16_t refused : kCapitalGainsLines) {
        if (line == refused) {
            zafMessageBox box(zccResString(kIdsCapitalGains), MB_ICONINFORMATION | MB_OK);
            box.DoModal(this);
            return;
        }
    }
    // Reached only by an accepted line; until then ChosenLine answers 0, also after a refused one.
    m_line = line;
    EndDialog(IDOK);
}

void zimLinkToLineDialog::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(m_program == zimLinkEngine::kAccountingProgram ? kHelpAccounting : kHelpFinance, HELP_CONTEXT);
}
