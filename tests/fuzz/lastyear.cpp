// Reads arbitrary bytes as last year's return and converts it into a return of the shipped 1996 set, as the
// transfer of Datei > "Import von Fiscalon '96" does; the return is emptied again for the next input.

#include "import/zimConversionJob.h"
#include "import/zimFormListCheck.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // All three live as long as the fuzzer, for every input.
    static TestEnvironment product{ShippedDefinitions{}};
    static zfsFormSet& formSet = product.NewReturn("EST96");
    static const TempDirectory directory;
    static const std::string path = directory.File("1995.ste");
    static const zimProductNames entry = [] {
        zccStatus status = kStatusOk;
        const zimFormListCheck list(status, "EST95", "EST96", zimProductNames::kTransfer, false);
        zimProductNames first;
        if (status != kStatusOk || list.GetEntry(0, first) != kStatusOk)
            __builtin_trap();
        return first;
    }();

    WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    zccStatus status = kStatusOk;
    zimConversionJob job(status, formSet, entry, path);
    static_cast<void>(job.Run({}, true));
    while (formSet.FormCount() > 0)
        delete formSet.FormAt(formSet.FormCount() - 1);
    product.Calc().TakeChanges();
    return 0;
}
