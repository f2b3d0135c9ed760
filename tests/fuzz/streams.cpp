// The first bytes choose a mode and a round of read operations, which is repeated over the rest as a file.

#include "foundation/zccChunkBuffer.h"
#include "foundation/zccFileStream.h"
#include "foundation/zccPackedRecord.h"
#include "foundation/zccTextRecordIO.h"
#include "tests/support/files.h"

namespace {

constexpr size_t kRoundLength = 8;
constexpr size_t kMaxOperations = 400;

template <typename Value>
void Get(zccStream& in, zccStream& (zccStream::*get)(Value&)) {
    Value value{};
    (in.*get)(value);
}

// Going back to where the stream says it is must show the same byte.
void CheckPosition(zccFileInStream& in) {
    if (in.Status() != kStatusOk)
        return;
    const uint8_t next = in.Peek();
    if (in.Seek(in.Tell()) != kStatusOk || in.Peek() != next)
        std::abort();
}

void Perform(zccFileInStream& in, uint8_t choice) {
    zccStatus status = kStatusOk;
    zccTextRecordIO records(status, in, choice);
    zccSwapArchive archive;
    zccStatus attached = kStatusOk;
    archive.Attach(attached, in);
    archive.SetSwap(choice >> 7);
    zccChunkBuffer chunks;
    Bytes block((choice >> 4) * (choice >> 4) * 20u);
    switch (choice % 14) {
    case 0:
        return Get(in, &zccStream::GetChar);
    case 1:
        return Get(in, &zccStream::GetShort);
    case 2:
        return Get(in, &zccStream::GetULong);
    case 3:
        return Get(in, &zccStream::GetFloat);
    case 4:
        return Get(in, &zccStream::GetDouble);
    case 5:
        in.GetBlock(block);
        return;
    case 6:
        records.ReadLine(status);
        return;
    case 7:
        records.ReadString(status);
        return;
    case 8:
        records.ReadStringRaw(status);
        return;
    case 9:
        return chunks.LoadFromStream(status, in);
    case 10:
        return chunks.LoadFromArchive(status, archive);
    case 11:
        zccPackedRecord(block).Read(archive);
        return;
    case 12:
        in.Seek(choice);
        return;
    default:
        return CheckPosition(in);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TempDirectory directory;
    ByteReader input({data, size});
    const zccStreamMode mode = input.U8() % 2 ? zccStreamMode::Text : zccStreamMode::Binary;
    const ByteSpan round = input.Take(kRoundLength);
    if (!input.Ok())
        return 0;
    WriteWholeFile(directory.File("input"), input.Text(input.Remaining()));
    zccStatus status = kStatusOk;
    zccFileInStream in(status, directory.File("input"), mode);
    for (size_t count = 0; count < kMaxOperations && in.ReadStatus() == kStatusOk; ++count)
        Perform(in, round[count % round.size()]);
    return 0;
}
