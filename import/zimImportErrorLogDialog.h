#pragma once

#include "import/zimImportServices.h"
#include "import/zimLinkList.h"
#include "uikit/zafDialog.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <memory>

// "Import-Fehlerlog" (12410): the count of the problems of an import and a numbered list of their report texts, which
// "Drucken" prints. A numbered list box of the kit takes the place of the template's list box.
class zimImportErrorLogDialog : public zafDialog {
public:
    zimImportErrorLogDialog(const zimLinkList& report, zimImportServices* services);

    BOOL OnInitDialog() override;
    // The status with which filling the list stopped, kStatusOk when every entry is in it.
    zccStatus GetFillStatus() const { return m_fillStatus; }
    zafNumberedListBox* GetList() const { return m_list.get(); }

protected:
    void OnClose() { EndDialog(IDOK); }
    void OnPrint();
    DECLARE_MESSAGE_MAP()

private:
    const zimLinkList& m_report;
    zimImportServices* m_services;
    std::unique_ptr<zafNumberedListBox> m_list;
    zccStatus m_fillStatus = kStatusOk;
};
