#include "formview/print/zflPrintLayout.h"

zflPrintLayout::zflPrintLayout(zccStatus& status, zweOutputDevice* device) : zweFormLayout(status) {
    if (!device) {
        status = kStatusItemMissing;
        return;
    }
    SetDevice(status, device);
}

zccStatus zflPrintLayout::AttachForm(zfsForm* form) {
    zccStatus status = kStatusOk;
    zweFormLayout::AttachForm(status, form, true, false);
    return status;
}

zccStatus zflPrintLayout::AttachScreenForm(zfsForm* form) {
    zccStatus status = kStatusOk;
    zweFormLayout::AttachForm(status, form, false, true);
    return status;
}
