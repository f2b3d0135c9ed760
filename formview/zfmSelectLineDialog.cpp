#include "formview/zfmSelectLineDialog.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "platform/mfc/controls.h"
#include "returndata/zfdFormLineCursor.h"
#include "returndata/zfsForm.h"

#include <set>

BEGIN_MESSAGE_MAP(zfmSelectLineDialog, zafDialog)
    ON_LBN_DBLCLK(kList, OnListDblClk)
END_MESSAGE_MAP()

BOOL zfmSelectLineDialog::OnInitDialog() {
    zafDialog::OnInitDialog();
    m_fillStatus = Fill();
    return TRUE;
}

zccStatus zfmSelectLineDialog::Fill() {
    CListBox* list = GetDlgItem<CListBox>(kList);
    zfsForm* form = m_editor.GetForm();
    if (!list)
        return kStatusOutOfMemory;
    if (!form)
        return kStatusNoShownForm;
    zfdFormLineCursor cursor(*form);
    std::optional<zfdLineStop> stop;
    zccStatus status = cursor.First(stop);
    const std::optional<zfdLineStop> first = stop;
    std::set<uint16_t> listed;
    uint16_t current = 0;
    uint16_t currentRow = 0;
    form->GetCursor(current, currentRow);
    int selected = 0;
    while (status == kStatusOk && stop) {
        if (listed.insert(stop->field).second) {
            const zccString text = form->GetDefinition()->GetFieldDescription(stop->field);
            const int index = list->AddString(text.CStr());
            if (index < 0)
                return kStatusOutOfMemory;
            list->SetItemData(index, MAKELONG(stop->field, stop->row));
            if (stop->field == current)
                selected = index;
        }
        const zfdLineStop here = *stop;
        status = cursor.Next(here.field, here.row, stop);
        if (stop && first && *stop == *first)
            break;
    }
    if (list->GetCount() > 0)
        list->SetCurSel(selected);
    return status;
}

void zfmSelectLineDialog::OnOK() {
    const CListBox* list = GetDlgItem<CListBox>(kList);
    const int index = list ? list->GetCurSel() : -1;
    if (index < 0)
        return; // the dialog stays open
    const auto line = static_cast<DWORD>(list->GetItemData(index));
    m_field = LOWORD(line);
    m_row = HIWORD(line);
    EndDialog(IDOK);
}
