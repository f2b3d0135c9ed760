/*
 * Turns file errors into status codes: errno becomes a DOS error number, which is looked up in a
 * table, and a number without an entry gives the caller's fallback.
 */
#include "foundation/status.h"

#include "platform/kernel/files.h"

#include <cerrno>
#include <utility>

namespace {

// Different numbers may share a status, as 5 and 65 do.
constexpr std::pair<int32_t, zccStatus> kStatusOfDosError[] = {
    {2, kStatusFileNotFound},        {3, kStatusPathNotFound},      {4, kStatusTooManyOpenFiles},
    {5, kStatusAccessDenied},        {8, kStatusOutOfMemory},       {15, kStatusInvalidDrive},
    {16, kStatusIsCurrentDirectory}, {19, kStatusWriteProtected},   {21, kStatusDriveNotReady},
    {25, kStatusSeekFailed},         {26, kStatusUnknownMedium},    {28, kStatusOutOfPaper},
    {32, kStatusSharingViolation},   {33, kStatusLockViolation},    {34, kStatusInvalidDiskChange},
    {61, kStatusPrintQueueFull},     {63, kStatusPrintFileDeleted}, {65, kStatusAccessDenied},
    {80, kStatusFileExists},
};

} // namespace

zccStatus MapRunTimeError(int32_t dosError, zccStatus fallback) {
    for (const auto& [number, status] : kStatusOfDosError) {
        if (number == dosError)
            return status;
    }
    // Zero means no error and gives kStatusOk whatever the fallback, which is why LastRunTimeError
    // handles zero itself before calling here.
    return dosError == 0 ? kStatusOk : fallback;
}

zccStatus LastRunTimeError(zccStatus fallback) {
    // A failure that has no DOS number is still a failure.
    const uint16_t dosError = DosErrorFromErrno(errno);
    return dosError == 0 ? fallback : MapRunTimeError(dosError, fallback);
}
