// Arbitrary bytes as PERName.X15 over a data file in which every form is present in one to nine copies: the list
// keeps at most its 40 places and the copy counts never pass their table.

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
        for (uint8_t form = 1; form <= 108; ++form)
            for (uint8_t copy = 1; copy <= form % 9 + 1; ++copy)
                prior.present.push_back({form, copy});
        const PriorYearBytes bytes = WritePriorYearFile(prior);
        Write(program.Path() / "DATA.94F", bytes.data(), bytes.size());
        SetProgramDirectory(program.Path().string());
        return program.File("DATA.94F");
    }();
    Write(program.Path() / "PERName.X15", data, size);
    zusPriorYearTransfer transfer;
    if (transfer.AllocateWorkTables() != kStatusOk || transfer.ReadPriorYearFile(dataFile) != kStatusOk)
        __builtin_trap();
    const zccStatus status = transfer.ReadNameList();
    if (transfer.copyCounts.size() > 40 || (status != kStatusOk && status != kStatusBadRecord))
        __builtin_trap();
    return 0;
}
