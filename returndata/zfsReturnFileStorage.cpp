#include "returndata/zfsReturnFile.h"

#include "formdefs/zfdCatalog.h"
#include "formdefs/zfdEngineServices.h"
#include "foundation/zccFileStream.h"
#include "returndata/zfsBlockIndex.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFileCaches.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsImageStream.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsRecordIO.h"
#include "returndata/zfsRecordStorage.h"
#include "returndata/zfsTextIO.h"

namespace {

// The list of the return's own records follows the last section of a text file, where a reader that does not know
// it never looks.
constexpr std::string_view kReturnRecordsTitle = "[RETURN OBJECT COUNT]";

} // namespace

bool zfsReturnFile::DefinitionsChanged() const {
    return m_header.GetChecksum() != m_catalogue.GetChecksum();
}

zccStatus zfsReturnFile::ListStoredFormSets(zfsNamedList& list) {
    return ReadDirectory(list, m_catalogue.GetChecksum());
}

zccStatus zfsReturnFile::ListStoredFormSetsChecked(zfsNamedList& list, zccStream& stream) {
    return ReadDirectory(stream, list, m_catalogue.GetChecksum());
}

zccStatus zfsReturnFile::ReadReturnRecords() {
    if (!m_stream)
        return kStatusNoStreamAttached;
    zccStatus status = kStatusOk;
    zfsFileReader archive(status, *m_stream, 0);
    zfsBlockIndex index(zfsBlockTag::FormSetIndex);
    if (status == kStatusOk)
        status = OpenIndex(archive, m_header, index);
    if (status == kStatusOk)
        status = index.SeekLast(archive);
    const zfsReadScope scope(*this, kLoadModeNormal);
    return status != kStatusOk ? status : ReadRecordBlock(archive, {.returnFile = this});
}

zfsFormSet* zfsReturnFile::CreateFormSet(zccStatus& status, const zfsNamedEntry* entry, zccNameKey* errorForm,
                                         uint16_t loadMode) {
    const size_t before = FormSetCount();
    if (status == kStatusOk)
        status = LoadFormSet(entry, errorForm, loadMode);
    return FormSetCount() == before + 1 ? FormSetAt(before) : nullptr;
}

zccStatus zfsReturnFile::LoadFormSet(const zfsNamedEntry* entry, zccNameKey* errorForm, uint16_t loadMode) {
    if (!m_stream)
        return kStatusNoStreamAttached;
    if (!entry || m_stream->IsText())
        return LoadAttachedText(errorForm, loadMode);

    zccStatus status = kStatusOk;
    zfsFileReader archive(status, *m_stream, 0);
    if (zfsFileHeader header; archive.Seek(0) == kStatusOk && ReadHeader(archive, header) == kStatusNotBinaryLayout)
        return LoadAttachedText(errorForm, loadMode);

    const size_t before = FormSetCount();
    status = LoadFormSetBinary(archive, entry, errorForm, loadMode);
    if (FormSetCount() > before)
        LoadSharedPart(FormSetAt(before)->GetName());
    return status;
}

zccStatus zfsReturnFile::LoadAttachedText(zccNameKey* errorForm, uint16_t loadMode) {
    zccString fileName;
    zccStatus status = m_stream->GetFileName(fileName);
    zccFileInStream text(status, fileName.View(), zccStreamMode::Text);
    return status != kStatusOk ? status : LoadText(text, errorForm, loadMode);
}

zccStatus zfsReturnFile::LoadText(zccStream& stream, zccNameKey* errorForm, uint16_t loadMode) {
    const size_t before = FormSetCount();
    const uint16_t format = m_header.GetFormat();
    m_header.SetFormat(zfsFileHeader::kTextFormat);
    const zccStatus status = zfsFormSetFile::LoadText(stream, errorForm, loadMode);
    if (FormSetCount() == before) {
        m_header.SetFormat(format);
        return status;
    }

    // Without its shared forms the return would start new, empty ones and save those for all returns.
    for (size_t i = before; i < FormSetCount(); ++i)
        LoadSharedPart(FormSetAt(i)->GetName());
    const zccStatus queued = QueueSharedForms();
    return queued != kStatusOk ? queued : status;
}

zccStatus zfsReturnFile::QueueSharedForms() {
    zccStatus status = kStatusOk;
    for (zfsFormSet* formSet : m_formSets) {
        zfsCalcServices* engine = formSet->GetCalcServices();
        for (size_t i = 0; engine && i < formSet->FormCount() && status == kStatusOk; ++i) {
            zfsForm& form = *formSet->FormAt(i);
            if (form.GetKindClass() != kKindClassOwn && (status = engine->CalcQueueFormItems(form, false)) == kStatusOk)
                status = engine->CalcMarkDependentsOfForm(*formSet, form);
        }
    }
    return status;
}

zccStatus zfsReturnFile::WriteTextAppendix(zccStream& stream) {
    return Records().Count() > 0 ? WriteRecordListText(stream, kReturnRecordsTitle, {.returnFile = this}) : kStatusOk;
}

zccStatus zfsReturnFile::ReadTextAppendix(zccStream& stream) {
    zccStatus status = kStatusOk;
    if (const std::string line = PeekTextLine(status, stream); line != kReturnRecordsTitle) {
        // A text that ends inside the title was cut short in the return's records.
        const bool cut = !line.empty() && kReturnRecordsTitle.starts_with(line) &&
                         stream.SeekableSize() - stream.Tell() <= line.size() + 2;
        return status != kStatusOk || !cut ? status : kStatusBadRecord;
    }
    return ReadRecordListText(stream, kReturnRecordsTitle, {.returnFile = this});
}

zccStatus zfsReturnFile::PrepareHeader() {
    zccStatus status = kStatusOk;
    m_header = {};
    m_header.SetChecksum(m_catalogue.GetChecksum());
    m_header.SetEngineVersion(LoadMarker(status, zfdStringId::kEngineVersion));
    return status;
}

zccStatus zfsReturnFile::SaveBinary(zccStream& stream, bool clearModified, bool reserved) {
    zccStatus status = PrepareHeader();
    KeepFirstFailure(status, stream.Status());
    if (status != kStatusOk)
        return status;

    // The image is given back before the shared file takes one. The whole file goes in one write.
    {
        zfsImageStream image(zccStreamMode::Binary, &m_context.GetFileCaches().image);
        status = WriteFormSets(image, reserved);
        if (status == kStatusOk)
            status = WriteRecordBlock(image, {.returnFile = this});
        if (status == kStatusOk) {
            image.PutBlock(kEndOfFileMark);
            stream.PutBlock(image.Image()).Sync();
            status = stream.Status();
        }
    }
    if (status == kStatusOk)
        NoteSaved(clearModified);

    m_sharedFileStatus = SaveSharedFile();
    if (m_sharedFileStatus != kStatusOk)
        ReportEngineWarning(
            FormatEngineString(zfdStringId::kSharedFormsNotSaved,
                               {m_sharedPath->FullPath().ToStdString(), std::to_string(m_sharedFileStatus)}));
    return status;
}
