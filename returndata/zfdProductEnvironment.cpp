#include "returndata/zfdProductEnvironment.h"

#include "formdefs/zfdListCache.h"
#include "foundation/zccDate.h"
#include "returndata/zfdFormIndex.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsMessageList.h"
#include "returndata/zfsProductContext.h"
#include "returndata/zfsReturnFile.h"

namespace {

// The options are usable all the same.
bool IsProfileNotice(zccStatus status) {
    return status == kStatusProfileNotFound || status == kStatusProfileReadOnly;
}

void SaveOptions(zfdEngineOptions& options) {
    const zccStatus status = options.SaveToIni();
    if (status != kStatusOk && !IsProfileNotice(status))
        ReportEngineWarning(
            FormatEngineString(zfdStringId::kOptionsNotSaved,
                               {options.GetProfilePath().FullPath().ToStdString(), std::to_string(status)}));
}

} // namespace

zfdProductEnvironment::zfdProductEnvironment() = default;

zfdProductEnvironment::~zfdProductEnvironment() {
    ReleaseProduct();
    m_errorList.reset();
}

void zfdProductEnvironment::SetAlertingErrorList(std::unique_ptr<zfsMessageList> list) {
    m_errorList = std::move(list);
}

zccStatus zfdProductEnvironment::Open(const zccPath* familyDirectory, bool rebuild,
                                      const std::vector<zccPath>* defaultDirectories) {
    ReleaseProduct();
    zccStatus status = OpenFamilyFile(familyDirectory, *GetResourceModule());
    if (!GetEngineOptions())
        SetEngineOptions(std::make_unique<zfdEngineOptions>(status));
    if (status == kStatusOk) {
        SetDefaultDateYear(LoadEngineString(zfdStringId::kDefaultYear).ToInt());
        status = GetEngineOptions()->ReadFromIni();
    }

    const zccStatus profileStatus = status;
    if (status == kStatusOk || IsProfileNotice(status))
        status = OpenProduct(familyDirectory, rebuild, defaultDirectories);
    if (status == kStatusOk)
        return profileStatus;
    GetEngineOptions()->autoSaveOptions = 0;
    Shutdown();
    return status;
}

zccStatus zfdProductEnvironment::OpenProduct(const zccPath* familyDirectory, bool rebuild,
                                             const std::vector<zccPath>* defaultDirectories) {
    zccStatus status = kStatusOk;
    const zccString pattern = RequireEngineString(status, zfdStringId::kDefinitionFilePattern);
    if (status != kStatusOk)
        return status;

    const zfdEngineOptions& options = *GetEngineOptions();
    std::vector<zccPath> directories;
    ReadScanDirs(&options, defaultDirectories, directories);
    std::optional<zccPath> sharedPath;
    if (!options.sharedFormPath.FullPath().IsEmpty())
        sharedPath = options.sharedFormPath;
    m_context = std::make_unique<zfsProductContext>(status, pattern, directories, rebuild, std::move(sharedPath));

    zccPath indexPath;
    if (status == kStatusOk)
        status = BuildFormIndexPath(indexPath, familyDirectory);
    if (status != kStatusOk)
        return status;
    m_formIndex = std::make_unique<zfdFormIndex>(indexPath);
    if (m_makeRecalcManager)
        m_recalcManager = m_makeRecalcManager(status);
    if (m_recalcManager)
        m_recalcManager->SetShownForm(this);
    return status != kStatusOk ? status : RefreshCaches(GetDefinitionChecksum());
}

zccStatus zfdProductEnvironment::RefreshCaches(uint32_t checksum) {
    if (!IsOpen())
        return kStatusNoObject;
    const zfdCatalog& catalog = *m_context->GetCatalogue();
    zccStatus status = m_formIndex->Refresh(catalog, checksum);
    zfdFcCache::Update(status, checksum, catalog);
    zfdGrpCache::Update(status, checksum, catalog);
    zfdDgCache::Update(status, checksum, catalog);
    return status;
}

void zfdProductEnvironment::ReleaseProduct() {
    m_recalcManager.reset();
    m_context.reset();
    m_formIndex.reset();
}

zccStatus zfdProductEnvironment::Shutdown() {
    ReleaseProduct();
    if (zfdEngineOptions* options = GetEngineOptions(); options && options->autoSaveOptions != 0)
        SaveOptions(*options);
    SetEngineOptions(nullptr);
    SetHooks({});
    m_errorList.reset();
    return m_formSetRecords ? m_formSetRecords->ReleaseInsertCodeTable() : kStatusOk;
}

zccStatus zfdProductEnvironment::AttachFormSet(zfsFormSet& formSet) {
    if (!IsOpen() || !formSet.GetDefinition())
        return kStatusNoObject;
    zccStatus status = m_formIndex->AttachFormSet(*formSet.GetDefinition());
    if (status == kStatusOk)
        status = EnsureAlertRecord(formSet);
    if (status == kStatusOk && m_formSetRecords)
        status = m_formSetRecords->BuildInsertCodeCache(formSet);
    if (status == kStatusOk && m_formSetRecords)
        status = m_formSetRecords->EnsureCacheHelper(formSet);
    return status;
}

zccStatus zfdProductEnvironment::AttachFormSetById(const zfdFormSetDef& definition) {
    if (!IsOpen())
        return kStatusNoObject;
    if (const zccStatus status = m_formIndex->AttachFormSet(definition))
        return status;
    const zfsReturnFile* activeReturn = m_context->GetActiveReturn();
    zfsFormSet* activeSet = activeReturn ? activeReturn->GetActiveFormSet() : nullptr;
    return activeSet ? EnsureAlertRecord(*activeSet) : kStatusOk;
}

zccStatus zfdProductEnvironment::DetachFormSet(zfsFormSet& formSet) {
    return formSet.GetDefinition() ? DetachFormSetById(*formSet.GetDefinition()) : kStatusOk;
}

zccStatus zfdProductEnvironment::DetachFormSetById(const zfdFormSetDef& definition) {
    if (m_formIndex)
        m_formIndex->DetachFormSet(definition);
    return kStatusOk;
}

zccStatus zfdProductEnvironment::EnsureAlertRecord(zfsFormSet& formSet) {
    return m_formSetRecords ? m_formSetRecords->EnsureAlertRecord(formSet) : kStatusOk;
}

const zfsForm* zfdProductEnvironment::GetShownForm() const {
    if (m_shownForm)
        return m_shownForm->GetShownForm();
    const zfsReturnFile* active = m_context ? m_context->GetActiveReturn() : nullptr;
    const zfsFormSet* formSet = active ? active->GetActiveFormSet() : nullptr;
    return formSet ? formSet->GetCurrentForm() : nullptr;
}

zfsForm* zfdProductEnvironment::RunRecalc(zccStatus& status, bool runAll, bool noYield) {
    zfsForm* changedForm = nullptr;
    status = m_recalcManager ? m_recalcManager->Run(changedForm, runAll, noYield) : kStatusOk;
    return changedForm;
}

uint32_t zfdProductEnvironment::GetDefinitionChecksum() const {
    return m_context ? m_context->GetCatalogue()->GetChecksum() : 0;
}

zfdProductEnvironment* GetProductEnvironment() {
    zfdEngineServices* const services = GetEngineServices();
    return services ? services->AsProductEnvironment() : nullptr;
}
