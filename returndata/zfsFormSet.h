#pragma once

#include "returndata/zfsFormSetBase.h"
#include "returndata/zfsMemberList.h"
#include "returndata/zfsReturnFile.h"

#include <span>

class zccPath;
class zfdFormDef;
class zfdFormSetDef;
class zfsCalcServices;

// The forms of one form-set definition within a return. Made with new, it joins the return and is deleted with it;
// after a constructor that set the status the caller deletes it.
class zfsFormSet final : public zfsFormSetBase, public zccFormSetOwner {
public:
    static constexpr uint16_t kClassId = 300;

    zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, zccTextView name);
    zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, zfdFormSetDef& definition);
    // Nameless, and outside the return until SetName.
    zfsFormSet(zccStatus& status, zfsReturnFile& returnFile);
    // The first section of a text return. A status for which IsUsableLoad holds leaves a set that can be used.
    zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, const zccPath& textFile, zccNameKey* errorForm,
               bool loading);
    ~zfsFormSet() override;

    int Compare(const zccObject* other) const override;
    uint16_t ClassId() const override { return kClassId; }

    const zccString& GetName() const override { return m_name; }
    zccStatus SetName(zccTextView name) override;
    zfsReturnFile* GetReturnFile() const override { return &m_returnFile; }
    zfdFormSetDef* GetDefinition() const { return m_definition; }
    // Null when the set's definition has no such form.
    zfdFormDef* FindFormDef(const zccNameKey& name) const;
    uint16_t GetFlags() const override { return m_flags; }
    void SetFlags(uint16_t flags) override { m_flags = flags; }
    bool HasSharedForms() const;
    // False when the forms were read from a file that was written with other definitions.
    bool IsUpToDate() const;

    bool IsClosing() const { return m_closing; }
    // A set that is loading is not calculated: its forms do not attach to the engine and queue no changes.
    bool IsLoading() const { return m_loading; }
    void SetLoading(bool loading) { m_loading = loading; }
    // The engine to tell about changes; null when there is none or the set is loading or closing.
    zfsCalcServices* GetCalcServices() const;

    // Every form, child forms included, by name, then copy number, then form id.
    const zccObjectArray<zfsForm>& GetForms() const { return m_forms; }
    size_t FormCount() const override { return m_forms.Count(); }
    zfsForm* FormAt(size_t index) const { return m_forms.At(index); }
    // Valid until a form is added, removed or renumbered.
    std::span<zfsForm* const> FormsNamed(const zccNameKey& name) const;
    zfsForm* FindForm(const zccNameKey& name, uint16_t copyNumber = 0) const;
    zfsForm* FindForm(const zfdFormDef& definition, uint16_t copyNumber = 0) const;
    zfsForm* FindFirstForm(const zccNameKey& name) const;
    zfsForm* FindFormByNameAndId(const zccNameKey& name, uint32_t formId) const;
    zfsForm* FindFormById(uint32_t formId) const;
    // The number of forms of that name when none of them has a copy number.
    uint16_t GetHighestCopyNumber(const zccNameKey& name) const;

    zfsFormBase* NewForm(zccStatus& status) override;
    // A form calls these itself. Removing an attachment closes the gap in the copy numbers.
    zccStatus AddForm(zfsForm& form);
    zccStatus RemoveForm(zfsForm& form);
    void Reposition(zfsForm& form);
    // Changes whenever a form joins or leaves the set, takes another name, copy number or id, or hangs from another
    // parent, so that whoever remembers a form found by its names and copy numbers can tell that it may be another now.
    // No two form sets of the program ever have the same stamp, so a set made where one was deleted has another.
    uint64_t GetFormsStamp() const { return m_formsStamp; }
    void NoteFormsMoved() { m_formsStamp = NextFormsStamp(); }

    uint32_t NextFormId() override { return ++m_idCounter; }
    void UpdateIdCounter(uint32_t formId) override;
    uint32_t GetIdCounter() const { return m_idCounter; }

    zfsForm* GetCurrentForm() const { return m_currentForm; }
    void SetCurrentForm(zfsForm* form) { m_currentForm = form; }
    zccStatus GetCurrentFormAndCursor(zfsForm*& form, uint16_t& field, uint16_t& row) const;

    zfsRecordList& GetRecordList() { return Records(); }
    zccPersistentBase* FindRecordByType(uint16_t classId) const { return Records().Find(classId); }
    zccReturnFileOwner* OwningReturnFile() const override { return &m_returnFile; }
    void OnRecordModified() override { SetModified(); }

    zccStatus SaveBinary(zccStream& stream, uint16_t kind, uint32_t checksum, bool clearModified, bool reserved,
                         uint16_t part) override;
    zccStatus LoadBinary(zccArchive& archive, uint16_t part, zccNameKey* errorForm) override;
    zccStatus SaveText(zccStream& stream, bool clearModified, bool writtenByOther, uint16_t part) override;
    zccStatus LoadText(zccStream& stream, zccNameKey* errorForm, bool fullLoad) override;
    zccStatus LoadSharedText(zccStream& stream, zccNameKey* errorForm) override;
    void CheckTextChecksum(uint32_t checksum, bool hasWrittenBy, uint16_t writtenBy, uint16_t expected) override;

    // What every form read from a file takes alike from its definition, kept for the definition of the last form
    // made while the set reads forms, so that the forms of one definition, which a file holds together, look it up
    // once. Each fact is worked out by the first form that needs it.
    struct ReadDefinitionFacts {
        const zfdFormDef* definition = nullptr;
        bool namesKnown = false;
        bool leadForm = false;
        uint16_t markerField = 0;
        bool membersBuilt = false;
        zfsMemberList members{nullptr}; // as built, before any row is noted
        bool dataVersionKnown = false;
        zccStatus dataVersion = kStatusOk;
        // Of each line whose rows were counted: what GetTable and the look-up of its continuation forms gave.
        struct LineFacts {
            uint16_t line = 0;
            zccStatus tableStatus = kStatusOk;
            uint16_t firstField = 0;
            uint16_t lastField = 0;
            zccStatus linkStatus = kStatusOk;
            zccNameKey linkedName;
        };
        std::vector<LineFacts> lines;
    };
    // Null unless the set is reading forms; the facts of another definition are dropped.
    ReadDefinitionFacts* ReadFactsFor(const zfdFormDef& definition);
    // Open while the set reads forms from a file, and only then are facts kept: the definitions stay as they are.
    class ReadingForms {
    public:
        explicit ReadingForms(zfsFormSet& formSet) : m_formSet(formSet) { ++formSet.m_readingForms; }
        ReadingForms(const ReadingForms&) = delete;
        ReadingForms& operator=(const ReadingForms&) = delete;
        ~ReadingForms() {
            if (--m_formSet.m_readingForms == 0)
                m_formSet.m_readFacts = {};
        }

    private:
        zfsFormSet& m_formSet;
    };

    // A shared part that failed to load is incomplete in memory and must not replace the stored one.
    bool IsSharedPartMissing(uint16_t part) const { return m_sharedPartMissing.at(part); }
    void SetSharedPartMissing(uint16_t part, bool missing) { m_sharedPartMissing.at(part) = missing; }

