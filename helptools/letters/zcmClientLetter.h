#pragma once

#include "foundation/zccString.h"
#include "uikit/zafCmdTarget.h"

#include <string>

class CCmdUI;
class ztfDocument;
class zfsReturnFile;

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
    ztfDocument* m_document;
};

// Fills the template from the return and writes the letter, its lines ended by CR LF. kStatusItemMissing, with nothing
// written, when the template gives no text; the file's status when the letter cannot be written.
zccStatus WriteFilledLetter(zfsReturnFile& returnFile, const std::string& templatePath, const std::string& letterPath);
// What the user is told of a letter that could not be written: where, and why.
zccString LetterNotWrittenText(const std::string& path, zccStatus status);
