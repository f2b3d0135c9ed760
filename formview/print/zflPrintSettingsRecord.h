#pragma once

// The print settings of a return's forms print job, which the print dialog and the print-run dialog read and write:
// what is printed, on which paper, in which order, how often and on which printer. They keep the user's last choices
// for the next run of the same document.

#include "foundation/zccString.h"
#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <vector>

class zfsForm;
class zfsFormSet;

// Which forms a run collects.
inline constexpr uint16_t kSelectFiling = 0;
inline constexpr uint16_t kSelectUnchanged = 1;
inline constexpr uint16_t kSelectModule = 2;
inline constexpr uint16_t kSelectRecords = 4;
inline constexpr uint16_t kSelectMarked = 5;
inline constexpr uint16_t kSelectActiveForm = 6;

struct zflPrintSettingsRecord {
    uint16_t printItemizations = 1;
    uint16_t printWorksheets = 0;
    uint16_t selectionMode = kSelectActiveForm;
    zfsFormSet* returnData = nullptr;
    std::vector<zfsForm*> selection;
    // The chosen printer's DEVMODE and DEVNAMES blocks; 0 once freed.
    HGLOBAL devMode = nullptr;
    HGLOBAL devNames = nullptr;
    uint16_t printForms = 1;
    uint16_t frontToBack = 1;
    uint16_t optionA = 0;
    uint16_t optionB = 1;
    uint16_t copies = 1;
    zccString title;
    zfsForm* currentForm = nullptr;
    uint16_t preCheckStatus = 0;
    // Negative: no active form besides the current form.
    int16_t activeFormMarker = -1;
    // 1 into the pre-printed official forms, 0 on blank paper.
    uint16_t officialForms = 1;
};
