#pragma once

// Where tests and benchmarks paint forms: a surface of the screen's kind at 96 pixels to the inch, with a device
// context and an output device on it.

#include "formview/zweFormPageLayout.h"
#include "platform/display/surface.h"
#include "platform/gdi/surface.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class FormSurface : public DrawingSurface {
public:
    FormSurface(int width, int height) : m_surface(width, height, 0xFFFFFF), m_visible(m_surface.Bounds()) {}

    PixelView Pixels() override { return {m_surface.Row(0), m_surface.Width(), m_surface.Height(), m_surface.Width()}; }
    POINT Origin() override { return {0, 0}; }
    const Region& VisibleRegion() override { return m_visible; }
    void Dirtied(const RECT&) override {}

    Surface& Picture() { return m_surface; }

private:
    Surface m_surface;
    Region m_visible;
};

class FormCanvas {
public:
    FormCanvas(int width, int height, bool fieldColors = true)
        : m_surface(std::make_shared<FormSurface>(width, height)), m_device(fieldColors) {
        m_dc.Attach(CreateSurfaceDC(m_surface));
        m_device.Attach(&m_dc);
    }
    ~FormCanvas() { m_device.Attach(nullptr); }

    zweOutputDevice& Device() { return m_device; }
    CDC& Context() { return m_dc; }
    HDC Handle() const { return m_dc.GetSafeHdc(); }
    COLORREF Pixel(int x, int y) const { return ColorFromPixel(m_surface->Picture().Pixel(x, y)); }
    int Width() const { return m_surface->Picture().Width(); }
    int Height() const { return m_surface->Picture().Height(); }
    void Clear() { PatBlt(Handle(), 0, 0, Width(), Height(), WHITENESS); }

    // Kept as <name>.png when the environment variable TALDOR_SHOTS names a directory.
    bool Keep(const std::string& name) const {
        const char* directory = std::getenv("TALDOR_SHOTS");
        return !directory || m_surface->Picture().SavePng(std::filesystem::path(directory) / (name + ".png"));
    }

private:
    std::shared_ptr<FormSurface> m_surface;
    CDC m_dc;
    zweOutputDevice m_device;
};

// The size of a form on the screen at a zoom, in pixels.
inline SIZE FormExtent(zweFormLayout& layout, int16_t zoom) {
    FormCanvas probe(1, 1);
    zccStatus status = kStatusOk;
    probe.Device().SetZoom(zoom);
    layout.SetDevice(status, &probe.Device());
    int width = 0;
    int height = 0;
    layout.GetFormExtent(width, height);
    layout.SetDevice(status, nullptr);
    return {width + 4, height + 4};
}

// Remembers every box and text that is drawn, in device units, and draws it.
class RecordingDevice : public zweOutputDevice {
public:
    struct Drawn {
        int x, y, width, height;
        std::string text;
    };

    explicit RecordingDevice(bool fieldColors = true) : zweOutputDevice(fieldColors) {}

    zccStatus DrawText(int x, int y, int width, int height, std::span<const zfsTextRun> runs,
                       zfsTextAlignment alignment, zweTrailer trailer, bool noInset, bool fit, uint8_t shade) override {
        std::string text;
        for (const zfsTextRun& run : runs)
            text += run.text;
        texts.push_back({x, y, width, height, text});
        return zweOutputDevice::DrawText(x, y, width, height, runs, alignment, trailer, noInset, fit, shade);
    }
    zccStatus DrawBox(int x, int y, int width, int height, bool frame, uint16_t font, uint8_t fieldType,
                      uint16_t cellFlags, uint8_t valueFlags, zfsTextAlignment alignment,
                      std::optional<std::string_view> text, bool fit) override {
        boxes.push_back({x, y, width, height, text ? std::string(*text) : std::string("-")});
        return zweOutputDevice::DrawBox(x, y, width, height, frame, font, fieldType, cellFlags, valueFlags, alignment,
                                        text, fit);
    }

    std::vector<Drawn> texts;
    std::vector<Drawn> boxes;
};
