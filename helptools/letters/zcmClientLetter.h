#pragma once

#include "app/uikit/zafCmdTarget.h"

class CCmdUI;
class ztfDocument;

// "Musterbriefe..." of a return document: the user picks a template, which is filled from the return and written as
// a letter beside it, or a finished letter; the letter opens in the program registered for letters.
class zcmClientLetter : public zafCmdTarget {
public:
    static constexpr char kName[] = "zcmClientLetter";

    explicit zcmClientLetter(ztfDocument* document);

    void OnClientLetter();
    void OnUpdateClientLetter(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The letter of the template, filled; false, with nothing written, when the template gives no text or the
    // letter cannot be written (the user is told why).
    bool WriteLetter(const std::string& templatePath, const std::string& letterPath, bool directoryKnown);

    ztfDocument* m_document;
};
