#include "formview/print/zflPrintProgressDlg.h"

#include "formview/print/zflPrintCancel.h"
#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"

#include <cstdio>

namespace {

constexpr size_t kTextBufferSize = 256;

std::string LoadText(uint16_t id) {
    return LoadString(nullptr, id);
}

} // namespace

// The dialog shows no animation, so its bitmap and frame count are not kept.
zflPrintProgressDlg::zflPrintProgressDlg(uint16_t templateId, uint16_t, uint16_t, CWnd* parent)
    : CDialog(templateId, parent), m_templateId(templateId), m_parent(parent) {}

BOOL zflPrintProgressDlg::CreateModeless() {
    return Create(m_templateId, m_parent);
}

void zflPrintProgressDlg::SetPageText(int first, int second, uint16_t stringId, uint16_t controlId) {
    char text[kTextBufferSize] = {};
    std::snprintf(text, sizeof text, LoadText(stringId).c_str(), first, second);
    SetDlgItemText(controlId, text);
}

void zflPrintProgressDlg::SetText(const char* text, uint16_t stringId, uint16_t controlId) {
    if (!text)
        return;
    char line[kTextBufferSize] = {};
    std::snprintf(line, sizeof line, LoadText(stringId).c_str(), text);
    SetDlgItemText(controlId, line);
}

// Its template has no place of its own: it stands over the window that prints, or the main window, on the screen.
BOOL zflPrintProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow(m_parent ? m_parent : AfxGetMainWnd());
    return TRUE;
}

void zflPrintProgressDlg::OnCancel() {
    SetPrintCancelFlag(1);
    if (CWnd* button = GetDlgItem<CWnd>(IDCANCEL))
        button->EnableWindow(FALSE);
}
