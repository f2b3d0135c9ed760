#pragma once

// Prints the entries of a numbered list box (an error list, an import report) page by page, a quarter inch in from
// the paper's edges, under an optional title. The entries are measured and drawn by the list box itself, on the
// printer's context. An entry taller than a page gets a page of its own and is cut off at its foot.

#include "formview/print/zflPrintJob.h"

#include <vector>

class zafNumberedListBox;

class zflListPrintJob : public zflPrintJob {
public:
    // A title of 0 prints none.
    zflListPrintJob(zafNumberedListBox& listBox, UINT title, uint16_t progressTemplate, uint16_t animationBitmap,
                    uint16_t animationFrames);

    zccStatus BeginPrinting(CDC& dc, CPrintInfo& info) override;
    zccStatus PrintPage(CDC& dc, CPrintInfo& info) override;
    zccStatus EndPrinting(CDC& dc, CPrintInfo& info) override;

    const std::vector<uint16_t>& LinesPerPage() const { return m_linesPerPage; }

private:
    zafNumberedListBox& m_listBox;
    UINT m_title;
    std::vector<uint16_t> m_linesPerPage;
    std::vector<uint16_t> m_lineHeights;
    int16_t m_marginX = 0;
    int16_t m_marginY = 0;
};
