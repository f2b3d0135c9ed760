#pragma once

// Commands, texts and dialogs of the form and field commands (remove, itemize, copies, source jumps, selection).

#include "foundation/status.h"
#include "shell/documentids.h" // the commands a return document carries: remove, work lists, what-if, year comparison

#include <cstdint>

// Prints the active form window's form (the forms print job carries it).
inline constexpr uint16_t kCmdPrintActiveForm = 10006;
inline constexpr uint16_t kCmdNextError = 10008;
inline constexpr uint16_t kCmdFieldLink = 10010;
inline constexpr uint16_t kCmdItemize = 10011;
inline constexpr uint16_t kCmdErrorList = 11300;
inline constexpr uint16_t kCmdNextCopy = 11304;
inline constexpr uint16_t kCmdPreviousCopy = 11305;
inline constexpr uint16_t kCmdNewCopy = 11306;
inline constexpr uint16_t kCmdChangeParent = 11307;
inline constexpr uint16_t kCmdSelectForm = 12209;
inline constexpr uint16_t kCmdSelectLine = 12210;
inline constexpr uint16_t kCmdFormsInUse = 12211;
inline constexpr uint16_t kCmdEditItemization = 12213;
inline constexpr uint16_t kCmdAllForms = 24000;
inline constexpr uint16_t kCmdReturnForms = 24001;

inline constexpr uint16_t kStrConfirmRemove = 12306;
inline constexpr uint16_t kStrConfirmRemoveItemized = 12307;
inline constexpr uint16_t kStrCannotRemove = 12308;
inline constexpr uint16_t kStrConnectedForms = 12309;
inline constexpr uint16_t kStrRemoveCaption = 12310;
inline constexpr uint16_t kStrCommandNotPossible = 12311;
inline constexpr uint16_t kStrRemoveMenuText = 12312;
inline constexpr uint16_t kStrNoMoreErrors = 12334;

inline constexpr uint16_t kDlgEditItemization = 12210;
inline constexpr uint16_t kIdOpenItemization = 1000;
inline constexpr uint16_t kIdRemoveItemization = 1001;

// What keeps a form in the return, as the removal reports it.
inline constexpr uint16_t kRemoveFixed = 0x01;
inline constexpr uint16_t kRemoveItemizations = 0x04;
inline constexpr uint16_t kRemoveActiveChildren = 0x08;

// The select-line dialog was asked for the lines of a window that shows no form (the number of
// kStatusFormDefNotFound).
inline constexpr zccStatus kStatusNoShownForm = 501;

// Block 2150 of a form definition: which form, and field, a field's value comes from or links to.
inline constexpr uint16_t kBlockFieldSources = 2150;
