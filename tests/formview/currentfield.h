#pragma once

#include "formdefs/zfdFormDef.h"
#include "formview/zweFormEditorWnd.h"

#include <string>

// The name of the window's current field; "-" without one.
inline std::string CurrentFieldName(const zweFormEditorWnd& window) {
    uint16_t field = 0;
    uint16_t row = 0;
    window.GetCurrentField(field, row);
    if (field == 0)
        return "-";
    const zfdTableLock lock(*window.GetPage()->GetFormDef());
    return window.GetPage()->GetFormDef()->GetFieldRecord(field)->name.ToText();
}
