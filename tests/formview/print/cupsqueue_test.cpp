// The sample return printed to a queue of the system's print service: a private scheduler with one queue whose device
// is a file. Where the scheduler cannot run, the test says why and is skipped.

#include "formview/print/zflFormPrintRun.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrinterDevice.h"
#include "platform/gdi/printer.h"
#include "returndata/zfsFormSet.h"
#include "tests/calc/support/scriptedreturn.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/formview/print/samplereturn.h"
#include "tests/platform/gdi/support/privatescheduler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(PrintQueue, TheSampleReturnPrintsCompletelyThroughAQueueOfThePrintService) {
    const PrivateScheduler scheduler;
    if (!scheduler.Failure().empty())
        GTEST_SKIP() << "no private print scheduler on this machine: " << scheduler.Failure();

    const std::vector<PrinterInfo> printers = ListPrinters();
    const auto queue = std::ranges::find(printers, std::string(PrivateScheduler::kQueue), &PrinterInfo::device);
    ASSERT_NE(queue, printers.end());
    EXPECT_EQ(queue->port, "CUPS:");
    EXPECT_TRUE(queue->isDefault);

    TestProgram program;
    program.InstallShipped();
    ScriptedReturn sheet(program);
    sheet.Enter(SampleReturnEntries());
    sheet.Calculate();
    std::vector<zfsForm*> forms(sheet.FormSet().GetForms().begin(), sheet.FormSet().GetForms().end());

    zflPrintFactory factory;
    zflPrinterDevice device(factory);
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(kPrinterDriver, PrivateScheduler::kQueue, "CUPS:", nullptr));
    device.AttachPrinter(&printer, kPrinterDriver, PrivateScheduler::kQueue, "CUPS:");
    zccStatus status = kStatusOk;
    int16_t offPage = 0;
    zflFormPrintRun(status, offPage, forms, &device, true, true, true, 1, "Steuererklaerung", 0, 0, false, false, {});
    device.Attach(nullptr);
    ASSERT_EQ(status, kStatusOk);

    ASSERT_TRUE(scheduler.WaitForOutput(std::chrono::seconds(20))) << "the queue's device wrote no complete file\n"
                                                                   << scheduler.Errors();
    const std::vector<PrintedPage> pages = ReadPrintedPdf(scheduler.OutputFile());
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(PdfInfoPageCount(scheduler.OutputFile()), 9);
    EXPECT_TRUE(pages[1].Has("Name 7 Muster Vorname 8 Erika"));
    EXPECT_TRUE(pages[7].Has("Fortsetzung"));
    EXPECT_TRUE(pages[8].Has("Anlage zur Einkommensteuererklärung 1996"));
}

} // namespace
