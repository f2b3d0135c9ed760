#pragma once

// The driver of the link feature in a document, found there by its name: which of the two outside programs, the
// finance program (4 or 5) and the accounting program (3 or 4), may be linked to the return, the sessions of the link
// library for the return's data file, and the unlinking of lines in the outside program when the user changes a
// linked amount. The return's import record carries its state between runs: the source kind fixes the program, a
// link time other than 0 marks a return linked before.

#include "foundation/status.h"
#include "uikit/zafCmdTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class zafDocTarget;
class zfsFormSet;
class zimImportServices;
class zimLinkEngine;
class zimLinkLibrary;

class BridgewellTarget : public zafCmdTarget {
public:
    static constexpr char kName[] = "BridgewellTarget";
    static constexpr uint16_t kNoProgram = 99;

    static constexpr UINT kCmdRunImport = 24200;
    static constexpr UINT kCmdRemoveImported = 24201;

    // The services, which may be null, are what removing forms needs of the document.
    BridgewellTarget(zafDocTarget& document, zimImportServices* services = nullptr);
    ~BridgewellTarget() override;

    void Refresh();
    bool CanImport() const;
    void DetectFinanceProgram();
    void DetectAccountingProgram();
    // Asks when both programs may be linked and the return was linked to neither; stores the source kind.
    void ChooseProgram();
    // Opens the sessions for the data file (an empty path: the one the user chooses) and loads the engine. A first
    // link asks for the file, or for the accounting program's period and basis, and takes last year's links over;
    // with instructions allowed the finance program's are shown first, unless the user turned them off.
    zccStatus OpenSession(zimLinkEngine& engine, bool instructions, std::string& dataFile);
    zccStatus ChooseDataFile(uint16_t program, std::string& dataFile);
    zccStatus SetUpAccountingLink(zimLinkEngine& engine, const std::string& dataFile, uint16_t& basis);
    // False when the run must end.
    bool TakeOverPriorYearLinks(zimLinkEngine& engine);
    // Unlinks the lines in the outside program of a return linked before.
    zccStatus UnlinkLines(const std::vector<uint16_t>& codes);
    void ShowResult(zccStatus status) const;
    // Writes the linked amounts of the engine's tree into the return: kStatusOk, or the status already reported.
    zccStatus Import(zimLinkEngine& engine);
    // After the user agreed: every imported value, and the forms left empty, go.
    void RemoveImportedData();

    uint16_t GetChosenProgram() const { return m_program; }
    uint16_t GetFinanceVersion() const { return m_financeVersion; }
    uint16_t GetAccountingVersion() const { return m_accountingVersion; }
    const std::string& GetFormType() const { return m_formType; }
    // The text of a result for the program (0 when it has none), as ShowResult shows it.
    static uint16_t ResultText(zccStatus status, uint16_t program);

protected:
    void OnRemoveImported() { RemoveImportedData(); }
    void OnUpdateRemoveImported(CCmdUI* item);
    DECLARE_MESSAGE_MAP()

    // Asks before all imported data goes; true for Yes.
    virtual bool ConfirmRemoval();
    // Shows the report of an import that logged errors.
    virtual void ShowErrorLog(const class zimLinkList& report);
    // Shows a message of the string table with the information or exclamation icon; a `%s` takes the texts in turn.
    virtual int Tell(uint16_t textId, uint16_t style, const std::vector<std::string>& texts = {}) const;
    // Whether the accounting program's main window is there: its service accepts a conversation.
    virtual bool IsAccountingProgramShown() const;

private:
    zfsFormSet* FormSet() const;
    bool LinkedBefore() const;
    uint16_t VersionOf(uint16_t program) const;

    void StoreLinkTime();

    zafDocTarget& m_document;
    zimImportServices* m_services;
    const zfsFormSet* m_seen = nullptr;
    uint16_t m_financeVersion = 0;
    uint16_t m_accountingVersion = 0;
    bool m_financeAllowed = false;
    bool m_accountingAllowed = false;
    uint16_t m_program = kNoProgram;
    std::string m_formType;
    std::unique_ptr<zimLinkLibrary> m_library;
};
