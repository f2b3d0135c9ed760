#pragma once

// The user's road into the conversion of last year's return: the target "zimTransfer" of a return document
// (command 12400, and the file menu's 23606 through the shell). One run asks before typed data goes, lets the user
// choose the file and, when the file allows several, the transfer; then it clears the return, converts, and reports
// the outcome once. A file that cannot be converted is found out before anything of the return is cleared.

#include "import/zimProductNames.h"
#include "shell/zafPriorYearTransfer.h"
#include "uikit/zafCmdTarget.h"

#include <memory>

class CCmdUI;
class ztfDocument;
class zafTimedDialog;
class zfsFormSet;
class zimTransferServices;

class zimTransfer : public zafCmdTarget, public zafPriorYearTransfer {
public:
    static constexpr uint16_t kKindTransfer = 0;
    static constexpr uint16_t kKindUpdate = 1;
    static constexpr uint16_t kModeIntoOpenReturn = 1;

    // The filter and the profile file (0: none) are string ids.
    zimTransfer(ztfDocument* document, std::shared_ptr<zimTransferServices> services, uint16_t kind, uint16_t mode,
                UINT filterId, UINT profileId);
    ~zimTransfer() override;

    // 1 when the conversion succeeded, warnings included, else 0.
    int Run(bool quiet, bool reopen);
    zccStatus RunFromMenu(bool update) override;
    void RunAfterSwitch() override;

    // Some form whose definition is not shared holds what the user entered.
    bool ReturnHasEnteredData() const;
    // Last year's installation directory from the profile file, when it names one that exists.
    bool GetLastYearDirectory(std::string& directory) const;
    // Closes the form windows and removes every form that is not shared; reopens the start form with `reopen`.
    void ClearReturn(zfsFormSet& formSet, bool reopen);
    void ShowProgress(bool update);
    void CloseProgress();

    void OnCommand();
    void OnUpdateCommand(CCmdUI* item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    int TransferFromFile(const std::string& path, bool reopen);
    // The entry to convert by; kStatusTransferStopped when the user cancelled, kStatusNotTransferable for none.
    zccStatus ChooseTransferType(zimProductNames& entry);
    zccStatus ConvertIntoReturn(const std::string& path, bool reopen);

    ztfDocument* m_document;
    std::shared_ptr<zimTransferServices> m_services;
    uint16_t m_kind;
    uint16_t m_mode;
    UINT m_filterId;
    UINT m_profileId;
    bool m_quiet = false;
    zccString m_targetName;
    zccString m_sourceName;
    zimProductNames m_entry;
    std::unique_ptr<zafTimedDialog> m_progress;
};
