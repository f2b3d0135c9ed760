#pragma once

#include "foundation/status.h"

#include <cstdint>
#include <functional>
#include <string_view>

class zfsForm;

// The program's list of messages about fields, as the data model and the calculation see it. The application
// hands the list to the product environment. `itemCode` is the calculation item that raised a message, 0 for none.
class zfsMessageList {
public:
    virtual ~zfsMessageList() = default;

    // Message n reads as engine string 1950 + n. kStatusMessageNotAdded is an answer, not a failure.
    virtual zccStatus AddMessage(uint16_t itemCode, zfsForm& form, uint16_t field, uint16_t row, uint16_t number) = 0;
    virtual zccStatus AddMessageText(uint16_t itemCode, zfsForm& form, uint16_t field, uint16_t row,
                                     std::string_view text) = 0;

    // Each message that goes takes the error mark of its cell with it (zfsForm::EnsureCell).
    virtual void RemoveForCode(zfsForm& form, uint16_t itemCode) = 0;
    virtual void RemoveForField(zfsForm& form, uint16_t field, uint16_t row) = 0;
    virtual void RemoveForForm(zfsForm& form) = 0;
    // The form is going: its messages go too, and its cells, which are being taken down, are not touched.
    virtual void ForgetForm(const zfsForm& form) = 0;

    // The calculation has come to rest: whatever shows the list may catch up.
    virtual void Refresh() = 0;

    // Each message in the list's order with its text (without the location); a visit that answers false ends the
    // walk. A list that keeps no texts has none to visit.
    using Visitor = std::function<bool(zfsForm& form, uint16_t field, uint16_t row, std::string_view text)>;
    virtual void VisitMessages(const Visitor& visit) const { static_cast<void>(visit); }

    virtual uint16_t Count() const = 0;
    virtual bool HasMessage(const zfsForm& form, uint16_t field, uint16_t row) const = 0;
};
