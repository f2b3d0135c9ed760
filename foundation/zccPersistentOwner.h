#pragma once

// What a persistent record needs of the object it is attached to. The return file, the form set and the form
// derive publicly from zccReturnFileOwner, zccFormSetOwner and zccFormOwner.

#include <cstddef>
#include <cstdint>
#include <vector>

class zccPersistentBase;

// The records of one owner, in the order they were attached. The list owns them; a record that is deleted leaves
// it by itself.
class zfsRecordList {
public:
    zfsRecordList() = default;
    zfsRecordList(const zfsRecordList&) = delete;
    zfsRecordList& operator=(const zfsRecordList&) = delete;
    ~zfsRecordList() { DeleteAll(); }

    size_t Count() const { return m_records.size(); }
    zccPersistentBase* At(size_t index) const { return m_records[index]; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }
    // The first record of that class, or null.
    zccPersistentBase* Find(uint16_t classId) const;
    // An owner calls this first in its destructor, so that its records still find it whole.
    void DeleteAll();

private:
    friend class zccPersistentBase;
    void Link(zccPersistentBase& record) { m_records.push_back(&record); }
    void Unlink(zccPersistentBase& record);

    std::vector<zccPersistentBase*> m_records;
};

class zccPersistentOwner {
public:
    zfsRecordList& Records() { return m_records; }
    const zfsRecordList& Records() const { return m_records; }

protected:
    ~zccPersistentOwner() = default;

private:
    zfsRecordList m_records;
};

class zccReturnFileOwner : public zccPersistentOwner {
public:
    virtual void OnRecordModified() = 0;

protected:
    ~zccReturnFileOwner() = default;
};

class zccFormSetOwner : public zccPersistentOwner {
public:
    virtual zccReturnFileOwner* OwningReturnFile() const = 0;
    virtual void OnRecordModified() = 0;

protected:
    ~zccFormSetOwner() = default;
};

class zccFormOwner : public zccPersistentOwner {
public:
    virtual zccFormSetOwner* OwningFormSet() const = 0;
    // The records that carry a sub-key.
    zfsRecordList& KeyedRecords() { return m_keyedRecords; }
    const zfsRecordList& KeyedRecords() const { return m_keyedRecords; }

protected:
    ~zccFormOwner() = default;

private:
    zfsRecordList m_keyedRecords;
};
