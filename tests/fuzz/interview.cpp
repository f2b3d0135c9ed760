// The interview over outside input. The first byte picks what the rest is:
//   0  the text layout of a script host, as an answer's snapshot restores it;
//   1  a stored interview state (main state, then histories), which is then stepped;
//   2-4  edits (a 16-bit offset and a byte each) of block 3300, 3305 or 3310 of the definitions, over which a whole
//        interview is run, stepped back, saved and restored.
// Nothing may crash or hang, and what reads without failure must write again.

#include "calc/zCalcRecalcManager.h"
#include "formdefs/zccResourceHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "formdefs/zfdLoadedResource.h"
#include "foundation/zccMemoryStream.h"
#include "foundation/zccResourceModule.h"
#include "interview/zinConditionTopic.h"
#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "interview/znvFormSetRecords.h"
#include "returndata/zfsFormSet.h"
#include "tests/fuzz/memoryfiles.h"
#include "tests/returndata/support/testreturn.h"
#include "tools/formc/compiler.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

const char* const kDefinitions = R"(
set TEST {
    topic "Liste" {
        item "Eins" "G" "Eins"
        item "Zwei" "G" "Zwei"
    }
    group "G" {
        node "Eins" {
            var n = 0
            var art = "a"
            ask "Eins", "Wie viele?" on MAIN.ZAHL { edit "Zahl" into ZAHL width 4; radio "Art" into art choices "a", "b" }
            while n < MAIN.ZAHL and n < 5 {
                n = n + 1
                call "Unten"(n)
            }
            done "Liste" "Eins"
        }
        subnode "Unten"(k) {
            ask "Unten", "Nummer " & k { button "Ja"; button "Nein" right }
            if answer = "Ja" {
                MAIN.TEXT = "ja " & k
            }
        }
        node "Zwei" {
            var wahl = "x"
            pause 1
            ask "Zwei" { list "Liste" into wahl style 1 choices "x", "y", "z" }
            done "Liste" "Zwei"
        }
    }
}
form MAIN main in TEST {
    field ZAHL integer "Zahl"
    field TEXT text "Text"
}
)";

const char* const kAnswers[] = {"", "Ja", "Nein", "Weiter"};

struct Product {
    Product() : product(kDefinitions, zCalcRecalcManager::Create), files(formc::Compile(kDefinitions)) {
        InstallMessageList(product.environment);
        zfsFormSet& formSet = product.NewReturn();
        definition = formSet.GetDefinition();
        delete formSet.GetReturnFile();
    }

    // Rewrites in place the definition files that hold a block of the type and makes the form set's definition read
    // them anew, without starting the environment again: the catalogue knows the files by name and header, and
    // neither changes.
    void Replace(const formc::DefinitionFiles& definitions, uint16_t type) {
        for (const auto& [name, resources] : definitions) {
            if (std::ranges::any_of(resources, [type](const auto& entry) { return entry.first.first == type; }))
                formc::WriteDefinitionFile(resources, product.program.FormsPath() / name);
        }
        zfdResourceRef::CloseSharedModule();
        zccResourceModule::CloseUnusedFiles();
        definition->ReleaseUnused();
    }

    TestEnvironment product;
    formc::DefinitionFiles files;
    // The catalogue's, kept for all inputs.
    const zfdFormSetDef* definition = nullptr;
};

// Owned by the fuzz process: made at the first input and kept for all of them, so that each input only replaces
// what it changes; it goes when the process ends.
Product& TheProduct() {
    static Product product;
    return product;
}

std::string Written(const std::function<void(zccStatus&, zccStream&)>& write, zccStatus& status) {
    zccChunkBuffer buffer;
    {
        zccMemoryOutStream out(status, buffer, zccStreamMode::Text);
        write(status, out);
        out.Flush();
    }
    return std::string(AsText(buffer.Contents()));
}

zccChunkBuffer BufferOf(ByteSpan bytes) {
    zccStatus status = kStatusOk;
    zccChunkBuffer buffer;
    if (!bytes.empty())
        buffer.Write(status, bytes);
    buffer.Rewind();
    return buffer;
}

