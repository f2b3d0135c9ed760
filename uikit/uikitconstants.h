#pragma once

// The numbers of the program's own dialog and control kit: statuses, private messages, control and string ids.

#include "foundation/status.h"
#include "platform/win/constants.h"

#include <cstdint>

// Statuses
inline constexpr zccStatus kStatusTargetNameTaken = 4;                  // a list already holds a target of that name
inline constexpr zccStatus kStatusNotCreated = kStatusResourceNotFound; // a resource, device context or font
// Bad picture or template data, or a window or GDI call that failed.
inline constexpr zccStatus kStatusBadPicture = kStatusBadProgramResource;
inline constexpr zccStatus kStatusModelessNotCreated = 25012;

// Private window messages
inline constexpr UINT kMsgActivationNotice = WM_USER + 1002;
inline constexpr UINT kMsgButtonPressed = WM_USER + 1005;
inline constexpr UINT kMsgDialogIdle = WM_USER + 1009;
inline constexpr UINT kMsgSelectionChanged = WM_USER + 1010;
inline constexpr UINT kMsgCaretMoved = WM_USER + 1011;

// The state messages of the program's own buttons
inline constexpr UINT kMsgGetState = WM_USER;
inline constexpr UINT kMsgSetState = WM_USER + 1;

// Strings
inline constexpr UINT kIdsProgramProfile = 9041; // "ZELDOR97.INI"
inline constexpr UINT kIdsDontShowAgain = 9006;
inline constexpr UINT kIdsAbort = 9007;
inline constexpr UINT kIdsRetry = 9008;
inline constexpr UINT kIdsIgnore = 9009;
inline constexpr UINT kIdsOk = 9010;
inline constexpr UINT kIdsCancel = 9011;
inline constexpr UINT kIdsYes = 9012;
inline constexpr UINT kIdsNo = 9013;
inline constexpr UINT kIdsAll = 9014;
inline constexpr UINT kIdsSize = 9030;
inline constexpr UINT kIdsSheetOk = 9031;
inline constexpr UINT kIdsSheetCancel = 9032;
inline constexpr UINT kIdsBack = 9033;
inline constexpr UINT kIdsNext = 9034;
inline constexpr UINT kIdsFinish = 9035;

// Dialog templates
inline constexpr UINT kIddMessageBox = 8000;

// The cursor of a column's resize
inline constexpr UINT kIdcColumnResize = 8003;
