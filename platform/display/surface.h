#pragma once

#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A picture in memory: rows from the top without padding, each pixel 0x00RRGGBB (cairo's RGB24). Drawing code may
// leave anything in the top byte.
class Surface {
public:
    static constexpr uint32_t kColorBits = 0x00FFFFFF;

    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RECT Bounds() const { return {0, 0, m_width, m_height}; }
    uint32_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const uint32_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    uint32_t Pixel(int x, int y) const { return Row(y)[x] & kColorBits; }

    // Keeps what fits. The rows move in memory.
    void Resize(int width, int height);
    // The part of the rectangle that lies on the surface.
    Surface Crop(const RECT& area) const;
    // Copies all of `source` with its top-left corner at `to`, as far as it fits.
    void Paste(const Surface& source, POINT to);

    // Whoever draws says where, so that a backend shows only what changed.
    void MarkDirty(const RECT& area);
    // The bounds of all that was marked since the last call; empty when nothing was.
    RECT TakeDirty();

    bool SavePng(const std::filesystem::path& path) const;
    static std::optional<Surface> LoadPng(const std::filesystem::path& path);

    // The same size and colours.
    bool operator==(const Surface& other) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
    RECT m_dirty;
};
