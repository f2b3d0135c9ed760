// A 1040PC print run of a 30-page return on the character grid: page 1, 140 copies of a form of 30 entries each in
// three columns a page, and the voucher. Both passes run, the count and the draw, as every print does.

#include "tests/support/files.h"
#include "usreturn/print1040pc/zus1040PCDevicePrinter.h"
#include "usreturn/print1040pc/zusGridDevice.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int kCopies = 140;
constexpr int kEntries = 30;

std::string DataFile() {
    std::string text =
        "TALDOR97 US PERSONAL\nFormset=S1995US1040PER~\nErrors=0~\n"
        "**\nFINFOWKS\n*\n__POR__=1~\nEF2=1~\nTFN=John~\nTLN=Smith~\nTSSN=123456789~\n**\n*\n"
        "**\n1040\n*\n__POR__=1~\nL22=50000~\nL54=9000~\nL61=8000~\nL65=1000~\n**\n*\n";
    for (int copy = 1; copy <= kCopies; ++copy) {
        text += "**\nSCHX-" + std::to_string(copy) + "\n*\n__POR__=1~\n";
        for (int entry = 1; entry <= kEntries; ++entry)
            text += "L" + std::to_string(entry) + "=" + std::to_string(copy * 1000 + entry) + ".49~\n";
        text += "**\n*\n";
    }
    return text + "**\n**\n";
}

void PrintThirtyPages(benchmark::State& state) {
    TempDirectory module;
    std::filesystem::copy(SourcePath("tests/fixtures/print1040pc/module"), module.Path());
    WriteWholeFile(module.File("WhatToDo"), "SCHX.def\tSCHEDULE X\t.\t1A\tSCHX\t0\t0\t1\t999\n");
    std::string define;
    for (int entry = 1; entry <= kEntries; ++entry)
        define +=
            std::to_string(entry) + (entry % 3 ? "\tTL\tAMOUNT\tNM\tL" : "\tNM\tL") + std::to_string(entry) + "\n";
    WriteWholeFile(module.File("SCHX.def"), define);
    WriteWholeFile(module.File("return.dat"), DataFile());
    zusGridDevice device;
    zus1040PCDevicePrinter printer(device);
    zusPrintStatus status;
    printer.Open(status, 1, module.Path().string());
    int pages = 0;
    for (auto _ : state) {
        device.Clear();
        std::string message;
        printer.PrintReturn(status, message, 1, module.File("return.dat"), false);
        if (!status.IsCode(14))
            throw std::runtime_error(message);
        pages = printer.PagesCounted();
    }
    printer.Close(status);
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(
        static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PrintThirtyPages)->Unit(benchmark::kMillisecond);

} // namespace
