// Printing the sample return into a PDF file, with its worksheet parts: the whole run from the start of the document to
// the file on disk, given per printed page; and one official page alone, as the print-run dialog prints it into the
// pre-printed form.

#include "formview/print/zflFormPrintRun.h"
#include "formview/print/zflPageContext.h"
#include "formview/print/zflPrintFactory.h"
#include "formview/print/zflPrinterDevice.h"
#include "platform/gdi/printer.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/samplereturn.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

namespace {

struct Shipped {
    Shipped() {
        FillSampleReturn(formSet);
        for (zfsForm* form : formSet.GetForms())
            forms.push_back(form);
    }

    TestEnvironment env{ShippedDefinitions{}};
    zfsFormSet& formSet = env.NewReturn("EST96");
    std::vector<zfsForm*> forms;
};

// The PDF file that the printer device writes, for as long as it lives.
struct PdfOutput {
    explicit PdfOutput(const char* name) : file(directory.File(name)) {
        SetPdfFilePrompt([this](const std::string&) { return file; });
    }
    ~PdfOutput() { SetPdfFilePrompt(nullptr); }

    // Gives the device a printer context on the file.
    static void Attach(CDC& printer, zflPrinterDevice& device) {
        printer.CreateDC(kPrinterDriver, kPdfFilePrinter, "FILE:", nullptr);
        device.AttachPrinter(&printer, kPrinterDriver, kPdfFilePrinter, "FILE:");
    }

    const TempDirectory directory;
    const std::string file;
};

void BM_PrintSampleReturnToPdf(benchmark::State& state) {
    static Shipped s_shipped;
    const PdfOutput output("return.pdf");
    zflPrintFactory factory;
    int pages = 0;
    for (auto _ : state) {
        CDC printer;
        struct CountingDevice : zflPrinterDevice {
            using zflPrinterDevice::zflPrinterDevice;
            zccStatus EndPage() override {
                ++count;
                return zflPrinterDevice::EndPage();
            }
            int count = 0;
        } device(factory);
        PdfOutput::Attach(printer, device);
        zccStatus status = kStatusOk;
        int16_t offPage = 0;
        zflFormPrintRun(status, offPage, s_shipped.forms, &device, true, true, true, 1, "Return", 0, 0, false, false,
                        {});
        device.Attach(nullptr);
        if (status != kStatusOk)
            state.SkipWithError("printing failed");
        pages += device.count;
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
    // Seconds of a page.
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintSampleReturnToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintOfficialPageToPdf(benchmark::State& state) {
    static Shipped s_shipped;
    const PdfOutput output("page.pdf");
    zflPrintFactory factory;
    zfsForm* mantel = s_shipped.formSet.FindForm(zccNameKey("EST1A"), 0);
    for (auto _ : state) {
        CDC printer;
        zflPrinterDevice device(factory);
        PdfOutput::Attach(printer, device);
        zflPageContext context(device);
        zccStatus status = kStatusOk;
        bool outside = false;
        zflPrintOfficialPage(status, outside, device, mantel, 1, 28, 14, 0, "Return", context);
        device.Attach(nullptr);
        if (status != kStatusOk)
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_PrintOfficialPageToPdf)->Unit(benchmark::kMillisecond);

} // namespace
