#pragma once

// Failures travel as numbered codes. An operation either returns its status or takes a sticky `zccStatus&` as its
// first parameter: it does nothing while that is non-zero and sets it when it fails.

#include <cstdint>

using zccStatus = uint16_t;

// General
inline constexpr zccStatus kStatusOk = 0;
inline constexpr zccStatus kStatusInvalid = 1;      // not a date, not a number
inline constexpr zccStatus kStatusFull = 2;         // a table or a caller's buffer has no room
inline constexpr zccStatus kStatusOutOfMemory = 3;  // also a size beyond a format's limit
inline constexpr zccStatus kStatusNotSupported = 4; // also a system call that failed for no known reason
inline constexpr zccStatus kStatusBadIndex = 5;
inline constexpr zccStatus kStatusNoFormat = 6; // the value's type has no such text form
inline constexpr zccStatus kStatusOverflow = 9; // a number too large for its field type
inline constexpr zccStatus kStatusDoesNotFit = 10;

// Files, paths and streams
inline constexpr zccStatus kStatusAtRoot = 101;
inline constexpr zccStatus kStatusNoFullPath = 102;
inline constexpr zccStatus kStatusItemMissing = 103; // none given, or none produced
inline constexpr zccStatus kStatusAlreadyOpen = 106;
inline constexpr zccStatus kStatusWriteError = 107;
inline constexpr zccStatus kStatusNoStream = 108; // of an archive
inline constexpr zccStatus kStatusSeekFailed = 111;
inline constexpr zccStatus kStatusCloseFailed = 112;
inline constexpr zccStatus kStatusOpenFailed = 113;
inline constexpr zccStatus kStatusBadNumberToken = 114;
inline constexpr zccStatus kStatusNumberTooLong = 115;
inline constexpr zccStatus kStatusBufferTooSmall = 116;
inline constexpr zccStatus kStatusFileNotFound = 117;
inline constexpr zccStatus kStatusNoObject = 118;  // a null element, nothing attached, a block that cannot be locked
inline constexpr zccStatus kStatusReadError = 119; // also a file that ends inside a record
inline constexpr zccStatus kStatusBadFileFormat = 120;
inline constexpr zccStatus kStatusPathNotFound = 122;
inline constexpr zccStatus kStatusTooManyOpenFiles = 123;
inline constexpr zccStatus kStatusAccessDenied = 124;
inline constexpr zccStatus kStatusInvalidDrive = 125;
inline constexpr zccStatus kStatusIsCurrentDirectory = 126;
inline constexpr zccStatus kStatusWriteProtected = 127;
inline constexpr zccStatus kStatusDriveNotReady = 128;
inline constexpr zccStatus kStatusUnknownMedium = 129;
inline constexpr zccStatus kStatusOutOfPaper = 130;
inline constexpr zccStatus kStatusSharingViolation = 131;
inline constexpr zccStatus kStatusLockViolation = 132;
inline constexpr zccStatus kStatusInvalidDiskChange = 133;
inline constexpr zccStatus kStatusPrintQueueFull = 134;
inline constexpr zccStatus kStatusPrintFileDeleted = 135;
inline constexpr zccStatus kStatusFileExists = 136;
inline constexpr zccStatus kStatusRenameFailed = 137;
inline constexpr zccStatus kStatusDeleteFailed = 138;
inline constexpr zccStatus kStatusLengthMismatch = 140; // fewer bytes than the record announces
inline constexpr zccStatus kStatusEmptyPath = 141;
inline constexpr zccStatus kStatusNoResourceFile = 145;
inline constexpr zccStatus kStatusEndOfData = 146;
inline constexpr zccStatus kStatusBlockNotWritten = 147;
inline constexpr zccStatus kStatusResourceNotFound = 149;
inline constexpr zccStatus kStatusStreamNotBinary = 151;
inline constexpr zccStatus kStatusCompressedRecord = 152;
inline constexpr zccStatus kStatusDamagedPackedRecord = 155;
inline constexpr zccStatus kStatusUnknownPackedTag = 156;

// Form definitions
inline constexpr zccStatus kStatusKeyNotFound = 200;
inline constexpr zccStatus kStatusResourceEmpty = 201;
inline constexpr zccStatus kStatusNoSuchResource = 202;
inline constexpr zccStatus kStatusNoDataToAttach = 203;
inline constexpr zccStatus kStatusHeaderTooShort = 207;
inline constexpr zccStatus kStatusZeroRevision = 208;
inline constexpr zccStatus kStatusNameNotFound = 213; // a field, a row or a name
inline constexpr zccStatus kStatusNoFormSets = 214;
inline constexpr zccStatus kStatusDefinitionVersion = 215;
inline constexpr zccStatus kStatusNoDefinitionDirectory = 216;
inline constexpr zccStatus kStatusCacheCountTooLarge = 217;

