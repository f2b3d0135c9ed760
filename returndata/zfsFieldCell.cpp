#include "returndata/zfsFieldCell.h"

#include "returndata/zfsForm.h"

zccStatus FormatFieldValue(zccString& text, int mode, const zfsFieldCell& cell, const zfsForm& form) {
    if (cell.GetValue().GetType() != kTypeLink)
        return cell.GetValue().Format(text, mode, cell.GetKind());
    zccStatus status = kStatusOk;
    const zfsForm* linked = form.FindLinkedForm(status, cell.GetFieldIndex(), cell.GetRow());
    text = linked ? linked->GetCopyTitle(status) : zccString();
    return status;
}

zccStatus FormatFieldValueMode3(zccString& text, const zfsFieldCell& cell) {
    return cell.GetValue().Format(text, kFormatPlain, cell.GetKind());
}
