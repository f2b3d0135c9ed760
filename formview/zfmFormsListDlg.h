#pragma once

#include "formview/zfmFormsListSource.h"
#include "uikit/zafDialog.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <memory>

class zfmFormsListTarget;

// Dialog 24000 "Formular öffnen": the forms of the return or of the product in an owner-drawn list, coloured by
// category with a legend, children indented, incomplete forms marked; it removes a form of the return and resizes.
class zfmFormsListDlg : public zafDialog {
public:
    static constexpr UINT kTemplate = 24000;

    zfmFormsListDlg(zfmFormsListTarget& target, uint16_t mode);
    ~zfmFormsListDlg() override;

    BOOL OnInitDialog() override;
    CListBox& GetList() { return m_list; }
    uint16_t IsRemoveAllowed() const { return m_removeAllowed; }
    // The legend's rectangle in client coordinates.
    const CRect& GetLegendRect() const { return m_legend; }

protected:
    void OnOK() override { OnOpen(); }
    void OnCancel() override { EndDialog(kDone); }

    void OnOpen();
    void OnRemove();
    void OnDone() { EndDialog(kDone); }
    void OnSourceClicked() { BuildList(); }
    void OnListSelChange();
    void OnSize(UINT type, int width, int height);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnPaint();
    LRESULT OnFormChanged(WPARAM, LPARAM form);
    LRESULT OnFormTouched(WPARAM, LPARAM form);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kDone = 24009;

    void BuildList();
    void RecordLayout();
    void Rebase(const CRect& now);
    void ApplyLayout();

    zfmFormsListTarget& m_target;
    uint16_t m_mode;
    uint16_t m_removeAllowed = 0;
    std::unique_ptr<zfmFormsListSource> m_source;
    zafOwnerDrawListBox m_list;
    CFont m_normalFont;
    CFont m_boldFont;
    CRect m_legend;
    CSize m_minimumTrack;
};
