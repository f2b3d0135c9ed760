#pragma once

// The named target "zimImport" of a return document: the import of a finance program's TXF file (12402) and the
// removal of the values it brought (12403). One run goes from the duplicate warning and the file's choice through
// the import job to the error log and the closing message.

#include "import/zimImportServices.h"
#include "uikit/zafCmdTarget.h"

#include <memory>
#include <string>

class CCmdUI;
class zimDdeConversation;
class ztfDocument;
class zfsFormSet;

// The text of the document's file messages that says why a run that read no TXF file failed.
UINT ImportFailureText(zccStatus status);

class zimImport : public zafCmdTarget {
public:
    static constexpr char kName[] = "zimImport";
    // The import modes: a TXF file the user chooses, the source-choice dialog decides, the finance program writes the
    // file through its link.
    static constexpr uint16_t kModeFile = 0;
    static constexpr uint16_t kModeChoice = 1;
    static constexpr uint16_t kModeLink = 3;
    // The text of the busy window while the removal's changes are calculated.
    static constexpr UINT kIdsComputing = 10548;
    // How long a finance program started for the link has to answer, and how often it is asked; the program's
    // profile may give another wait.
    static constexpr int kStartWait = 10000;  // ms
    static constexpr DWORD kStartRetry = 100; // ms
    static constexpr char kStartWaitSection[] = "Pennlow";
    static constexpr char kStartWaitKey[] = "StartWait";

    zimImport(ztfDocument& document, std::unique_ptr<zimImportServices> services);
    ~zimImport() override;

    // The whole import and its messages: kStatusOk, kStatusUserCancelled, or why it failed.
    zccStatus RunAndReport(uint16_t mode);
    // The link to the finance program for modes 1 and 3, and the state every import shares; false on a failure,
    // which was shown. A conversation that ran and failed leaves its status in the shared state instead.
    virtual bool StartLink(uint16_t& mode);
    // The end of every import: the link window goes (with a finance program started for it) and the shared state.
    void CloseLink();
    virtual zccStatus RunImport(uint16_t mode);
    // Removes the values of TXF imports and the forms that held only them; no question.
    zccStatus RemoveTxfImportedData();

    virtual void OnImportCommand();
    virtual void OnUpdateImportCommand(CCmdUI* item);
    void OnRemoveImported();
    void OnUpdateRemoveImported(CCmdUI* item);

    uint16_t GetMode() const { return m_mode; }
    zimImportServices* GetServices() const { return m_services.get(); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // What one import carries from the link to the run.
    struct SharedState {
        std::string fileName;
        zccStatus status = kStatusOk;
    };

    bool FindOrStartFinanceProgram();
    bool CreateLinkWindow();
    zfsFormSet* FormSet() const;
    void ShowFailure(zccStatus status) const;

    ztfDocument& m_document;
    std::unique_ptr<zimImportServices> m_services;
    std::unique_ptr<SharedState> m_shared;
    std::unique_ptr<zimDdeConversation> m_linkWindow;
    UINT m_startedChild = 0; // WinExec's answer when this import started the finance program
    uint16_t m_mode = kModeFile;
    uint16_t m_fileKind = 0; // what the source choice remembers
    bool m_classRegistered = false;
    std::string m_programPath;
};
