// File streams against the C library on the same megabyte. Each benchmark times both sides in turn; its counter
// "ratio" is the stream's time over the C library's.

#include "foundation/zccFileStream.h"
#include "tests/support/files.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr size_t kFileSize = 1 << 20;

template <typename Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename StreamWork, typename PlainWork>
void Compare(benchmark::State& state, StreamWork stream, PlainWork plain) {
    double streamSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const double seconds = SecondsOf(stream);
        state.SetIterationTime(seconds);
        streamSeconds += seconds;
        plainSeconds += SecondsOf(plain);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
    state.counters["ratio"] = streamSeconds / plainSeconds;
}

// Pieces of four bytes go as numbers, larger ones as blocks.
void Write(benchmark::State& state) {
    const TempDirectory directory;
    const std::string path = directory.File("data");
    const Bytes piece(state.range(0), 7);
    const auto stream = [&] {
        zccStatus status = kStatusOk;
        zccFileOutStream out(status, path, zccStreamMode::Binary);
        for (size_t done = 0; done < kFileSize; done += piece.size())
            piece.size() == sizeof(uint32_t) ? out.PutULong(0x07070707) : out.PutBlock(piece);
        if (out.Commit() != kStatusOk)
            state.SkipWithError("write failed");
    };
    Compare(state, stream, [&] {
        FILE* file = std::fopen(path.c_str(), "w");
        for (size_t done = 0; done < kFileSize; done += piece.size())
            std::fwrite(piece.data(), 1, piece.size(), file);
        std::fclose(file);
    });
}

void Read(benchmark::State& state) {
    const TempDirectory directory;
    const std::string path = directory.File("data");
    WriteWholeFile(path, std::string(kFileSize, 7));
    Bytes piece(state.range(0));
    const auto stream = [&] {
        zccStatus status = kStatusOk;
        zccFileInStream in(status, path, zccStreamMode::Binary);
        for (uint32_t number = 0; in.Status() == kStatusOk;) {
            if (piece.size() == sizeof(number))
                in.GetULong(number);
            else
                in.GetBlock(piece);
        }
    };
    Compare(state, stream, [&] {
        FILE* file = std::fopen(path.c_str(), "r");
        while (std::fread(piece.data(), 1, piece.size(), file) > 0) {
        }
        std::fclose(file);
    });
}

BENCHMARK(Write)->Arg(4)->Arg(256)->Arg(65536)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Read)->Arg(4)->Arg(256)->Arg(65536)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
