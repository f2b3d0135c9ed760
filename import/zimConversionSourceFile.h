#pragma once

// The return file a conversion reads: each stored form set it reads becomes a conversion container, which the reader
// of it owns. It was always written with other definitions than the program's.

#include "returndata/zfsFormSetFile.h"

class zfdFormSetDef;
class zimConversionContainer;

class zimConversionSourceFile final : public zfsFormSetFile {
public:
    zimConversionSourceFile(zfdFormSetDef* targetDefinition, uint16_t entryIndex)
        : m_definition(targetDefinition), m_entryIndex(entryIndex) {}

    // The stored form set of the entry, or the first without one, read from the attached stream. The codes of
    // forms and fields that the table does not list count as success. The container is the caller's.
    zimConversionContainer* ReadFormSet(zccStatus& status, const zfsNamedEntry* entry);

    size_t FormSetCount() const override { return 0; }
    zfsFormSetBase* NewFormSet(zccStatus& status) override;
    bool DefinitionsChanged() const override { return true; }

protected:
    zfsFormSetBase* FormSetBaseAt(size_t) const override { return nullptr; }

private:
    zfdFormSetDef* m_definition;
    uint16_t m_entryIndex;
    zimConversionContainer* m_made = nullptr;
};
