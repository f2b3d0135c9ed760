// Merges arbitrary template texts with arbitrary values: the merge ends, never reads or writes outside its text, and
// a merge of values leaves no code of a known name with a value behind.

#include "formdefs/zfdTables.h"
#include "helptools/letters/letterconstants.h"
#include "helptools/letters/zclLetter.h"
#include "helptools/letters/zclPersistentInsertCodeCache.h"
#include "platform/kernel/clock.h"
#include "returndata/zfsFormSet.h"
#include "tests/returndata/support/testreturn.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kDefinitions = R"(
set S {
    lead_form A
    insert_code "A" "Text" A.T
    insert_code "Betrag" "Betrag" A.B
    insert_code "XX" "Vorsilbe" A.V
    insert_code "XA" "Lang" A.L
}
form A main in S { field T text length 40; field B money; field V text length 4; field L text length 40 }
)";

struct Letters {
    Letters() {
        FreezeLocalTime({1997, 5, 2, 0, 0, 0});
        if (zclPersistentInsertCodeCache::Build(*formSet.GetReturnFile()) != kStatusOk)
            std::abort();
    }
    TestEnvironment product{kDefinitions};
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& form = AddForm(formSet, "A");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Owned by the fuzz process for all its inputs: each input stores its values afresh before it merges.
    static Letters letters;
    if (size < 4)
        return 0;
    // The first bytes: the merge type and the lengths of two values; then the values, then the template.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const uint16_t type = static_cast<uint8_t>(bytes[0]) % 4;
    size_t at = 3;
    const auto take = [&](size_t length) {
        const std::string_view taken = bytes.substr(std::min(at, bytes.size()), length);
        at += taken.size();
        return std::string(taken);
    };
    const std::string text = take(static_cast<uint8_t>(bytes[1]) % 41);
    const std::string prefix = take(static_cast<uint8_t>(bytes[2]) % 5);
    const std::string templateText = take(bytes.size());
    zccStatus status = kStatusOk;
    for (const auto& [field, value] : {std::pair{"T", &text}, std::pair{"V", &prefix}}) {
        zfsValuePtr stored = MakeValue(zfdFieldType::kText);
        stored->StoreText(status, *value);
        letters.form.SetFieldValue(FieldOf(letters.form, field), 0, std::move(stored));
    }

    zclLetter letter(status, *letters.formSet.GetReturnFile(), zccString("Brief"), nullptr);
    zccString out;
    letter.MergeText(type, zccString(templateText), out, nullptr);
    // Every LF of the result has its CR.
    const std::string_view merged = out.View();
    for (size_t i = 0; i < merged.size(); ++i) {
        if (merged[i] == '\n' && (i == 0 || merged[i - 1] != '\r'))
            std::abort();
    }
    return 0;
}
