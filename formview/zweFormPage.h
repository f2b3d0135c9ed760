#pragma once

// The layout of one form window joined to its screen device: the page keeps the device's zoom and origin, and the
// blank margins by which the form stands off the window's edges. Every operation that takes a device context holds it
// on the device only for the call.

#include "formview/zweFormPageLayout.h"
#include "formview/zweOutputDevice.h"

#include <memory>

class CDC;

// The output device of form windows: field values in the colours of where they came from.
class zweScreenDevice : public zweOutputDevice {
public:
    zweScreenDevice() : zweOutputDevice(true) {}
};

class zweFormPage : public zweFormPageLayout {
public:
    zweFormPage(zccStatus& status, zfsForm* form);
    ~zweFormPage() override;

    // The full pass: every field in the rectangle.
    zccStatus Paint(const RECT& rect, CDC* dc);
    // Only the fields whose values changed since they were last drawn.
    zccStatus PaintChanged(const RECT& rect, CDC* dc);
    zccStatus SetMargins(int left, int top, int right, int bottom, CDC* dc);
    zccStatus HitTest(int x, int y, CDC* dc, uint16_t& field, uint16_t& row);
    using zweFormPageLayout::GetFieldRect;
    zccStatus GetFieldRect(uint16_t field, uint16_t row, CDC* dc, int& x, int& y, int& w, int& h);
    zccStatus GetFormExtentAtZoom(int16_t zoom, CDC* dc, int& w, int& h);
    // The layout's extent with the margins.
    zccStatus GetFormExtent(CDC* dc, int& w, int& h);
    int16_t GetZoom() const { return m_device->GetZoom(); }
    zccStatus SetZoom(int16_t zoom, CDC* dc);
    // The device point that shows at the window's top left: the scroll position less the margins.
    zccStatus SetOrigin(int x, int y, CDC* dc);
    void GetOrigin(int& x, int& y) const;
    // The device size of one form unit.
    zccStatus GetUnitSize(CDC* dc, int& w, int& h);
    zweScreenDevice* GetDevice() const { return m_device.get(); }
    RECT GetMargins() const { return m_margins; }

private:
    // Holds the context on the device for one call when the device does not hold one already.
    class DeviceHold {
    public:
        DeviceHold(zweOutputDevice& device, CDC* dc) : m_device(device), m_attached(dc && device.GetDC() != dc) {
            if (m_attached) {
                m_previous = device.GetDC();
                device.Attach(dc);
            }
        }
        ~DeviceHold() {
            if (m_attached)
                m_device.Attach(m_previous);
        }
        DeviceHold(const DeviceHold&) = delete;
        DeviceHold& operator=(const DeviceHold&) = delete;

    private:
        zweOutputDevice& m_device;
        bool m_attached;
        CDC* m_previous = nullptr;
    };

    std::unique_ptr<zweScreenDevice> m_device; // installed as the layout's device
    RECT m_margins{0, 0, 0, 0};
};
