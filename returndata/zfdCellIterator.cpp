#include "returndata/zfdCellIterator.h"

#include "returndata/zfsForm.h"

zfdCellIterator::zfdCellIterator(zfsForm* form, uint8_t valueFlags, uint16_t cellFlags, bool wrap, bool keepMask)
    : m_form(form), m_wrap(wrap) {
    SetFilter(valueFlags, cellFlags, keepMask);
}

void zfdCellIterator::SetForm(zfsForm* form) {
    m_form = form;
    m_position = kBeforeFirst;
}

void zfdCellIterator::SetFilter(uint8_t valueFlags, uint16_t cellFlags, bool keepMask) {
    m_valueFlags = valueFlags;
    m_cellFlags = keepMask ? cellFlags : cellFlags | kCellHasValue;
}

bool zfdCellIterator::CanWalk(zccStatus& status) const {
    if (status == kStatusOk && !m_form)
        status = kStatusNoObject;
    if (status == kStatusOk && !m_form->AreCellsLocked())
        status = kStatusCellsNotLocked;
    return status == kStatusOk;
}

// Tests the cells from `from` up to, but not including, `end`. A match becomes the position.
zfsFieldCell* zfdCellIterator::Search(int from, int end, int step) {
    for (int number = from; number != end; number += step) {
        zfsFieldCell* cell = m_form->GetCellTable()->CellAt(number);
        if (cell && cell->HasFlags(m_cellFlags) && (cell->GetValue().GetFlags() & m_valueFlags) == m_valueFlags) {
            m_position = number;
            return cell;
        }
    }
    return nullptr;
}

zfsFieldCell* zfdCellIterator::First(zccStatus& status) {
    m_position = kBeforeFirst;
    return Next(status);
}

zfsFieldCell* zfdCellIterator::Next(zccStatus& status) {
    if (!CanWalk(status))
        return nullptr;
    const int count = m_form->GetCellCount();
    const int start = m_position >= count ? 0 : m_position + 1;
    m_position = kBeforeFirst;
    zfsFieldCell* cell = Search(start, count, 1);
    return !cell && m_wrap ? Search(0, start, 1) : cell;
}

zfsFieldCell* zfdCellIterator::Prev(zccStatus& status) {
    if (!CanWalk(status))
        return nullptr;
    const int count = m_form->GetCellCount();
    const int start = (m_position < 0 || m_position > count ? count : m_position) - 1;
    m_position = count;
    zfsFieldCell* cell = Search(start, kBeforeFirst, -1);
    return !cell && m_wrap ? Search(count - 1, start, -1) : cell;
}

zfsFieldCell* zfdCellIterator::Last(zccStatus& status) {
    m_position = kBeforeFirst;
    return Prev(status);
}

zccStatus zfdCellIterator::Position(zfsFieldCell* (zfdCellIterator::*step)(zccStatus&), uint16_t& field,
                                    uint16_t& row) {
    field = row = 0;
    if (!m_form)
        return kStatusNoObject;
    zccStatus status = kStatusOk;
    const zfsCellLock lock(status, *m_form);
    if (const zfsFieldCell* cell = (this->*step)(status)) {
        field = cell->GetFieldIndex();
        row = cell->GetRow();
    }
    return status;
}
