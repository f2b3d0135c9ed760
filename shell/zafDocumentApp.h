#pragma once

#include "shell/zafAppBase.h"

// The layer of the application that documents need: the busy counter that holds background recalculation back,
// the idle handler that drives it, the password last accepted, the save directory and the About box.
class zafDocumentApp : public zafAppBase {
public:
    BOOL InitInstance() override;
    // One recalculation step per call while work is pending and nothing holds it.
    BOOL OnIdle(LONG count) override;

    void BeginBusy() { ++m_busy; }
    void EndBusy() {
        if (m_busy > 0)
            --m_busy;
    }
    BOOL IsNotBusy() const { return m_busy == 0; }

    // [Preferences] SaveDirectory, else the program's directory.
    zccString GetSaveDirectory() const;
    void SetLastPassword(const zccString& password) { m_lastPassword = password; }
    const zccString& GetLastPassword() const { return m_lastPassword; }

    void OnAppAbout();

    // What ended the start, 0 when it went through.
    zccStatus GetStartUpStatus() const { return m_startUpStatus; }

protected:
    DECLARE_MESSAGE_MAP()

protected:
    zccStatus m_startUpStatus = kStatusOk;

private:
    uint16_t m_busy = 0;
    zccString m_lastPassword;
    // After a step failed: the pending count then. Background steps rest until it changes.
    uint32_t m_failedAtPending = 0;
    bool m_failed = false;
};

// Holds background recalculation back for as long as it lives.
class zafBusyBracket {
public:
    zafBusyBracket();
    zafBusyBracket(const zafBusyBracket&) = delete;
    zafBusyBracket& operator=(const zafBusyBracket&) = delete;
    ~zafBusyBracket();
};

zafDocumentApp* GetDocumentApp();
