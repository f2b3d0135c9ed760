#include "tests/fuzz/print1040pcmodule.h"

#include "tests/support/files.h"
#include "usreturn/print1040pc/zus1040PCDevicePrinter.h"
#include "usreturn/print1040pc/zusGridDevice.h"

#include <filesystem>

void RunWithModuleFile(std::string_view fileName, const uint8_t* data, size_t size) {
    // A copy of the fixture module and the data file, made once and kept for the life of the fuzz process; only the
    // fuzzed file is written again for each input.
    static TempDirectory s_module;
    static const bool s_copied = [] {
        std::filesystem::copy(SourcePath("tests/fixtures/print1040pc/module"), s_module.Path());
        std::filesystem::copy(SourcePath("tests/fixtures/print1040pc/data/single.dat"), s_module.File("return.dat"));
        return true;
    }();
    static_cast<void>(s_copied);
    WriteWholeFile(s_module.File(fileName), std::string_view(reinterpret_cast<const char*>(data), size));
    zusGridDevice device;
    zus1040PCDevicePrinter printer(device);
    zusPrintStatus status;
    std::string message;
    printer.Open(status, 1, s_module.Path().string());
    printer.PrintReturn(status, message, 1, s_module.File("return.dat"), true);
    printer.Close(status);
    if (printer.BlocksInUse() != 0 || message.empty())
        __builtin_trap();
}
