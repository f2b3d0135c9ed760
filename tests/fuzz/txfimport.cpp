// Reads arbitrary bytes as a TXF file and applies what it holds to a small return with an import map of every kind
// of code: single values, copy keys, rows in order, several values and dated values. Then the values go again and
// the forms the import made are taken away, which follows every itemization and copy tag it left.

#include "import/importconstants.h"
#include "import/zimTxfImportJob.h"
#include "tests/returndata/support/testreturn.h"

namespace {

constexpr std::string_view kDefinitions = R"(
    set DEMO {
        lead_form MAIN; display_name "Federal"; flags import
        import_link 100 MAIN GIFTS NOTE byte6 "+"
        import_link 200 JOB WAGE "" byte5 1 texts "N"
        import_link 210 JOB WAGE "" byte5 1 byte13 "C" texts "L"
        import_link 220 LOAN SUM BANK byte5 1 texts "D"
        import_link 300 MAIN COST WHAT byte13 "E" word7 1 byte6 "R"
        import_link 400 MAIN A1 "" byte11 2
        import_link 400 MAIN A2 "" part 2 byte6 "-"
        import_link 500 MAIN D1 "" byte11 8 texts "" "" "1/1/96" "6/30/96"
        import_link 500 MAIN Q1 "" part 2
        import_link 500 MAIN D1 "" part 3 texts "" "" "7/1/96" "12/31/96"
        import_link 500 MAIN Q1 "" part 4
        import_link 500 MAIN D1 "" part 5
        import_link 500 MAIN OPEN "" part 6
        import_link 500 MAIN D1 "" part 7
        import_link 500 MAIN Q1 "" part 8
    }
    form MAIN main {
        field GIFTS money; field NOTE text; line COSTS rows 3 { field WHAT text; field COST money }
        field A1 money; field A2 money; field D1 date; field Q1 money; field OPEN money
    }
    form JOB attachment { copies 2; title_field NAME; field NAME text; line WAGES rows 2 { field WAGE money } }
    form LOAN associated of JOB { copies 2; title_field BANK; field BANK text; field SUM money }
    form ITEM itemization { field TTL text output; line POSTEN rows 4 { field BELEG text; field BETRAG money } }
)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TestEnvironment product(kDefinitions);
    static zfsFormSet& formSet = product.NewReturn();
    if (formSet.FormCount() == 0)
        AddForm(formSet, "MAIN");
    zimTxfImportJob job(formSet);
    static_cast<void>(job.RunOn(std::string(reinterpret_cast<const char*>(data), size)));
    if (job.RemoveImportedValues(zimLinkKind::kTxf) != kStatusOk)
        __builtin_trap();
    while (formSet.FormCount() > 1)
        delete formSet.FormAt(formSet.FormCount() - 1);
    for (zfsForm* form : formSet.GetForms()) {
        while (form->GetChildren().Count() > 0)
            delete form->GetChildren().At(0);
    }
    product.Calc().TakeChanges();
    return 0;
}
