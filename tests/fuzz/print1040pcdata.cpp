// Reads arbitrary bytes as a 1040PC return data file and looks up the forms and items that a print run asks for.

#include "usreturn/print1040pc/zusReturnData.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zusReturnData file;
    if (file.Read(std::string(reinterpret_cast<const char*>(data), size)) != 0)
        return 0;
    static_cast<void>(file.HeaderItem("Formset"));
    static_cast<void>(file.HeaderItem("Errors"));
    for (int form = file.FindForm("FINFOWKS"); form >= 0; form = file.FindForm("FINFOWKS", form + 1))
        static_cast<void>(zusReturnData::Value(file.Item(form, "EF2")));
    for (size_t form = 0; form < file.Forms().size(); ++form) {
        const zusReturnData::Form& entry = file.Forms()[form];
        if (entry.firstItem > entry.endItem)
            __builtin_trap();
        static_cast<void>(file.Item(static_cast<int>(form), "L1"));
        static_cast<void>(file.FindForm(entry.name, static_cast<int>(form)));
    }
    return 0;
}
