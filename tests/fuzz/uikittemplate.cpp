// The dialog template reader: whatever the bytes, a whole template or a refusal, never a read beyond them.

#include "uikit/zafDialogTemplateBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zafDialogTemplateBuilder builder;
    if (builder.Parse({data, size}) != kStatusOk) {
        if (builder.ControlCount() != 0)
            __builtin_trap();
        return 0;
    }
    if (builder.ControlCount() != builder.controlCount)
        __builtin_trap();
    builder.ConvertUnits(7, 15);
    zafDialogTemplateCursor cursor = builder.Controls();
    for (zafDlgControlRecord* record = cursor.First(); record; record = cursor.Next())
        builder.FindControl(record->id);
    return 0;
}
