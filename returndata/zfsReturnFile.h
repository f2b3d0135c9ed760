#pragma once

#include "foundation/zccObjectArray.h"
#include "foundation/zccPath.h"
#include "foundation/zccPersistentOwner.h"
#include "foundation/zccTextView.h"
#include "returndata/zfsFormSetFile.h"

#include <optional>

class zfdCatalog;
class zfsForm;
class zfsFormSet;
class zfsProductContext;

// Where the user is. What does not exist is null or 0.
struct zfsCurrentPosition {
    zfsFormSet* formSet = nullptr;
    zfsForm* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
};

// One tax return. It owns its form sets and its records. Made with new, it is deleted at the latest with the
// product context, which lists it for as long as it lives.
class zfsReturnFile final : public zfsFormSetFile, public zccReturnFileOwner {
public:
    static constexpr uint16_t kClassId = 306;

    zfsReturnFile(zccStatus& status, zfsProductContext& context);
    ~zfsReturnFile() override;

    uint16_t ClassId() const override { return kClassId; }

    zfsProductContext& GetProductContext() const { return m_context; }
    zfdCatalog& GetCatalogue() const { return m_catalogue; }
    // Null when the product has no shared forms.
    const zccPath* GetSharedPath() const { return m_sharedPath ? &*m_sharedPath : nullptr; }

    uint16_t GetHeaderWord() const override { return m_headerWord; }
    void SetHeaderWord(uint16_t word) { m_headerWord = word; }

    const zccObjectArray<zfsFormSet>& GetFormSetList() const { return m_formSets; }
    size_t FormSetCount() const override { return m_formSets.Count(); }
    zfsFormSet* FormSetAt(size_t index) const { return m_formSets.At(index); }
    zfsFormSet* FindFormSetByName(zccTextView name) const;
    zfsFormSetBase* NewFormSet(zccStatus& status) override;
    // A form set calls these two itself.
    zccStatus AddFormSet(zfsFormSet& formSet, bool loadShared);
    void RemoveFormSet(zfsFormSet& formSet);

    zfsFormSet* GetActiveFormSet() const { return m_activeFormSet; }
    void SetActiveFormSet(zfsFormSet* formSet) { m_activeFormSet = formSet; }
    zfsCurrentPosition GetCurrentPosition() const;

    zfsRecordList& GetRecordList() { return Records(); }
    zccPersistentBase* FindRecordByType(uint16_t classId) const { return Records().Find(classId); }
    void OnRecordModified() override { SetModified(); }

private:
    zfsFormSetBase* FormSetBaseAt(size_t index) const override;

    zfsProductContext& m_context;
    zfdCatalog& m_catalogue;
    std::optional<zccPath> m_sharedPath;
    zccObjectArray<zfsFormSet> m_formSets;
    zfsFormSet* m_activeFormSet = nullptr;
    uint16_t m_headerWord = 0;
};
