#include "formview/print/zflPrintMessage.h"

#include "uikit/zafMessageBox.h"

namespace {

uint16_t Show(const zflPrintMessage& message, uint16_t* off) {
    zafMessageBox box(message.text, message.style, message.caption, off);
    if (message.firstButton != 0)
        box.SetButtonText(0, message.firstButton);
    if (message.secondButton != 0)
        box.SetButtonText(1, message.secondButton);
    return box.DoModal(nullptr);
}

} // namespace

uint16_t AskPrintMessage(const zflPrintMessage& message) {
    return Show(message, nullptr);
}

uint16_t AskPrintMessage(const zflPrintMessage& message, uint16_t& off) {
    return (off & 1) ? IDOK : Show(message, &off);
}
