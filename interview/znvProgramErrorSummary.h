#pragma once

// The error summary of a return document over the program's error list: it opens the window "Formularfehler" and
// destroys it when the document lets go of its targets.

#include "formview/zfmNavAwareTargets.h"

class zafDocTarget;
class znvErrorListWnd;

class znvProgramErrorSummary : public znvErrorSummaryNavAware {
public:
    znvProgramErrorSummary(zafDocTarget& document, zfmFormHost& host);
    ~znvProgramErrorSummary() override;

    // The window in a frame of its own; null when it cannot be made.
    znvErrorListWindow* Open() override;
    znvErrorListWnd* GetListWindow() const;

    // The program's list, read with each message's form and field.
    static znvMessageSource& ProgramMessages();

private:
    zafDocTarget& m_document;
};
