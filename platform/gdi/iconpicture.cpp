#include "platform/gdi/iconpicture.h"

#include "platform/gdi/devicecontext.h"

using namespace gdi;

namespace {

constexpr int kIconSize = 32;
constexpr COLORREF kSeeThrough = RGB(255, 0, 255);
constexpr COLORREF kBlackColor = RGB(0, 0, 0);
constexpr COLORREF kWhiteColor = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 224);

// Draws a shape with a black outline over its own shadow.
template <typename Shape>
void DrawSign(HDC dc, COLORREF color, Shape shape) {
    constexpr int kShadowOffset = 2;
    const auto draw = [&](int offset, COLORREF fill, COLORREF outline) {
        const HBRUSH brush = CreateSolidBrush(fill);
        const HPEN pen = CreatePen(PS_SOLID, 1, outline);
        SelectObject(dc, brush);
        SelectObject(dc, pen);
        SetViewportOrgEx(dc, offset, offset);
        shape();
        DeleteObject(brush);
        DeleteObject(pen);
    };
    draw(kShadowOffset, RGB(128, 128, 128), RGB(128, 128, 128));
    draw(0, color, kBlackColor);
}

void DrawLetter(HDC dc, LPCSTR letter, LPCSTR face, int height, POINT baseline, COLORREF color) {
    const HFONT font = CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    TextOut(dc, baseline.x, baseline.y, letter, -1);
    DeleteObject(font);
}

void DrawStandardIcon(HDC dc, StandardIcon icon) {
    static constexpr POINT kOctagon[] = {{9, 0}, {20, 0}, {29, 9}, {29, 20}, {20, 29}, {9, 29}, {0, 20}, {0, 9}};
    static constexpr POINT kTriangle[] = {{14, 1}, {15, 1}, {29, 27}, {27, 29}, {2, 29}, {0, 27}};
    const auto disc = [&] { Ellipse(dc, 0, 0, 30, 30); };
    switch (icon) {
    case StandardIcon::Application:
        DrawSign(dc, kWhiteColor, [&] { Rectangle(dc, 1, 4, 29, 27); });
        FillSolidRect(dc, {2, 5, 28, 9}, RGB(0, 0, 128));
        break;
    case StandardIcon::Hand:
        DrawSign(dc, RGB(224, 0, 0), [&] { Polygon(dc, kOctagon, std::size(kOctagon)); });
        FillSolidRect(dc, {5, 12, 25, 18}, kWhiteColor);
        break;
    case StandardIcon::Question:
        DrawSign(dc, RGB(0, 128, 0), disc);
        DrawLetter(dc, "?", "Arial", 25, {15, 24}, kWhiteColor);
        break;
    case StandardIcon::Exclamation:
        DrawSign(dc, RGB(255, 255, 0), [&] { Polygon(dc, kTriangle, std::size(kTriangle)); });
        DrawLetter(dc, "!", "Times New Roman", 25, {15, 26}, kBlackColor);
        break;
    case StandardIcon::Asterisk:
        DrawSign(dc, kBlue, disc);
        DrawLetter(dc, "i", "Times New Roman", 28, {15, 24}, kWhiteColor);
        break;
    }
}

} // namespace

IconPicture StandardIconPicture(StandardIcon icon) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateBitmap(kIconSize, kIconSize, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    FillSolidRect(dc, {0, 0, kIconSize, kIconSize}, kSeeThrough);
    DrawStandardIcon(dc, icon);

    IconPicture picture{kIconSize, kIconSize, std::vector<Pixel>(kIconSize * kIconSize), {}};
    GetBitmapBits(bitmap, kIconSize * kIconSize * sizeof(Pixel), picture.colors.data());
    for (Pixel& pixel : picture.colors) {
        picture.transparent.push_back(pixel == PixelFromColor(kSeeThrough));
        if (picture.transparent.back())
            pixel = kBlack;
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

BOOL DrawIconPicture(HDC dc, int x, int y, const IconPicture& picture) {
    const Context context = FindContext(dc);
    if (!context || !Image::IsSensibleSize(picture.width, picture.height))
        return FALSE;
    Image colors(picture.width, picture.height);
    Image mask(picture.width, picture.height);
    if (picture.colors.size() != colors.pixels.size() || picture.transparent.size() != mask.pixels.size())
        return FALSE;
    for (size_t i = 0; i < mask.pixels.size(); ++i) {
        colors.pixels[i] = context->DeviceColor(ColorFromPixel(picture.colors[i]));
        mask.pixels[i] = picture.transparent[i] ? kWhite : kBlack;
    }
    const POINT at = context->mapping.ToDevice(POINT{x, y});
    const RECT target{at.x, at.y, at.x + picture.width, at.y + picture.height};
    const Region clip = context->Clip();
    context->device->Blit(mask, target, clip, Ink(), RopFromCode(SRCAND));
    context->device->Blit(colors, target, clip, Ink(), RopFromCode(SRCINVERT));
    return TRUE;
}
