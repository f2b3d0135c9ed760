#pragma once

// Prints a flowing text (an error list, a help page) with one-inch margins on as many pages as it needs. The text is
// laid out by the help texts' device layout, so it wraps and looks as in its window.

#include "formview/print/zflPrintJob.h"
#include "helptools/zhpFontTextLayout.h"
#include "helptools/zhpTextBuffer.h"

class zflTextPrintJob : public zflPrintJob {
public:
    // Takes a copy of the text; 3 when there is no memory for it.
    zflTextPrintJob(zccStatus& status, const zhpTextBuffer& text, uint16_t progressTemplate, uint16_t animationBitmap,
                    uint16_t animationFrames);

    // 10250 without text, for a page without height, and for a page count outside 1 to 32767.
    zccStatus BeginPrinting(CDC& dc, CPrintInfo& info) override;
    zccStatus PrintPage(CDC& dc, CPrintInfo& info) override;
    zccStatus EndPrinting(CDC& dc, CPrintInfo& info) override;

private:
    // The page's width and height inside the margins, in logical units.
    void GetPageExtent(CDC& dc, int32_t& width, int32_t& height) const;

    std::unique_ptr<zhpTextBuffer> m_text;
    std::unique_ptr<zhpDeviceTextLayout> m_layout;
    int m_resolutionX = 0;
    int m_resolutionY = 0;
};
