#pragma once

// The conversation with the finance program that has it write a TXF file, run while the hidden link window is created:
// its version, its data file, the user's confirmation and the file's password, then the TXF file. Destroying the
// window ends the finance program when this import started it; deleting the object ends the conversation.
//
// The status of the conversation stays in the import's shared state (the window's creation result tells nobody):
// kStatusOk with the TXF file's name, kStatusUserCancelled, or why it failed, after its message was shown.
//
// The password lives in this object for one conversation and is wiped when it ends: a later import asks again, and
// "Ungültiges Paßwort" follows only a wrong password given in this conversation.

#include "foundation/status.h"
#include "platform/mfc/wnd.h"
#include "platform/services/ddeml.h"

#include <optional>
#include <string>
#include <vector>

class zimDdeConversation : public CWnd {
public:
    static constexpr char kClassName[] = "HV_PW";
    // Each transaction waits this long for its answer. Program-wide and set only by tests, which lower it for their
    // run and put kTransactionTimeout back; nothing else writes it.
    static constexpr DWORD kTransactionTimeout = 600000; // ms
    static DWORD s_transactionTimeout;

    // What the import shares with its link: the mode (the source choice may change it), the kind of file the choice
    // remembers, the file name and the status.
    struct Shared {
        uint16_t& mode;
        uint16_t& fileKind;
        std::string& fileName;
        zccStatus& status;
    };
    // `startedChild` is WinExec's answer for a finance program started for this import, else 0.
    zimDdeConversation(Shared shared, UINT startedChild);
    ~zimDdeConversation() override;

protected:
    int OnCreate(CREATESTRUCT* creation);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    zccStatus Converse();
    zccStatus OpenDde();
    void CloseDde();
    // The reply to a command, or nothing when either transaction failed.
    std::optional<std::string> Send(std::string command);
    zccStatus ConfirmOpenAndCreate(int version);
    // False when the user gave no (new) password.
    bool AskPassword();
    // A message of the link: caption "Importfehler", the text and, when asked, the reference text of DDE errors.
    void ShowLinkMessage(const std::vector<UINT>& texts, bool withReference) const;
    std::string LoadText(UINT id) const;

    static HDDEDATA Callback(UINT type, UINT format, HCONV conversation, HSZ first, HSZ second, HDDEDATA data, DWORD,
                             DWORD);

    Shared m_shared;
    UINT m_startedChild = 0;
    DWORD m_instance = 0;
    HSZ m_service = nullptr;
    HSZ m_topic = nullptr;
    std::vector<HSZ> m_items;
    HSZ m_registered[2] = {};
    HCONV m_conversation = nullptr;
    UINT m_ddeError = DMLERR_NO_ERROR; // the last one, kept for the message
    std::string m_password;
    bool m_passwordGiven = false; // a password was entered in this conversation
    std::string m_selectedName;
};
