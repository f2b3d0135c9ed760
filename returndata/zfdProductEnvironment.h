#pragma once

// The product environment: what belongs to the installed product rather than to a return. It owns the
// recalculation engine and tells it which form is shown, through the current form interface `zfdShownForm`
// (returndata/zfdShownForm.h describes it): SetShownForm takes the shell's, GetShownForm answers the engine.

#include "formdefs/zfdEngineOptions.h"
#include "formdefs/zfdEngineServices.h"
#include "formdefs/zfdProductFiles.h"
#include "returndata/zfdShownForm.h"

#include <functional>
#include <memory>
#include <vector>

class zfdFormIndex;
class zfdFormSetDef;
class zfsCalcServices;
class zfsForm;
class zfsFormSet;
class zfsMessageList;
class zfsProductContext;

// The records that the audit and the letters keep in every open form set. Those live above the engine, so the
// application hands this to the environment; without it form sets get no such records.
class zfdFormSetRecords {
public:
    virtual ~zfdFormSetRecords() = default;

    // Gives the form set its persistent error list unless it has one.
    virtual zccStatus EnsureAlertRecord(zfsFormSet& formSet) = 0;
    // Fills the insert-code cache of the form set's return, then gives the form set its cache helper record.
    virtual zccStatus BuildInsertCodeCache(zfsFormSet& formSet) = 0;
    virtual zccStatus EnsureCacheHelper(zfsFormSet& formSet) = 0;
    virtual zccStatus ReleaseInsertCodeTable() = 0;
};

// Everything that belongs to the installed product rather than to a return. The application makes one, hands it what
// the engine cannot make itself, opens it, and shuts it down at exit.
class zfdProductEnvironment : public zfdEngineServices, public zfdShownForm {
public:
    using RecalcManagerFactory = std::function<std::unique_ptr<zfsCalcServices>(zccStatus& status)>;

    zfdProductEnvironment();
    // Releases whatever is still held, without saving the options.
    ~zfdProductEnvironment() override;

    void SetAlertingErrorList(std::unique_ptr<zfsMessageList> list);
    // Without a factory nothing is calculated.
    void SetRecalcManagerFactory(RecalcManagerFactory factory) { m_makeRecalcManager = std::move(factory); }
    void SetFormSetRecords(std::unique_ptr<zfdFormSetRecords> records) { m_formSetRecords = std::move(records); }
    // Not owned; null brings back the active return's current form.
    void SetShownForm(const zfdShownForm* shownForm) { m_shownForm = shownForm; }
    // What the engine is told: the given source's answer, or else the active return's current form.
    const zfsForm* GetShownForm() const override;
    zccStatus PreOpenHook() { return kStatusOk; }

    // 1004 (no profile file) and 1008 (a read-only one) leave the environment open; see IsOpen. Any other failure
    // leaves it shut down. Options that have not been set are made with the family file's profile name.
    zccStatus Open(const zccPath* familyDirectory, bool rebuild,
                   const std::vector<zccPath>* defaultDirectories = nullptr);
    bool IsOpen() const { return m_context != nullptr; }
    // Rebuilds every derived cache that does not carry this checksum.
    zccStatus RefreshCaches(uint32_t checksum);
    zccStatus Shutdown();

    // To be called for every form set of a return that is opened or closed.
    zccStatus AttachFormSet(zfsFormSet& formSet);
    zccStatus DetachFormSet(zfsFormSet& formSet);
    // The same for a form set that the conversion of a return is about to build.
    zccStatus AttachFormSetById(const zfdFormSetDef& definition);
    zccStatus DetachFormSetById(const zfdFormSetDef& definition);
    zccStatus EnsureAlertRecord(zfsFormSet& formSet);

    // Answers the form whose values changed, if any.
    zfsForm* RunRecalc(zccStatus& status, bool runAll, bool noYield);

    uint32_t GetDefinitionChecksum() const override;
    zfdProductEnvironment* AsProductEnvironment() override { return this; }
    zfsMessageList* GetAlertingErrorList() const { return m_errorList.get(); }
    zfsProductContext* GetProductContext() const { return m_context.get(); }
    zfdFormIndex* GetFormIndex() const { return m_formIndex.get(); }
    zfsCalcServices* GetRecalcScheduler() const { return m_recalcManager.get(); }
    zccResourceModule* GetSecondResourceModule() { return &m_secondModule; }

private:
    zccStatus OpenProduct(const zccPath* familyDirectory, bool rebuild, const std::vector<zccPath>* defaultDirectories);
    void ReleaseProduct();

    std::unique_ptr<zfdFormIndex> m_formIndex;
    std::unique_ptr<zfsMessageList> m_errorList;
    std::unique_ptr<zfsProductContext> m_context;
    std::unique_ptr<zfsCalcServices> m_recalcManager;
    RecalcManagerFactory m_makeRecalcManager;
    std::unique_ptr<zfdFormSetRecords> m_formSetRecords;
    zccResourceModule m_secondModule;
    const zfdShownForm* m_shownForm = nullptr;
};

// Null while there is none.
zfdProductEnvironment* GetProductEnvironment();
