#pragma once

// Table lines as the form editor moves through them: what a line allows (removing and sorting rows, a frame round
// the current row), where its rows lie in the layout, and what kind of cell the cursor stands on.

#include "formview/zweRowTable.h"
#include "foundation/status.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccObject.h"

#include <cstdint>

class zweFormHolder;
class zweFormLayout;
struct zweDeviceRect;

// Kinds of a cell of a table line.
inline constexpr uint16_t kCellOther = 0;
inline constexpr uint16_t kCellLink = 1;
inline constexpr uint16_t kCellButton = 2;
inline constexpr uint16_t kCellGroupMember = 3;
inline constexpr uint16_t kCellGroupHead = 4;

struct zweTablePosition {
    uint16_t kind = 0;
    uint16_t groupHead = 0;
    uint16_t field = 0;
    uint16_t row = 0;

    bool operator==(const zweTablePosition&) const = default;
};

// One table line of a form and its options.
class zweFieldLocator : public zccObject {
public:
    zccStatus Init(zweFormHolder& holder, uint16_t line);

    // The rows in use.
    zccStatus GetRowCount(uint16_t& count) const;
    // Only with the option, and only a row without attached forms and without a cell from the finance program.
    bool IsRowRemovable(uint16_t row, zccStatus& status) const;
    // The rows behind it move up.
    zccStatus RemoveRow(uint16_t row, uint16_t& removedRow, uint16_t& newCount);
    zccStatus SortRows();
    zccStatus ClassifyCell(uint16_t field, uint16_t row, zweTablePosition& position) const;
    // The cell of this table that a move from a cell reaches, by the navigation map of the form line navigator that
    // holds the form; `moved` stays as it was for a move that leaves the table.
    zccStatus StepInTable(uint16_t field, uint16_t row, zweNavDirection direction, bool& moved,
                          zweTablePosition& position);

    bool AreRowsRemovable() const { return m_rowsRemovable != 0; }
    bool IsSortable() const { return m_sortable != 0; }
    uint16_t GetSortColumn() const { return m_sortColumn; }
    bool HasRowFrame() const { return m_rowFrame != 0; }
    uint16_t GetRowLimit() const { return m_rowLimit; }
    uint16_t GetTableLine() const { return m_line; }
    zweFormHolder* GetFormHolder() const { return m_holder; }
    bool HasContinuation() const { return m_hasContinuation != 0; }
    const zccNameKey& GetContinuationName() const { return m_continuation; }

protected:
    zweFormHolder* m_holder = nullptr;
    uint16_t m_line = 0;
    uint16_t m_firstField = 0;
    uint16_t m_lastField = 0;
    uint16_t m_rowLimit = 0;
    uint16_t m_hasContinuation = 0;
    zccNameKey m_continuation;
    uint16_t m_rowsRemovable = 0;
    uint16_t m_sortable = 0;
    uint16_t m_sortColumn = 0;
    uint16_t m_rowFrame = 0;
};

// The locator of the table line that the cursor is in. While it is active its line is the layout's current line;
// it gives the layout back what was current before when it is rebound or destroyed.
class zweActiveTableLocator : public zweFieldLocator {
public:
    static constexpr uint16_t kTypeCode = 500;

    explicit zweActiveTableLocator(zweFormLayout& layout) : m_layout(layout) {}
    ~zweActiveTableLocator() override { Deactivate(); }

    uint16_t TypeCode() const override { return kTypeCode; }

    zccStatus Bind(zweFormHolder& holder, uint16_t line);
    void Activate();
    void Deactivate();
    bool IsActive() const { return m_active != 0; }

    // Rows counted from 1.
    zccStatus SetFirstVisibleRow(uint16_t row);
    uint16_t GetFirstVisibleRow() const;
    zccStatus GetRowRect(uint16_t row, zweDeviceRect& rect) const;
    zccStatus GetTableRowCount(uint16_t& count) const;
    zccStatus GetHeadingRect(zweDeviceRect& rect) const;
    bool HasHeading() const;
    zccStatus GetTableRect(zweDeviceRect& rect) const;

private:
    zweFormLayout& m_layout;
    uint16_t m_active = 0;
    uint16_t m_wasCurrent = 0;
};
