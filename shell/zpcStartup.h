#pragma once

#include "uikit/zafCmdTarget.h"

#include <string>

class ztfDocument;

// The start-up open (command 20001): the return named by the first argument, else the one saved last.
class zpcStartup : public zafCmdTarget {
public:
    static constexpr char kName[] = "zpcStartup";

    explicit zpcStartup(ztfDocument* document);

    void OnStartupOpen();
    // The file to open from the program's arguments, taken as they are: the first one; several answer TRUE in
    // `several`.
    static std::string FirstArgument(const std::string& commandLine, bool& several);

protected:
    DECLARE_MESSAGE_MAP()

private:
    ztfDocument* m_document;
};
