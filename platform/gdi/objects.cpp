#include "platform/gdi/objects.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace gdi {
namespace {

// Handle numbers. The lowest stay free because a system colour plus one stands for a brush.
constexpr uintptr_t kFirstStockHandle = 0x40;
constexpr uintptr_t kPlaceholderBitmapHandle = 0x5F;
constexpr uintptr_t kFirstSystemBrushHandle = 0x60;
constexpr uintptr_t kFirstHandle = 0x100;
constexpr uintptr_t kLastHandle = 0xFFFF;

constexpr COLORREF kBlackColor = RGB(0, 0, 0);
constexpr COLORREF kDarkGray = RGB(64, 64, 64);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kLightGray = RGB(192, 192, 192);
constexpr COLORREF kWhiteColor = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

constexpr int kSystemColorCount = COLOR_BTNHIGHLIGHT + 1;
using SystemColors = std::array<COLORREF, kSystemColorCount>;

constexpr SystemColors DefaultSystemColors() {
    SystemColors colors = {};
    for (int index :
         {COLOR_INACTIVECAPTION, COLOR_MENU, COLOR_WINDOW, COLOR_CAPTIONTEXT, COLOR_HIGHLIGHTTEXT, COLOR_BTNHIGHLIGHT})
        colors[index] = kWhiteColor;
    for (int index : {COLOR_SCROLLBAR, COLOR_BACKGROUND, COLOR_ACTIVEBORDER, COLOR_INACTIVEBORDER, COLOR_BTNFACE})
        colors[index] = kLightGray;
    for (int index : {COLOR_APPWORKSPACE, COLOR_BTNSHADOW, COLOR_GRAYTEXT})
        colors[index] = kGray;
    colors[COLOR_ACTIVECAPTION] = colors[COLOR_HIGHLIGHT] = kNavy;
    return colors;
}

SystemColors systemColors = DefaultSystemColors();

bool IsSystemColor(int index) {
    return index >= 0 && index < kSystemColorCount;
}

template <typename Kind, typename Description>
std::shared_ptr<Kind> Described(const Description& description) {
    auto object = std::make_shared<Kind>();
    object->description = description;
    return object;
}

std::shared_ptr<Font> StockFont(LPCSTR face, int height, int weight) {
    LOGFONT description;
    description.lfHeight = height;
    description.lfWeight = weight;
    CopyToBuffer(face, description.lfFaceName, LF_FACESIZE);
    return Described<Font>(description);
}

class HandleTable {
public:
    HandleTable() {
        AddStockObjects();
        m_stockCount = m_objects.size();
    }

    HGDIOBJ Add(std::shared_ptr<Object> object) {
        if (CreatedCount() > kLastHandle - kFirstHandle)
            return nullptr;
        // Numbers go round, so that a stale handle is refused for as long as possible.
        do
            m_last = m_last < kFirstHandle || m_last == kLastHandle ? kFirstHandle : m_last + 1;
        while (m_objects.contains(m_last));
        return Put(m_last, std::move(object));
    }

    std::shared_ptr<Object> Get(uintptr_t number) const {
        const auto found = m_objects.find(number);
        return found == m_objects.end() ? nullptr : found->second;
    }

    bool Remove(uintptr_t number) {
        // Held until the table is in order again: a context's surface may delete objects as it goes.
        const std::shared_ptr<Object> object = Get(number);
        if (object && number >= kFirstHandle)
            m_objects.erase(number);
        return object != nullptr;
    }

    size_t CreatedCount() const { return m_objects.size() - m_stockCount; }

private:
    HGDIOBJ Put(uintptr_t number, std::shared_ptr<Object> object) {
        object->handle = HandleFromNumber<HGDIOBJ>(number);
        return (m_objects[number] = std::move(object))->handle;
    }

