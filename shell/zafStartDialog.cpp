/*
 * Lets the user pick one of the form-set definitions whose display name is exactly "Federal". The
 * constructor filters and sorts them, and Run opens the dialog only when there is a real choice.
 * Each list entry carries its definition's pointer, which OnOK reads back, so the definitions must
 * outlive the dialog and its result.
 */
#include "shell/zafStartDialog.h"

#include "formdefs/zfdFormSetDef.h"
#include "platform/mfc/controls.h"
#include "shell/shellconstants.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kMainFormSetName[] = "Federal";

int CompareBytes(const zccString& a, const zccString& b) {
    return std::strcmp(a.CStr(), b.CStr());
}

} // namespace

BEGIN_MESSAGE_MAP(zafStartDialog, zafDialog)
    ON_LBN_DBLCLK(kIdcList, OnDoubleClick)
END_MESSAGE_MAP()

zafStartDialog::zafStartDialog(const std::vector<zfdFormSetDef*>& definitions, const zfdFormSetDef* current)
    : zafDialog(kIdStartDialog), m_current(current) {
    for (const zfdFormSetDef* definition : definitions) {
        if (std::strcmp(definition->GetDisplayName().CStr(), kMainFormSetName) == 0)
            m_choices.push_back(definition);
    }
    // The filter leaves equal display names, so the second name decides. The comparison is by
    // bytes: "Z" comes before "a".
    std::ranges::stable_sort(m_choices, [](const zfdFormSetDef* a, const zfdFormSetDef* b) {
        const int byDisplay = CompareBytes(a->GetDisplayName(), b->GetDisplayName());
        return byDisplay != 0 ? byDisplay < 0 : CompareBytes(a->GetSecondName(), b->GetSecondName()) < 0;
    });
}

const zfdFormSetDef* zafStartDialog::Run() {
    if (m_choices.size() == 1)
        return m_choices.front();
    if (m_choices.empty())
        return nullptr;
    return DoModal() == IDOK ? m_chosen : nullptr;
}

BOOL zafStartDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CListBox* list = GetDlgItem<CListBox>(kIdcList);
    // The first entry is selected when the current definition is null or not among the choices.
    int selected = 0;
    for (const zfdFormSetDef* definition : m_choices) {
        const int index = list->AddString(definition->GetSecondName().CStr());
        list->SetItemData(index, reinterpret_cast<LPARAM>(definition));
        if (definition == m_current)
            selected = index;
    }
    list->SetCurSel(selected);
    list->SetFocus();
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void zafStartDialog::OnOK() {
    const CListBox* list = GetDlgItem<CListBox>(kIdcList);
    const int index = list->GetCurSel();
    // With nothing selected the index is negative, and Run then returns null although the dialog
    // ended with OK.
    m_chosen = index >= 0 ? reinterpret_cast<const zfdFormSetDef*>(list->GetItemData(index)) : nullptr;
    zafDialog::OnOK();
}
