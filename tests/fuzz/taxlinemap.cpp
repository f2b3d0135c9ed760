// Reads arbitrary bytes as the line file and as the help-text file of the link feature's tax-line map, whole and as
// the map of one form, and asks the map for every code and place it holds.

#include "import/zimTaxLineMap.h"
#include "tests/support/files.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDirectory directory;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes serve as both files, so that help lines meet the entries they name.
    WriteWholeFile(directory.File("tax.scd"), bytes);
    WriteWholeFile(directory.File("tax.thp"), bytes);
    zccStatus status = kStatusOk;
    const zimTaxLineMap whole(directory.File("tax.scd"), directory.File("tax.thp"), status);
    const auto form =
        zimTaxLineMap::zimTaxLineMapForForm("kso", directory.File("tax.scd"), directory.File("tax.thp"), status);
    const zimTaxLineMap* const maps[] = {&whole, form.get()};
    for (const zimTaxLineMap* map : maps) {
        std::string text;
        for (uint16_t at = 0; at <= map->Count(); ++at) {
            const uint16_t number = map->NumberAt(at);
            if (at < map->Count() && (number == 0 || !map->FindEntry(number)))
                __builtin_trap();
            map->TextAt(at, text);
            map->HelpTextAt(at, text);
            map->GetFormText(number, text);
            map->GetLineText(map->MapNumber(number), text);
            if (text.size() > zimReadMapLine::kMaxLine)
                __builtin_trap();
        }
    }
    return 0;
}
