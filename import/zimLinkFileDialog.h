#pragma once

#include "uikit/zafDialog.h"

#include <string>

// Which data file of the finance program a first link uses (24207): the one open in the program, or another that
// "Durchsuchen..." chooses. "Fortfahren" ends with IDOK and the path, "Abbrechen" with IDCANCEL.
class zimLinkFileDialog : public zafDialog {
public:
    static constexpr UINT kTemplate = 24207;
    static constexpr int kBrowse = 1025;
    static constexpr int kText = 1026;

    explicit zimLinkFileDialog(std::string& path);

    BOOL OnInitDialog() override;

protected:
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPath();

    std::string& m_path;
};
