#pragma once

#include "foundation/zccEngineObject.h"
#include "foundation/zccNameKey.h"
#include "foundation/zccString.h"
#include "returndata/zfsKindClass.h"

#include <array>
#include <memory>

class zccArchive;
class zccStream;
class zfsBlockIndex;
class zfsFormBase;
class zfsFormSetFile;
struct zfsFormSetRecord;

constexpr uint16_t kFormSetFederal = 0x01;
constexpr uint16_t kFormSetState = 0x02;
constexpr uint16_t kFormSetRecalcPending = 0x04;

// A named group of forms as a file sees it: its settings, its change counters and how its load went.
class zfsFormSetBase : public zccEngineObject {
public:
    static constexpr uint16_t kClassId = 302;

    zfsFormSetBase() = default;
    zfsFormSetBase(const zfsFormSetBase&) = delete;
    zfsFormSetBase& operator=(const zfsFormSetBase&) = delete;

    virtual uint16_t ClassId() const { return kClassId; }

    virtual const zccString& GetName() const = 0;
    virtual zccStatus SetName(zccTextView name) = 0;
    virtual zfsFormSetFile* GetReturnFile() const = 0;
    virtual uint16_t GetFlags() const { return 0; }
    virtual void SetFlags(uint16_t) {}
    void AddFlags(uint16_t flags) { SetFlags(GetFlags() | flags); }
    void ClearFlags(uint16_t flags) { SetFlags(GetFlags() & static_cast<uint16_t>(~flags)); }

    virtual size_t FormCount() const = 0;
    zfsFormBase* FormAt(size_t index) const { return FormBaseAt(index); }
    // Form id 0 stands for the first form of that name.
    zfsFormBase* FindFormByNameAndId(const zccNameKey& name, uint32_t formId) const {
        return FindFormBase(name, formId);
    }
    // Whether a form of that name and copy number without a parent is in the set already.
    virtual bool HasTopLevelForm(const zccNameKey& name, uint16_t copyNumber) const = 0;
    // An empty form for a reader to fill. It is the caller's until it attaches itself.
    virtual zfsFormBase* NewForm(zccStatus& status) = 0;
    virtual uint32_t NextFormId() = 0;
    // Never lowers the counter.
    virtual void UpdateIdCounter(uint32_t formId) = 0;

    bool GetShowCommas() const { return m_showCommas; }
    void SetShowCommas(bool show) { ChangeSetting(m_showCommas, show); }
    bool GetCents() const { return m_cents; }
    void SetCents(bool show) { ChangeSetting(m_cents, show); }
    bool GetShowCollapsibleWorksheets() const { return m_showCollapsibleWorksheets; }
    void SetShowCollapsibleWorksheets(bool show) { ChangeSetting(m_showCollapsibleWorksheets, show); }

    // How often the forms of a kind class have changed; for the return's own forms this is the data version.
    uint32_t GetSetting(uint16_t kindClass) const;
    // Whether the shared forms of a kind class changed since they were read; always true for other classes.
    bool GetFlagSetting(uint16_t kindClass) const;
    void IncrementSetting(uint16_t kindClass, uint32_t times = 1);

