#pragma once

#include "platform/gdi/device.h"

namespace gdi {

constexpr int kScreenDotsPerInch = 96;

// Draws on pixels in memory: those of the screen or of a bitmap.
class RasterDevice : public Device {
public:
    explicit RasterDevice(std::shared_ptr<DrawingSurface> surface) : m_surface(std::move(surface)) {}

    DrawingSurface& Target() const { return *m_surface; }

    DeviceFacts Facts() override;
    Region Drawable() override;
    void Fill(std::span<const RECT> shape, const Region& clip, const Ink& ink, Rop rop) override;
    void Blit(const Image& image, const RECT& target, const Region& clip, const Ink& ink, Rop rop) override;
    void ShowGlyphs(const ScaledFont& font, std::span<const PlacedGlyph> glyphs, const Region& clip,
                    Pixel color) override;
    RECT Readable() override;
    Image Read(const RECT& area) override;

private:
    template <typename PaintRow>
    void Paint(std::span<const RECT> shape, const Region& clip, PaintRow paintRow);

    std::shared_ptr<DrawingSurface> m_surface;
};

// The device of a memory context. It answers for the device it is compatible with, the screen if none is given.
class BitmapDevice : public RasterDevice {
public:
    BitmapDevice(std::shared_ptr<Bitmap> bitmap, std::optional<DeviceFacts> model);

    const std::shared_ptr<Bitmap>& SelectedBitmap() const { return m_bitmap; }
    const std::optional<DeviceFacts>& Model() const { return m_model; }

    DeviceFacts Facts() override;
    bool IsMonochrome() const override { return m_bitmap->isMonochrome; }

private:
    std::shared_ptr<Bitmap> m_bitmap;
    std::optional<DeviceFacts> m_model;
};

// Answers for the screen and draws nowhere.
std::shared_ptr<Device> MakeScreenInformationDevice();

} // namespace gdi
