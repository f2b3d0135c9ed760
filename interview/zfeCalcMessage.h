#pragma once

#include "foundation/zccObjectPool.h"

#include <cstdint>
#include <string>

class zfsForm;

// One message about a field: a catalogued message number, or number 0 and a text of its own. Made only from the
// message pool, by Allocate; a plain delete gives the storage back.
class zfeCalcMessage : public zccPooledObject {
public:
    // Null when the pool cannot give a block.
    static zfeCalcMessage* Allocate();

    // Also takes the form's id, by which the message finds its form again when a return is read.
    void SetForm(zfsForm* form);
    zfsForm* GetForm() const { return m_form; }

    // The calculation item that raised the message, 0 for none.
    uint16_t code = 0;
    // Stored; the form pointer is not.
    uint32_t formId = 0;
    uint16_t field = 0;
    uint16_t row = 0;
    uint16_t messageNumber = 0;
    // Empty unless the message number is 0.
    std::string text;
    // Header entry 9 of the form's definition, by which the list is ordered.
    uint16_t sortNumber = 0;

private:
    zfeCalcMessage() = default;

    zfsForm* m_form = nullptr;
};

// The form's definition's order number for its messages; 0 without a definition.
uint16_t MessageSortNumberOf(const zfsForm& form);
