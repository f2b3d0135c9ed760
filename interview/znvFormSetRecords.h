#pragma once

#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsMessageList.h"

#include <memory>

class zafDocTarget;
class zfmFormHost;

// The records that every form set the environment attaches gets: the error list's, and the insert-code cache of the
// letters with its helper in the form set.
class znvFormSetRecords : public zfdFormSetRecords {
public:
    zccStatus EnsureAlertRecord(zfsFormSet& formSet) override;
    zccStatus BuildInsertCodeCache(zfsFormSet& formSet) override;
    zccStatus EnsureCacheHelper(zfsFormSet& formSet) override;
    // The name table of the check scripts (helptools/zclCheckDefinitions.h) goes with the environment.
    zccStatus ReleaseInsertCodeTable() override;
};

// Gives the environment the program's message list and the records above, and makes sure that the records of the
// interview can be read from a return; whoever makes the environment calls it.
void InstallMessageList(zfdProductEnvironment& environment);
// The program's message list alone, for an application that installs the parts itself; it too makes sure of the
// interview's records.
std::unique_ptr<zfsMessageList> MakeProgramMessageList();
// The alerts that calculation steps hold back are shown when each step is over.
void InstallErrorAlerts();
// The targets of the error alert, the error list and "Meine Steuerdaten" in a return document. Without a host that
// opens the document's forms there is neither the error list nor the entered data (their commands stay disabled).
void RegisterErrorTargets(zafDocTarget& document, zfmFormHost* host);