    void AddStockObjects() {
        const auto stock = [this](int which, std::shared_ptr<Object> object) {
            Put(kFirstStockHandle + which, std::move(object));
        };
        stock(WHITE_BRUSH, Described<Brush>(LOGBRUSH{BS_SOLID, kWhiteColor}));
        stock(LTGRAY_BRUSH, Described<Brush>(LOGBRUSH{BS_SOLID, kLightGray}));
        stock(GRAY_BRUSH, Described<Brush>(LOGBRUSH{BS_SOLID, kGray}));
        stock(DKGRAY_BRUSH, Described<Brush>(LOGBRUSH{BS_SOLID, kDarkGray}));
        stock(BLACK_BRUSH, Described<Brush>(LOGBRUSH{BS_SOLID, kBlackColor}));
        stock(NULL_BRUSH, Described<Brush>(LOGBRUSH{BS_NULL}));
        stock(WHITE_PEN, Described<Pen>(LOGPEN{PS_SOLID, {}, kWhiteColor}));
        stock(BLACK_PEN, Described<Pen>(LOGPEN{PS_SOLID, {}, kBlackColor}));
        stock(NULL_PEN, Described<Pen>(LOGPEN{PS_NULL, {}, kBlackColor}));
        for (int which : {OEM_FIXED_FONT, ANSI_FIXED_FONT, SYSTEM_FIXED_FONT})
            stock(which, StockFont("Courier", -13, FW_NORMAL));
        for (int which : {SYSTEM_FONT, DEVICE_DEFAULT_FONT})
            stock(which, StockFont("System", 16, FW_BOLD));
        stock(ANSI_VAR_FONT, StockFont("MS Sans Serif", 13, FW_NORMAL));

        auto palette = std::make_shared<Palette>();
        palette->entries = StaticColors();
        stock(DEFAULT_PALETTE, palette);

        auto placeholder = std::make_shared<Bitmap>();
        placeholder->image = Image(1, 1);
        placeholder->isMonochrome = true;
        Put(kPlaceholderBitmapHandle, placeholder);

        for (int index = 0; index < kSystemColorCount; ++index) {
            auto brush = std::make_shared<Brush>();
            brush->systemColor = index;
            Put(kFirstSystemBrushHandle + index, brush);
        }
    }

    std::unordered_map<uintptr_t, std::shared_ptr<Object>> m_objects;
    size_t m_stockCount = 0;
    uintptr_t m_last = 0;
};

HandleTable& Table() {
    // Never destroyed: the program's static objects delete their brushes and fonts as the process ends.
    static HandleTable* const table = new HandleTable;
    return *table;
}

const ResetHook resetObjects(ResetStage::Gdi, [] {
    std::exchange(Table(), HandleTable());
    systemColors = DefaultSystemColors();
});

Tile HatchTile(int hatch) {
    Tile tile;
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            const bool across = y == kTileSize / 2 && (hatch == HS_HORIZONTAL || hatch == HS_CROSS);
            const bool down = x == kTileSize / 2 && (hatch == HS_VERTICAL || hatch == HS_CROSS);
            const bool falling = x == y && (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS);
            const bool rising = x + y == kTileSize - 1 && (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS);
            tile[y * kTileSize + x] = across || down || falling || rising ? kBlack : kWhite;
        }
    }
    return tile;
}

template <typename Description>
int CopyDescription(const Description& description, int size, void* target) {
    if (!target)
        return sizeof description;
    const int copied = std::clamp<int>(size, 0, sizeof description);
    std::memcpy(target, &description, copied);
    return copied;
}

} // namespace

bool Image::IsSensibleSize(int64_t columns, int64_t rows) {
    constexpr int64_t kMaxSide = 32767;
    constexpr int64_t kMaxPixels = int64_t{32} << 20;
    return columns > 0 && rows > 0 && columns <= kMaxSide && rows <= kMaxSide && columns * rows <= kMaxPixels;
}

HGDIOBJ AddObject(std::shared_ptr<Object> object) {
    return Table().Add(std::move(object));
}

std::shared_ptr<Object> FindObject(const void* handle) {
    return Table().Get(HandleNumber(handle));
}

bool RemoveObject(const void* handle) {
    return Table().Remove(HandleNumber(handle));
}

