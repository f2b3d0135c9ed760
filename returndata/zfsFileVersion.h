#pragma once

#include "foundation/zccArchive.h"
#include "returndata/zfsFileHeader.h"

class zfsFormSetFile;

// The archive through which return files are read; it swaps for the kinds 3 and 4.
using zfsFileReader = zccSwapArchive;

// When the definitions have changed, calculated values are normally dropped and calculated again.
constexpr uint16_t kLoadModeNormal = 0;
constexpr uint16_t kLoadModeKeepCalculated = 1;

// What the nested readers need to know about the binary file that is being read.
class zfsFileVersion {
public:
    void Set(const zfsFileHeader* header, bool definitionsChanged, uint16_t loadMode) {
        m_header = header;
        m_definitionsChanged = definitionsChanged;
        m_loadMode = loadMode;
    }
    void Clear() { *this = {}; }
    bool IsActive() const { return m_header != nullptr; }

    // The version byte; outside a read that of the files this program writes.
    uint16_t Get() const { return m_header ? m_header->GetVersion() : zfsFileHeader::kCurrentVersion; }
    uint16_t GetLoadMode() const { return m_loadMode; }
    bool GetDefinitionsChanged() const { return m_definitionsChanged; }
    const zfsFileHeader* GetHeader() const { return m_header; }

private:
    const zfsFileHeader* m_header = nullptr;
    bool m_definitionsChanged = false;
    uint16_t m_loadMode = kLoadModeNormal;
};

zfsFileVersion& GetReadContext();

// Each form set states its own checksum and version (0: none), which take the place of those in the file's header.
zccStatus ResetReadContext(zfsFormSetFile& file, uint32_t checksum, uint16_t version);

// Keeps the read context on a file's header for a scope.
class zfsReadScope {
public:
    zfsReadScope(const zfsFormSetFile& file, uint16_t loadMode);
    zfsReadScope(const zfsReadScope&) = delete;
    zfsReadScope& operator=(const zfsReadScope&) = delete;
    ~zfsReadScope() { GetReadContext() = m_outer; }

private:
    zfsFileVersion m_outer = GetReadContext();
};

// The results of a load that lost a form or a field to changed definitions, but is otherwise good.
constexpr bool IsUsableLoad(zccStatus status) {
    return status == kStatusOk || status == kStatusNameNotFound || status == kStatusFormDefNotFound ||
           status == kStatusOtherProgramVersion;
}
