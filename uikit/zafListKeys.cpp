/*
 * The permanent handle map tells objects of the kit from temporary wrappers, and the BOOL from
 * OnChildNotify alone decides the answer.
 */
#include "uikit/zafListKeys.h"

std::optional<int> zafListAnswerToKey(CWnd* list, const MSG& message) {
    CWnd* own = list ? CWnd::FromHandlePermanent(list->m_hWnd) : nullptr;
    if (!own)
        return std::nullopt;
    LRESULT result = 0;
    return own->OnChildNotify(WM_VKEYTOITEM, message.wParam, message.lParam, &result) ? -2 : -1;
}
