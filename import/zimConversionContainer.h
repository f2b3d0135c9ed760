#pragma once

// The form set of a return written with other definitions, read into conversion forms by the source name table of
// one transfer entry (the forms and fields that its conversion program reads). Only binary returns are read.

#include "formdefs/zfdConversionMap.h"
#include "returndata/zfsFormSetBase.h"

#include <vector>

class zfdFormSetDef;
class zimConversionForm;
class zimConversionSourceFile;

class zimConversionContainer final : public zfsFormSetBase {
public:
    // kStatusItemMissing without a definition; the source table's own status when it cannot be loaded.
    zimConversionContainer(zccStatus& status, zfdFormSetDef* targetDefinition, uint16_t entryIndex,
                           zimConversionSourceFile& file);
    ~zimConversionContainer() override;

    bool FindNameIndex(const zccNameKey& name, uint16_t& index) const { return m_table.LookupRectB(name, index); }
    bool GetNameEntry(uint16_t index, zfdBlockEntryC& entry) const { return m_table.GetEntry(index, entry); }
    uint16_t GetHighestCopy(uint16_t nameIndex) const;
    const std::vector<zimConversionForm*>& GetTopForms() const { return m_topForms; }
    bool IsDestroying() const { return m_destroying; }

    // Every form joins the container when it is made; a top form is also one of its top forms.
    void AddForm(zimConversionForm& form, bool topLevel);
    void RemoveForm(zimConversionForm& form);

    const zccString& GetName() const override { return m_name; }
    zccStatus SetName(zccTextView name) override;
    zfsFormSetFile* GetReturnFile() const override;
    size_t FormCount() const override { return m_forms.size(); }
    bool HasTopLevelForm(const zccNameKey& name, uint16_t copyNumber) const override;
    zfsFormBase* NewForm(zccStatus& status) override;
    uint32_t NextFormId() override { return ++m_formIdCounter; }
    void UpdateIdCounter(uint32_t formId) override { m_formIdCounter = std::max(m_formIdCounter, formId); }
    zccStatus SaveText(zccStream&, bool, bool, uint16_t) override { return kStatusNotSupported; }
    zccStatus LoadText(zccStream&, zccNameKey*, bool) override { return kStatusUnsupportedRecord; }
    zccStatus LoadSharedText(zccStream&, zccNameKey*) override { return kStatusUnsupportedRecord; }

protected:
    zfsFormBase* FormBaseAt(size_t index) const override;
    zfsFormBase* FindFormBase(const zccNameKey& name, uint32_t formId) const override;

private:
    zccString m_name;
    zimConversionSourceFile& m_file;
    std::vector<zimConversionForm*> m_forms;    // all, children included
    std::vector<zimConversionForm*> m_topForms; // owned
    uint32_t m_formIdCounter = 0;
    zfdPairedTable m_table;
    bool m_loaded = false;
    bool m_destroying = false;
};
