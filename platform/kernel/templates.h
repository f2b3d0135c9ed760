#pragma once

// The layouts of structured resources: written by the resource compiler, read by the window system.
// Numbers are stored least significant byte first, texts zero-terminated. A parser gives nothing for damaged bytes.
// A bitmap resource (RT_BITMAP) is a device-independent bitmap without the file header.

#include "platform/kernel/bytes.h"
#include "platform/kernel/wintypes.h"

#include <optional>
#include <string>
#include <vector>

// x, y, cx, cy, id (2 each), style (4), class (one byte 0x80 to 0x85, or a text), text, creation data (length byte,
// bytes).
struct DialogItemTemplate {
    std::string className; // the predefined classes are "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"
    std::string text;      // of an icon control: the icon's resource name, "#123" for a number
    WORD id = 0;
    DWORD style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units
    bool operator==(const DialogItemTemplate&) const = default;
};

// RT_DIALOG: style (4), number of controls (1), x, y, cx, cy (2 each), menu (a text, or 0x00 0xFF and a 2-byte id),
// class, caption, with DS_SETFONT the point size (2) and the face, then the controls.
struct DialogTemplate {
    static constexpr size_t kMaxItems = 255;

    DWORD style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu = {}; // a resource name, "#123" for a number, or empty
    std::string className = {};
    std::string caption = {};
    WORD pointSize = 0;
    std::string faceName = {};
    std::vector<DialogItemTemplate> items = {};
    bool operator==(const DialogTemplate&) const = default;
};
Bytes EncodeDialog(const DialogTemplate& dialog);
std::optional<DialogTemplate> ParseDialog(ByteSpan bytes);

// RT_MENU: a list. A list is a count (2) and its items: flags (2), id (2), text, and with MF_POPUP a list.
struct MenuItemTemplate {
    WORD flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK, MF_HELP
    WORD id = 0;
    std::string text = {};
    std::vector<MenuItemTemplate> items = {};
    bool operator==(const MenuItemTemplate&) const = default;
};
using MenuTemplate = std::vector<MenuItemTemplate>;
Bytes EncodeMenu(const MenuTemplate& menu);
std::optional<MenuTemplate> ParseMenu(ByteSpan bytes);

// RT_ACCELERATOR: entries of flags (1), key (2), command (2).
struct AcceleratorTemplate {
    static constexpr BYTE kVirtualKey = 0x01; // else the key is a character
    static constexpr BYTE kNoInvert = 0x02;
    static constexpr BYTE kShift = 0x04;
    static constexpr BYTE kControl = 0x08;
    static constexpr BYTE kAlt = 0x10;

    BYTE flags = 0;
    WORD key = 0;
    WORD command = 0;
    bool operator==(const AcceleratorTemplate&) const = default;
};
Bytes EncodeAccelerators(const std::vector<AcceleratorTemplate>& table);
std::optional<std::vector<AcceleratorTemplate>> ParseAccelerators(ByteSpan bytes);

// RT_ICON and RT_CURSOR: width, height, hot spot x and y (2 each), then the pixels (4 each) from the top row down.
struct IconImage {
    int width = 0;
    int height = 0;
    POINT hotSpot = {};
    std::vector<uint32_t> pixels = {}; // 0xAARRGGBB, not premultiplied
    bool operator==(const IconImage&) const = default;
};
Bytes EncodeIcon(const IconImage& icon);
std::optional<IconImage> ParseIcon(ByteSpan bytes);
