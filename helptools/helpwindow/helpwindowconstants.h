#pragma once

// The help window, the topics window and the help menu target.

#include "platform/kernel/wintypes.h"

#include <cstdint>

// Page templates and captions of the help window.
inline constexpr UINT kDlgHelpPage = 11200;
inline constexpr UINT kDlgProgramHelpPage = 11201;
inline constexpr UINT kDlgReferencePage = 11202;
inline constexpr UINT kDlgHelpTopics = 11203;
inline constexpr UINT kDlgFoundTopics = 11204;
inline constexpr uint16_t kIdsTaxHelpTab = 11251;
inline constexpr uint16_t kIdsIrsInstructionsTab = 11252;
inline constexpr uint16_t kIdsGovtInstructionsTab = 11253;
inline constexpr uint16_t kIdsReferenceTab = 11254;
inline constexpr uint16_t kIdsProgramHelpTab = 11255;
inline constexpr uint16_t kIdsHelpWindowCaption = 11260;
inline constexpr uint16_t kIdsHelpSection = 11275;
inline constexpr uint16_t kIdsHelpDirectoryKey = 11276;

// The kinds of help; kind 0 is the active page.
inline constexpr int kHelpKindActive = 0;
inline constexpr int kHelpKindTax = 1;
inline constexpr int kHelpKindInstructions = 2;
inline constexpr int kHelpKindReference = 3;
inline constexpr int kHelpKindProgram = 4;
inline constexpr int kHelpKinds = 4;
// The topic of a page: nothing asked yet, or the kind's default.
inline constexpr int32_t kTopicNotAsked = -2;
inline constexpr int32_t kTopicDefault = -1;

// Controls.
inline constexpr UINT kIdcHelpSearch = 1001;
inline constexpr UINT kIdcHelpBack = 1002;
inline constexpr UINT kIdcHelpPrint = 1003;
inline constexpr UINT kIdcHelpClose = 1;
inline constexpr UINT kIdcHelpContents = 1005;
inline constexpr UINT kIdcReferenceForm = 1006;
inline constexpr UINT kIdcReferenceField = 1007;
inline constexpr UINT kIdcHelpView = 1010;
inline constexpr UINT kIdcTopicsEdit = 1000;
inline constexpr UINT kIdcTopicsList = 1001;
inline constexpr UINT kIdcTopicsShow = 1002;
inline constexpr UINT kIdcTopicsPrint = 1003;
inline constexpr UINT kIdcTopicsClose = 1004;
inline constexpr UINT kIdcTopicsKeepOpen = 1005;
inline constexpr UINT kIdcFoundList = 1001;

// The help menu's entries of the index: the placeholder's command and the commands of at most five entries.
inline constexpr UINT kCmdFirstHelpEntry = 11207;
inline constexpr UINT kMaxHelpEntries = 5;
inline constexpr UINT kCmdLastHelpEntry = kCmdFirstHelpEntry + kMaxHelpEntries - 1;
