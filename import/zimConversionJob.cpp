#include "import/zimConversionJob.h"

#include "foundation/zccFileStream.h"
#include "import/importconstants.h"
#include "import/zcvUpdateDataVersion.h"
#include "import/zfsConversionTransfer.h"
#include "import/zimConversionContainer.h"
#include "import/zimConversionSourceFile.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFormSet.h"

#include <memory>
#include <optional>

zimConversionJob::zimConversionJob(zccStatus& status, zfsFormSet& target, const zimProductNames& entry,
                                   zccTextView sourcePath, uint16_t optionWord)
    : m_target(target), m_entry(entry), m_sourcePath(std::string_view(sourcePath)), m_optionWord(optionWord) {
    if (status == kStatusOk && !target.GetDefinition())
        status = kStatusItemMissing;
}

zimConversionJob::~zimConversionJob() = default;

zccStatus zimConversionJob::ReadSource() {
    zccStatus status = kStatusOk;
    std::optional<zccFileInStream> opened;
    if (!m_input)
        opened.emplace(status, m_sourcePath.View(), zccStreamMode::Binary);
    zccStream& input = m_input ? *m_input : *opened;
    if (status != kStatusOk)
        return status;
    m_file = std::make_unique<zimConversionSourceFile>(m_target.GetDefinition(), m_entry.GetIndex());
    zimConversionSourceFile& file = *m_file;
    if ((status = file.AttachStream(input)) != kStatusOk)
        return status;

    // A file whose directory cannot be read is still given to the reader, which then reads its first form set.
    zfsNamedList directory;
    const zfsNamedEntry* entry = nullptr;
    if (file.ReadDirectory(directory) == kStatusOk) {
        for (const zfsNamedEntry& stored : directory) {
            if (stored.name == m_entry.GetSourceName())
                entry = &stored;
        }
        if (!entry) {
            file.DetachStream(status);
            return kStatusFormSetDefNotFound;
        }
    }
    std::unique_ptr<zimConversionContainer> source(file.ReadFormSet(status, entry));
    zccStatus detached = kStatusOk;
    file.DetachStream(detached);
    // A file whose directory was read but whose forms end early or make no sense was cut off or damaged.
    if (entry && (status == kStatusEndOfData || status == kStatusBadRecord || status == kStatusNotBinaryLayout))
        return kStatusSourceCutShort;
    if (status != kStatusOk)
        return status;
    if (source->GetName() != m_entry.GetSourceName())
        return kStatusFormSetDefNotFound;
    m_source = std::move(source);
    return kStatusOk;
}

zccStatus zimConversionJob::Run(zCalcCancelHook cancel, bool prepare) {
    zccStatus status = m_source ? kStatusOk : ReadSource();
    if (status != kStatusOk)
        return status;
    const uint32_t dataVersion = m_source->GetSetting(kKindClassOwn);
    if (IsAlreadyConverted(dataVersion))
        return kStatusOk;

    if (prepare) {
        const uint16_t marked = zfsConversionTransfer::kMarkedConversion;
        status = m_entry.GetWordC() ? zfsConversionTransfer::ClearConvertedValues(m_target, marked, 0)
                                    : zfsConversionTransfer::ClearConvertedValues(m_target, m_optionWord, marked);
        if (status != kStatusOk)
            return status;
    }
    zfsConversionTransfer transfer(m_entry.GetIndex(), *m_source, m_target, m_entry.GetWordC(), m_optionWord,
                                   std::move(cancel));
    status = transfer.Run();
    if (status == kStatusCancelled)
        return kStatusConversionCancelled;
    if (status != kStatusOk)
        return status;

    zfsCalcServices* engine = m_target.GetCalcServices();
    if (engine)
        status = engine->CalcQueueAllForms(m_target);
    zfsForm* changed = nullptr;
    if (status == kStatusOk && engine && m_entry.GetWordB())
        status = engine->Run(changed, true, false);
    if (status == kStatusOk && transfer.GetLostStores() != 0)
        status = kStatusNameNotFound;
    // Only a conversion that went through is stamped: a failed one runs again the next time.
    if (status == kStatusOk || status == kStatusNameNotFound || status == kStatusFormDefNotFound ||
        status == kStatusOtherProgramVersion)
        StampDataVersion(dataVersion);
    return status;
}

bool zimConversionJob::IsAlreadyConverted(uint32_t dataVersion) const {
    if (m_entry.GetKind() != zimProductNames::kUpdate)
        return false;
    const zcvUpdateDataVersion* stamp = zcvUpdateDataVersion::Find(m_target, m_entry.GetIndex());
    return stamp && stamp->GetDataVersion() == dataVersion;
}

void zimConversionJob::StampDataVersion(uint32_t dataVersion) {
    if (m_entry.GetKind() != zimProductNames::kUpdate)
        return;
    zcvUpdateDataVersion* stamp = zcvUpdateDataVersion::Find(m_target, m_entry.GetIndex());
    if (!stamp) {
        zccStatus status = kStatusOk;
        stamp = new zcvUpdateDataVersion(status, m_target);
        if (status != kStatusOk) {
            delete stamp;
            return;
        }
    }
    stamp->Set(dataVersion, m_entry.GetIndex());
}
