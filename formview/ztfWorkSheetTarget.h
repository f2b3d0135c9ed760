#pragma once

#include "uikit/zafCmdTarget.h"

class zfmFormHost;
class zfdFormDef;
class CCmdUI;

// The two special worksheets of the return's kind: "Was-wäre-wenn-Arbeitsblatt" (10022) and "Jahresvergleich"
// (10023). The form-set definition's catalogue names them (entries 2 and 3); a kind of return that names none, or
// names a form it does not define, leaves the command disabled.
class ztfWorkSheetTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "ztfWorkSheetTarget";

    explicit ztfWorkSheetTarget(zfmFormHost& host) : zafCmdTarget(kName), m_host(host) {}

    void OnWhatIfWorksheet();
    void OnYearComparison();
    void OnUpdateWorksheet(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The definition of the worksheet that the catalogue entry names, or null.
    zfdFormDef* WorksheetDef(size_t entry) const;
    // The existing copy, or a new one within the definition's limit, opened in a window.
    void OpenWorksheet(size_t entry);

    zfmFormHost& m_host;
};
