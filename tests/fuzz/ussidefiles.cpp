// Arbitrary bytes as PERXLOC.DAT and, split at the first byte, as PERName.X15: the location table is taken only
// when its slots exist, copies are selected through it, and the name list fills at most its 40 places.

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
    // Owned by the fuzz process: the program directory of every input, and a data file whose slots reach the ends
    // of both tables; they go when the process ends.
    static TempDirectory program;
    static const std::string dataFile = [] {
        PriorYearData prior;
        for (uint16_t s = 0; s < 92; ++s)
            prior.slots.push_back({10, static_cast<uint16_t>(5391 - s), static_cast<uint16_t>(7491 - s)});
        for (uint8_t form = 1; form <= 108; ++form)
            prior.present.push_back({form, static_cast<uint8_t>(form % 9 + 1)});
        const PriorYearBytes bytes = WritePriorYearFile(prior);
        Write(program.Path() / "DATA.94F", bytes.data(), bytes.size());
        SetProgramDirectory(program.Path().string());
        return program.File("DATA.94F");
    }();
    const size_t split = size ? std::min<size_t>(size_t{data[0]} * 4, size) : 0;
    Write(program.Path() / "PERXLOC.DAT", data, split);
    Write(program.Path() / "PERName.X15", data + split, size - split);
    zusPriorYearTransfer transfer;
    if (transfer.AllocateWorkTables() != kStatusOk || transfer.ReadPriorYearFile(dataFile) != kStatusOk)
        __builtin_trap();
    if (transfer.ReadLocationRecord() == kStatusOk) {
        for (uint8_t form = 0; form <= 110; ++form)
            for (uint8_t copy = 0; copy <= 11; ++copy)
                transfer.SelectFormCopy(form, copy);
    }
    if (transfer.ReadNameList() == kStatusOk && transfer.copyCounts.size() > 40)
        __builtin_trap();
    transfer.BuildActivityBlocks();
    return 0;
}
