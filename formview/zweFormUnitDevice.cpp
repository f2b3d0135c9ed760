#include "formview/zweFormUnitDevice.h"

zweFormUnitDevice::zweFormUnitDevice(zweOutputDevice& device) : m_device(device) {
    if (device.windowActive) {
        band = Band{{device.windowLeft, device.windowTop, device.windowWidth, device.windowHeight},
                    device.windowShiftX,
                    device.windowShiftY};
    }
    if (device.IsFixedPlacementOn())
        overflowWatch = OverflowWatch{device.GetPrintableWidth(), device.GetPrintableHeight()};
}

zweFormUnitDevice::~zweFormUnitDevice() {
    if (overflowWatch && overflowWatch->overflowed)
        m_device.SetOffPage();
}

zccStatus zweFormUnitDevice::DrawVerticalLine(int x, int top, int height, const zfsLineStyle& style) {
    return m_device.DrawVerticalLine(x, top, height, style.widthCode, style.dashes != 0, style.shade);
}

zccStatus zweFormUnitDevice::DrawHorizontalLine(int left, int y, int width, const zfsLineStyle& style) {
    return m_device.DrawHorizontalLine(left, y, width, style.widthCode, style.dashes != 0, style.shade);
}

zccStatus zweFormUnitDevice::FillShaded(const zfsDeviceRect& rect, uint8_t shade) {
    return m_device.FillShaded(rect.left, rect.top, rect.width, rect.height, shade);
}

zccStatus zweFormUnitDevice::DrawBitmap(int left, int top, const zfsPictureRecord& picture) {
    return m_device.DrawBitmap(left, top, picture.GetResolution(), picture.GetPixelWidth(), picture.GetPixelHeight(),
                               picture.GetBits());
}

zccStatus zweFormUnitDevice::DrawText(const zfsDeviceRect& rect, const zfsGridText& text) {
    return m_device.DrawText(rect.left, rect.top, rect.width, rect.height, text.runs, text.alignment,
                             static_cast<zweTrailer>(text.fill), !text.inset, text.fit, text.shade);
}

zccStatus zweFormUnitDevice::DrawBox(const zfsDeviceRect& rect, const zfsGridField& field) {
    return m_device.DrawBox(rect.left, rect.top, rect.width, rect.height, field.framed, field.font, field.type,
                            field.cellFlags, field.valueFlags, field.alignment, field.text, field.fit);
}
