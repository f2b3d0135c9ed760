#include "formview/zweFormPage.h"

#include "formview/formviewconstants.h"
#include "platform/mfc/dc.h"

zweFormPage::zweFormPage(zccStatus& status, zfsForm* form)
    : zweFormPageLayout(status, form, false), m_device(std::make_unique<zweScreenDevice>()) {
    if (status != kStatusOk)
        return;
    m_device->SetZoom(100);
    SetDevice(status, m_device.get());
}

zweFormPage::~zweFormPage() {
    zccStatus ignored = kStatusOk;
    SetDevice(ignored, nullptr);
}

zccStatus zweFormPage::Paint(const RECT& rect, CDC* dc) {
    DeviceHold hold(*m_device, dc);
    return PaintArea(rect.left, rect.top, rect.right, rect.bottom, false, true);
}

zccStatus zweFormPage::PaintChanged(const RECT& rect, CDC* dc) {
    DeviceHold hold(*m_device, dc);
    m_device->ClearPaintFlag();
    const zccStatus status = PaintArea(rect.left, rect.top, rect.right, rect.bottom, true, true);
    m_device->SetPaintFlag();
    return status;
}

zccStatus zweFormPage::SetMargins(int left, int top, int right, int bottom, CDC* dc) {
    int x = 0;
    int y = 0;
    GetOrigin(x, y);
    const zccStatus status = SetOrigin(x + m_margins.left - left, y + m_margins.top - top, dc);
    if (status == kStatusOk)
        m_margins = {left, top, right, bottom};
    return status;
}

zccStatus zweFormPage::HitTest(int x, int y, CDC* dc, uint16_t& field, uint16_t& row) {
    DeviceHold hold(*m_device, dc);
    return zweFormLayout::HitTest(x, y, field, row);
}

zccStatus zweFormPage::GetFieldRect(uint16_t field, uint16_t row, CDC* dc, int& x, int& y, int& w, int& h) {
    DeviceHold hold(*m_device, dc);
    return zweFormPageLayout::GetFieldRect(field, row, x, y, w, h);
}

zccStatus zweFormPage::GetFormExtentAtZoom(int16_t zoom, CDC* dc, int& w, int& h) {
    const int16_t previous = m_device->GetZoom();
    if (const zccStatus status = SetZoom(zoom, dc))
        return status;
    const zccStatus status = GetFormExtent(dc, w, h);
    SetZoom(previous, dc);
    return status;
}

zccStatus zweFormPage::GetFormExtent(CDC* dc, int& w, int& h) {
    DeviceHold hold(*m_device, dc);
    if (const zccStatus status = zweFormLayout::GetFormExtent(w, h))
        return status;
    w += m_margins.left + m_margins.right;
    h += m_margins.top + m_margins.bottom;
    return kStatusOk;
}

zccStatus zweFormPage::SetZoom(int16_t zoom, CDC* dc) {
    DeviceHold hold(*m_device, dc);
    return m_device->SetZoom(zoom);
}

zccStatus zweFormPage::SetOrigin(int x, int y, CDC* dc) {
    DeviceHold hold(*m_device, dc);
    return m_device->SetOrigin(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void zweFormPage::GetOrigin(int& x, int& y) const {
    int16_t ox = 0;
    int16_t oy = 0;
    m_device->GetOrigin(ox, oy);
    x = ox;
    y = oy;
}

zccStatus zweFormPage::GetUnitSize(CDC* dc, int& w, int& h) {
    DeviceHold hold(*m_device, dc);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    m_device->MapPoint(0, 0, x0, y0);
    m_device->MapPoint(1, 1, x1, y1);
    w = x1 - x0;
    h = y1 - y0;
    return kStatusOk;
}
