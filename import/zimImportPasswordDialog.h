#pragma once

#include "uikit/zafDialog.h"

#include <string>

// "Paßwort benötigt" (12409): the password of the finance program's data file. The edit hides what is typed and takes
// no more characters than the password may have, so that nothing typed is cut off unseen. OK ends with 1 and the
// password in the caller's buffer, Abbrechen with 0.
class zimImportPasswordDialog : public zafDialog {
public:
    zimImportPasswordDialog(std::string fileName, std::string& password);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    std::string m_fileName;
    std::string& m_password;
};
