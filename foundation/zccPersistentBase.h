#pragma once

#include "foundation/zccArchive.h"
#include "foundation/zccClassInfo.h"
#include "foundation/zccEngineObject.h"

class zfsForm;
class zfsFormSet;
class zfsReturnFile;

// A record that a feature keeps inside a return. It is made with new, joins its owner's list at once and is deleted
// with the owner. While the status is set, a constructor attaches it to nothing.
class zccPersistentBase : public zccEngineObject {
public:
    static constexpr uint16_t kClassId = 304;

    zccPersistentBase(zccStatus& status, zccReturnFileOwner& returnFile);
    zccPersistentBase(zccStatus& status, zccFormSetOwner& formSet);
    zccPersistentBase(zccStatus& status, zccFormOwner& form);
    zccPersistentBase(zccStatus& status, zccFormOwner& form, uint16_t key1, uint16_t key2);
    zccPersistentBase(const zccPersistentBase&) = delete;
    zccPersistentBase& operator=(const zccPersistentBase&) = delete;
    ~zccPersistentBase() override;

    // Every derived class answers its own registration record.
    virtual const zccClassInfo& GetClassInfo() const;
    uint16_t ClassId() const { return GetClassInfo().classId; }
    bool IsClassId(uint16_t classId) const { return ClassId() == classId; }
    virtual bool IsPersistent() const { return true; }

    // Moves the record to another owner of its level; the other arguments are not used.
    virtual bool Rebind(zccStatus& status, zccReturnFileOwner* returnFile, zccFormSetOwner* formSet, zccFormOwner* form,
                        uint16_t key1 = 0, uint16_t key2 = 0);

    virtual zccStatus WriteText(zccStream& stream);
    virtual zccStatus Write(zccStream& stream);
    virtual zccStatus ReadText(zccStream& stream);
    // A record that reads as not valid is deleted by the caller.
    virtual zccStatus Read(zccArchive& archive, bool& valid);

    // Null above the record's level. Templates, because only the caller knows the owners' classes.
    template <typename ReturnFile = zfsReturnFile>
    ReturnFile* GetReturnFile() const {
        return static_cast<ReturnFile*>(ReturnFileOwner());
    }
    template <typename FormSet = zfsFormSet>
    FormSet* GetFormSet() const {
        return static_cast<FormSet*>(FormSetOwner());
    }
    template <typename Form = zfsForm>
    Form* GetForm() const {
        return static_cast<Form*>(m_form);
    }
    uint16_t Key1() const { return m_key1; }
    uint16_t Key2() const { return m_key2; }

    struct Owners {
        zccReturnFileOwner* returnFile;
        zccFormSetOwner* formSet;
        zccFormOwner* form;
        uint16_t key1;
        uint16_t key2;
    };
    Owners GetOwners() const { return {ReturnFileOwner(), FormSetOwner(), m_form, m_key1, m_key2}; }

    bool IsReturnFileLevel() const { return m_returnFile != nullptr; }
    bool IsFormSetLevel() const { return m_formSet != nullptr; }
    bool IsFormLevel() const { return m_form && !IsKeyed(); }
    bool IsKeyed() const { return m_key1 != 0; }

    // Mark the owning form set, and the owning return file, as modified.
    void MarkModified();
    void NotifyReturnFile();

private:
    zccReturnFileOwner* ReturnFileOwner() const;
    zccFormSetOwner* FormSetOwner() const;
    void MoveToList(zfsRecordList* list);

    // Only the direct owner is kept, so the owners above it cannot go stale.
    zccReturnFileOwner* m_returnFile = nullptr;
    zccFormSetOwner* m_formSet = nullptr;
    zccFormOwner* m_form = nullptr;
    uint16_t m_key1 = 0;
    uint16_t m_key2 = 0;
    zfsRecordList* m_list = nullptr;
};
