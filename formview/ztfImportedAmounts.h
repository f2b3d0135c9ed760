#pragma once

// What the editors of a document do before they change an amount that the link feature imported (cell flag
// `kCellFlagFinanceProgram`): the user is asked first, and a Yes unlinks it. The amount stays; the reference numbers
// it came from no longer mark it, so the next import leaves it alone.

#include "platform/kernel/wintypes.h"

#include <cstdint>
#include <functional>

class CWnd;
class zfmFormHost;
class zfsForm;

class ztfImportedAmounts {
public:
    // Shows a message box of the program's string table and gives the button chosen.
    using Ask = std::function<int(uint16_t textId, uint16_t style)>;

    // Whether the cell of the field and row carries the link mark.
    static bool IsImported(const zfsForm& form, uint16_t field, uint16_t row);
    // The values of the field (for an itemization: of the field its chain hangs on) lose their link mark. False
    // when the field holds none.
    static bool Unlink(zfsForm& form, uint16_t field);

    // Before an edit: refused outright on the D schedule, else a Yes to `kStrEditImported` unlinks the field. True
    // when something was unlinked, so that the editor shows the field again.
    static bool GuardEdit(const Ask& ask, zfsForm& form, uint16_t field);
    // Before itemizing: true to go on, after a Yes to `kStrItemizeImported` has unlinked the field.
    static bool ConfirmItemize(const Ask& ask, zfsForm& form, uint16_t field);
    // Before an itemization goes whose parent amount is imported: true to go on, after a Yes to
    // `kStrRemoveImportedItemization` has unlinked the parent's field.
    static bool ConfirmRemoveImported(const Ask& ask, zfsForm& itemization);
    // Whether the parent amount of the itemization carries the link mark.
    static bool IsParentFieldImported(const zfsForm& itemization);

    // Asks through the program's message box, with the window as owner (null: the main window).
    static Ask MessageBoxAsk(CWnd* owner);
    // Asks through the host of the form commands, with the program's title as caption.
    static Ask HostAsk(zfmFormHost& host);
};
