// A binary return file, and likewise the shared file:
//
//     the header record
//     2    the header word, from version 2 on
//     the index: a block with the form sets as its items
//     the block of the return's records; not in the shared file
//     0xC1 0xC1
//
// Numbers stand most significant byte first, the contents of raw blocks least significant byte first. In files of
// the kinds 3 and 4 it is the other way round.

#include "returndata/zfsFormSetFile.h"

#include "foundation/zccFileStream.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsFormSetBase.h"
#include "returndata/zfsFormSetRecord.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsRecordIO.h"

#include <memory>
#include <utility>

namespace {

constexpr uint16_t kReservedKind = 2;

zccStatus CopyItem(zccArchive& archive, const zfsBlockIndex& index, size_t slot, zccStream& stream) {
    zccStatus status = slot < index.ItemCount() ? index.SeekEntry(archive, slot) : kStatusBadIndex;
    if (status != kStatusOk)
        return status;
    const std::string bytes = archive.Stream()->GetString(index.EntryPosition(slot + 1) - index.EntryPosition(slot));
    status = archive.ReadStatus();
    return status != kStatusOk ? status : stream.PutString(bytes).Status();
}

zccStatus ReadSections(zccStream& stream, zfsNamedList& sections) {
    if (stream.IsText())
        return zfsFormSetFile::ReadTextDirectory(stream, sections);
    zccString fileName;
    zccStatus status = stream.GetFileName(fileName);
    zccFileInStream text(status, fileName.View(), zccStreamMode::Text);
    return status != kStatusOk ? status : zfsFormSetFile::ReadTextDirectory(text, sections);
}

} // namespace

zccStatus zfsFormSetFile::OpenIndex(zfsFileReader& archive, zfsFileHeader& header, zfsBlockIndex& index) {
    zccStatus status = archive.Seek(0);
    if (status == kStatusOk)
        status = ReadHeader(archive, header);
    if (status != kStatusOk)
        return status;
    if (header.GetVersion() > zfsFileHeader::kCurrentVersion)
        return kStatusFileVersionTooNew;

    header.SetFormat(zfsFileHeader::kBinaryFormat);
    archive.SetSwap(header.IsNativeOrder() ? 0 : zfsFileReader::kSwappedOrder);
    if (header.GetVersion() >= zfsSince::kHeaderWord)
        TakeHeaderWord(ReadWord(status, archive));
    return status != kStatusOk ? status : index.ReadBlockHeader(archive);
}

zccStatus zfsFormSetFile::LoadFormSetBinary(zfsFileReader& archive, const zfsNamedEntry* entry, zccNameKey* errorForm,
                                            uint16_t loadMode) {
    zfsBlockIndex index(zfsBlockTag::FormSetIndex);
    zccStatus status = OpenIndex(archive, m_header, index);
    if (status != kStatusOk)
        return status == kStatusNotBinaryLayout ? kStatusUnsupportedRecord : status;
    const size_t slot = entry ? entry->slot : 0;
    if (slot >= index.ItemCount())
        return kStatusOk;

    const zfsReadScope scope(*this, loadMode);
    status = index.SeekEntry(archive, slot);
    zfsFormSetBase* formSet = status == kStatusOk ? NewFormSet(status) : nullptr;
    FailIf(status, !formSet, kStatusNoObject);
    if (status == kStatusOk)
        status = formSet->LoadBinary(archive, kKindClassOwn, errorForm);
    if (!IsUsableLoad(status)) {
        delete formSet;
        return status;
    }
    if (status == kStatusOk && !GetReadContext().GetDefinitionsChanged() && m_dropList.Count() == 0 &&
        !IsAnySetModified())
        ClearModified();
    KeepFirstFailure(status, index.SeekLast(archive));
    return status;
}

// Loading one more form set must not hide that the others have unsaved changes.
bool zfsFormSetFile::IsAnySetModified() const {
    for (size_t i = 0; i < FormSetCount(); ++i) {
        if (FormSetAt(i)->IsModified())
            return true;
    }
    return false;
}

zccStatus zfsFormSetFile::AddDirectoryEntry(zccTextView name) {
    m_dropList.Add({.name = zccString(std::string_view(name))});
    return kStatusOk;
}

zccStatus zfsFormSetFile::ReadDirectory(zfsNamedList& list, uint32_t checksum) {
    return m_stream ? ReadDirectory(*m_stream, list, checksum) : kStatusNoStreamAttached;
}

zccStatus zfsFormSetFile::ReadDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum) {
    zfsNamedList stored;
    const zccStatus status = ReadWholeDirectory(stream, stored, checksum);
    for (const zfsNamedEntry& entry : stored)
        AddUnlessDropped(list, entry);
    return status;
}

zccStatus zfsFormSetFile::ReadWholeDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum) {
    const uint32_t position = stream.Tell();
    bool isText = stream.IsText();
    zccStatus status = isText ? kStatusOk : ReadBinaryDirectory(stream, list, checksum, isText);
    if (isText) {
        // The sections of a text file are loaded together, so the first stands for them all.
        zfsNamedList sections;
        status = ReadSections(stream, sections);
        if (status == kStatusOk && sections.Count() > 0)
            list.Add(*sections.GetAt(0));
    }
    KeepFirstFailure(status, stream.Seek(position));
    return status;
}

