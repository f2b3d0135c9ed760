#pragma once

// Conversations with other programs of the same user: execute and request transactions, synchronous, in text.
// A service is a local socket (ddelink.h). Servers are served by the message loop.

#include "platform/kernel/wintypes.h"

DECLARE_HANDLE(HSZ);
DECLARE_HANDLE(HCONV);
DECLARE_HANDLE(HDDEDATA);

inline constexpr DWORD APPCLASS_STANDARD = 0x00;
inline constexpr DWORD APPCMD_CLIENTONLY = 0x10;
inline constexpr int CP_WINANSI = 1004;
inline constexpr UINT DNS_REGISTER = 1;
inline constexpr UINT DNS_UNREGISTER = 2;

// What the callback is called for, with its two names, and what it answers.
inline constexpr UINT XTYP_CONNECT = 0x1062;    // topic, service: non-null accepts
inline constexpr UINT XTYP_EXECUTE = 0x4050;    // topic; the command is the data: one of the DDE_F values
inline constexpr UINT XTYP_REQUEST = 0x20B0;    // topic, item: a data handle, which is taken over, or null
inline constexpr UINT XTYP_DISCONNECT = 0x80C2; // the peer has ended the conversation
inline constexpr UINT XTYP_REGISTER = 0x80A2;   // service, service: another instance in this process offers it

inline constexpr UINT DDE_FNOTPROCESSED = 0x0000;
inline constexpr UINT DDE_FBUSY = 0x4000;
inline constexpr UINT DDE_FACK = 0x8000;

inline constexpr UINT DMLERR_NO_ERROR = 0;
inline constexpr UINT DMLERR_BUSY = 0x4001;
inline constexpr UINT DMLERR_DATAACKTIMEOUT = 0x4002;
inline constexpr UINT DMLERR_DLL_NOT_INITIALIZED = 0x4003;
inline constexpr UINT DMLERR_DLL_USAGE = 0x4004;
inline constexpr UINT DMLERR_EXECACKTIMEOUT = 0x4005;
inline constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
inline constexpr UINT DMLERR_LOW_MEMORY = 0x4007;
inline constexpr UINT DMLERR_MEMORY_ERROR = 0x4008;
inline constexpr UINT DMLERR_NOTPROCESSED = 0x4009;
inline constexpr UINT DMLERR_NO_CONV_ESTABLISHED = 0x400A;
inline constexpr UINT DMLERR_REENTRANCY = 0x400D;
inline constexpr UINT DMLERR_SERVER_DIED = 0x400E;
inline constexpr UINT DMLERR_SYS_ERROR = 0x400F;

// As the size of a transaction's data: the data is a handle, which the transaction frees.
inline constexpr DWORD kDdeDataIsHandle = 0xFFFFFFFF;

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second, HDDEDATA data,
                                 DWORD, DWORD);

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
// Ends the instance's conversations and services and frees its handles.
BOOL DdeUninitialize(DWORD instance);
// Reading the error clears it.
UINT DdeGetLastError(DWORD instance);

// Names of 1 to 255 characters. Within an instance, names that differ only in case have one handle.
HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int codePage);
BOOL DdeKeepStringHandle(DWORD instance, HSZ name);
BOOL DdeFreeStringHandle(DWORD instance, HSZ name);
DWORD DdeQueryString(DWORD instance, HSZ name, LPSTR buffer, DWORD size, int codePage);

HDDEDATA DdeCreateDataHandle(DWORD instance, const void* source, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT commands);
// The bytes copied; with a null buffer the size of the data.
DWORD DdeGetData(HDDEDATA data, void* buffer, DWORD size, DWORD offset);
BOOL DdeFreeDataHandle(HDDEDATA data);

BOOL DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void* context);
BOOL DdeDisconnect(HCONV conversation);
// Null on failure; else the data of a request, which the caller frees. Windows are painted while it waits.
HDDEDATA DdeClientTransaction(const void* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeout, DWORD* result);