// Return data
inline constexpr zccStatus kStatusNoCurrentForm = 500;
inline constexpr zccStatus kStatusFormDefNotFound = 501;
inline constexpr zccStatus kStatusNoCell = 503;
inline constexpr zccStatus kStatusCellsNotLocked = 505;
inline constexpr zccStatus kStatusParentNotFound = 506;
inline constexpr zccStatus kStatusBadRecord = 507;
inline constexpr zccStatus kStatusTokenTooLong = 509;
inline constexpr zccStatus kStatusTagMismatch = 510;       // also a token that is no number
inline constexpr zccStatus kStatusUnsupportedRecord = 511; // no binary return, or a record of an unknown version
inline constexpr zccStatus kStatusNotBinaryLayout = 512;
inline constexpr zccStatus kStatusEndOfForms = 513; // ends the forms of a text return; no failure
inline constexpr zccStatus kStatusUnknownHeap = 519;
inline constexpr zccStatus kStatusFormSetDefNotFound = 520; // on construction
inline constexpr zccStatus kStatusClassNotRegistered = 522;
inline constexpr zccStatus kStatusMarkerMissing = 523;
inline constexpr zccStatus kStatusNotFormClass = 524;
inline constexpr zccStatus kStatusNotFormKeyClass = 525;
inline constexpr zccStatus kStatusNotLinkField = 526;
inline constexpr zccStatus kStatusParentFieldWithoutParent = 527;
inline constexpr zccStatus kStatusNotFormSetClass = 529;
inline constexpr zccStatus kStatusNoOwningFormSet = 530;
inline constexpr zccStatus kStatusRefSyntax = 531;
inline constexpr zccStatus kStatusRefMismatch = 532; // the reference does not fit the definition
inline constexpr zccStatus kStatusCopyLimit = 534;   // also a row that does not exist
inline constexpr zccStatus kStatusMasterNotLockable = 535;
inline constexpr zccStatus kStatusTextTooLong = 536;
inline constexpr zccStatus kStatusBelowMinimum = 537;
inline constexpr zccStatus kStatusAboveMaximum = 538;
inline constexpr zccStatus kStatusUnknownFormSetName = 539; // on naming a form set
inline constexpr zccStatus kStatusProvisionalOverride = 540;
inline constexpr zccStatus kStatusProvisionalValue = 541;
inline constexpr zccStatus kStatusOtherProgramVersion = 542;
inline constexpr zccStatus kStatusNoStreamAttached = 543;
inline constexpr zccStatus kStatusStreamAlreadyAttached = 544;
inline constexpr zccStatus kStatusNotReturnClass = 545;
inline constexpr zccStatus kStatusNotInChoiceList = 546;
inline constexpr zccStatus kStatusFileVersionTooNew = 548;
inline constexpr zccStatus kStatusNoItemizationForm = 803;
inline constexpr zccStatus kStatusBadFieldIndex = 805;
inline constexpr zccStatus kStatusParentFixed = 998;

// Environment and caches
inline constexpr zccStatus kStatusFamilyFileNotFound = 1001;
inline constexpr zccStatus kStatusConfigFileFailed = 1002;
inline constexpr zccStatus kStatusProfileNotFound = 1004;
inline constexpr zccStatus kStatusProfileReadOnly = 1008;
inline constexpr zccStatus kStatusScanDirectoryMissing = 1010;
inline constexpr zccStatus kStatusMessageNotAdded = 1011; // an answer of the error list that counts as success
inline constexpr zccStatus kStatusFamilyFileUnreadable = 1012;
inline constexpr zccStatus kStatusNoCacheEntry = 1107;
inline constexpr zccStatus kStatusBlockTooOld = 1111;
inline constexpr zccStatus kStatusProgramTooOld = 1112;

// Calculation, layout and commands
inline constexpr zccStatus kStatusCancelled = 10003; // a recalculation that was asked to stop
inline constexpr zccStatus kStatusCalcFormat = 10004;
inline constexpr zccStatus kStatusBadProgramResource = 10250;
inline constexpr zccStatus kStatusLayoutVersion = 10255;
inline constexpr zccStatus kStatusNoImportLink = 10350;
inline constexpr zccStatus kStatusNoFurtherField = 11050;
inline constexpr zccStatus kStatusOutlineNotLoaded = 11350;
inline constexpr zccStatus kStatusOutlineTooDeep = 11354;
inline constexpr zccStatus kStatusChooserOutOfStep = 11357;
inline constexpr zccStatus kStatusNotItemizable = 11359;
inline constexpr zccStatus kStatusNoLinkTarget = 11360;
inline constexpr zccStatus kStatusLinkTargetNotAttachment = 11361;
inline constexpr zccStatus kStatusUserCancelled = 25001;
inline constexpr zccStatus kStatusBitmapMissing = 25002;
inline constexpr zccStatus kStatusNoClipboardText = 25006;

// The status of a DOS extended error number; the fallback for a number that has none.
zccStatus MapRunTimeError(int32_t dosError, zccStatus fallback);
// The status of the file-system call that has just failed (errno); never kStatusOk unless the fallback is.
zccStatus LastRunTimeError(zccStatus fallback);