zccStatus zfsFormSetFile::ReadBinaryDirectory(zccStream& stream, zfsNamedList& list, uint32_t checksum, bool& isText) {
    zccStatus status = kStatusOk;
    zfsFileReader archive(status, stream, 0);
    zfsFileHeader header;
    zfsBlockIndex index(zfsBlockTag::FormSetIndex);
    status = OpenIndex(archive, header, index);
    isText = status == kStatusNotBinaryLayout;

    for (uint16_t slot = 0; slot < index.ItemCount() && status == kStatusOk; ++slot) {
        zfsFormSetRecord record;
        status = index.SeekEntry(archive, slot);
        if (status == kStatusOk)
            status = record.Read(archive, header.GetVersion());
        FailIf(status, archive.Tell() > index.EntryPosition(slot + 1u), kStatusBadRecord);
        if (status == kStatusOk)
            list.Add({.name = record.name,
                      .slot = slot,
                      .federal = (record.flags & kFormSetFederal) != 0,
                      .state = (record.flags & kFormSetState) != 0,
                      .checksumMatches = checksum == (record.hasChecksum ? record.checksum : header.GetChecksum())});
    }
    return status;
}

void zfsFormSetFile::AddUnlessDropped(zfsNamedList& list, zfsNamedEntry entry) const {
    if (m_dropList.FindByName(entry.name))
        return;
    for (size_t i = 0; i < FormSetCount() && !entry.formSet; ++i) {
        if (FormSetAt(i)->GetName() == entry.name)
            entry.formSet = FormSetAt(i);
    }
    list.Add(std::move(entry));
}

// Not knowing what the attached file holds is a failure: a save would silently drop it.
zccStatus zfsFormSetFile::ListUnloadedFormSets(zfsNamedList& list) {
    zfsNamedList stored;
    const zccStatus status = m_stream ? ReadDirectory(stored) : kStatusOk;
    for (const zfsNamedEntry& entry : stored) {
        if (!entry.formSet)
            list.Add(entry);
    }
    return status;
}

zccStatus zfsFormSetFile::SaveBinary(zccStream& stream, bool clearModified, bool reserved) {
    zfsImageStream image;
    zccStatus status = WriteFormSets(image, reserved);
    if (status == kStatusOk)
        status = stream.PutBlock(image.Image()).Status();
    if (status == kStatusOk)
        NoteSaved(clearModified);
    return status;
}

void zfsFormSetFile::NoteSaved(bool clearModified) {
    m_dropList.Clear();
    if (!clearModified)
        return;
    for (size_t i = 0; i < FormSetCount(); ++i)
        FormSetAt(i)->ClearModified();
    ClearModified();
}

zccStatus zfsFormSetFile::BeginFile(zccStream& stream, zfsBlockWriter& index) const {
    WriteHeader(stream, m_header);
    stream.PutUShort(GetHeaderWord());
    return index.WriteBlockHeader(stream);
}

zccStatus zfsFormSetFile::WriteFormSets(zccStream& stream, bool reserved) {
    zfsNamedList copied;
    zccStatus status = ListUnloadedFormSets(copied);
    zfsBlockWriter index(status, zfsBlockTag::FormSetIndex, FormSetCount() + copied.Count() + 1);
    if (status == kStatusOk)
        status = BeginFile(stream, index);

    const uint16_t kind = reserved ? kReservedKind : zfsFileHeader::kWrittenKind;
    for (size_t i = 0; i < FormSetCount() && status == kStatusOk; ++i) {
        index.AddEntry(status, stream);
        status = FormSetAt(i)->SaveBinary(stream, kind, m_header.GetChecksum(), false, reserved, kKindClassOwn);
    }
    if (status == kStatusOk && copied.Count() > 0)
        status = CopyThrough(*m_stream, stream, index, copied, kKindClassOwn);
    index.AddEntry(status, stream);
    return status != kStatusOk ? status : index.FinishBlock(stream);
}

zccStatus zfsFormSetFile::CopyThrough(zccStream& old, zccStream& stream, zfsBlockWriter& index,
                                      const zfsNamedList& entries, uint16_t part) {
    zccStatus status = kStatusOk;
    zfsFileReader archive(status, old, 0);
    zfsFileHeader oldHeader;
    zfsBlockIndex oldIndex(zfsBlockTag::FormSetIndex);
    if (status == kStatusOk)
        status = OpenIndex(archive, oldHeader, oldIndex);
    if (status == kStatusNotBinaryLayout)
        return kStatusUnsupportedRecord;

    for (const zfsNamedEntry& entry : entries) {
        index.AddEntry(status, stream);
        if (status != kStatusOk)
            break;
        if (!archive.IsSwapping())
            status = CopyItem(archive, oldIndex, entry.slot, stream);
        else if ((status = oldIndex.SeekEntry(archive, entry.slot)) == kStatusOk)
            status = RewriteFormSet(archive, oldHeader, stream, part);
    }
    return status;
}

// A form set in the other byte order has to pass through memory. Checksum 0 makes its next reader check it afresh.
zccStatus zfsFormSetFile::RewriteFormSet(zccArchive& archive, const zfsFileHeader& oldHeader, zccStream& stream,
                                         uint16_t part) {
    const zfsFileHeader ownHeader = std::exchange(m_header, oldHeader);
    const bool modified = m_modified;
    zccStatus status = kStatusOk;
    {
        const zfsReadScope scope(*this, kLoadModeNormal);
        const std::unique_ptr<zfsFormSetBase> formSet(NewFormSet(status));
        FailIf(status, !formSet, kStatusNoObject);
        if (status == kStatusOk)
            status = formSet->LoadBinary(archive, part, nullptr);
        if (IsUsableLoad(status))
            status = formSet->SaveBinary(stream, zfsFileHeader::kWrittenKind, 0, false, false, part);
    }
    m_header = ownHeader;
    m_modified = modified;
    return status;
}
