#include "platform/win/icon.h"

#include "platform/display/screen.h"
#include "platform/gdi/iconpicture.h"
#include "platform/kernel/module.h"
#include "platform/kernel/reset.h"
#include "platform/win/handletable.h"

#include <map>
#include <utility>

namespace {

struct Icon {
    IconImage image = {};
    IconPicture picture = {};
    std::optional<PointerShape> shape = {}; // of the system's cursors
};

struct Icons {
    wm::HandleTable<HICON, Icon> table;
    // By the bytes of the resource, which unlike a module's handle cannot come to mean something else.
    std::map<Bytes, HICON> loaded;
    std::map<int, HICON> systemIcons;
    std::map<int, HCURSOR> systemCursors;
    std::optional<HCURSOR> cursor; // nothing until the program sets one
    int showCount = 0;
} icons;

const ResetHook resetIcons(ResetStage::Win, [] { icons = {}; });

constexpr std::pair<int, PointerShape> kSystemCursors[] = {
    {IDC_ARROW, PointerShape::Arrow},       {IDC_UPARROW, PointerShape::Arrow},     {IDC_IBEAM, PointerShape::IBeam},
    {IDC_WAIT, PointerShape::Wait},         {IDC_CROSS, PointerShape::Cross},       {IDC_SIZE, PointerShape::Move},
    {IDC_SIZENWSE, PointerShape::SizeNWSE}, {IDC_SIZENESW, PointerShape::SizeNESW}, {IDC_SIZEWE, PointerShape::SizeWE},
    {IDC_SIZENS, PointerShape::SizeNS},
};

IconPicture PictureOf(const IconImage& image) {
    constexpr uint32_t kMostlyOpaque = 0x80000000;
    IconPicture picture{image.width, image.height, {}, {}};
    for (uint32_t pixel : image.pixels) {
        picture.transparent.push_back(pixel < kMostlyOpaque);
        picture.colors.push_back(pixel < kMostlyOpaque ? 0 : pixel & Surface::kColorBits);
    }
    return picture;
}

template <typename Key, typename Make>
HICON Shared(std::map<Key, HICON>& cache, const Key& key, Make make) {
    HICON& handle = cache[key];
    if (!handle)
        handle = icons.table.Add(std::make_shared<Icon>(make()));
    return handle;
}

HICON LoadFromModule(HINSTANCE module, LPCSTR name, LPCSTR type) {
    const ByteSpan bytes = ResourceBytes(module, name, type);
    const std::optional<IconImage> image = ParseIcon(bytes);
    if (!image)
        return nullptr;
    return Shared(icons.loaded, Bytes(bytes.begin(), bytes.end()), [&] { return Icon{*image, PictureOf(*image)}; });
}

void ShowPointer() {
    const std::shared_ptr<Icon> cursor = icons.table.Find(GetCursor());
    if (!cursor || icons.showCount < 0)
        Backend().SetPointer(PointerShape::Hidden);
    else if (cursor->image.pixels.empty())
        Backend().SetPointer(cursor->shape.value_or(PointerShape::Arrow));
    else
        Backend().SetPointer(cursor->image);
}

} // namespace

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    if (module || HandleNumber(name) < IDI_APPLICATION || HandleNumber(name) > IDI_ASTERISK)
        return LoadFromModule(module, name, RT_ICON);
    const int index = static_cast<int>(HandleNumber(name)) - IDI_APPLICATION;
    return Shared(icons.systemIcons, index,
                  [&] { return Icon{.picture = StandardIconPicture(static_cast<StandardIcon>(index))}; });
}

HICON LoadIcon(HINSTANCE module, int id) {
    return LoadIcon(module, MAKEINTRESOURCE(id));
}

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
    for (const auto& system : kSystemCursors) {
        if (!module && name == MAKEINTRESOURCE(system.first))
            return Shared(icons.systemCursors, system.first, [&] { return Icon{.shape = system.second}; });
    }
    return LoadFromModule(module, name, RT_CURSOR);
}

HCURSOR LoadCursor(HINSTANCE module, int id) {
    return LoadCursor(module, MAKEINTRESOURCE(id));
}

BOOL DestroyIcon(HICON icon) {
    return icons.table.Find(icon) != nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON handle) {
    const std::shared_ptr<Icon> icon = icons.table.Find(handle);
    return icon && DrawIconPicture(dc, x, y, icon->picture);
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = GetCursor();
    icons.cursor = cursor;
    if (cursor != previous)
        ShowPointer();
    return previous;
}

HCURSOR GetCursor() {
    return icons.cursor ? *icons.cursor : LoadCursor(nullptr, IDC_ARROW);
}

int GetCursorDepth(HCURSOR handle) {
    // The desktop draws the system's cursors; its arrow is about this long.
    constexpr int kSystemDepth = 20;
    const std::shared_ptr<Icon> cursor = icons.table.Find(handle);
    if (!cursor || cursor->shape)
        return cursor ? kSystemDepth : 0;
    size_t end = cursor->picture.transparent.size();
    while (end > 0 && cursor->picture.transparent[end - 1])
        --end;
    return end == 0 ? 0 : std::max(static_cast<int>(end - 1) / cursor->picture.width + 1 - cursor->image.hotSpot.y, 0);
}

int ShowCursor(BOOL show) {
    icons.showCount += show ? 1 : -1;
    ShowPointer();
    return icons.showCount;
}
