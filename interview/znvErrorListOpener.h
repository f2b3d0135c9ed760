#pragma once

// Opens the error list window of a return document on "Formularfehler" (11300), or brings it to the front when it is
// open, and keeps the document's one window.

#include "app/uikit/zafCmdTarget.h"

class CCmdUI;
class zafDocTarget;
class znvErrorListWnd;

class znvErrorListOpener : public zafCmdTarget {
public:
    static constexpr char kName[] = "znvErrorListOpener";

    explicit znvErrorListOpener(zafDocTarget* document);
    ~znvErrorListOpener() override;

    // The window, made when there is none; null when it cannot be made.
    znvErrorListWnd* Open();
    znvErrorListWnd* GetWindow() const { return m_window; }
    // Rebuilds the window's lines when it is open.
    void RefreshIfOpen();

    void OnOpen() { Open(); }
    void OnUpdateOpen(CCmdUI* item);

    DECLARE_MESSAGE_MAP()

private:
    zafDocTarget* m_document;
    znvErrorListWnd* m_window = nullptr;
};
