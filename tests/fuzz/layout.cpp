// Paints, hit-tests and walks a form whose layout block is the input. The first byte picks the block; the other
// blocks of the form are those the compiler writes for it.

#include "formdefs/zfdFormDef.h"
#include "tests/formview/layoutprobe.h"
#include "tests/returndata/support/returnfiles.h"

#include <cstdlib>

namespace {

constexpr uint16_t kTypes[] = {9101, 9106, 9111, 9116, 9121, 9126, 9136, 9141};
constexpr uint16_t kId = 1;

struct Probe {
    Probe() {
        for (const auto& [key, data] : layoutprobe::MainBlocks()) {
            if (key.second == 2)
                blocks[{key.first, kId}] = data;
        }
    }

    TestEnvironment product{layoutprobe::WithBlock(0, {})};
    formc::Resources blocks;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Probe probe;
    if (size == 0)
        return 0;
    formc::Resources resources = probe.blocks;
    resources[{kTypes[data[0] % std::size(kTypes)], kId}].assign(data + 1, data + size);
    const std::filesystem::path path = probe.product.program.Path() / "BLOCKS";
    formc::WriteDefinitionFile(resources, path);

    const zfdDefinitionFile blocks{FileInDirectory(DirectoryPath(probe.product.program.Path()), "BLOCKS")};
    zfdFormDef definition({.name = "MAIN"});
    definition.AddResourceRef({blocks, kId});
    zfsReturnFile& file = probe.product.NewEmptyReturn();
    zfsFormSet& formSet = AddFormSet(file, "DEMO");
    zccStatus status = kStatusOk;
    if (zfsForm* form = zfsForm::zfsFormFromDefinition(status, formSet, definition))
        layoutprobe::UseLayout(*form);
    while (formSet.FormCount() > 0)
        delete formSet.FormAt(0);
    delete &file;
    zfdResourceRef::CloseSharedModule();
    zccResourceModule::CloseUnusedFiles();
    probe.product.Calc().TakeEvents();
    return 0;
}
