#pragma once

// What the application object gets from the layers above the shell (form windows, interview, help tools) and from
// the document classes: taldor97/main.cpp fills it in. A part left empty is a feature the program goes without.

#include "foundation/status.h"

#include <functional>
#include <memory>

class zafCmdTarget;
class zafDocTarget;
class zccStream;
class zfdFormSetDef;
class zfdFormSetRecords;
class zfsMessageList;

struct zafAppParts {
    // The targets of the application's list, in the order they are added.
    std::function<zafCmdTarget*()> makeFileIO;
    std::function<zafCmdTarget*()> makeCalculator;
    std::function<zafCmdTarget*(const char* homePage)> makeWebLaunch;
    // A new return of that form-set definition, or one read from a stream.
    std::function<zafDocTarget*(zccStatus& status, const char* path, const zfdFormSetDef& definition)> newReturn;
    std::function<zafDocTarget*(zccStatus& status, const char* path, zccStream& source)> openReturn;
    // The list through which calculation messages reach the user.
    std::function<std::unique_ptr<zfsMessageList>()> makeAlertingErrorList;
    // The records that the layers above keep in every open form set, such as its stored error list.
    std::function<std::unique_ptr<zfdFormSetRecords>()> makeFormSetRecords;
    // TRUE when every face that the forms print with is installed.
    std::function<bool()> fontsInstalled;
};
