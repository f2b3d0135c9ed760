#include "import/zimFormListCheck.h"

#include "formdefs/zfdBlock3200.h"
#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdFormSetDef.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsProductContext.h"

zimFormListCheck::zimFormListCheck(zccStatus& status, zccTextView sourceName, zccTextView targetName, uint16_t kind,
                                   bool keepSelf) {
    status = Build(sourceName, targetName, kind, keepSelf);
}

zccStatus zimFormListCheck::GetEntry(uint16_t index, zimProductNames& entry) const {
    if (index >= m_entries.size())
        return kStatusBadIndex;
    m_entries[index].CopyTo(entry);
    return kStatusOk;
}

zccStatus zimFormListCheck::Build(zccTextView sourceName, zccTextView targetName, uint16_t kind, bool keepSelf) {
    zfdProductEnvironment* environment = GetProductEnvironment();
    zfsProductContext* context = environment ? environment->GetProductContext() : nullptr;
    if (!context)
        return kStatusItemMissing;
    const zfdCatalog& catalogue = *context->GetCatalogue();
    if (targetName.empty()) {
        if (catalogue.GetFormSetDefs().empty())
            return kStatusNoOwningFormSet;
        for (zfdFormSetDef* definition : catalogue.GetFormSetDefs()) {
            if (const zccStatus status = AddEntriesOf(*definition, sourceName, kind, keepSelf))
                return status;
        }
        return kStatusOk;
    }
    zfdFormSetDef* definition = catalogue.FindFormSetDef(targetName);
    return definition ? AddEntriesOf(*definition, sourceName, kind, keepSelf) : kStatusItemMissing;
}

zccStatus zimFormListCheck::AddEntriesOf(zfdFormSetDef& definition, zccTextView sourceName, uint16_t kind,
                                         bool keepSelf) {
    zfdBlock3200 record(&definition);
    const uint16_t count = record.LoadAll(&definition);
    const zccString ownName = definition.GetNameString();
    for (uint16_t index = 0; index < count; ++index) {
        if (const zccStatus status = record.Load(index))
            return status;
        zccString source;
        record.ReadTextA(source);
        const bool accepted = sourceName.empty() || source.View() == sourceName;
        if (!accepted || (!keepSelf && source == ownName))
            continue;
        if (kind != kAnyKind && kind != record.GetWordA())
            continue;
        zccString display;
        record.ReadTextB(display);
        m_entries.emplace_back().Assign(source, &definition, display, index, record.GetWordA(), record.GetWordB(),
                                        record.GetWordC());
        record.Release();
    }
    return kStatusOk;
}
