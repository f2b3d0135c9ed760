#pragma once

// The itemization dialog of a return document. Removing an itemization whose parent amount the link feature
// imported asks a second time, and a Yes unlinks that amount before the itemization goes.

#include "formview/zweFormDialogWnd.h"

class ztfItemizationWnd : public zweItemizationWnd {
public:
    using zweItemizationWnd::zweItemizationWnd;

    static void Run(zfsForm& itemization);

    static bool IsParentFieldImported(const zfsForm& itemization);
    bool ConfirmRemoveImported(zfsForm& itemization);

protected:
    bool ConfirmRemove() override;
};
