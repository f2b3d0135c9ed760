#pragma once

// The media window and its device. The device stands in for the video drivers: it plays the sound of a WAVE file,
// and shows the uncompressed pictures of an AVI file (a grey one for a compressed clip) for the length of the clip.
// Lengths and positions are milliseconds. Commands answer 0 or an MCIERR_ code.

#include "platform/win/constants.h"

inline constexpr UINT MCI_OPEN = 0x0803; // to the window: lParam is the path
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_SEEK = 0x0807; // to the window: lParam is the position
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_PAUSE = 0x0809;
inline constexpr UINT MCI_STATUS = 0x0814;
inline constexpr UINT MCI_CUE = 0x0830;

inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
inline constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
inline constexpr DWORD MCI_DGV_CUE_OUTPUT = 0x00020000;

inline constexpr DWORD MCI_STATUS_LENGTH = 1;
inline constexpr DWORD MCI_STATUS_POSITION = 2;
inline constexpr DWORD MCI_STATUS_MODE = 4;

inline constexpr DWORD MCI_MODE_NOT_READY = 524;
inline constexpr DWORD MCI_MODE_STOP = 525;
inline constexpr DWORD MCI_MODE_PLAY = 526;
inline constexpr DWORD MCI_MODE_PAUSE = 529;

inline constexpr DWORD MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr DWORD MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr DWORD MCIERR_FILE_NOT_FOUND = 275;
inline constexpr DWORD MCIERR_OUTOFRANGE = 282;
inline constexpr DWORD MCIERR_INVALID_FILE = 296;

inline constexpr DWORD MCIWNDF_NOAUTOSIZEWINDOW = 0x0001;
inline constexpr DWORD MCIWNDF_NOPLAYBAR = 0x0002;
inline constexpr DWORD MCIWNDF_NOAUTOSIZEMOVIE = 0x0004;
inline constexpr DWORD MCIWNDF_NOMENU = 0x0008;
inline constexpr DWORD MCIWNDF_NOTIFYMODE = 0x0100;
inline constexpr DWORD MCIWNDF_NOTIFYPOS = 0x0200;

inline constexpr UINT MCIWNDM_GETDEVICEID = WM_USER + 100;
inline constexpr UINT MCIWNDM_GETLENGTH = WM_USER + 104;
inline constexpr UINT MCIWNDM_SETZOOM = WM_USER + 108; // lParam: per cent
inline constexpr UINT MCIWNDM_SETPALETTE = WM_USER + 127;
inline constexpr UINT MCIWNDM_GETERROR = WM_USER + 128;   // wParam: size of the buffer in lParam, which may be null
inline constexpr UINT MCIWNDM_GET_SOURCE = WM_USER + 140; // lParam: a RECT
// Sent to the parent, with the window in wParam and the new mode or position in lParam.
inline constexpr UINT MCIWNDM_NOTIFYMODE = WM_USER + 200;
inline constexpr UINT MCIWNDM_NOTIFYPOS = WM_USER + 201;

struct MCI_STATUS_PARMS {
    DWORD dwCallback = 0;
    DWORD dwReturn = 0;
    DWORD dwItem = 0;
    DWORD dwTrack = 0;
};

// Also the export "_MCIWndCreate" of the built-in library "MSVIDEO.DLL". The window exists even when the file
// cannot be opened; MCIWNDM_GETERROR tells.
HWND MCIWndCreate(HWND parent, HINSTANCE instance, DWORD style, LPCSTR file);
DWORD mciSendCommand(UINT device, UINT command, DWORD flags, LPARAM parameters);
