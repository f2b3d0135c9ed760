#pragma once

// "Meine Steuerdaten" (11302): the document's target "znvEntry" shows every value the user entered in the return,
// with its form and field and whether an import brought it, and opens the form of the line the user picks.

#include "import/zimImportReviewWindow.h"
#include "uikit/zafCmdTarget.h"
#include "uikit/zafDialog.h"

class zfmFormHost;

class znvEntry : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvEntry";

    // A title of 0 keeps the dialog's own caption.
    explicit znvEntry(zfmFormHost& host, uint16_t title = 0) : zafCmdTarget(kName), m_host(host), m_title(title) {}

    void OnMyTaxData();
    void OnUpdateMyTaxData(CCmdUI* item);

    zfmFormHost& GetHost() const { return m_host; }
    uint16_t GetTitle() const { return m_title; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    zfmFormHost& m_host;
    uint16_t m_title;
};

// Dialog 11303 "Meine Steuerdaten": the list 1001 with the columns "Formular und Zeile", "Ihre Eingabe" and
// "Quelle"; "Gehe zu Formular" (1000) or a double click opens the form of the selected line and closes the dialog.
class znvMyTaxDataDlg : public zafDialog {
public:
    static constexpr UINT kTemplate = 11303;
    static constexpr UINT kList = 1001;
    static constexpr UINT kGoTo = 1000;
    static constexpr UINT kClose = 1002;
    static constexpr UINT kHelpButton = 1011;

    explicit znvMyTaxDataDlg(znvEntry& target) : zafDialog(kTemplate), m_target(target) {}

    BOOL OnInitDialog() override;
    const zimImportReviewWindow& GetList() const { return m_list; }

protected:
    void OnSelChange();
    void OnGoTo();
    void OnClose() { EndDialog(kClose); }
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    znvEntry& m_target;
    zimImportReviewWindow m_list;
};