// Runs, answers, goes back now and then, saves and restores.
void Drive(zinInterview& interview, ByteSpan choices) {
    uint16_t mode = 0, finished = 0, marked = 0;
    for (size_t i = 0; i < 40 && !finished; ++i) {
        const uint8_t choice = i < choices.size() ? choices[i] : 0;
        if (choice % 7 == 6) {
            interview.Back();
            continue;
        }
        if (choice % 11 == 10 && interview.GetStateId() != 0) {
            interview.SaveState();
            interview.RestoreState();
            continue;
        }
        if (interview.Step(zccString(kAnswers[choice % std::size(kAnswers)]), mode, finished, marked) != kStatusOk)
            break;
        zinInterview::DialogInfo info;
        zccStatus status = kStatusOk;
        interview.GetDialogInfo(status, info);
    }
}

void ReadHost(zfsFormSet& formSet, ByteSpan bytes) {
    zinScriptHost host;
    host.SetContext(&formSet);
    zccStatus status = kStatusOk;
    zccChunkBuffer buffer = BufferOf(bytes);
    zccMemoryInStream in(status, buffer, zccStreamMode::Text);
    host.ReadText(status, in);
    if (status != kStatusOk)
        return;
    const std::string text = Written([&](zccStatus& s, zccStream& out) { host.WriteText(s, out); }, status);
    if (status != kStatusOk)
        std::abort();
    zinScriptHost again;
    again.SetContext(&formSet);
    zccChunkBuffer copy = BufferOf(AsBytes(text));
    zccMemoryInStream in2(status, copy, zccStreamMode::Text);
    again.ReadText(status, in2);
    if (status != kStatusOk)
        std::abort();
}

void ReadState(zfsFormSet& formSet, ByteSpan bytes) {
    zccStatus status = kStatusOk;
    zinInterview interview(status, formSet, 0);
    zccChunkBuffer buffer = BufferOf(bytes);
    zccMemoryInStream in(status, buffer, zccStreamMode::Text);
    interview.ReadText(status, in);
    interview.ReadHistories(status, in);
    if (status != kStatusOk)
        return;
    Drive(interview, bytes.subspan(0, std::min<size_t>(bytes.size(), 8)));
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

// What the definition reads must be the edited block, or the inputs would run over the shipped one.
void ExpectBlock(const zfdDefinition& definition, uint16_t type, const Bytes& expected) {
    zccResourceHandle handle(&definition, type);
    if (handle.Load() == kStatusOk && !std::ranges::equal(handle.GetData(), expected))
        std::abort();
}

void RunOverEditedBlock(uint16_t type, ByteSpan edits) {
    Product& product = TheProduct();
    formc::DefinitionFiles files = product.files;
    Bytes edited;
    for (auto& [name, resources] : files) {
        for (auto& [key, data] : resources) {
            if (key.first == type)
                edited = data = Edited(data, edits);
        }
    }
    product.Replace(files, type);
    ExpectBlock(*product.definition, type, edited);
    zfsFormSet* made = nullptr;
    try {
        // Definitions that cannot be attached are no failure of the interview.
        made = &product.product.NewReturn();
    } catch (const std::runtime_error&) {
    }
    if (made) {
        zfsFormSet& formSet = *made;
        zccStatus status = kStatusOk;
        auto interview = std::make_unique<zinInterview>(status, formSet, 7);
        auto builder = std::make_unique<zinNavigator>(formSet);
        for (const char* item : {"Eins", "Zwei"})
            builder->AddTopicFromChecklist(zccString("Liste"), zccString(item));
        interview->Start(status, std::move(builder));
        if (status == kStatusOk)
            Drive(*interview, edits);
        interview.reset();
        delete formSet.GetReturnFile();
    }
    product.Replace(product.files, type);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    KeepTemporaryFilesInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const ByteSpan rest(data + 1, size - 1);
    constexpr uint16_t kBlocks[] = {3300, 3305, 3310};
    Product& product = TheProduct();
    switch (data[0] % 5) {
    case 0:
    case 1: {
        zfsFormSet& formSet = product.product.NewReturn();
        if (data[0] % 5 == 0)
            ReadHost(formSet, rest);
        else
            ReadState(formSet, rest);
        delete formSet.GetReturnFile();
        break;
    }
    default:
        RunOverEditedBlock(kBlocks[data[0] % 5 - 2], rest);
        break;
    }
    return 0;
}
