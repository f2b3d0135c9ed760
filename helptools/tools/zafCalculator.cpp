#include "helptools/tools/zafCalculator.h"

#include "foundation/zccResString.h"
#include "helptools/tools/toolconstants.h"
#include "helptools/tools/zafCalculatorDialog.h"
#include "shell/ztfMessage.h"
#include "uikit/uikitconstants.h"

BEGIN_MESSAGE_MAP(zafCalculator, zafCmdTarget)
    ON_COMMAND(kCmdCalculator, OnCalculator)
END_MESSAGE_MAP()

zafCalculator::zafCalculator() : zafCmdTarget(kName) {}

zafCalculator::~zafCalculator() {
    if (m_dialog)
        m_dialog->DestroyWindow();
}

zafCalculatorDialog* zafCalculator::GetDialog() const {
    return static_cast<zafCalculatorDialog*>(m_dialog);
}

void zafCalculator::OnCalculator() {
    if (m_dialog) {
        m_dialog->ShowWindow(SW_SHOW);
        m_dialog->BringWindowToTop();
        return;
    }
    auto* dialog = new zafCalculatorDialog(this);
    if (!dialog->CreateModeless(&m_dialog)) {
        delete dialog;
        m_dialog = nullptr;
        ztfMessage(zccResString(static_cast<uint16_t>(kIdsCalculatorNotOpened)), MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    dialog->ShowWindow(SW_SHOW);
}
