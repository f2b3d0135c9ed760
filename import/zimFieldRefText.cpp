#include "import/zimFieldRefText.h"

void CopyFieldRefToHolder(const zCalcFieldRef& reference, zimFieldRefHolder& holder) {
    holder.number = reference.GetNumber();
    reference.GetNames(holder.formName, holder.fieldName);
}

void CopyFieldRefFromHolder(zCalcFieldRef& reference, const zimFieldRefHolder& holder) {
    reference.SetNumber(holder.number);
    reference.SetNames(holder.formName, holder.fieldName);
}

void WriteKeyedFieldRefText(zccStatus& status, zccStream& stream, const zimKeyedFieldRef& item) {
    if (status != kStatusOk)
        return;
    item.values.WriteText(status, stream);
    if (status == kStatusOk)
        item.reference.WriteText(status, stream);
}

void ReadKeyedFieldRefText(zccStatus& status, zccStream& stream, zimKeyedFieldRef& item) {
    if (status != kStatusOk)
        return;
    item.values.ReadText(status, stream);
    if (status == kStatusOk)
        item.reference.ReadText(status, stream);
}
