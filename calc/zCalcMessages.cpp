/*
 * Turns the status of a checked value into a numbered message on its field. The value is clamped
 * first, and a clamp replaces the code that the caller passed in. Messages go to the list that
 * CalcMessageList finds; without one nothing is reported, though the value is still clamped.
 */
#include "calc/zCalcMessages.h"

#include "calc/status.h"
#include "foundation/zccDecimal.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsNumberText.h"
#include "returndata/zfsValueCell.h"

#include <optional>

namespace {

constexpr int32_t kClampedPayload = 999'999'999;

// A code that is not in this table, kStatusOk among them, gives no message. Both limits share
// message 31.
constexpr struct {
    zccStatus code;
    uint16_t message;
} kMessages[] = {
    {kStatusOverflow, 1},
    {kStatusFromInvalidValue, 28},
    {kStatusTextTooLong, 29},
    {kStatusInvalid, 30},
    {kStatusBelowMinimum, 31},
    {kStatusAboveMaximum, 31},
    {kStatusProvisionalOverride, 32},
    {kStatusProvisionalValue, 33},
    {kStatusValueClamped, 34},
};

std::optional<uint16_t> MessageFor(zccStatus code) {
    for (const auto& entry : kMessages) {
        if (entry.code == code)
            return entry.message;
    }
    return std::nullopt;
}

bool IsOutOfRange(const zfsValueCell& value) {
    const uint8_t type = value.GetType();
    // The type is tested first because only a number has a scale by which its payload can be read.
    return IsNumberType(type) && !CheckNumberRange(zccDecimal(value.GetPayload(), GetValueTypeScale(type)), type);
}

} // namespace

zfsMessageList* CalcMessageList() {
    const zfdProductEnvironment* environment = GetProductEnvironment();
    return environment ? environment->GetAlertingErrorList() : nullptr;
}

zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row, zfsValueCell* value,
                         zccStatus code) {
    if (!value)
        return kStatusOk;
    if (IsOutOfRange(*value)) {
        // Only the payload changes, so the type and its scale stay: a failing payload of
        // -1,500,000,000 becomes -999,999,999.
        value->SetPayload(value->GetPayload() < 0 ? -kClampedPayload : kClampedPayload);
        value->AddFlags(kValueInError);
        code = kStatusValueClamped;
    }
    const std::optional<uint16_t> message = MessageFor(code);
    zfsMessageList* list = CalcMessageList();
    if (!message || !list)
        return kStatusOk;
    const zccStatus answer = list->AddMessage(itemCode, form, field, row, *message);
    // Inside an item the list is not refreshed here.
    if (itemCode == 0)
        list->Refresh();
    return answer;
}

void CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) {
    if (zfsMessageList* list = CalcMessageList())
        list->RemoveForField(form, field, row);
}
