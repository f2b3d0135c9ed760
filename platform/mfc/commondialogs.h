#pragma once

#include "platform/mfc/dialog.h"
#include "platform/services/commdlg.h"

#include <climits>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)

public:
    // The filter's parts are separated by '|'.
    explicit CFileDialog(BOOL open, LPCSTR defaultExtension = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         const CWnd* parent = nullptr);

    int DoModal() override;

    CString GetPathName() const { return m_ofn.lpstrFile; }
    // Without directory and extension; with the extension; the extension alone.
    CString GetFileName() const;
    CString GetFileTitle() const { return GetPathName().Mid(static_cast<int>(m_ofn.nFileOffset)); }
    CString GetFileExt() const { return GetPathName().Mid(static_cast<int>(m_ofn.nFileExtension)); }

    // Its hook is the framework's; one that replaces it passes every message on.
    OPENFILENAME m_ofn;

protected:
    // TRUE keeps the dialog open.
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnLBSelChangedNotify(UINT, UINT, UINT) {}
    // The common dialog checks the name and ends itself.
    void OnOK() override { Default(); }
    void OnCancel() override { Default(); }

private:
    static LRESULT Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const BOOL m_open;
    const CString m_defaultExtension;
    std::string m_filter;
    char m_path[PATH_MAX] = {};
};

// The blocks in m_pd and the context it returns become the caller's.
class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL setupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          const CWnd* parent = nullptr);

    int DoModal() override;
    // The default printer, without showing anything.
    BOOL GetDefaults();

    CString GetDriverName() const { return Printer().driver; }
    CString GetDeviceName() const { return Printer().device; }
    CString GetPortName() const { return Printer().port; }
    std::optional<DEVMODE> GetDevMode() const { return ReadDevMode(m_pd.hDevMode); }
    HDC GetPrinterDC() const { return m_pd.hDC; }

    PRINTDLG m_pd;

private:
    PrinterInfo Printer() const { return ReadDevNames(m_pd.hDevNames).value_or(PrinterInfo()); }
};

// The state of one print run.
struct CPrintInfo {
    CPrintInfo() {
        SetMinPage(1);
        SetMaxPage(0xFFFF);
    }

    void SetMinPage(UINT page) { m_dialog.m_pd.nMinPage = page; }
    void SetMaxPage(UINT page) { m_dialog.m_pd.nMaxPage = page; }
    UINT GetMinPage() const { return m_dialog.m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_dialog.m_pd.nMaxPage; }
    UINT GetFromPage() const { return HasRange() ? m_dialog.m_pd.nFromPage : GetMinPage(); }
    UINT GetToPage() const { return HasRange() ? m_dialog.m_pd.nToPage : GetMaxPage(); }
    bool HasRange() const { return m_dialog.m_pd.Flags & PD_PAGENUMS; }

    CPrintDialog m_dialog{FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION};
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
};