std::shared_ptr<Bitmap> PlaceholderBitmap() {
    return Find<Bitmap>(HandleFromNumber<HGDIOBJ>(kPlaceholderBitmapHandle));
}

} // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int which) {
    if (which < 0 || which > SYSTEM_FIXED_FONT)
        return nullptr;
    const auto object = Table().Get(kFirstStockHandle + which);
    return object ? object->handle : nullptr;
}

BOOL IsGDIObject(HGDIOBJ object) {
    return FindObject(object) != nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    return RemoveObject(object);
}

// Brush origins take effect at once, so there is nothing to undo.
BOOL UnrealizeObject(HGDIOBJ object) {
    return IsGDIObject(object);
}

int CountGdiObjects() {
    return static_cast<int>(Table().CreatedCount());
}

int GetObject(HGDIOBJ object, int size, void* description) {
    if (const auto pen = Find<Pen>(object))
        return CopyDescription(pen->description, size, description);
    if (const auto font = Find<Font>(object))
        return CopyDescription(font->description, size, description);
    if (const auto palette = Find<Palette>(object))
        return CopyDescription(static_cast<WORD>(palette->entries.size()), size, description);
    if (const auto brush = Find<Brush>(object)) {
        const LOGBRUSH system{BS_SOLID, GetSysColor(brush->systemColor.value_or(0))};
        return CopyDescription(brush->systemColor ? system : brush->description, size, description);
    }
    if (const auto bitmap = Find<Bitmap>(object)) {
        const int width = bitmap->image.width;
        const BYTE depth = bitmap->isMonochrome ? 1 : 32;
        const BITMAP facts{0, width, bitmap->image.height, (width * depth + 15) / 16 * 2, 1, depth};
        return CopyDescription(facts, size, description);
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    const LOGPEN description{static_cast<UINT>(style), {width, 0}, color};
    return CreatePenIndirect(&description);
}

HPEN CreatePenIndirect(const LOGPEN* description) {
    return description ? static_cast<HPEN>(AddObject(Described<Pen>(*description))) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    const LOGBRUSH description{BS_SOLID, color};
    return CreateBrushIndirect(&description);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    const LOGBRUSH description{BS_HATCHED, color, hatch};
    return CreateBrushIndirect(&description);
}

HBRUSH CreatePatternBrush(HBITMAP pattern) {
    const LOGBRUSH description{BS_PATTERN, 0, static_cast<int>(HandleNumber(pattern))};
    return CreateBrushIndirect(&description);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* description) {
    if (!description)
        return nullptr;
    const auto brush = Described<Brush>(*description);
    if (description->lbStyle == BS_HATCHED) {
        brush->tile = HatchTile(description->lbHatch);
        brush->isMonochrome = true;
    } else if (description->lbStyle == BS_PATTERN) {
        const auto bitmap = Find<Bitmap>(HandleFromNumber<HBITMAP>(description->lbHatch));
        if (!bitmap)
            return nullptr;
        const Image& image = bitmap->image;
        for (int i = 0; i < kTileSize * kTileSize; ++i)
            brush->tile[i] = image.At(i % kTileSize % image.width, i / kTileSize % image.height);
        brush->isMonochrome = bitmap->isMonochrome;
    }
    return static_cast<HBRUSH>(AddObject(brush));
}

HFONT CreateFontIndirect(const LOGFONT* description) {
    if (!description)
        return nullptr;
    const auto font = Described<Font>(*description);
    font->description.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(AddObject(font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName) {
    LOGFONT description{height,    width,   escapement,   orientation,   weight,  italic,        underline,
                        strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily};
    CopyToBuffer(faceName ? faceName : "", description.lfFaceName, LF_FACESIZE);
    return CreateFontIndirect(&description);
}

COLORREF GetSysColor(int index) {
    return IsSystemColor(index) ? systemColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    return IsSystemColor(index) ? HandleFromNumber<HBRUSH>(kFirstSystemBrushHandle + index) : nullptr;
}

void SetSysColor(int index, COLORREF color) {
    if (IsSystemColor(index))
        systemColors[index] = color;
}
