#include "platform/kernel/templates.h"

#include "platform/kernel/codepage.h"

#include <cstdlib>

namespace {

constexpr DWORD kDialogHasFont = 0x40; // DS_SETFONT
constexpr WORD kMenuIsPopup = 0x10;    // MF_POPUP
constexpr int kMaxMenuDepth = 16;
constexpr uint8_t kNumberFollows = 0xFF;
constexpr uint8_t kFirstClassCode = 0x80;
constexpr std::string_view kPredefinedClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

template <typename Box>
void WriteBox(ByteWriter& writer, const Box& box) {
    writer.U16(box.x).U16(box.y).U16(box.cx).U16(box.cy);
}

template <typename Box>
void ReadBox(ByteReader& reader, Box& box) {
    for (int16_t* value : {&box.x, &box.y, &box.cx, &box.cy})
        *value = reader.I16();
}

void WriteClass(ByteWriter& writer, std::string_view name) {
    for (size_t i = 0; i < std::size(kPredefinedClasses); ++i) {
        if (EqualsIgnoringCase(name, kPredefinedClasses[i])) {
            writer.U8(kFirstClassCode + i);
            return;
        }
    }
    writer.ZeroTerminated(name);
}

std::string_view ReadClass(ByteReader& reader) {
    const size_t start = reader.Position();
    const size_t index = size_t{reader.U8()} - kFirstClassCode;
    return index < std::size(kPredefinedClasses) ? kPredefinedClasses[index] : reader.Seek(start).ZeroTerminated();
}

std::string ReadMenuName(ByteReader& reader) {
    const size_t start = reader.Position();
    reader.Skip(1);
    if (reader.U8() == kNumberFollows)
        return '#' + std::to_string(reader.U16());
    return std::string(reader.Seek(start).ZeroTerminated());
}

void WriteMenuList(ByteWriter& writer, const MenuTemplate& items) {
    writer.U16(items.size());
    for (const MenuItemTemplate& item : items) {
        writer.U16(item.flags).U16(item.id).ZeroTerminated(item.text);
        if (item.flags & kMenuIsPopup)
            WriteMenuList(writer, item.items);
    }
}

MenuTemplate ReadMenuList(ByteReader& reader, int depth) {
    if (depth > kMaxMenuDepth)
        reader.Fail();
    MenuTemplate items;
    for (int left = reader.U16(); left > 0 && reader.Ok(); --left) {
        MenuItemTemplate item{reader.U16(), reader.U16(), std::string(reader.ZeroTerminated())};
        if (item.flags & kMenuIsPopup)
            item.items = ReadMenuList(reader, depth + 1);
        items.push_back(std::move(item));
    }
    return items;
}

template <typename T>
std::optional<T> IfSound(const ByteReader& reader, T value) {
    if (!reader.Ok())
        return std::nullopt;
    return value;
}

} // namespace

Bytes EncodeDialog(const DialogTemplate& dialog) {
    ByteWriter writer;
    writer.U32(dialog.style).U8(dialog.items.size());
    WriteBox(writer, dialog);
    if (dialog.menu.starts_with('#'))
        writer.U8(0).U8(kNumberFollows).U16(std::atoi(dialog.menu.c_str() + 1));
    else
        writer.ZeroTerminated(dialog.menu);
    writer.ZeroTerminated(dialog.className).ZeroTerminated(dialog.caption);
    if (dialog.style & kDialogHasFont)
        writer.U16(dialog.pointSize).ZeroTerminated(dialog.faceName);
    for (const DialogItemTemplate& item : dialog.items) {
        WriteBox(writer, item);
        writer.U16(item.id).U32(item.style);
        WriteClass(writer, item.className);
        writer.ZeroTerminated(item.text).U8(0);
    }
    return writer.Data();
}

std::optional<DialogTemplate> ParseDialog(ByteSpan bytes) {
    ByteReader reader(bytes);
    DialogTemplate dialog;
    dialog.style = reader.U32();
    dialog.items.resize(reader.U8());
    ReadBox(reader, dialog);
    dialog.menu = ReadMenuName(reader);
    dialog.className = reader.ZeroTerminated();
    dialog.caption = reader.ZeroTerminated();
    if (dialog.style & kDialogHasFont) {
        dialog.pointSize = reader.U16();
        dialog.faceName = reader.ZeroTerminated();
    }
    for (DialogItemTemplate& item : dialog.items) {
        ReadBox(reader, item);
        item.id = reader.U16();
        item.style = reader.U32();
        item.className = ReadClass(reader);
        item.text = reader.ZeroTerminated();
        reader.Skip(reader.U8());
    }
    return IfSound(reader, std::move(dialog));
}

Bytes EncodeMenu(const MenuTemplate& menu) {
    ByteWriter writer;
    WriteMenuList(writer, menu);
    return writer.Data();
}

std::optional<MenuTemplate> ParseMenu(ByteSpan bytes) {
    ByteReader reader(bytes);
    return IfSound(reader, ReadMenuList(reader, 0));
}

Bytes EncodeAccelerators(const std::vector<AcceleratorTemplate>& table) {
    ByteWriter writer;
    for (const AcceleratorTemplate& entry : table)
        writer.U8(entry.flags).U16(entry.key).U16(entry.command);
    return writer.Data();
}

std::optional<std::vector<AcceleratorTemplate>> ParseAccelerators(ByteSpan bytes) {
    ByteReader reader(bytes);
    std::vector<AcceleratorTemplate> table;
    do {
        table.push_back({reader.U8(), reader.U16(), reader.U16()});
    } while (reader.Remaining() > 0);
    return IfSound(reader, std::move(table));
}

Bytes EncodeIcon(const IconImage& icon) {
    ByteWriter writer;
    writer.U16(icon.width).U16(icon.height).U16(icon.hotSpot.x).U16(icon.hotSpot.y);
    for (uint32_t pixel : icon.pixels)
        writer.U32(pixel);
    return writer.Data();
}

std::optional<IconImage> ParseIcon(ByteSpan bytes) {
    ByteReader reader(bytes);
    IconImage icon{reader.U16(), reader.U16(), {reader.U16(), reader.U16()}};
    const size_t count = static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height);
    if (count == 0 || reader.Remaining() != count * 4)
        return std::nullopt;
    icon.pixels.resize(count);
    for (uint32_t& pixel : icon.pixels)
        pixel = reader.U32();
    return icon;
}
