#pragma once

#include "foundation/status.h"
#include "foundation/zccEngineObject.h"

#include <cstddef>

class zccStream;
class zfsFormSetBase;

// A file of form sets, whatever those are made of: a return, or the source of a conversion.
class zfsFormSetFile : public zccEngineObject {
public:
    static constexpr uint16_t kClassId = 307;

    zfsFormSetFile() = default;
    zfsFormSetFile(const zfsFormSetFile&) = delete;
    zfsFormSetFile& operator=(const zfsFormSetFile&) = delete;

    virtual uint16_t ClassId() const { return kClassId; }

    virtual uint16_t GetHeaderWord() const { return 0; }
    virtual void TakeHeaderWord(uint16_t) {}

    virtual void SetModified() { m_modified = true; }
    virtual bool IsModified() const { return m_modified; }
    virtual void ClearModified() { m_modified = false; }

    virtual size_t FormSetCount() const = 0;
    zfsFormSetBase* FormSetAt(size_t index) const { return FormSetBaseAt(index); }
    // An empty form set for a reader to fill. It joins the file when it gets its name; until then it is the caller's.
    virtual zfsFormSetBase* NewFormSet(zccStatus& status) = 0;

    // The stream of the file this one was opened from stays the caller's to close.
    zccStatus AttachStream(zccStream& stream);
    zccStream* DetachStream(zccStatus& status);
    bool HasStream() const { return m_stream != nullptr; }

protected:
    virtual zfsFormSetBase* FormSetBaseAt(size_t index) const = 0;

    zccStream* m_stream = nullptr;

private:
    bool m_modified = false;
};
