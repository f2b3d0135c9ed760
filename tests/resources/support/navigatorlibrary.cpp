#include "tests/resources/support/navigatorlibrary.h"

#include "foundation/textgeometry.h"
#include "platform/kernel/module.h"
#include "platform/win/constants.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

std::vector<uint16_t> StepScreens() {
    std::vector<uint16_t> screens;
    for (const auto& [first, last] : {std::pair(101, 113), {201, 208}, {300, 301}, {401, 404}, {501, 511}, {701, 704}})
        for (int id = first; id <= last; ++id)
            screens.push_back(static_cast<uint16_t>(id));
    return screens;
}

NavigatorLibrary::NavigatorLibrary() {
    SetProgramDirectory(ShippedDirectory());
    const std::string name = LoadString(GetProgramInstance(), 1543);
    m_library = std::make_unique<zccLibrary>(name, zccLibrary::LoadKind::kDataOnly);
    if (!m_library->Handle())
        ADD_FAILURE() << "the navigator library \"" << name << "\" did not load from " << ShippedDirectory();
}

const zafDialogTemplateBuilder* NavigatorLibrary::Template(uint16_t id) const {
    auto [entry, isNew] = m_templates.try_emplace(id);
    if (isNew) {
        entry->second = std::make_unique<zafDialogTemplateBuilder>();
        if (entry->second->Load(id, false, Handle()) != kStatusOk)
            entry->second.reset();
    }
    return entry->second.get();
}

std::optional<ScreenLinks> NavigatorLibrary::Links(uint16_t screen) const {
    const ByteSpan bytes = ResourceBytes(Handle(), MAKEINTRESOURCE(screen), RT_RCDATA);
    if (bytes.size() != 6)
        return std::nullopt;
    const auto word = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    return ScreenLinks{word(0), word(2), word(4)};
}

std::optional<Picture> NavigatorLibrary::LoadPicture(uint16_t id) const {
    const ByteSpan dib = ResourceBytes(Handle(), MAKEINTRESOURCE(id), RT_BITMAP);
    ByteReader reader(dib);
    const uint32_t headerSize = reader.U32();
    Picture picture;
    picture.width = static_cast<int32_t>(reader.U32());
    picture.height = static_cast<int32_t>(reader.U32());
    reader.Skip(2);
    const uint16_t depth = reader.U16();
    const uint32_t compression = reader.U32();
    reader.Skip(12);
    const uint32_t used = reader.U32();
    if (!reader.Ok() || headerSize != 40 || depth != 8 || compression != 0 || picture.width <= 0 || picture.height <= 0)
        return std::nullopt;
    reader.Seek(headerSize);
    for (uint32_t i = 0; i < (used ? used : 256); ++i) {
        const uint32_t quad = reader.U32();
        picture.table.push_back(RGB(quad >> 16 & 0xFF, quad >> 8 & 0xFF, quad & 0xFF));
    }
    const size_t stride = (static_cast<size_t>(picture.width) + 3) / 4 * 4;
    const size_t pixelsAt = headerSize + picture.table.size() * 4;
    if (!reader.Ok() || dib.size() < pixelsAt + stride * picture.height)
        return std::nullopt;
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t index = dib[pixelsAt + stride * y + x];
            if (index >= picture.table.size())
                return std::nullopt;
            picture.pixels.push_back(picture.table[index]);
        }
    }
    return picture;
}

std::string NavigatorLibrary::String(uint16_t id) const {
    return LoadString(Handle(), id);
}

std::vector<ButtonPicture> NavigatorLibrary::ButtonPictures(uint16_t id) const {
    const ByteSpan bytes = ResourceBytes(Handle(), MAKEINTRESOURCE(id), RT_RCDATA);
    ByteReader reader(bytes);
    const uint16_t count = reader.U16();
    std::vector<ButtonPicture> entries;
    for (uint16_t i = 0; i < count && reader.Ok(); ++i) {
        ButtonPicture entry;
        entry.low = reader.U16();
        entry.high = reader.U16();
        std::string text;
        for (uint8_t c = reader.U8(); reader.Ok() && c != 0; c = reader.U8())
            text += static_cast<char>(c);
        if (!reader.Ok() || text.size() < 7 || ParseRect(text, entry.rect) != kStatusOk)
            return {};
        entries.push_back(entry);
    }
    return reader.Ok() && reader.Remaining() == 0 ? entries : std::vector<ButtonPicture>{};
}

std::string ClassOf(const zafDlgControlRecord& control) {
    static const std::map<BYTE, std::string> kCodes = {{0x80, "BUTTON"},  {0x81, "EDIT"},      {0x82, "STATIC"},
                                                       {0x83, "LISTBOX"}, {0x84, "SCROLLBAR"}, {0x85, "COMBOBOX"}};
    const auto code = kCodes.find(control.classCode);
    return code != kCodes.end() ? code->second : std::string(static_cast<LPCSTR>(control.className));
}

std::vector<const zafDlgControlRecord*> ControlsOf(const zafDialogTemplateBuilder& dialog) {
    std::vector<const zafDlgControlRecord*> controls;
    zafDialogTemplateCursor cursor = dialog.Controls();
    for (const zafDlgControlRecord* control = cursor.First(); control; control = cursor.Next())
        controls.push_back(control);
    return controls;
}

const zafDlgControlRecord* FindControl(const zafDialogTemplateBuilder& dialog, int id) {
    return dialog.FindControl(id);
}
