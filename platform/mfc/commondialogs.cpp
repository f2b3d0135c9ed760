#include "platform/mfc/commondialogs.h"

#include "platform/kernel/codepage.h"
#include "platform/mfc/winapp.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

CFileDialog::CFileDialog(BOOL open, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         const CWnd* parent)
    : CDialog(0, parent), m_open(open), m_defaultExtension(defaultExtension), m_filter(filter ? filter : "") {
    std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
    m_filter += '\0';
    CopyToBuffer(fileName ? fileName : "", m_path, sizeof m_path);
    m_ofn = {.hInstance = AfxGetResourceHandle(),
             .lpstrFilter = m_filter.c_str(),
             .lpstrFile = m_path,
             .nMaxFile = sizeof m_path,
             .Flags = flags | OFN_ENABLEHOOK,
             .lpstrDefExt = m_defaultExtension,
             .lpfnHook = Hook};
}

int CFileDialog::DoModal() {
    m_ofn.hwndOwner = AfxModalOwner(m_pParentWnd);
    const DisabledWindow main(AfxMainWindowBesides(m_ofn.hwndOwner));
    const CreationHook hook(this);
    return (m_open ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn)) ? IDOK : IDCANCEL;
}

LRESULT CFileDialog::Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* dialog = dynamic_cast<CFileDialog*>(FromHandlePermanent(window));
    if (!dialog)
        return FALSE;
    if (message == WM_INITDIALOG)
        return dialog->OnInitDialog();
    if (message == RegisterWindowMessage(LBSELCHSTRING))
        dialog->OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return message == RegisterWindowMessage(FILEOKSTRING) && dialog->OnFileNameOK();
}

CString CFileDialog::GetFileName() const {
    const CString title = GetFileTitle();
    return GetFileExt().IsEmpty() ? title : title.Left(title.ReverseFind('.'));
}

CPrintDialog::CPrintDialog(BOOL setupOnly, DWORD flags, const CWnd* parent)
    : CDialog(0, parent), m_pd{.Flags = flags | (setupOnly ? PD_PRINTSETUP : PD_RETURNDC)} {}

int CPrintDialog::DoModal() {
    m_pd.hwndOwner = AfxModalOwner(m_pParentWnd);
    const DisabledWindow main(AfxMainWindowBesides(m_pd.hwndOwner));
    return PrintDlg(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults() {
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL found = PrintDlg(&m_pd);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return found;
}
