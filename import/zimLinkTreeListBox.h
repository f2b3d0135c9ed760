#pragma once

// The link tree as a list that looks like a tree: a row a node, indented by its level, with its bitmap, the
// connectors of the levels above it and five columns at tab stops: name, total, count, form and line. The list
// measures every row it takes: a column wider than before moves the stops after it. The first stop stands at 212
// pixels, each further one at the one before plus its column's width and two average characters.

#include "platform/mfc/controls.h"

#include <array>
#include <string>
#include <vector>

struct zimLinkNode;

class zimLinkTreeListBox : public CListBox {
public:
    static constexpr int kColumns = 5;
    static constexpr int kFirstTabStop = 212;
    static constexpr int kNoBitmapHeight = 40;
    static constexpr UINT kBitmapConnector = 24256;
    enum State : uint16_t { kExpanded = 0, kCollapsed = 1, kNoChildren = 8 };

    struct Row {
        std::string text; // the columns, split by tabs
        UINT bitmap = 0;
        uint16_t level = 0;
        uint16_t state = kCollapsed;
        const zimLinkNode* node = nullptr;
        int bitmapWidth = 0;
        int bitmapHeight = 0;
    };

    int AddRow(std::string text, UINT bitmap, uint16_t level, const zimLinkNode* node);
    int InsertRow(int index, std::string text, UINT bitmap, uint16_t level, const zimLinkNode* node);
    void RemoveRow(int index);
    Row* RowAt(int index);
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    // Makes the columns at least as wide as the texts, split by tabs, as a row would: the header's titles.
    void Widen(const std::string& text);
    const std::array<int, kColumns - 1>& TabStops() const { return m_stops; }
    int ColumnWidth(int column) const { return m_widths[static_cast<size_t>(column)]; }
    // The 9-by-9 box that opens and shuts a row, four pixels below its top at its indentation.
    static RECT ExpandBox(const RECT& row, uint16_t level, int bitmapWidth);

    // Draws the row into the rectangle, scaled (1 on the screen).
    void DrawRow(CDC& dc, const RECT& rect, int index, bool selected, int scale);
    // Draws the row at other tab stops; above scale 1 (the printer) the bitmaps become lines and the context's own
    // font is used.
    void DrawRow(CDC& dc, const RECT& rect, int index, bool selected, int scale,
                 const std::array<int, kColumns - 1>& stops);
    int AverageCharWidth() const { return m_averageChar; }
    // The accounting program's category rows show their total only in the list of all rows, and no form or line.
    void SetAccounting(bool accounting) { m_accounting = accounting; }
    static constexpr int kAllRowsList = 1000;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

protected:
    // A press on a row's expand box counts as a double click on the row.
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Measure(Row& row);

    std::vector<Row> m_rows;
    std::array<int, kColumns> m_widths{};
    std::array<int, kColumns - 1> m_stops{kFirstTabStop, kFirstTabStop, kFirstTabStop, kFirstTabStop};
    int m_averageChar = 0;
    bool m_accounting = false;
};
