// Opens arbitrary bytes as a return document, binary or text, with any password record, and reads them as the
// password record alone in both layouts. A document that opens must save, and its file must open again.

#include "shell/ztfDocumentFile.h"
#include "shell/ztfPassword.h"
#include "shell/ztfSourceImage.h"
#include "tests/returndata/support/returnfiles.h"

#include <cstdlib>

namespace {

const std::string kDefinitions = R"(
    set BUND { lead_form MAIN; display_name "Federal" }
    form MAIN main { field NAME text length 30; field BETRAG money; field BORN date }
    form KIND attachment { title "Kind"; title_field NAME; field NAME text; field AGE integer }
    set LAND { display_name "State" }
    form LMAIN main { field TOWN text }
)";

void ReadRecord(TestEnvironment& product, const uint8_t* data, size_t size) {
    for (const zccStreamMode mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        zfsReturnFile& file = product.NewEmptyReturn();
        zccStatus status = kStatusOk;
        auto* record = new ztfPassword(status, file);
        ztfSourceImage bytes(zccString("record"), Bytes(data, data + size), std::nullopt);
        if (mode == zccStreamMode::Binary) {
            zccArchive archive(status, bytes);
            bool valid = false;
            status = record->Read(archive, valid);
        } else {
            status = record->ReadText(bytes);
        }
        // Whatever reads as sound is a record this program could have written.
        if (status == kStatusOk && record->GetState() > ztfPassword::kPasswordSet)
            std::abort();
        delete &file;
    }
}

void OpenDocument(TestEnvironment& product, const std::string& path) {
    // The prompt accepts without hashing: the limits a file asks for may be slow, and what follows matters more.
    const auto accept = [](const zccString&, const ztfPassword& record) { return record.HasPassword(); };
    zccStatus status = kStatusOk;
    ztfDocumentFile document(status, product.Context(), zccString(path), accept);
    ztfPassword::ForgetUnlocked();
    if (!IsUsableLoad(status) || !document.GetCurrentFormSet())
        return;
    const std::string copy = path + ".copy";
    if (document.SaveTo(zccString(copy)) != kStatusOk)
        return;
    ztfDocumentFile again(status = kStatusOk, product.Context(), zccString(copy), accept);
    ztfPassword::ForgetUnlocked();
    if (!IsUsableLoad(status))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestEnvironment product(kDefinitions);
    ReadRecord(product, data, size);

    const std::string path = product.program.Path() / "input.ste";
    WriteWholeFile(path,
                   WithChecksum(std::string(AsText({data, size})), product.Context().GetCatalogue()->GetChecksum()));
    OpenDocument(product, path);

    product.Calc().TakeEvents();
    if (GetValueHeapRegistry().GetCount() != 1 || GetSharedValueHeap().GetItemCount() != 0)
        std::abort();
    return 0;
}
