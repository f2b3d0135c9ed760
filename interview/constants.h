#pragma once

#include "formview/formcommandids.h"
#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <cstdint>

// Message n (1 to 34) reads as the engine string kMessageStringBase + n; message kOverflowMessage reads as
// zfdStringId::kAmountsTooLarge on forms whose amounts are not the user's own.
constexpr uint16_t kMessageStringBase = 1950;

constexpr uint16_t kOverflowMessage = 34;
// The first message that the engine raises itself; the check rules of the definitions raise those below it.
constexpr uint16_t kFirstEngineMessage = 27;
// A form whose amounts are not the user's own (low mask of zfdDefinition::TestFlags).
constexpr uint16_t kFormFlagDerivedAmounts = 4;

// The longest own text of a stored message.
constexpr size_t kMaxStoredMessageText = 1023;

// The error alert and the error list window (its command, kCmdErrorList, is a form command).
constexpr UINT kCmdToggleErrorAlerts = 11301;
constexpr UINT kIddErrorAlert = 11301;
constexpr UINT kIddErrorList = 11302;
// The controls of the error list window's template.
constexpr UINT kIdcErrorListList = 1000;
constexpr UINT kIdcErrorListPrint = 1001;
constexpr UINT kIdcErrorListClose = 1002;
constexpr UINT kIdcErrorListGoTo = 1003;
constexpr UINT kIdcErrorListHeading = 1005;
constexpr UINT kIdcErrorListPin = 1006;
constexpr UINT kIdcErrorListIcon = 1007;
constexpr UINT kIdcErrorListHelp = 1011;
constexpr UINT kIdmErrorListContext = 11301;
constexpr UINT kIdmErrorContext = 11302;
constexpr UINT kIdiErrorList = 11301;
constexpr UINT kIdsNoErrors = 11350;
constexpr UINT kIdsOneError = 11351;
constexpr UINT kIdsSomeErrors = 11352;
constexpr UINT kIdsOneErrorHint = 11353;
constexpr UINT kIdsSomeErrorsHint = 11354;
constexpr UINT kIdsErrorReportTitle = 11355;
constexpr UINT kIdsErrorHeadingFace = 11356;
// Help topics: the resource-help base plus the topic.
constexpr DWORD kHelpErrorList = 0x20000 + 8690;
