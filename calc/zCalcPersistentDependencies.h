#pragma once

#include "calc/zCalcStoredGraph.h"
#include "foundation/zccPersistentBase.h"

#include <optional>

// The record by which a form's links are saved with a return, so that loading need not work them out again.
class zCalcPersistentDependencies final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1501;

    // Also gives the form set its zCalcPersisDepHelper.
    zCalcPersistentDependencies(zccStatus& status, zfsForm& form);

    const zccClassInfo& GetClassInfo() const override;
    zccStatus Write(zccStream& stream) override;
    // Not valid, and not read, when the form's links have been built from the definitions instead.
    zccStatus Read(zccArchive& archive, bool& valid) override;
    // Turns what was read into links, once all forms of the set are there.
    void ResolveLinks();

private:
    std::optional<zCalcStoredGraph> m_unresolved;
};

// A record of the form set without data. It is read after the forms, which is the moment to resolve their links.
class zCalcPersisDepHelper final : public zccPersistentBase {
public:
    static constexpr uint16_t kClassId = 1502;

    zCalcPersisDepHelper(zccStatus& status, zfsFormSet& formSet);

    const zccClassInfo& GetClassInfo() const override;
    // Not valid when the set has one already, which it has as soon as one of its forms has a dependency record.
    zccStatus Read(zccArchive& archive, bool& valid) override;
};
