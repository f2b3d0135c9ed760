// The shared file holds the forms that are common to all returns. It is laid out like a return file whose first form
// set, "SHAREDFORALL", has the forms that all form sets share; the others have the shared forms of the set they name.

#include "foundation/zccSafeFileOutStream.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsReturnFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kTemporaryPrefix = "~HV95117";

struct SharedPart {
    zfsFormSet* formSet;
    uint16_t kindClass;

    std::string_view Name() const {
        return kindClass == kKindClassSharedByAll ? kSharedForAllName : formSet->GetName().View();
    }
    bool IsMissing() const { return formSet->IsSharedPartMissing(kindClass); }
};

std::vector<SharedPart> SharedPartsOf(const zfsReturnFile& file) {
    // Each form set has its own copy of the forms that all share. They began with the same change count.
    const auto changeCount = [](const zfsFormSet* formSet) { return formSet->GetSetting(kKindClassSharedByAll); };
    std::vector<SharedPart> parts{
        {*std::ranges::max_element(file.GetFormSetList(), {}, changeCount), kKindClassSharedByAll}};
    for (zfsFormSet* formSet : file.GetFormSetList())
        parts.push_back({formSet, kKindClassSharedBySet});
    return parts;
}

bool HoldsSharedForms(const zfsFormSet* formSet) {
    return std::ranges::any_of(formSet->GetForms(),
                               [](const zfsForm* form) { return form->GetKindClass() != kKindClassOwn; });
}

} // namespace

zccStatus zfsReturnFile::SaveSharedFile() {
    if (!m_sharedPath || std::ranges::none_of(m_formSets, HoldsSharedForms))
        return kStatusOk;
    zccStatus status = PrepareHeader();

    // An old file that is there but cannot be read holds data of other returns, so it stays.
    zccFileInStream old(status, *m_sharedPath, zccStreamMode::Binary);
    zfsNamedList stored;
    if (status == kStatusFileNotFound)
        status = kStatusOk;
    else if (status == kStatusOk && old.FileSize() > 0)
        status = ReadWholeDirectory(old, stored, 0);

    zfsImageStream image;
    bool complete = true;
    if (status == kStatusOk)
        status = WriteSharedFile(image, old, stored, complete);
    zccSafeFileOutStream out(status, *m_sharedPath, zccStreamMode::Binary, kTemporaryPrefix);
    if (status == kStatusOk) {
        image.PutBlock(kEndOfFileMark);
        status = out.PutBlock(image.Image()).Commit();
    }
    FailIf(status, !complete, kStatusReadError);
    return status;
}

// A part that this return failed to load is copied from the old file; the save is then not complete.
zccStatus zfsReturnFile::WriteSharedFile(zccStream& stream, zccStream& old, const zfsNamedList& stored,
                                         bool& complete) {
    std::vector<SharedPart> parts = SharedPartsOf(*this);
    complete = std::erase_if(parts, [&](const SharedPart& part) {
                   return part.IsMissing() && stored.FindByName(part.Name());
               }) == 0;
    zfsNamedList copied;
    for (const zfsNamedEntry& entry : stored) {
        if (std::none_of(parts.begin(), parts.end(), [&](const SharedPart& part) { return entry.name == part.Name(); }))
            copied.Add(entry);
    }

    zccStatus status = kStatusOk;
    zfsBlockWriter index(status, zfsBlockTag::FormSetIndex, parts.size() + copied.Count() + 1);
    if (status == kStatusOk)
        status = BeginFile(stream, index);
    for (const SharedPart& part : parts) {
        index.AddEntry(status, stream);
        if (status == kStatusOk)
            status = part.formSet->SaveBinary(stream, zfsFileHeader::kWrittenKind, m_header.GetChecksum(), false, false,
                                              part.kindClass);
    }
    if (status == kStatusOk && copied.Count() > 0)
        status = CopyThrough(old, stream, index, copied, kKindClassSharedBySet);
    index.AddEntry(status, stream);
    return status != kStatusOk ? status : index.FinishBlock(stream);
}

zccStatus zfsReturnFile::LoadSharedPart(zccTextView formSetName) {
    zfsFormSet* formSet = FindFormSetByName(formSetName);
    if (!m_sharedPath || !formSet || !formSet->HasSharedForms())
        return kStatusOk;

    zccStatus status = kStatusOk;
    zccFileInStream stream(status, *m_sharedPath, zccStreamMode::Binary);
    for (const uint16_t part : {kKindClassSharedByAll, kKindClassSharedBySet})
        formSet->SetSharedPartMissing(part, status != kStatusFileNotFound);
    if (status != kStatusOk)
        return status;

    // The header goes on describing the return's own file.
    const zfsFileHeader ownHeader = m_header;
    status = ReadSharedParts(stream, *formSet);
    m_header = ownHeader;
    return status;
}

zccStatus zfsReturnFile::ReadSharedParts(zccStream& stream, zfsFormSet& formSet) {
    zfsNamedList stored;
    zccStatus status = ReadWholeDirectory(stream, stored, 0);
    zfsFileReader archive(status, stream, 0);
    zccStatus loss = kStatusOk;
    for (const uint16_t kindClass : {kKindClassSharedByAll, kKindClassSharedBySet}) {
        // Each part puts its own checksum and version into the header.
        zfsBlockIndex index(zfsBlockTag::FormSetIndex);
        if (status == kStatusOk)
            status = OpenIndex(archive, m_header, index);
        const zfsReadScope scope(*this, kLoadModeNormal);
        const zfsNamedEntry* entry = stored.FindByName(SharedPart{&formSet, kindClass}.Name());
        if (status == kStatusOk && entry && (status = index.SeekEntry(archive, entry->slot)) == kStatusOk)
            status = formSet.LoadBinary(archive, kindClass, nullptr);
        if (!IsUsableLoad(status))
            return status == kStatusNotBinaryLayout ? kStatusUnsupportedRecord : status;
        KeepFirstFailure(loss, std::exchange(status, kStatusOk));
        formSet.SetSharedPartMissing(kindClass, false);
    }
    return loss;
}
