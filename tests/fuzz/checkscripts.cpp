// The check-script evaluator over damaged definitions. The first byte picks the block whose bytes the rest edits
// (a 16-bit offset and a byte each): the check groups (3400), the directory of the scripts (3405), the scripts
// (3410) or the program of the first group; and the mode: the auditor walks every group to its end, the interview
// asks for every script of the form. Nothing may crash or hang.

#include "calc/zCalcRecalcManager.h"
#include "formdefs/blocktypes.h"
#include "helptools/zclInsertCodeContext.h"
#include "interview/zfdCalcMessageList.h"
#include "interview/znvFormSetRecords.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsFieldCell.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"
#include "tools/formc/compiler.h"

#include <stdexcept>

namespace {

const char* const kDefinitions = R"(
set TEST {
    lead_form MAIN
    audit "Eins" "Erste Prüfung" words 0 1 0 {
        call MAIN.LEER()
        call ANLAGE.WERT(1)
        report_overrides
    }
    audit "Zwei" "Zweite Prüfung" {
        report_messages
        call MAIN.TIEF(3)
    }
    group "G" { node "Frage"(n) { } }
    scripts MAIN {
        script LEER about MAIN.BETRAG says "Der <MAIN.BETRAG> fehlt." leads_to "G" "Frage"(1) {
            if not present(MAIN.BETRAG) { report }
            report information
        }
        script TIEF(n) {
            if n > 0 { call TIEF(n - 1) }
        }
    }
    scripts ANLAGE {
        script WERT(k) about ANLAGE[k].WERT says "Bitte <ANLAGE[", k, "].WERT> prüfen." { report }
    }
}
form MAIN main in TEST {
    field BETRAG money "Betrag"
    field ZINS money "Zinsen"
}
form ANLAGE attachment in TEST {
    field WERT money "Wert"
}
)";

struct Product {
    Product() : product(kDefinitions, zCalcRecalcManager::Create), files(formc::Compile(kDefinitions)) {
        InstallMessageList(product.environment);
    }

    void Reinstall(const formc::DefinitionFiles& definitions) {
        zclReleaseInsertCodeTable();
        product.environment.Shutdown();
        for (const auto& [name, resources] : definitions)
            formc::WriteDefinitionFile(resources, product.program.FormsPath() / name);
        stamp += std::chrono::seconds(1);
        for (const auto& entry : std::filesystem::directory_iterator(product.program.FormsPath()))
            std::filesystem::last_write_time(entry.path(), stamp);
        product.environment.Open(nullptr, true);
        InstallMessageList(product.environment);
    }

    TestEnvironment product;
    formc::DefinitionFiles files;
    std::filesystem::file_time_type stamp = std::filesystem::file_time_type::clock::now();
};

// Owned by the fuzz process: made at the first input and kept for all of them, so that each input only replaces
// what it changes; it goes when the process ends.
Product& TheProduct() {
    static Product product;
    return product;
}

Bytes Edited(const Bytes& block, ByteSpan edits) {
    Bytes edited = block;
    for (size_t i = 0; i + 3 <= edits.size(); i += 3) {
        const size_t offset = (size_t{edits[i]} << 8 | edits[i + 1]) % (edited.size() + 1);
        if (offset == edited.size())
            edited.resize(offset / 2 + edits[i + 2] % 8); // also cut blocks short
        else
            edited[offset] = edits[i + 2];
    }
    return edited;
}

void Walk(zfsFormSet& formSet, uint16_t mode) {
    zccStatus status = kStatusOk;
    zclInsertCodeContext context(status, &formSet, GetProductEnvironment()->GetAlertingErrorList(), mode, 1);
    if (status != kStatusOk)
        return;
    if (mode == zclInsertCodeContext::kModeInterview) {
        for (const char* script : {"LEER", "TIEF", "WERT", "NOSUCH"}) {
            status = kStatusOk;
            for (int i = 0; i < 100 && context.FindByFormAndField(status, "MAIN", script); ++i) {
            }
        }
        return;
    }
    for (uint16_t group = 0; group < context.GetResultCount(); ++group) {
        status = kStatusOk;
        for (int i = 0; i < 100 && context.SelectEntry(status, group); ++i) {
        }
    }
    status = kStatusOk;
    while (context.FindPrevMatch(status)) {
    }
    while (context.FindNextMatch(status)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const ByteSpan edits(data + 1, size - 1);
    constexpr uint16_t kBlocks[] = {zfdBlockType::kScreenList, zfdBlockType::kProgramDirectory, zfdBlockType::kPrograms,
                                    zfdBlockType::kScreenProgramBase};
    const uint16_t type = kBlocks[data[0] % 4];
    const uint16_t mode = data[0] & 0x80 ? zclInsertCodeContext::kModeInterview : zclInsertCodeContext::kModeAuditor;
    Product& product = TheProduct();
    formc::DefinitionFiles files = product.files;
    for (auto& [name, resources] : files) {
        for (auto& [key, bytes] : resources) {
            if (key.first == type)
                bytes = Edited(bytes, edits);
        }
    }
    product.Reinstall(files);
    zfsFormSet* made = nullptr;
    try {
        // Definitions that cannot be attached are no failure of the evaluator.
        made = product.product.environment.IsOpen() ? &product.product.NewReturn() : nullptr;
    } catch (const std::runtime_error&) {
    }
    if (made) {
        zfsForm& main = AddForm(*made, "MAIN");
        Enter(main, "ZINS", "12", 0, kCellOverridden);
        AddForm(*made, "ANLAGE", 1);
        Walk(*made, mode);
        delete made->GetReturnFile();
    }
    product.Reinstall(product.files);
    return 0;
}
