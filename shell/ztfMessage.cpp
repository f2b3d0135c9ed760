/*
 * Builds a zafMessageBox, applies an optional caption and button texts from index 0 up, then runs
 * it modally and returns its result.
 */
#include "shell/ztfMessage.h"

#include "uikit/zafMessageBox.h"

int ztfMessage(const zccString& text, UINT style, int captionId, const zccString& caption,
               std::initializer_list<UINT> buttonTexts) {
    zafMessageBox box(text, static_cast<uint16_t>(style), captionId);
    if (caption.Length() > 0)
        box.SetCaption(caption);
    int index = 0;
    for (const UINT id : buttonTexts)
        box.SetButtonText(index++, id);
    return box.DoModal(nullptr);
}
