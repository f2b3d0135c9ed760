#include "formview/zweFormViewIterator.h"

#include "formview/zweFormEditorWnd.h"
#include "shell/zafTargetWnd.h"

zweFormEditorWnd* zweFormViewIterator::First() {
    m_next = 0;
    return Next();
}

zweFormEditorWnd* zweFormViewIterator::Next() {
    zafWindowIterator windows(m_document);
    zafTargetWnd* window = windows.First();
    for (unsigned skipped = 0; window && skipped < m_next; ++skipped)
        window = windows.Next();
    for (; window; window = windows.Next()) {
        ++m_next;
        if (auto* formWindow = dynamic_cast<zweFormEditorWnd*>(window))
            return formWindow;
    }
    return nullptr;
}
