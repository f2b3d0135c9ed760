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

    // ---- Saving and loading (zfsReturnFileStorage.cpp)

    bool DefinitionsChanged() const override;
    zccStatus ListStoredFormSets(zfsNamedList& list);
    zccStatus ListStoredFormSetsChecked(zfsNamedList& list, zccStream& stream);
    // kStatusNotBinaryLayout for a text file, whose records come with its form sets.
    zccStatus ReadReturnRecords();
    // Loads a form set of the attached file and its shared forms; without an entry, or from a text file, all of them.
    zccStatus LoadFormSet(const zfsNamedEntry* entry, zccNameKey* errorForm = nullptr,
                          uint16_t loadMode = kLoadModeNormal);
    // The same; gives the form set when exactly one was added, also with a status that reports a loss.
    zfsFormSet* CreateFormSet(zccStatus& status, const zfsNamedEntry* entry, zccNameKey* errorForm = nullptr,
                              uint16_t loadMode = kLoadModeNormal);
    zccStatus LoadText(zccStream& stream, zccNameKey* errorForm, uint16_t loadMode) override;
    // Flushes the stream, which stays the caller's to commit, and then saves the shared file. Trouble with that
    // file must not cost the user the return: it is shown as a warning and kept in GetSharedFileStatus.
    zccStatus SaveBinary(zccStream& stream, bool clearModified = true, bool reserved = false) override;

    // ---- The shared file (zfsSharedFile.cpp)

    zccStatus SaveSharedFile();
    zccStatus LoadSharedPart(zccTextView formSetName);
    // How the shared file fared in the last SaveBinary.
    zccStatus GetSharedFileStatus() const { return m_sharedFileStatus; }

private:
    zccStatus WriteTextAppendix(zccStream& stream) override;
    zccStatus ReadTextAppendix(zccStream& stream) override;
    zccStatus PrepareHeader();
    zccStatus LoadAttachedText(zccNameKey* errorForm, uint16_t loadMode);
    zccStatus QueueSharedForms();
    zccStatus WriteSharedFile(zccStream& stream, zccStream& old, const zfsNamedList& stored, bool& complete);
    zccStatus ReadSharedParts(zccStream& stream, zfsFormSet& formSet);
    zfsFormSetBase* FormSetBaseAt(size_t index) const override;

    zfsProductContext& m_context;
    zfdCatalog& m_catalogue;
    std::optional<zccPath> m_sharedPath;
    zccObjectArray<zfsFormSet> m_formSets;
    zfsFormSet* m_activeFormSet = nullptr;
    uint16_t m_headerWord = 0;
    zccStatus m_sharedFileStatus = kStatusOk;
};
