#include "formview/print/zflTextPrintJob.h"

#include "formview/print/printconstants.h"

namespace {

constexpr uint32_t kMostPages = 32767;

} // namespace

zflTextPrintJob::zflTextPrintJob(zccStatus& status, const zhpTextBuffer& text, uint16_t progressTemplate,
                                 uint16_t animationBitmap, uint16_t animationFrames)
    : zflPrintJob(progressTemplate, animationBitmap, animationFrames), m_text(std::make_unique<zhpTextBuffer>()) {
    // The copy's reference lines are laid out against the same form set.
    m_text->SetFormSet(text.GetFormSet());
    m_text->AppendBuffer(status, text);
}

void zflTextPrintJob::GetPageExtent(CDC& dc, int32_t& width, int32_t& height) const {
    POINT extent{dc.GetDeviceCaps(HORZRES) - 2 * m_resolutionX, dc.GetDeviceCaps(VERTRES) - 2 * m_resolutionY};
    POINT origin{0, 0};
    dc.DPtoLP(&extent);
    dc.DPtoLP(&origin);
    width = extent.x - origin.x;
    height = extent.y - origin.y;
}

zccStatus zflTextPrintJob::BeginPrinting(CDC& dc, CPrintInfo& info) {
    if (const zccStatus status = zflPrintJob::BeginPrinting(dc, info))
        return status;
    if (!m_text || m_text->Length() == 0)
        return kStatusDeviceFailed;
    m_resolutionX = dc.GetDeviceCaps(LOGPIXELSX);
    m_resolutionY = dc.GetDeviceCaps(LOGPIXELSY);
    m_layout = std::make_unique<zhpDeviceTextLayout>(dc.GetSafeHdc());
    zccStatus status = kStatusOk;
    m_layout->SetTextBuffer(status, std::move(m_text));
    int32_t width = 0;
    int32_t height = 0;
    GetPageExtent(dc, width, height);
    if (status == kStatusOk)
        m_layout->SetValueAndRelayout(status, width);
    if (status != kStatusOk) {
        m_layout.reset();
        return status;
    }
    const int32_t total = m_layout->GetTextLength();
    if (height <= 0)
        return kStatusDeviceFailed;
    const int64_t pages = (int64_t{total} + height - 1) / height;
    if (pages < 1 || pages > kMostPages)
        return kStatusDeviceFailed;
    info.SetMaxPage(static_cast<UINT>(pages));
    info.m_nCurPage = 1;
    return kStatusOk;
}

zccStatus zflTextPrintJob::PrintPage(CDC& dc, CPrintInfo& info) {
    if (!m_layout)
        return kStatusDeviceFailed;
    int32_t width = 0;
    int32_t height = 0;
    GetPageExtent(dc, width, height);
    const int32_t top = height * static_cast<int32_t>(info.m_nCurPage - 1);
    m_layout->SetUserValue(top);
    const CPoint origin = dc.GetViewportOrg();
    dc.SetViewportOrg(m_resolutionX, origin.y + m_resolutionY);
    m_layout->DrawRange(dc.GetSafeHdc(), top, top + height - 1, 0, width, RGB(0, 0, 0));
    dc.SetViewportOrg(origin.x, origin.y);
    return kStatusOk;
}

zccStatus zflTextPrintJob::EndPrinting(CDC& dc, CPrintInfo& info) {
    m_layout.reset();
    return zflPrintJob::EndPrinting(dc, info);
}
