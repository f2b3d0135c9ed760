#include "formview/zfmSelectFormDialogs.h"

#include "formview/zfmFormHost.h"
#include "foundation/zccResString.h"
#include "platform/mfc/controls.h"
#include "returndata/zfdCellIterator.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormIterator.h"
#include "returndata/zfsValueCell.h"

namespace {

constexpr uint16_t kStrIncomplete = 12305;

bool AddItem(CListBox& list, const std::string& text, const void* data) {
    const int index = list.AddString(text.c_str());
    if (index == LB_ERR || index == LB_ERRSPACE)
        return false;
    list.SetItemData(index, reinterpret_cast<LPARAM>(data));
    return true;
}

} // namespace

bool HasEstimatedOrImportedValue(zfsForm& form) {
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, form);
    if (status != kStatusOk)
        return false;
    zfdCellIterator estimated(&form, kValueEstimated);
    if (estimated.First(status))
        return true;
    zfdCellIterator imported(&form, 0, kCellFromFinanceProgram);
    return imported.First(status) != nullptr;
}

BEGIN_MESSAGE_MAP(zfmSelectFormDialog, zafDialog)
    ON_LBN_SELCHANGE(kList, OnSelChange)
    ON_LBN_DBLCLK(kList, OnListDblClk)
END_MESSAGE_MAP()

BOOL zfmSelectFormDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    if (CListBox* list = GetDlgItem<CListBox>(kList)) {
        for (const zfdFormIndexEntry* entry = m_entries.First(); entry; entry = m_entries.Next())
            AddItem(*list, entry->GetText2().ToStdString(), entry);
    }
    return TRUE;
}

void zfmSelectFormDialog::OnSelChange() {
    CListBox* list = GetDlgItem<CListBox>(kList);
    const int index = list ? list->GetCurSel() : LB_ERR;
    if (index < 0)
        return;
    const auto* entry = reinterpret_cast<const zfdFormIndexEntry*>(list->GetItemData(index));
    if (CWnd* edit = GetDlgItem(kEdit); edit && entry)
        edit->SetWindowText(entry->GetText1().CStr());
}

void zfmSelectFormDialog::OnOK() {
    CListBox* list = GetDlgItem<CListBox>(kList);
    const int index = list ? list->GetCurSel() : LB_ERR;
    if (index < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    m_chosen = reinterpret_cast<const zfdFormIndexEntry*>(list->GetItemData(index));
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(zfmFormsInUseDialog, zafDialog)
    ON_LBN_DBLCLK(kList, OnListDblClk)
END_MESSAGE_MAP()

BOOL zfmFormsInUseDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    CListBox* list = GetDlgItem<CListBox>(kList);
    zfsFormSet* formSet = m_host.GetReturnData();
    if (!list || !formSet)
        return TRUE;
    zccStatus status = kStatusOk;
    zfsFormIterator forms(status, *formSet,
                          {true, zfsAnchorMode::SortOnly, zfsFormOrder::kHeaderTexts, zfdFormHeader::kMessageNumber});
    if (status != kStatusOk)
        return TRUE;
    const std::string incomplete = zccResString(kStrIncomplete).ToStdString();
    for (zfsForm* form = forms.FirstMatch(); form; form = forms.NextMatch()) {
        if (!form->IsPorSet())
            continue;
        zccStatus named = kStatusOk;
        std::string text = form->GetDisplayNameWithTitle(named).ToStdString();
        if (HasEstimatedOrImportedValue(*form))
            text += incomplete;
        AddItem(*list, text, form);
    }
    return TRUE;
}

void zfmFormsInUseDialog::OnOK() {
    CListBox* list = GetDlgItem<CListBox>(kList);
    std::vector<zfsForm*> chosen;
    for (int index = 0, count = list ? list->GetCount() : 0; index < count; ++index) {
        if (list->GetSel(index) > 0)
            chosen.push_back(reinterpret_cast<zfsForm*>(list->GetItemData(index)));
    }
    // The dialog goes first: opening a form changes the windows behind it.
    EndDialog(IDOK);
    for (zfsForm* form : chosen) {
        if (m_host.OpenForm(*form))
            m_opened.push_back(form);
    }
}
