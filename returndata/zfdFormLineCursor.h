#pragma once

#include "formdefs/zfsLineBlockView.h"

#include <optional>

class zfsForm;

// Decides at which positions a line cursor stops; this one accepts them all.
class zfdLineFilter : public zccObject {
public:
    virtual zccStatus Accept(uint16_t field, uint16_t row, bool& accepted);
};

// Accepts the positions whose cell shares a bit with each mask that is not 0.
class zfdCellFlagFilter : public zfdLineFilter {
public:
    virtual void SetMasks(uint8_t valueMask, uint16_t cellMask);
    void SetTarget(zfsForm* form, uint8_t valueMask, uint16_t cellMask);
    zccStatus Accept(uint16_t field, uint16_t row, bool& accepted) override;

private:
    zfsForm* m_form = nullptr;
    uint8_t m_valueMask = 0;
    uint16_t m_cellMask = 0;
};

// Where a line cursor has stopped.
struct zfdLineStop {
    uint16_t field = 0;
    uint16_t row = 0;
    uint16_t mainField = 0; // the head of the check-box group that the field belongs to, else 0
    uint16_t line = 0;      // 0 for a field on no line

    bool operator==(const zfdLineStop&) const = default;
};

// Walks the fields of a form in entry order. Every operation gives 202 for a form without a field order.
class zfdFormLineCursor : public zccObject {
public:
    zfdFormLineCursor() = default;
    explicit zfdFormLineCursor(zfsForm& form, zfdLineFilter* filter = nullptr) { Init(form, filter); }

    // Without a filter every position is accepted.
    void Init(zfsForm& form, zfdLineFilter* filter = nullptr);

    // The stop is empty when there is no such position.
    zccStatus First(std::optional<zfdLineStop>& stop);
    zccStatus Last(std::optional<zfdLineStop>& stop);
    zccStatus Next(uint16_t field, uint16_t row, std::optional<zfdLineStop>& stop);
    zccStatus Prev(uint16_t field, uint16_t row, std::optional<zfdLineStop>& stop);
    // The order is -1, 0 or 1.
    zccStatus ComparePositions(uint16_t firstField, uint16_t firstRow, uint16_t secondField, uint16_t secondRow,
                               int& order);

protected:
    // The rows of a table line; the definition's tables are locked.
    virtual uint16_t GetGroupRowCount(uint16_t line);

private:
    enum class Direction { Forward, Backward };
    struct Position {
        uint16_t entry = 0;
        uint16_t column = 0;
        uint16_t row = 0;
    };

    template <typename Operation>
    zccStatus WithBlock(Operation operation);
    std::optional<Position> GoToLine(int entry, Direction direction);
    std::optional<Position> GoToLineField(uint16_t field, uint16_t row) const;
    std::optional<Position> StepField(Position position, Direction direction);
    zccStatus Step(std::optional<Position> position, Direction direction, std::optional<zfdLineStop>& stop);
    zccStatus StepFrom(uint16_t field, uint16_t row, Direction direction, std::optional<zfdLineStop>& stop);
    zfdLineStop Describe(uint16_t field, uint16_t row) const;

    zfsForm* m_form = nullptr;
    zfdLineFilter m_ownFilter;
    zfdLineFilter* m_filter = &m_ownFilter;
    zfsLineBlockView m_block;
};
