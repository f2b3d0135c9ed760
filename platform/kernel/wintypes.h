#pragma once

// The basic types of the window-system programming model.

#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = unsigned;
using LPSTR = char*;
using LPCSTR = const char*;
using COLORREF = DWORD;

// Message parameters are wide enough to carry a pointer.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A handle is a number in a table, typed as a pointer that is never followed. Window, menu and drawing
// handles stay below 65536, because messages pack them into one half of a parameter.
#define DECLARE_HANDLE(name) using name = struct name##Tag*

using HANDLE = void*;
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HGLOBAL);
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HDC);
using HMODULE = HINSTANCE;

template <typename Handle>
Handle HandleFromNumber(uintptr_t number) {
    return reinterpret_cast<Handle>(number);
}

inline uintptr_t HandleNumber(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

constexpr WORD LOWORD(uintptr_t value) {
    return static_cast<WORD>(value);
}
constexpr WORD HIWORD(uintptr_t value) {
    return static_cast<WORD>(value >> 16);
}
constexpr BYTE LOBYTE(uintptr_t value) {
    return static_cast<BYTE>(value);
}
constexpr BYTE HIBYTE(uintptr_t value) {
    return static_cast<BYTE>(value >> 8);
}
constexpr LONG MAKELONG(uintptr_t low, uintptr_t high) {
    return static_cast<LONG>(LOWORD(low) | static_cast<DWORD>(LOWORD(high)) << 16);
}
constexpr LPARAM MAKELPARAM(uintptr_t low, uintptr_t high) {
    return MAKELONG(low, high);
}

struct POINT {
    int x = 0;
    int y = 0;
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
    bool operator==(const SIZE&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const RECT&) const = default;
};
