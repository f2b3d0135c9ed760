#pragma once

#include "uikit/zafDialog.h"

class zfmFormEditor;

// Dialog 12208 "Zeile auswählen": each field of the form once, in entry order, at the first row the walk meets it.
// An item is the field's description, a tab and "field:row", the part after the tab out of sight.
class zfmSelectLineDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 12208;
    static constexpr int kList = 1003;

    explicit zfmSelectLineDialog(zfmFormEditor& editor) : zafDialog(kTemplate), m_editor(editor) {}

    BOOL OnInitDialog() override;
    // What OK took.
    uint16_t GetField() const { return m_field; }
    uint16_t GetRow() const { return m_row; }
    zccStatus GetFillStatus() const { return m_fillStatus; }

protected:
    void OnOK() override;
    void OnListDblClk() { OnOK(); }
    DECLARE_MESSAGE_MAP()

private:
    zccStatus Fill();

    zfmFormEditor& m_editor;
    uint16_t m_field = 0;
    uint16_t m_row = 0;
    zccStatus m_fillStatus = kStatusOk;
};
