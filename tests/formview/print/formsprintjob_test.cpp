// The forms print job without its document window: which forms each choice collects, what a run without forms or
// without a printer answers, and that the printer's blocks are gone after a run.

#include "formview/print/printconstants.h"
#include "formview/print/zflFormsPrintJob.h"
#include "formview/print/zflPrinterDevice.h"
#include "returndata/zfsFormSet.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/formview/print/samplereturn.h"

#include <gtest/gtest.h>

namespace {

class DocumentlessJob : public zflFormsPrintJob {
public:
    DocumentlessJob() : zflFormsPrintJob(std::make_unique<zflPrintFactory>()) {}
    ztfDocument* GetDocument() const override { return nullptr; }
    using zflFormsPrintJob::FreePrinterHandles;
};

class FormsPrintJob : public testing::Test {
protected:
    FormsPrintJob() {
        program.InstallShipped();
        sheet.emplace(program);
        sheet->Enter(SampleReturnEntries());
        sheet->Calculate();
        setenv("TALDOR_PDF_FILE", file.c_str(), 1);
        job.GetDefaultPrinter(true);
        job.Settings().returnData = &sheet->FormSet();
    }
    ~FormsPrintJob() override { unsetenv("TALDOR_PDF_FILE"); }

    zfsForm& Form(std::string_view path) { return sheet->Form(path); }

    TestProgram program;
    std::optional<ScriptedReturn> sheet;
    TempDirectory output;
    std::string file = output.File("job.pdf");
    DocumentlessJob job;
};

TEST_F(FormsPrintJob, TheCopyForTheRecordsPrintsEveryVisibleFormInPrintOrder) {
    job.Settings().selectionMode = kSelectRecords;
    ASSERT_EQ(job.PrintWithChosenPrinter(), kStatusOk);
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_EQ(pages.size(), 8u);
    EXPECT_TRUE(pages[0].Has("Mantelbogen ESt 1 A"));
    EXPECT_TRUE(pages[7].Has("Fortsetzung"));
}

// For filing: the official forms that belong to the return, in print order, and nothing of the program's own forms.
// An Anlage KSO goes only when it holds an amount.
TEST_F(FormsPrintJob, TheReturnForFilingPrintsItsOfficialForms) {
    struct Case {
        std::string entries;
        std::vector<std::string> filed;
    };
    const Case cases[] = {
        {SampleReturnEntries(), {"EST1A", "N", "KSO"}},
        {"EST1A.NAME=Muster N[1].BRUTTO=30000 N[2].BRUTTO=20000", {"EST1A", "N", "N"}},
        {"EST1A.NAME=Muster KSO.R_BEGINN[1]=01.07.1994", {"EST1A"}},
    };
    for (const Case& test : cases) {
        ScriptedReturn filled(program);
        filled.Enter(test.entries);
        filled.Calculate();
        job.Settings().returnData = &filled.FormSet();
        job.Settings().selectionMode = kSelectFiling;
        job.Settings().printItemizations = 1;
        ASSERT_EQ(job.PrintWithChosenPrinter(), kStatusOk) << test.entries;
        std::vector<std::string> filed;
        for (const zfsForm* form : job.Settings().selection)
            filed.push_back(form->GetNameKey().ToText());
        EXPECT_EQ(filed, test.filed) << test.entries;
        const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
        ASSERT_FALSE(pages.empty());
        EXPECT_TRUE(pages[0].Has("Mantelbogen ESt 1 A"));
        for (const PrintedPage& page : pages)
            EXPECT_FALSE(page.Has("Steuerberechnung") || page.Has("Steuerberater")) << page.Text();
    }
}

TEST_F(FormsPrintJob, MarkedFormsAndTheActiveFormPrintAloneWithTheirWorksheetParts) {
    zfsForm& kso = Form("KSO");
    kso.SetStateFlags(kStatePrintMark);
    job.Settings().selectionMode = kSelectMarked;
    ASSERT_EQ(job.PrintWithChosenPrinter(), kStatusOk);
    ASSERT_EQ(job.Settings().selection.size(), 1u);
    EXPECT_EQ(job.Settings().selection[0], &kso);
    EXPECT_EQ(job.Settings().printWorksheets, 1);
    std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].Has("Anlage KSO"));
    for (const PrintedPage& page : pages)
        EXPECT_FALSE(page.Has("Mantelbogen ESt 1 A") || page.Has("Anlage N")) << page.Text();

    job.Settings().selectionMode = kSelectActiveForm;
    job.Settings().currentForm = &Form("N[1]");
    ASSERT_EQ(job.PrintWithChosenPrinter(), kStatusOk);
    pages = ReadPrintedPdf(file);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].Has("Anlage N"));
    for (const PrintedPage& page : pages)
        EXPECT_FALSE(page.Has("Anlage KSO")) << page.Text();
}

TEST_F(FormsPrintJob, NothingToPrintAndNoPrinterAnswerTheirStatuses) {
    job.Settings().selectionMode = kSelectActiveForm;
    job.Settings().currentForm = nullptr;
    EXPECT_EQ(job.PrintWithChosenPrinter(), kStatusNothingSelected);
    EXPECT_FALSE(std::filesystem::exists(file));

    // Freed blocks are forgotten, so the next run cannot use them.
    job.FreePrinterHandles();
    EXPECT_EQ(job.Settings().devMode, nullptr);
    EXPECT_EQ(job.Settings().devNames, nullptr);
    job.Settings().selectionMode = kSelectRecords;
    EXPECT_EQ(job.PrintWithChosenPrinter(), kStatusDeviceFailed);
}

TEST(FormsPrintJobWithoutDocument, TheNavigatorsPrintsFailWithoutADocument) {
    DocumentlessJob job;
    for (const bool standard : {true, false}) {
        zccStatus status = kStatusOk;
        bool printed = true;
        if (standard)
            job.PrintStandard(status, printed, true);
        else
            job.PrintAlternate(status, printed, true);
        EXPECT_EQ(status, kStatusDeviceFailed);
        EXPECT_FALSE(printed);
    }
}

} // namespace
