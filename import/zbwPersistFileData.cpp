#include "import/zbwPersistFileData.h"

#include "import/importconstants.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"

namespace {

const zccClassInfo kInfo =
    zccClassInfo::Of<zbwPersistFileData, zfsFormSet>("zbwPersistFileData", zbwPersistFileData::kClassId);
const bool kRegistered = RegisterClassInfo(kInfo);

constexpr size_t kMaxNameLength = 255;
constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;
constexpr uint16_t kShortYears = 100;
constexpr int kCenturyOfShortYears = 1900;
constexpr uint8_t kKindOfOldLinks = 2; // the finance program, the only one older files linked to

zccDate DateOf(int month, int day, int year) {
    zccDate date;
    static_cast<void>(date.Set(month, day, year));
    return date;
}

void PutDate(zccStream& stream, const zccDate& date) {
    stream.PutUShort(static_cast<uint16_t>(date.Day()))
        .PutUShort(static_cast<uint16_t>(date.Month()))
        .PutUShort(static_cast<uint16_t>(date.Year()));
}

// A stored date that is no day of the calendar keeps the default.
void ReadDate(zccArchive& archive, zccDate& date) {
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
    archive.ReadUShort(day).ReadUShort(month).ReadUShort(year);
    const int fullYear = year < kShortYears ? year + kCenturyOfShortYears : year;
    if (archive.ReadStatus() == kStatusOk && IsValidDate(month, day, fullYear))
        static_cast<void>(date.Set(month, day, fullYear));
}

const zbwPersistFileData* Find(const zfsFormSet* formSet) {
    return formSet ? dynamic_cast<const zbwPersistFileData*>(formSet->FindRecordByType(zbwPersistFileData::kClassId))
                   : nullptr;
}

// The record to change, made when missing; none for a null form set.
zbwPersistFileData* Change(zccStatus& status, zfsFormSet* formSet) {
    if (!formSet)
        return nullptr;
    if (auto* record = dynamic_cast<zbwPersistFileData*>(formSet->FindRecordByType(zbwPersistFileData::kClassId)))
        return record;
    auto* record = new zbwPersistFileData(status, *formSet);
    if (status != kStatusOk) {
        delete record;
        return nullptr;
    }
    return record;
}

template <typename Apply>
zccStatus Set(zfsFormSet* formSet, Apply apply) {
    zccStatus status = kStatusOk;
    if (zbwPersistFileData* record = Change(status, formSet)) {
        apply(*record);
        record->MarkModified();
    }
    return status;
}

} // namespace

zbwPersistFileData::zbwPersistFileData(zccStatus& status, zfsFormSet& formSet) : zccPersistentBase(status, formSet) {
    static_cast<void>(kRegistered);
}

const zccClassInfo& zbwPersistFileData::Info() {
    static_cast<void>(kRegistered);
    return kInfo;
}

zccDate zbwPersistFileData::DefaultPeriodStart() {
    return DateOf(1, 1, kTaxYear);
}

zccDate zbwPersistFileData::DefaultPeriodEnd() {
    return DateOf(kLastMonth, kLastDay, kTaxYear);
}

zccStatus zbwPersistFileData::Write(zccStream& stream) {
    if (fileName.size() > kMaxNameLength)
        return kStatusBadRecord;
    stream.PutULong(linkTime).PutUChar(static_cast<uint8_t>(fileName.size())).PutString(fileName).PutUChar(sourceKind);
    PutDate(stream, periodStart);
    PutDate(stream, periodEnd);
    return stream.Status();
}

zccStatus zbwPersistFileData::Read(zccArchive& archive, bool& valid) {
    const zfsFormSet* formSet = GetFormSet();
    const zfsReturnFile* file = formSet ? dynamic_cast<const zfsReturnFile*>(formSet->GetReturnFile()) : nullptr;
    const zccStatus status = ReadVersion(archive, file ? file->GetHeaderVersion() : kPeriodVersion);
    valid = status == kStatusOk;
    return status;
}

zccStatus zbwPersistFileData::ReadVersion(zccArchive& archive, uint16_t headerVersion) {
    uint32_t time = 0;
    uint8_t length = 0;
    archive.ReadULong(time).ReadUChar(length);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    if (length > archive.BytesLeft())
        return kStatusBadRecord;
    const std::string name = archive.Stream()->GetString(length);
    uint8_t kind = time ? kKindOfOldLinks : 0;
    if (headerVersion >= kKindVersion)
        archive.ReadUChar(kind);
    if (const zccStatus status = archive.ReadStatus())
        return status;
    linkTime = time;
    fileName = name;
    sourceKind = kind;
    if (headerVersion >= kPeriodVersion) {
        ReadDate(archive, periodStart);
        ReadDate(archive, periodEnd);
    }
    return archive.ReadStatus();
}

uint8_t GetImportSourceKind(const zfsFormSet* formSet) {
    const zbwPersistFileData* record = Find(formSet);
    return record ? record->sourceKind : 0;
}

zccStatus SetImportSourceKind(zfsFormSet* formSet, uint8_t kind) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.sourceKind = kind; });
}

std::string GetImportFileName(const zfsFormSet* formSet) {
    const zbwPersistFileData* record = Find(formSet);
    return record ? record->fileName : std::string();
}

zccStatus SetImportFileName(zfsFormSet* formSet, std::string_view name) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.fileName = name.substr(0, kMaxNameLength); });
}

uint32_t GetLinkTime(const zfsFormSet* formSet) {
    const zbwPersistFileData* record = Find(formSet);
    return record ? record->linkTime : 0;
}

zccStatus SetLinkTime(zfsFormSet* formSet, uint32_t time) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.linkTime = time; });
}

zccStatus SetSourceVersion(zfsFormSet* formSet, uint16_t version) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.sourceVersion = version; });
}

zccDate GetPeriodStart(const zfsFormSet* formSet) {
    const zbwPersistFileData* record = Find(formSet);
    return record ? record->periodStart : zbwPersistFileData::DefaultPeriodStart();
}

zccStatus SetPeriodStart(zfsFormSet* formSet, const zccDate& date) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.periodStart = date; });
}

zccDate GetPeriodEnd(const zfsFormSet* formSet) {
    const zbwPersistFileData* record = Find(formSet);
    return record ? record->periodEnd : zbwPersistFileData::DefaultPeriodEnd();
}

zccStatus SetPeriodEnd(zfsFormSet* formSet, const zccDate& date) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.periodEnd = date; });
}

zccStatus SetCashOrAccrual(zfsFormSet* formSet, uint16_t setting) {
    return Set(formSet, [&](zbwPersistFileData& record) { record.cashOrAccrual = setting; });
}
