// Arbitrary bytes as PERXFER.TBL, walked into a small US return from a prior-year file that fills lines, texts,
// copies and lists: every record kind, rule kind and copy mode the bytes name runs, and the walk ends.

#include "platform/kernel/module.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"
#include "tests/support/prioryearfiles.h"
#include "usreturn/zusPriorYearTransfer.h"

#include <fstream>

namespace {

constexpr std::string_view kDefinitions = R"(
    set US96 { lead_form F1040; display_name "US" }
    form F1040 main {
        field NAME text; field MARK text; field WAGES money; field DEPS integer; field RATE decimal3
        field WHOLE amount; field LINKED link opens FSCHC; line ROWS rows 5 { field ROWV integer }
    }
    form FSCHB attachment { copies 1; line L1 rows 13 { field L1DSC text; field L1TYP text; field L1AMT money } }
    form FSCHC attachment { copies 4; field BNAME text; field CARO amount }
    form FSCHE1 attachment { copies 5; line ADDR rows 3 { field ADDR text; field RENTS amount } }
    form FEOWN associated of FSCHE1 { line SHARE rows 3 { field PCT integer } }
    form F6252 attachment { copies 4; field SALE amount }
    form ITEM itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT money } }
    form ITEMD itemization { field TTL text output; line LINES rows unlimited { field DESC text; field AMT amount } }
)";

void Write(const std::filesystem::path& path, const PriorYearBytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Owned by the fuzz process: the product, its program directory with the side files, and the prior-year file,
    // made at the first input and kept for all of them; each input walks into a new form set.
    static TestEnvironment product(kDefinitions);
    static const std::string dataFile = [] {
        PriorYearData prior;
        prior.testMode = 1;
        for (uint16_t line = 1; line <= 7500; line += 7)
            prior.amounts[line] = line % 13 - 6;
        for (uint16_t line = 1; line <= 1000; line += 3)
            prior.reals[line] = line / 7.0;
        for (uint16_t line = 1; line <= 3300; line += 5)
            prior.texts[line] = line % 2 ? "X" : "03/15/95";
        for (uint8_t copy = 1; copy <= 9; ++copy)
            prior.copyTexts[{3299, copy}] = "copy";
        for (uint8_t form = 1; form <= 108; form += 2)
            prior.present.push_back({form, static_cast<uint8_t>(form % 9 + 1)});
        prior.lineFlags = {{8, 1}, {15, 2}};
        prior.lists = {{{"one", 1}, {"two", 2}}, {{"three", 3}}};
        Write(product.program.Path() / "PERXLOC.DAT", WriteLocationFile({{5, 1, 2}, {81, 3, 4, 5, 6}}));
        Write(product.program.Path() / "PERName.X15", WriteNameList({{"FSCHC", 5}, {"F2106", 14}}));
        const std::filesystem::path path = product.program.Path() / "DATA.94F";
        Write(path, WritePriorYearFile(prior));
        return path.string();
    }();
    std::ofstream(product.program.Path() / "PERXFER.TBL", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    zfsFormSet& formSet = product.NewReturn("US96");
    zccString path(dataFile);
    zccString none;
    zusPriorYearTransfer transfer = zusPriorYearTransfer::zusPriorYearTransferWithOwner(formSet);
    static_cast<void>(transfer.Run(path, none, 0, 0, true, false));
    delete formSet.GetReturnFile();
    product.Calc().TakeChanges();
    return 0;
}
