#pragma once

// The print commands of a return document: "Drucken..." (10005) prints the return through the print dialog, the form
// context menu's "Drucken" (10006) prints the active form, and 12000 opens the printer's own settings. The interview
// navigator prints without the dialog through PrintStandard and PrintAlternate. Every run starts from the system's
// default printer; what the user picks in the dialog holds for that run, the other choices for the next run as well.
// A failure ends in one message box, and at the end the print marks of all forms are cleared.

#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrintSettingsRecord.h"
#include "uikit/zafCmdTarget.h"

#include <memory>

class CCmdUI;
class ztfDocument;
class zflPrinterDevice;

class zflFormsPrintJob : public zafCmdTarget {
public:
    static constexpr char kName[] = "zflFormsPrintJob";

    explicit zflFormsPrintJob(std::unique_ptr<zflPrintFactory> factory);
    ~zflFormsPrintJob() override;

    zflPrintSettingsRecord& Settings() { return m_settings; }
    zflPrintFactory& Factory() { return *m_factory; }

    void PrintDocument();
    void PrintActiveForm();
    void SetupPrinterDriver();
    void OnUpdatePrintDocument(CCmdUI* item);
    void OnUpdatePrintActiveForm(CCmdUI* item);

    // Without the print dialog: the forms for filing, or the copy for the records. Printed becomes true when the run
    // completed; a run that could not start answers a failure status.
    void PrintStandard(zccStatus& status, bool& printed, bool officialForms);
    void PrintAlternate(zccStatus& status, bool& printed, bool officialForms);
    void Print(bool interactive, zccStatus& status, bool& printed);

    // 1 to print.
    virtual int RunPrintDialog();
    // TRUE when printing may go on although the return has errors.
    virtual BOOL ConfirmErrors();
    // Collects the forms and prints them on the renderer.
    virtual zccStatus PrintForms(zflPrinterDevice& renderer);
    // Makes the renderer and its printer context from the chosen printer and prints.
    virtual zccStatus PrintWithChosenPrinter();
    // Keep false also forgets the return and the current form.
    virtual void GetDefaultPrinter(bool keep);
    virtual ztfDocument* GetDocument() const = 0;
    virtual void CollectMarkedForms();

protected:
    // FALSE when the check of the selection refuses; it has then told the user.
    virtual BOOL RunPreCheck();
    // Asks whether the active form goes into the official form or onto blank paper.
    virtual bool AskOfficialForm();
    // Prints the collected selection.
    virtual zccStatus RunSelection(zflPrinterDevice& renderer);
    void FreePrinterHandles();
    // The status of the pending recalculation, finished first.
    static zccStatus FinishRecalc();

    DECLARE_MESSAGE_MAP()

private:
    // The navigator's prints: the return in that selection mode, without the dialog.
    void PrintWithoutDialog(uint16_t selectionMode, zccStatus& status, bool& printed, bool officialForms);
    void TakeDocument();
    void CollectByMode();
    // The forms but those whose definitions carry one of the flags; with belonging only those that belong in the
    // printed return.
    void CollectItems(uint32_t excludedFlags, bool belonging);

    zflPrintSettingsRecord m_settings;
    std::unique_ptr<zflPrintFactory> m_factory;
};

// The print job of a tax document.
class zflTaxDocumentPrintTarget : public zflFormsPrintJob {
public:
    zflTaxDocumentPrintTarget(ztfDocument& document, std::unique_ptr<zflPrintFactory> factory)
        : zflFormsPrintJob(std::move(factory)), m_document(document) {}

    ztfDocument* GetDocument() const override { return &m_document; }

private:
    ztfDocument& m_document;
};

// Gives the document its print job, with the program's print factory.
void RegisterPrintTargets(ztfDocument& document);