    // Marks the return file too.
    void SetModified();
    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }

    // Only the first error is kept.
    void RecordLoadError(zccStatus code, const zccNameKey& formName);
    void GetLoadError(zccStatus& code, zccNameKey& formName) const;
    void ClearLoadError();

    virtual bool GetChecksumMatched() const { return m_checksumMatched; }
    virtual bool GetDefinitionsChanged() const { return m_definitionsChanged; }
    const zccString& GetEngineVersion() const { return m_engineVersion; }

    // ---- The binary record (zfsFormSetBinary.cpp). A part is a kind class: each is stored apart.

    // `kind` and `reserved` have no effect on what is written.
    virtual zccStatus SaveBinary(zccStream& stream, uint16_t kind, uint32_t checksum, bool clearModified, bool reserved,
                                 uint16_t part);
    // Needs the read context. `errorForm` receives the name of the last form that failed.
    virtual zccStatus LoadBinary(zccArchive& archive, uint16_t part, zccNameKey* errorForm);
    // Reads the items of a block as forms. Those that fail are left out and recorded as the load error.
    zccStatus LoadForms(zccArchive& archive, const zfsBlockIndex& block, unsigned depth, zccNameKey* errorForm);

    // ---- The text section (zfsFormSetText.cpp)

    virtual zccStatus SaveText(zccStream& stream, bool clearModified, bool writtenByOther, uint16_t part) = 0;
    // Without `fullLoad` the section only adds its forms. `errorForm` receives the first name that was not found.
    virtual zccStatus LoadText(zccStream& stream, zccNameKey* errorForm, bool fullLoad) = 0;
    virtual zccStatus LoadSharedText(zccStream& stream, zccNameKey* errorForm) = 0;
    zccStatus ReadTextHeader(zccStream& stream, bool fullLoad, int& textVersion);
    virtual void CheckTextChecksum(uint32_t checksum, bool hasWrittenBy, uint16_t writtenBy, uint16_t expected);
    // Whether the writer of the text was recent enough to give its forms trailers and to name them by id; known from
    // the engine version once the header has been read.
    bool HasRecentTextLayout() const { return m_recentTextLayout; }
    bool RecalculatesAfterLoad() const { return m_recalculateAfterLoad; }
    int GetTextVersion() const { return m_textVersion; }
    uint16_t GetInterviewStep() const { return m_interviewStep; }
    uint16_t GetInterviewValue() const { return m_interviewValue; }
    // What the cell lines of the forms read before found of their fields, kept while ReadFormsText reads forms for the
    // next form whose FieldFactsKey is the same (made by `make` for the first); null at other times or without a key.
    // The facts of another key are dropped, as a file holds the forms of one definition together.
    void* KeptFieldFacts(const void* key, std::shared_ptr<void> (*make)());

protected:
    zccStatus WriteTextHeader(zccStream& stream, bool writtenByOther, uint16_t part) const;
    zccStatus ReadFormsText(zccStream& stream, bool skipCalculated);

    virtual zfsFormBase* FormBaseAt(size_t index) const = 0;
    virtual zfsFormBase* FindFormBase(const zccNameKey& name, uint32_t formId) const = 0;

    bool m_showCommas = true;
    bool m_cents = true;
    bool m_showCollapsibleWorksheets = true;
    bool m_modified = true;
    // Both by kind class.
    std::array<uint32_t, kKindClassCount> m_changeCounts{1, 0, 0};
    std::array<bool, kKindClassCount> m_changedSinceRead{};

    zccStatus m_loadError = kStatusOk;
    zccNameKey m_loadErrorForm;
    bool m_checksumMatched = false;
    bool m_definitionsChanged = false;
    zccString m_engineVersion;
    bool m_recentTextLayout = false;
    bool m_recalculateAfterLoad = true;
    int m_textVersion = 0;
    uint16_t m_interviewStep = 0;
    uint16_t m_interviewValue = 0;

private:
    // See KeptFieldFacts; the key is that of the facts kept.
    bool m_readingFormsText = false;
    const void* m_fieldFactsKey = nullptr;
    std::shared_ptr<void> m_fieldFacts;

    zccStatus SaveForms(zccStream& stream, uint16_t part) const;
    zccStatus TakeSettings(const zfsFormSetRecord& record, uint16_t part);
    zccStatus LoadFormsBlock(zccArchive& archive, zccNameKey* errorForm);
    zccStatus LoadFormsOfAnyVersion(zccArchive& archive, zccNameKey* errorForm);
    void ApplyTextSetting(uint16_t keyId, std::string_view value);
    void ChangeSetting(bool& setting, bool value);
};

// Forms that the program makes of itself, not for the user (the start form, the worksheets that a calculation fills),
// are no unsaved work: a return that had nothing unsaved when the scope began has nothing unsaved when it ends.
class zfsProgramMadeScope {
public:
    explicit zfsProgramMadeScope(zfsFormSetBase& formSet);
    zfsProgramMadeScope(const zfsProgramMadeScope&) = delete;
    zfsProgramMadeScope& operator=(const zfsProgramMadeScope&) = delete;
    ~zfsProgramMadeScope();

private:
    zfsFormSetBase& m_formSet;
    bool m_setUnchanged;
    bool m_fileUnchanged = false;
};