private:
    // The next stamp of the program, counted over all form sets.
    static uint64_t NextFormsStamp();
    zccStatus RefreshLoadedForms();
    zccStatus QueueLoadedForms();
    zccStatus ReadSection(zccStream& stream, bool fullLoad);
    zccStatus ReadSectionRecords(zccStream& stream);
    zccStatus ReadFormRecordsById(zccStream& stream);
    void RenumberForms();
    zccStatus RestoreLinkRecords();
    zfsFormBase* FormBaseAt(size_t index) const override;
    zfsFormBase* FindFormBase(const zccNameKey& name, uint32_t formId) const override;
    bool HasTopLevelForm(const zccNameKey& name, uint16_t copyNumber) const override;
    zccStatus JoinReturn(zfdFormSetDef& definition, bool loadShared);

    zfsReturnFile& m_returnFile;
    zfdFormSetDef* m_definition = nullptr;
    zccString m_name;
    zccObjectArray<zfsForm> m_forms;
    zccObjectArray<zfsForm> m_formsById;
    zfsForm* m_currentForm = nullptr;
    uint32_t m_idCounter = 0;
    uint64_t m_formsStamp = NextFormsStamp();
    uint16_t m_flags = 0;
    bool m_closing = false;
    bool m_loading = false;
    bool m_textDefinitionsChanged = true;
    std::array<bool, kKindClassCount> m_sharedPartMissing{};
    unsigned m_readingForms = 0;
    ReadDefinitionFacts m_readFacts;
};
