#pragma once

// WinHelp's stand-in: the requests for the program's help file (TALDOR97.HLP in the program directory, in any case)
// show in the program's own help window. Each return document has a help menu target of its own here, switched to
// the document's active form set before each request; without a return the pages show for no form set.
//
//     HELP_CONTENTS        "Programmhilfe", topic 8600
//     HELP_CONTEXT n       "Programmhilfe" at n's page in the context map (TALDOR97.MAP), else 8600
//     HELP_MULTIKEY 'T'    "Steuerliche Hilfe" of the key's form at the field's anchor; 'C' its "Querverweis".
//                          A key splits at the first "_" whose left part names a form of the set
//     HELP_COMMAND Search() the topics window
//     HELP_QUIT            the help window closes

#include "helptools/help/zhpContextMap.h"
#include "platform/services/winhelp.h"

#include <map>
#include <memory>

class zafDocTarget;
class zhpMenu;

class zhpWinHelpViewer {
public:
    zhpWinHelpViewer();
    ~zhpWinHelpViewer();

    // Connects the one viewer of the program; its menu targets live as long as the program.
    static void Install();
    // False for a request of another help file.
    bool Show(const HelpRequest& request);
    // The menu target of the active return document, switched to its form set; one of no document without.
    zhpMenu* CurrentMenu();

private:
    std::map<const zafDocTarget*, std::unique_ptr<zhpMenu>> m_menus;
    zhpContextMap m_contexts;
    bool m_contextsRead = false;
};
