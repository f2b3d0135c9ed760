#pragma once

// The scripts of the audit in a form-set definition, as the check-script evaluator reads them:
//
//     3400          the check groups: number, name, display text, w1 w2 w3; the group script of number n is block
//                   3400 + the program base + n (formdefs/zfdInterviewBlocks.h, zfdBlock3400::CreateReader)
//     3405 (one     per form with scripts: its name and two sorted name lists, A (scripts that say something about a
//     a form)       field: zfdOffsetListRecB) and B (plain scripts: zfdOffsetListRec)
//     3410          the records of those scripts, the same entry index as 3405
//
// A form's entry index comes from the name table of the program directories (the dgcache entry of the definition),
// which is program-wide: made on first use for a definition, replaced when another definition is bound, and freed
// by zclReleaseInsertCodeTable.

#include "formdefs/zfdInterviewBlocks.h"

#include <memory>

class zfdFormSetDef;

class zclCheckDefinitions {
public:
    // Where a script was found: its record's parts, each attached to the loaded 3410 entry.
    struct Script {
        std::unique_ptr<zfdWordListArray> tokens;
        ByteSpan keys;                               // the parameter keys (zCalcKeyedValueList::FillFromTokens)
        std::unique_ptr<zfdListRecC> about;          // list A only: the place and the texts of its findings
        std::unique_ptr<zfdTextPairListRec> leadsTo; // list A only: the group and node of the interview
    };

    // kStatusOutOfMemory when a reader or the name table cannot be had.
    zccStatus Bind(const zfdFormSetDef* definition);
    bool IsReady() const { return m_ready; }
    const zfdFormSetDef* GetDefinition() const { return m_definition; }
    zfdBlock3400* GetGroupList() { return m_groups.get(); }

    // The reader of group script `number`, loaded; kept while the same number is asked for.
    // kStatusScriptNotLoaded when it cannot be loaded.
    zfdProgramBlock* LoadGroupReader(zccStatus& status, uint16_t number);
    void ReleaseGroupReader();

    // False without a status when the form has no such script. kStatusNoCacheEntry for a form without scripts,
    // kStatusScriptNotLoaded when its entry cannot be loaded, kStatusNoSuchResource when the record is not there.
    bool FindScript(zccStatus& status, zccTextView form, zccTextView name, bool firstList, Script& script);

private:
    const zfdFormSetDef* m_definition = nullptr;
    std::unique_ptr<zfdBlock3400> m_groups;
    std::unique_ptr<zfdBlock3405> m_directory;
    zfdBlock3410 m_programs;
    int32_t m_loadedPrograms = -1;
    std::unique_ptr<zfdProgramBlock> m_groupReader;
    int32_t m_groupReaderNumber = -1;
    bool m_ready = false;
};

// Frees the program-wide name table.
void zclReleaseInsertCodeTable();
