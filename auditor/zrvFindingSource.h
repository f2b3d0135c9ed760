#pragma once

// The findings of a field for the interview: the check scripts of that form and field, run by the check-script
// evaluator in the interview's mode. A script's leads-to node becomes a question to ask; an overridden amount or a
// calculation message it reports becomes a finding at its field.

#include "interview/zinScriptHost.h"

class zfsMessageList;

class zrvFindingSource : public zinFindingSource {
public:
    std::vector<Entry> FindingsFor(zccStatus& status, zfsFormSet& formSet, const zccNameKey& form,
                                   const zccNameKey& field, const zCalcValueArray& arguments) override;
};

// Makes the auditor's source the program's.
void InstallAuditorFindingSource();
