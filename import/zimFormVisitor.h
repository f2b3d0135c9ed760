#pragma once

#include "import/zimFormCursor.h"
#include "import/zimLinkList.h"

// The walk that every import job and every removal of imported data shares. A job lives for one run.
class zimFormVisitor {
public:
    zimFormVisitor(zfsFormSet& formSet, uint8_t kinds);
    virtual ~zimFormVisitor() = default;
    zimFormVisitor(const zimFormVisitor&) = delete;
    zimFormVisitor& operator=(const zimFormVisitor&) = delete;

    // Called for each removable form; anything but kStatusOk ends the walk and is its result.
    virtual zccStatus VisitForm(zfsForm& form);
    // The removable forms from the last to the first, so that children go before their parents.
    zccStatus VisitAllForms();

    zfsFormSet& GetFormSet() const { return m_formSet; }
    zimLinkList& GetReport() { return m_report; }
    const zimLinkList& GetReport() const { return m_report; }
    uint16_t GetCellFlag() const { return m_cellFlag; }
    zimFormCursor& GetCursor() { return m_cursor; }

    // The field-cell flag that marks values of this set of link kinds.
    static uint16_t CellFlagOfKinds(uint8_t kinds);

private:
    zfsFormSet& m_formSet;
    uint16_t m_cellFlag;
    zimFormCursor m_cursor;
    zimLinkList m_report;
};

// The type of return the form set is ("1040", "990PF", ...). The name keeps its value when the form set's name
// names no type.
void GetReturnTypeName(const zfsFormSet& formSet, zccString& name);
