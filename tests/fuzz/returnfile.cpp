// Opens arbitrary bytes as a return, binary or text, and as the shared file. What loads must also save, in both
// layouts, and the binary file it gives must load again. The program's message list takes what the return's error
// lists hold, and must be empty again once the return is gone.

#include "auditor/zrvChoice.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/ztfWhatIfStatus.h"
#include "import/zbwPersistFileData.h"
#include "import/zgiPersistentData.h"
#include "import/zimConversionSource.h"
#include "interview/znvFormSetRecords.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsMessageList.h"
#include "shell/zgdPersistentStatus.h"
#include "tests/returndata/support/returnfiles.h"

#include <cstdlib>

namespace {

void UseReturn(TestEnvironment& product, const std::string& path) {
    const OpenedReturn opened(product, path);
    if (opened.file->FormSetCount() == 0)
        return;
    zfsImageStream text(zccStreamMode::Text);
    opened.file->SaveText(text, false, false);

    zfsImageStream binary;
    if (opened.file->SaveBinary(binary) != kStatusOk)
        return;
    const std::string copy = path + ".copy";
    WriteWholeFile(copy, AsText(binary.Image()));
    if (!IsUsableLoad(OpenedReturn(product, copy).status))
        std::abort();

    // Taking the forms away one by one follows every link and parent reference.
    for (zfsFormSet& formSet = *opened.file->FormSetAt(0); formSet.FormCount() > 0;)
        delete formSet.FormAt(0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestEnvironment product(kFilingDefinitions);
    // The records that no code of the tests makes are read as the program reads them.
    static const bool installed = (InstallMessageList(product.environment), zgiPersistentData::Info(),
                                   zbwPersistFileData::Info(), zimConversionSource::Info(), zrvChoice::Info(),
                                   zclEntityLetter::Info(), ztfWhatIfStatus::Info(), zgdPersistentStatus::Info(), true);
    static_cast<void>(installed);
    const std::string path = product.program.Path() / "input.ste";
    const std::filesystem::path shared = product.program.Path() / "HVSHRFRM";
    WriteWholeFile(path,
                   WithChecksum(std::string(AsText({data, size})), product.Context().GetCatalogue()->GetChecksum()));

    std::filesystem::remove(shared);
    UseReturn(product, path);

    std::filesystem::rename(path, shared);
    zfsReturnFile& file = product.NewEmptyReturn();
    AddFormSet(file, "BUND");
    delete &file;

    product.Calc().TakeEvents();
    if (product.environment.GetAlertingErrorList()->Count() != 0)
        std::abort();
    if (GetValueHeapRegistry().GetCount() != 1 || GetSharedValueHeap().GetItemCount() != 0)
        std::abort();
    return 0;
}
