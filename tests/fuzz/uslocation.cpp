// Arbitrary bytes as PERXLOC.DAT: the location table is taken only when its slot numbers exist, and every copy of
// every form is selected through it over a data file whose slots reach the ends of both tables.

#include "platform/kernel/module.h"
#include "tests/support/files.h"
#include "tests/support/prioryearfiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Owned by the fuzz process: the program directory of every input and the data file in it; they go when the
    // process ends.
    static TempDirectory program;
    static const std::string dataFile = [] {
        PriorYearData prior;
        for (uint16_t s = 0; s < 92; ++s)
            prior.slots.push_back({10, static_cast<uint16_t>(5391 - s), static_cast<uint16_t>(7491 - s)});
        const PriorYearBytes bytes = WritePriorYearFile(prior);
        Write(program.Path() / "DATA.94F", bytes.data(), bytes.size());
        SetProgramDirectory(program.Path().string());
        return program.File("DATA.94F");
    }();
    Write(program.Path() / "PERXLOC.DAT", data, size);
    zusPriorYearTransfer transfer;
    if (transfer.AllocateWorkTables() != kStatusOk || transfer.ReadPriorYearFile(dataFile) != kStatusOk)
        __builtin_trap();
    if (transfer.ReadLocationRecord() == kStatusOk) {
        for (uint8_t form = 0; form <= 110; ++form)
            for (uint8_t copy = 0; copy <= 11; ++copy)
                transfer.SelectFormCopy(form, copy);
        transfer.BuildActivityBlocks();
    }
    return 0;
}
