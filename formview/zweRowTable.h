#pragma once

// The navigation table of a form (formdefs/zfsLayoutBlocks.h, zfsBlock9140View): every box and shown table cell in
// the order the cursor visits them, grouped into the rows of the screen, with the horizontal extent of each, so that
// "up" and "down" find what lies above or below. A continued table appears with the rows of one page only: row n is
// shown at page position (n - 1) mod N + 1 of its N rows, and moving past the page's last row brings the next page.
//
// Each query binds the block to the layout's form, loads it and unloads it before it returns. While the form set folds
// its worksheet parts away, entries and groups that lie in them are passed over by every walk.

#include "formdefs/zfsLayoutBlocks.h"

#include <optional>

class zweFormLayout;

// Answers of the queries.
enum class zweNavKind : uint16_t {
    NoMove = 0,     // the cursor stays
    NotInTable = 1, // the place is not in the navigation table
    TableLine = 2,  // with its line
    TableCell = 3,  // with field and row
    PlainField = 4, // with field
};

enum class zweNavDirection : uint16_t { Up = 0, Down = 1, Previous = 2, Next = 3 };

// Codes of Step and FindInGroup.
enum class zweStepCode : uint16_t { NoFurther = 100, NotFound = 101, Found = 102, FoundNearest = 103 };

class zweRowTable : public zfsBlock9140View {
public:
    struct Entry {
        uint16_t left = 0;
        uint16_t right = 0;
        uint8_t flags = 0;
        int8_t pageEdge = 0; // +N on the first row of a continued table's page of N rows, -N on its last
        uint16_t group = 0;
        uint16_t target = 0; // the field, or the index of the cell
    };
    struct Cell {
        uint16_t field = 0;
        uint16_t row = 0; // on the page, from 1
        uint16_t line = 0;
        uint16_t rowCount = 0;
        uint8_t rowsPerPage = 0; // 0 unless the table is continued
        uint16_t entry = 0;
    };

    zweRowTable() = default;
    explicit zweRowTable(zweFormLayout& layout) { Bind(layout); }

    void Bind(zweFormLayout& layout);
    zccStatus Refresh();

    zccStatus GetFieldEntry(zweNavKind& kind, bool& collapsible, bool& showCollapsible, uint16_t field, uint16_t row);
    // which: 0 the first cell of the line, 1 the last.
    zccStatus GetTableEndCell(zweNavKind& kind, uint16_t& field, uint16_t& row, uint16_t line, uint16_t which);
    zccStatus StepFrom(zweNavKind& kind, uint16_t& field, uint16_t& line, zweNavDirection direction, uint16_t fromField,
                       uint16_t fromRow, uint16_t fromLine);
    zccStatus MapRowToPage(zweNavKind& kind, uint16_t& field, uint16_t& row, uint16_t currentLine,
                           zweNavDirection direction, uint16_t fromField, uint16_t fromRow, uint16_t fromLine);

    // These work inside a query, on the loaded block.
    int FindEntry(uint16_t field, uint16_t row, uint16_t line) const;
    zccStatus GetUsedRows(uint16_t& rows, size_t entry) const;
    zccStatus Step(zweStepCode& code, int& entry, zweNavDirection direction, uint16_t field, uint16_t row,
                   uint16_t line) const;
    zccStatus FindInGroup(zweStepCode& code, int& entry, int position, size_t group, int mode,
                          zweNavDirection direction, uint16_t line) const;

    Entry GetEntry(size_t index) const;
    Cell GetCell(size_t index) const;

private:
    // Loads the block for one query and unloads it at the end.
    class Query;

    bool IsHidden(const Entry& entry) const;
    bool IsGroupHidden(size_t group) const;
    size_t GroupFirst(size_t group) const;
    size_t GroupEnd(size_t group) const;
    std::optional<size_t> CellOfField(uint16_t field) const;

    // Steps of MapRowToPage. A place in a continued table: its entry, the rows of the pages before its own, and its
    // row as the page shows it.
    struct PagePosition {
        int entry = -1;
        int rowsBefore = 0;
        int shownRow = 0;
    };
    std::optional<PagePosition> FindPagePosition(uint16_t field, uint16_t row, uint16_t line, uint16_t offset) const;
    // Up or down from the row: the group of entries where the cursor goes, and the rows that moving there adds to
    // the page's; none when the cursor stays (status tells when it stays for a failure).
    struct PageTurn {
        int group = 0;
        int shift = 0;
    };
    std::optional<PageTurn> TurnPage(const PagePosition& position, zweNavDirection direction, zccStatus& status) const;
    // The cell an entry found by a step holds, when it lies on the current line, with rows added to its page row.
    void AnswerCell(zweNavKind& kind, uint16_t& field, uint16_t& row, zweStepCode code, int reached,
                    uint16_t currentLine, int rowsBefore) const;

    zweFormLayout* m_layout = nullptr;
    const void* m_form = nullptr;
    bool m_showCollapsible = true;
};
