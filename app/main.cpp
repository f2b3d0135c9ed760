#include "calc/zCalcRecalcManager.h"
#include "interview/znvFormSetRecords.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsProductContext.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr std::string_view kBuildCacheSwitch = "/BUILDCACHE";
constexpr size_t kIndent = 2;

int16_t PrintMessage(zccStatus&, const zccString& text, const zccString&, uint16_t, int16_t defaultAnswer) {
    std::cerr << AnsiToUtf8(text) << '\n';
    return defaultAnswer;
}

std::string ListFormNames(const zfdFormIndexEntry& section) {
    std::string list;
    for (const zccNameKey& name : section.CollectFormNames())
        list += (list.empty() ? "" : ", ") + name.ToText();
    return list;
}

zccStatus PrintOutline(zfdFormIndex& index, const zfdFormSetDef& formSet) {
    zccStatus status = index.AttachFormSet(formSet);
    if (status != kStatusOk)
        return status;
    std::cout << AnsiToUtf8(formSet.GetTitle()) << " (" << AnsiToUtf8(formSet.GetNameString()) << ")\n";
    for (const zfdFormIndexEntry& section : zfdFormIndexIterator(status, formSet, index)) {
        std::cout << std::string((section.depth + 1) * kIndent, ' ') << AnsiToUtf8(section.title) << " ("
                  << AnsiToUtf8(ListFormNames(section)) << ")\n";
    }
    index.DetachFormSet(formSet);
    return status;
}

zccStatus PrintOutlines(const zfdProductEnvironment& environment) {
    for (const zfdFormSetDef* formSet : environment.GetProductContext()->GetCatalogue()->GetFormSetDefs()) {
        if (const zccStatus status = PrintOutline(*environment.GetFormIndex(), *formSet))
            return status;
    }
    std::cout << "\nDie Fensteroberfläche ist noch nicht gebaut.\n";
    return kStatusOk;
}

zccStatus Run(bool onlyBuildCaches) {
    zfdProductEnvironment environment;
    environment.SetHooks({.message = PrintMessage});
    environment.SetRecalcManagerFactory(zCalcRecalcManager::Create);
    InstallMessageList(environment);
    zccStatus status = environment.PreOpenHook();
    if (status == kStatusOk)
        status = environment.Open(nullptr, onlyBuildCaches);
    if (!environment.IsOpen())
        return status;

    status = onlyBuildCaches ? kStatusOk : PrintOutlines(environment);
    const zccStatus shutdownStatus = environment.Shutdown();
    return status != kStatusOk ? status : shutdownStatus;
}

} // namespace

int main(int argc, char** argv) {
    const zccStatus status = Run(argc == 2 && argv[1] == kBuildCacheSwitch);
    if (status == kStatusOk)
        return EXIT_SUCCESS;
    std::cerr << "Taldor97 kann nicht gestartet werden (Fehler " << status << ").\n";
    return EXIT_FAILURE;
}
