#pragma once

#include "foundation/zccObject.h"
#include "returndata/zfsFieldCell.h"

class zfsForm;

// Walks the cells of a form, in the order they were made, that carry all the given value flags and cell flags.
// Without keepMask only cells that hold a value are met. With wrap a walk goes on at the other end.
class zfdCellIterator : public zccObject {
public:
    explicit zfdCellIterator(zfsForm* form, uint8_t valueFlags = 0, uint16_t cellFlags = 0, bool wrap = false,
                             bool keepMask = false);

    // Starts the walk anew.
    void SetForm(zfsForm* form);
    zfsForm* GetForm() const { return m_form; }
    void SetFilter(uint8_t valueFlags, uint16_t cellFlags, bool keepMask = false);

    // The caller holds the form's cell lock. Null when there is no further match.
    zfsFieldCell* First(zccStatus& status);
    zfsFieldCell* Next(zccStatus& status);
    zfsFieldCell* Prev(zccStatus& status);
    zfsFieldCell* Last(zccStatus& status);

    // These take the lock themselves and give field 0 when there is no further match.
    zccStatus FirstPos(uint16_t& field, uint16_t& row) { return Position(&zfdCellIterator::First, field, row); }
    zccStatus NextPos(uint16_t& field, uint16_t& row) { return Position(&zfdCellIterator::Next, field, row); }
    zccStatus PrevPos(uint16_t& field, uint16_t& row) { return Position(&zfdCellIterator::Prev, field, row); }
    zccStatus LastPos(uint16_t& field, uint16_t& row) { return Position(&zfdCellIterator::Last, field, row); }

private:
    static constexpr int kBeforeFirst = -1;

    bool CanWalk(zccStatus& status) const;
    zfsFieldCell* Search(int from, int end, int step);
    zccStatus Position(zfsFieldCell* (zfdCellIterator::*step)(zccStatus&), uint16_t& field, uint16_t& row);

    zfsForm* m_form;
    uint8_t m_valueFlags = 0;
    uint16_t m_cellFlags = 0;
    bool m_wrap;
    int m_position = kBeforeFirst;
};
