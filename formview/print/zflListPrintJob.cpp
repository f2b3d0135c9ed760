#include "formview/print/zflListPrintJob.h"

#include "platform/kernel/module.h"
#include "platform/mfc/dc.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <algorithm>

zflListPrintJob::zflListPrintJob(zafNumberedListBox& listBox, UINT title, uint16_t progressTemplate,
                                 uint16_t animationBitmap, uint16_t animationFrames)
    : zflPrintJob(progressTemplate, animationBitmap, animationFrames),
      m_listBox(listBox),
      m_title(title),
      m_lineHeights(static_cast<size_t>(std::max(listBox.GetCount(), 0))) {}

zccStatus zflListPrintJob::BeginPrinting(CDC& dc, CPrintInfo& info) {
    m_marginX = static_cast<int16_t>(dc.GetDeviceCaps(LOGPIXELSX) / 4);
    m_marginY = static_cast<int16_t>(dc.GetDeviceCaps(LOGPIXELSY) / 4);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int lineHeight = metrics.tmHeight;
    POINT extent{dc.GetDeviceCaps(HORZRES) - 2 * m_marginX, dc.GetDeviceCaps(VERTRES) - 2 * m_marginY};
    dc.DPtoLP(&extent);
    const int pageHeight = extent.y;
    const int lineWidth = extent.x;
    m_listBox.SetMeasureDC(&dc);
    const int titleRoom = m_title ? 2 * lineHeight : 0;
    int room = pageHeight - titleRoom;
    uint16_t onPage = 0;
    m_linesPerPage.clear();
    m_lineHeights.resize(static_cast<size_t>(std::max(m_listBox.GetCount(), 0)));
    for (size_t line = 0; line < m_lineHeights.size(); ++line) {
        const int height = m_listBox.MeasureItem(&dc, lineWidth, static_cast<int>(line));
        m_lineHeights[line] = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
        room -= height;
        // A line that does not fit starts a new page, unless the page is still empty: then it stays there, cut off.
        if (room < 0 && onPage > 0) {
            m_linesPerPage.push_back(onPage);
            room = pageHeight - titleRoom - height;
            onPage = 1;
        } else {
            ++onPage;
        }
    }
    m_linesPerPage.push_back(onPage);
    info.SetMaxPage(static_cast<UINT>(m_linesPerPage.size()));
    info.m_nCurPage = 1;
    return kStatusOk;
}

zccStatus zflListPrintJob::PrintPage(CDC& dc, CPrintInfo& info) {
    const size_t page = info.m_nCurPage - 1;
    if (page >= m_linesPerPage.size())
        return kStatusOk;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    const int titleHeight = m_title ? metrics.tmHeight : 0;
    size_t first = 0;
    for (size_t earlier = 0; earlier < page; ++earlier)
        first += m_linesPerPage[earlier];
    POINT extent{dc.GetDeviceCaps(HORZRES) - 2 * m_marginX, dc.GetDeviceCaps(VERTRES) - 2 * m_marginY};
    dc.DPtoLP(&extent);
    const int lineWidth = extent.x;
    const CPoint origin = dc.SetViewportOrg(m_marginX, m_marginY);
    // The page's own area: an oversized line is cut off at its foot.
    dc.IntersectClipRect(0, 0, lineWidth, extent.y);
    if (m_title) {
        const std::string title = LoadString(nullptr, m_title);
        RECT box{0, 0, lineWidth, titleHeight};
        dc.DrawText(title.c_str(), static_cast<int>(title.size()), &box, DT_CENTER);
    }
    int y = 2 * titleHeight;
    const size_t end = std::min(first + m_linesPerPage[page], m_lineHeights.size());
    for (size_t line = first; line < end; ++line) {
        const CRect box(0, y, lineWidth, y + m_lineHeights[line]);
        m_listBox.DrawItem(&dc, box, static_cast<int>(line), 0);
        y += m_lineHeights[line];
    }
    dc.SetViewportOrg(origin.x, origin.y);
    return kStatusOk;
}

zccStatus zflListPrintJob::EndPrinting(CDC& dc, CPrintInfo& info) {
    const zccStatus status = zflPrintJob::EndPrinting(dc, info);
    m_listBox.SetMeasureDC(nullptr);
    return status;
}
