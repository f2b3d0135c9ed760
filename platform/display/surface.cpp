#include "platform/display/surface.h"

#include "platform/kernel/rect.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

} // namespace

Surface::Surface(int width, int height, uint32_t fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, fill) {}

void Surface::Resize(int width, int height) {
    Surface resized(width, height);
    resized.Paste(*this, {0, 0});
    *this = std::move(resized);
    MarkDirty(Bounds());
}

Surface Surface::Crop(const RECT& area) const {
    RECT inside = Bounds();
    IntersectRect(&inside, &inside, &area);
    Surface part(RectWidth(inside), RectHeight(inside));
    part.Paste(*this, {-inside.left, -inside.top});
    return part;
}

void Surface::Paste(const Surface& source, POINT to) {
    const RECT bounds = Bounds();
    RECT target = source.Bounds();
    OffsetRect(&target, to.x, to.y);
    IntersectRect(&target, &target, &bounds);
    for (int y = target.top; y < target.bottom; ++y)
        std::copy_n(source.Row(y - to.y) + (target.left - to.x), RectWidth(target), Row(y) + target.left);
    MarkDirty(target);
}

void Surface::MarkDirty(const RECT& area) {
    UnionRect(&m_dirty, &m_dirty, &area);
}

RECT Surface::TakeDirty() {
    RECT dirty = std::exchange(m_dirty, {});
    const RECT bounds = Bounds();
    IntersectRect(&dirty, &dirty, &bounds);
    return dirty;
}

bool Surface::SavePng(const std::filesystem::path& path) const {
    // cairo only reads the pixels here.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(m_pixels.data()));
    const int stride = m_width * static_cast<int>(sizeof(uint32_t));
    const CairoSurface image(cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_RGB24, m_width, m_height, stride),
                             cairo_surface_destroy);
    return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::optional<Surface> Surface::LoadPng(const std::filesystem::path& path) {
    const CairoSurface image(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    const cairo_format_t format = cairo_image_surface_get_format(image.get());
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS ||
        (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32))
        return std::nullopt;
    Surface surface(cairo_image_surface_get_width(image.get()), cairo_image_surface_get_height(image.get()));
    const unsigned char* row = cairo_image_surface_get_data(image.get());
    for (int y = 0; y < surface.m_height; ++y, row += cairo_image_surface_get_stride(image.get()))
        std::copy_n(reinterpret_cast<const uint32_t*>(row), surface.m_width, surface.Row(y));
    return surface;
}

bool Surface::operator==(const Surface& other) const {
    const auto sameColor = [](uint32_t a, uint32_t b) { return ((a ^ b) & kColorBits) == 0; };
    return m_width == other.m_width && std::ranges::equal(m_pixels, other.m_pixels, sameColor);
}
