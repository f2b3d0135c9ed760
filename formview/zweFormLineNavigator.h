#pragma once

// The form holder of the form editor: it walks the form's lines in entry order through a line cursor that passes
// over what the layout hides, and says what kind of place each stop is.

#include "formview/zweFormHolder.h"
#include "formview/zweLayoutLineFilter.h"
#include "formview/zweRowTable.h"

#include <cstdint>

class zweFormLayout;

// Kinds of a place on a form.
inline constexpr uint16_t kPlaceTableLine = 0; // only the line is set
inline constexpr uint16_t kPlaceField = 1;
inline constexpr uint16_t kPlaceLink = 2;
inline constexpr uint16_t kPlaceButton = 3;
inline constexpr uint16_t kPlaceGroupMember = 4;
inline constexpr uint16_t kPlaceGroupHead = 5;

struct zweLinePosition {
    uint16_t kind = 0;
    uint16_t line = 0;
    uint16_t groupHead = 0;
    uint16_t field = 0;
    uint16_t row = 0;

    bool operator==(const zweLinePosition&) const = default;
};

// Where the cursor enters a table line.
struct zweTableEntry {
    uint16_t groupHead = 0;
    uint16_t field = 0;
    uint16_t row = 0;

    bool operator==(const zweTableEntry&) const = default;
};

class zweFormLineNavigator : public zweFormHolder, public zccObject {
public:
    static constexpr uint16_t kTypeCode = 501;

    zweFormLineNavigator() = default;
    zweFormLineNavigator(const zweFormLineNavigator&) = delete;
    zweFormLineNavigator& operator=(const zweFormLineNavigator&) = delete;

    uint16_t TypeCode() const override { return kTypeCode; }

    // The form editor passes flag 0, so that the cursor passes over folded worksheet parts.
    void Bind(zweFormLayout& layout, bool flag);
    // Field and row 0 start at the first (or last) line.
    virtual zccStatus StepLine(uint16_t field, uint16_t row, bool backward, bool& found, zweLinePosition& position,
                               zweTableEntry& entry);
    virtual zccStatus ClassifyField(uint16_t field, uint16_t row, zweLinePosition& position);
    // Stops only at cells that share a bit with each mask that is not 0.
    virtual zccStatus StepLineAt(uint8_t valueMask, uint16_t cellMask, uint16_t field, uint16_t row, bool backward,
                                 bool& found, zweLinePosition& position, zweTableEntry& entry);
    // The used rows and one empty row to type into while the line has room; with the layout at least as many as the
    // table shows from its first visible row.
    virtual zccStatus GetRowsToShow(uint16_t line, uint16_t& rows, bool withLayout);

    // The next place in the order of the navigation map; `moved` stays as it was when the map has no answer.
    zccStatus StepInOrder(uint16_t field, uint16_t row, uint16_t line, zweNavDirection direction, bool& moved,
                          zweLinePosition& position);

    zweFormLayout* GetLayout() const { return m_layout; }
    zweRowTable& GetRowTable() { return m_rowTable; }

private:
    // Asks its navigator how many rows a table line has.
    class Cursor : public zweLayoutLineCursor {
    public:
        explicit Cursor(zweFormLineNavigator& navigator) : m_navigator(navigator) {}

    protected:
        uint16_t GetGroupRowCount(uint16_t line) override;

    private:
        zweFormLineNavigator& m_navigator;
    };

    zweFormLayout* m_layout = nullptr;
    Cursor m_cursor{*this};
    zweLayoutLineFilter m_filter;
    zweRowTable m_rowTable;
};
