#pragma once

#include "foundation/status.h"
#include "foundation/zccEngineObject.h"
#include "returndata/zfsFileVersion.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsNamedList.h"

#include <cstddef>

class zfsBlockIndex;
class zfsBlockWriter;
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

    // The header record that was read last or is about to be written.
    zfsFileHeader& GetHeader() { return m_header; }
    const zfsFileHeader& GetHeader() const { return m_header; }
    uint16_t GetHeaderFormat() const { return m_header.GetFormat(); }
    uint32_t GetHeaderChecksum() const { return m_header.GetChecksum(); }
    uint16_t GetHeaderVersion() const { return m_header.GetVersion(); }
    bool IsNativeOrder() const { return m_header.IsNativeOrder(); }
    // Whether the header's checksum is not that of the present definitions.
    virtual bool DefinitionsChanged() const = 0;

    // ---- The binary layout (zfsFormSetFileBinary.cpp)

    // The header as it stands and the form sets, those that are only in the attached file included.
    virtual zccStatus SaveBinary(zccStream& stream, bool clearModified, bool reserved);
    // A null entry stands for the first form set. kStatusUnsupportedRecord for a text file. The form set is kept
    // when IsUsableLoad holds for the result.
    virtual zccStatus LoadFormSetBinary(zfsFileReader& archive, const zfsNamedEntry* entry, zccNameKey* errorForm,
                                        uint16_t loadMode);
    // The form sets of the attached file, or of any other, that are not on the drop list.
    zccStatus ReadDirectory(zfsNamedList& list, uint32_t checksum = 0);
    zccStatus ReadDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum);
    // Puts a stored form set on the drop list: the next save leaves it out.
    zccStatus AddDirectoryEntry(zccTextView name);

    // ---- The text layout (zfsFormSetFileText.cpp)

    virtual zccStatus SaveText(zccStream& stream, bool clearModified, bool writtenByOther);
    // Reads every section. A load that fails leaves none of its form sets behind.
    virtual zccStatus LoadText(zccStream& stream, zccNameKey* errorForm, uint16_t loadMode);
    static zccStatus ReadTextDirectory(zccStream& stream, zfsNamedList& sections, uint32_t* trailerStart = nullptr);
    virtual zccStatus WriteTextSection(zccStream& stream, zfsNamedList& sections, zfsFormSetBase& formSet,
                                       uint16_t part);
    virtual zccStatus WriteTextTrailer(zccStream& stream, const zfsNamedList& sections);
    // Adds the forms of the named sections, as far as the file has them, to a form set.
    virtual zccStatus LoadTextSections(zccStream& stream, const zfsNamedList& names, zfsFormSetBase& formSet);
    virtual zccStatus CopyTextSections(zccStream& stream, zfsNamedList& sections, zccStream& old,
                                       const zfsNamedList& leftOut);

protected:
    // Reads a binary file up to and including its index, and sets the archive's byte order.
    zccStatus OpenIndex(zfsFileReader& archive, zfsFileHeader& header, zfsBlockIndex& index);
    // Without regard to the drop list, which speaks for this return only and so not for the shared file.
    zccStatus ReadWholeDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum);
    zccStatus BeginFile(zccStream& stream, zfsBlockWriter& index) const;
    zccStatus WriteFormSets(zccStream& stream, bool reserved);
    zccStatus CopyThrough(zccStream& old, zccStream& stream, zfsBlockWriter& index, const zfsNamedList& entries,
                          uint16_t part);
    zccStatus ListUnloadedFormSets(zfsNamedList& list);
    void NoteSaved(bool clearModified);

    // What a text file holds besides its sections; it follows the last one.
    virtual zccStatus WriteTextAppendix(zccStream&) { return kStatusOk; }
    virtual zccStatus ReadTextAppendix(zccStream&) { return kStatusOk; }

    virtual zfsFormSetBase* FormSetBaseAt(size_t index) const = 0;

    // What the file is read through: the attached stream, or all of its file in memory.
    zccStream* m_stream = nullptr;
    zccStream* m_attached = nullptr;
    std::unique_ptr<zfsImageInStream> m_image;
    zfsFileHeader m_header;
    zfsNamedList m_dropList;

private:
    bool IsAnySetModified() const;
    zccStatus ReadBinaryDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum, bool& isText);
    void AddUnlessDropped(zfsNamedList& list, zfsNamedEntry entry) const;
    zccStatus RewriteFormSet(zccArchive& archive, const zfsFileHeader& oldHeader, zccStream& stream, uint16_t part);

    bool m_modified = false;
};
