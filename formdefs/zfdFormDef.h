#pragma once

#include "formdefs/zfdDefinition.h"
#include "formdefs/zfdFieldInfo.h"
#include "formdefs/zfdTables.h"

namespace zfdFormKind {
constexpr uint16_t kMain = 1;
constexpr uint16_t kAttachment = 2; // top-level, may have several copies
constexpr uint16_t kAssociated = 4; // belongs to a parent form
constexpr uint16_t kItemization = 8;
} // namespace zfdFormKind

// Low masks for TestFlags.
namespace zfdFormFlag {
constexpr uint16_t kHidden = 0x0004;
constexpr uint16_t kFollowsMasterRows = 0x0008;
constexpr uint16_t kSharedByFormSet = 0x0010; // kind class 1
constexpr uint16_t kSharedByAll = 0x0020;     // kind class 2
constexpr uint16_t kMayChangeParent = 0x0040;
constexpr uint16_t kPrintsTablesOnly = 0x0080;
constexpr uint16_t kContinuationFollows = 0x0100;
constexpr uint16_t kSkipsEmptyPages = 0x0200;
} // namespace zfdFormFlag

class zfdFormDef : public zfdDefinition {
public:
    static constexpr size_t kMaxNameLength = 8;

    // Takes name and revision: 208 for revision 0, 207 for a damaged header.
    zfdFormDef(zccStatus& status, ByteSpan header, uint16_t headerType);
    explicit zfdFormDef(zfdDefinitionSummary summary) : zfdDefinition(std::move(summary)) {}

    uint16_t TypeCode() const override { return 104; }
    void ReleaseUnused() const override;
    // 215 for an unknown format version.
    zccStatus LoadHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType);

    uint16_t GetFormKind() const { return m_summary.formKind; }
    // 0 means no limit.
    uint16_t GetMaxCopies() const { return m_summary.maxCopies; }

    // Counted; zfdTableLock pairs the two. A failed lock needs no unlock.
    zccStatus LockTables(bool bigEndian = false) const {
        // Nested locks are the common case: counting them needs no look at the definition. So are tables read before
        // and current still, which a lock keeps as they are: counting them costs the compares of the stamp.
        if ((m_fields.IsLocked() && m_lines.IsLocked()) ||
            (m_fields.IsCurrent(*this, bigEndian) && m_lines.IsCurrent(*this))) {
            m_fields.Relock();
            m_lines.Relock();
            return kStatusOk;
        }
        return LockTablesFirst(bigEndian);
    }
    zccStatus UnlockTables() const {
        m_fields.Unlock(*this);
        m_lines.Unlock(*this);
        return kStatusOk;
    }

    // Whether LockTables would succeed now with nothing to read and leave the records as they are; then
    // GetKeptFieldRecord gives what GetFieldRecord would give under the lock, without taking one.
    bool AreTablesCurrent() const {
        return (m_fields.IsLocked() && m_lines.IsLocked()) || (m_fields.IsCurrent(*this) && m_lines.IsCurrent(*this));
    }
    const zfdFieldRecord* GetKeptFieldRecord(uint16_t field) const { return m_fields.GetKeptRecord(field); }

    // These need the tables locked. Field and line indexes count from 1; 0 and null mean "none".
    const zfdFieldTable& GetFieldTable() const { return m_fields; }
    const zfdLineTable& GetLineTable() const { return m_lines; }
    uint16_t GetFieldCount() const { return m_fields.GetCount(); }
    uint16_t FindField(const zccNameKey& name) const { return m_fields.FindByName(name); }
    const zfdFieldRecord* GetFieldRecord(uint16_t field) const { return m_fields.GetRecord(field); }
    bool IsSecondaryField(uint16_t field) const { return m_fields.IsInSecondPart(field); }
    uint16_t FindLineOfField(uint16_t field) const { return m_lines.FindLineOfField(field); }
    uint16_t FindLineOfFieldName(const zccNameKey& name) const { return FindLineOfField(FindField(name)); }
    uint16_t FindLineIndexByKey(const zccNameKey& key) const { return m_lines.FindLineByKey(key); }
    const zfdLineRecord* GetLineRecord(uint16_t line) const { return m_lines.GetLine(line); }
    const zfdLineRecord* FindLineRecordByName(const zccNameKey& key) const {
        return GetLineRecord(FindLineIndexByKey(key));
    }
    uint16_t GetRowCountOfField(uint16_t field) const;
    char GetLineCodeOfField(uint16_t field) const;

    // These lock the tables themselves.
    zccStatus GetFieldInfo(uint16_t field, zfdFieldInfo& info) const;
    zccStatus GetFieldInfoByName(const zccNameKey& name, zfdFieldInfo& info) const;
    // The field's text, else its label.
    zccString GetFieldDescription(uint16_t field) const;
    zccString GetFieldDescriptionByName(const zccNameKey& name) const;
    // The form that the line's first field is linked to: 200 and a blank name when it has no link; the name is left
    // alone when there is no such line.
    zccStatus GetLinkedNamesOfLineIndex(uint16_t line, zccNameKey& name) const;
    zccStatus GetLinkedNamesOfLine(const zccNameKey& lineKey, zccNameKey& name) const;
    zccStatus GetItemizationFormName(uint16_t field, zccNameKey& name) const;

private:
    zccStatus LockTablesFirst(bool bigEndian) const;

    mutable zfdFieldTable m_fields;
    mutable zfdLineTable m_lines;
};

// 803 and a blank name for a type that takes no itemization.
zccStatus GetItemizationFormName(uint8_t fieldType, zccNameKey& name);

// Keeps a definition's tables locked for a scope.
class zfdTableLock {
public:
    explicit zfdTableLock(const zfdFormDef& definition) : m_definition(definition), m_status(definition.LockTables()) {}
    zfdTableLock(const zfdTableLock&) = delete;
    zfdTableLock& operator=(const zfdTableLock&) = delete;
    ~zfdTableLock() {
        if (m_status == kStatusOk)
            m_definition.UnlockTables();
    }

    zccStatus GetStatus() const { return m_status; }

private:
    const zfdFormDef& m_definition;
    zccStatus m_status;
};
