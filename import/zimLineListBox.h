#pragma once

// The list of the form lines a link may go to: a row a form (open or shut, with the bitmaps 24200 and 24202) or a
// line (24204), in the order of the tax-line map. Each row keeps the entry's place in the map and its help text.

#include "platform/mfc/controls.h"

#include <string>
#include <vector>

class zimLineListBox : public CListBox {
public:
    static constexpr UINT kBitmapSectionOpen = 24200;
    static constexpr UINT kBitmapSectionShut = 24202;
    static constexpr UINT kBitmapLine = 24204;
    static constexpr uint16_t kSectionRow = 10;
    static constexpr uint16_t kLineRow = 11;

    struct Row {
        std::string text;
        std::string help;
        uint16_t kind = kLineRow;
        bool expanded = true;
        uint16_t position = 0; // in the map's file order
        UINT Bitmap() const {
            return kind == kLineRow ? kBitmapLine : expanded ? kBitmapSectionOpen : kBitmapSectionShut;
        }
    };

    void AddRow(Row row) { InsertRow(static_cast<int>(m_rows.size()), std::move(row)); }
    void InsertRow(int index, Row row);
    void RemoveRow(int index);
    const Row* RowAt(int index) const;
    Row* RowAt(int index);
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

private:
    std::vector<Row> m_rows;
};
