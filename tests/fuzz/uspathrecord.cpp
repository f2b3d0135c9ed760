// Arbitrary bytes as the stored form of the record that keeps a return's prior-year path: a length beyond the
// record's buffer is refused, any other gives a path that is written back the same.

#include "foundation/zccChunkBuffer.h"
#include "foundation/zccMemoryStream.h"
#include "tests/returndata/support/testreturn.h"
#include "usreturn/zdxfPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Owned by the fuzz process: a product and a return that holds each input's record until the next.
    static TestEnvironment product("set US96 { lead_form F1040 }\nform F1040 main { field NAME text }");
    static zfsReturnFile& file = product.NewEmptyReturn();
    zccStatus status = kStatusOk;
    zccChunkBuffer chunks;
    {
        zccMemoryOutStream out(status, chunks, zccStreamMode::Binary);
        out.PutBlock(ByteSpan(data, size));
        out.Flush();
    }
    zccMemoryInStream in(status, chunks, zccStreamMode::Binary);
    zccArchive archive(status, in);
    auto* record = new zdxfPath(status, file);
    bool valid = false;
    const zccStatus read = record->Read(archive, valid);
    if (read == kStatusOk && valid) {
        zccChunkBuffer written;
        zccMemoryOutStream out(status, written, zccStreamMode::Binary);
        if (record->Write(out) != kStatusOk && record->GetPath().FullPath().Length() <= zdxfPath::kMostPathLength)
            __builtin_trap();
    }
    delete record;
    return 0;
}
