#pragma once

// The windows that show a form of one document, one after the other. The walk takes the document's window list as
// it stands at each step, so a window may be destroyed between two steps.

class zafDocTarget;
class zweFormEditorWnd;

class zweFormViewIterator {
public:
    explicit zweFormViewIterator(const zafDocTarget& document) : m_document(document) {}

    zweFormEditorWnd* First();
    zweFormEditorWnd* Next();

private:
    const zafDocTarget& m_document;
    unsigned m_next = 0;
};
