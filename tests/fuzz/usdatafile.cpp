// Reads arbitrary bytes as a US prior-year data file, then reads every text line of every copy and selects every
// copy of the forms with real blocks: whatever a file gives, no read may leave the tables.

#include "tests/support/files.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Owned by the fuzz process: made at the first input and kept for all of them; it goes when the process ends.
    static TempDirectory directory;
    const std::string path = directory.File("FUZZ.94F");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    zusPriorYearTransfer transfer;
    if (transfer.AllocateWorkTables() != kStatusOk)
        __builtin_trap();
    if (transfer.ReadPriorYearFile(path) != kStatusOk)
        return 0;
    size_t total = 0;
    for (uint8_t copy = 0; copy <= 10; ++copy) {
        for (uint16_t line = 1; line <= 3301; ++line)
            total += transfer.LineText(copy, line).size();
    }
    for (const uint8_t form : {13, 14, 20, 35, 40, 53, 54, 56, 57, 78})
        for (uint8_t copy = 0; copy <= 10; ++copy)
            transfer.SelectFormCopy(form, copy);
    if (total > size * 11 * 80 + 11 * 3301 * 80)
        __builtin_trap();
    return 0;
}
