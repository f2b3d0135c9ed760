#include "formview/zfmSelectLineDialog.h"

#include "formview/formcommandids.h"
#include "formview/zfmFormHost.h"
#include "platform/mfc/controls.h"
#include "returndata/zfdFormLineCursor.h"
#include "returndata/zfsForm.h"

#include <charconv>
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
    const int farRight = 1000;
    list->SetTabStops(1, &farRight);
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
            zccString text = form->GetDefinition()->GetFieldDescription(stop->field);
            const std::string item =
                text.ToStdString() + "\t" + std::to_string(stop->field) + ":" + std::to_string(stop->row);
            const int index = list->AddString(item.c_str());
            if (index < 0)
                return kStatusOutOfMemory;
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
    CString text;
    list->GetText(index, text);
    const std::string item = text.Text();
    const size_t tab = item.rfind('\t');
    const size_t colon = item.rfind(':');
    if (tab == std::string::npos || colon == std::string::npos || colon < tab)
        return;
    std::from_chars(item.data() + tab + 1, item.data() + colon, m_field);
    std::from_chars(item.data() + colon + 1, item.data() + item.size(), m_row);
    EndDialog(IDOK);
}
