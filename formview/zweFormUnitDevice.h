#pragma once

// Hands what the layout draws in form units to an output device: the grid functions of formdefs/zfsGridDevice.h map,
// clip to the drawing window of continuation pages and apply the half-unit insets, and this passes the result on.

#include "formdefs/zfsGridDevice.h"
#include "formview/zweOutputDevice.h"

class zweFormUnitDevice : public zfsGridDevice {
public:
    // Takes the drawing window and the fixed placement of the device as they are now.
    explicit zweFormUnitDevice(zweOutputDevice& device);
    // Marks the device's page as missed when a value fell outside the printable area.
    ~zweFormUnitDevice() override;

    int MapX(int x) const override { return m_device.MapX(x); }
    int MapY(int y) const override { return m_device.MapY(y); }

    zccStatus DrawVerticalLine(int x, int top, int height, const zfsLineStyle& style) override;
    zccStatus DrawHorizontalLine(int left, int y, int width, const zfsLineStyle& style) override;
    zccStatus FillShaded(const zfsDeviceRect& rect, uint8_t shade) override;
    zccStatus DrawBitmap(int left, int top, const zfsPictureRecord& picture) override;
    zccStatus DrawText(const zfsDeviceRect& rect, const zfsGridText& text) override;
    zccStatus DrawBox(const zfsDeviceRect& rect, const zfsGridField& field) override;

private:
    zweOutputDevice& m_device;
};
