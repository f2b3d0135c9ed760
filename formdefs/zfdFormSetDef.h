#pragma once

#include "formdefs/zfdFormDef.h"

#include <memory>
#include <vector>

// One kind of return and its forms.
// Low masks for TestFlags.
namespace zfdFormSetFlag {
constexpr uint16_t kNavigator = 0x0001;
// The link feature may link the return to the finance program, and to the accounting program.
constexpr uint16_t kFinanceLink = 0x0008;
constexpr uint16_t kAccountingLink = 0x0200;
constexpr uint16_t kAuditor = 0x0020;
constexpr uint16_t kImport = 0x0080;
} // namespace zfdFormSetFlag

class zfdFormSetDef : public zfdDefinition {
public:
    static constexpr size_t kMaxNameLength = 15;

    // From a form-set header, or from a form header, which names its form set.
    zfdFormSetDef(zccStatus& status, ByteSpan header, uint16_t headerType);
    explicit zfdFormSetDef(zfdDefinitionSummary summary) : zfdDefinition(std::move(summary)) {}

    void ReleaseUnused() const override;
    // 215 for an unknown format version.
    zccStatus LoadHeader(ByteSpan header, const zfdResourceRef& ref, uint16_t headerType);

    // Sorted by name.
    const std::vector<zfdFormDef*>& GetFormDefs() const { return m_forms; }
    zfdFormDef* FindFormDef(const zccNameKey& name) const;
    // Takes the place of a form of the same name.
    zfdFormDef& AddFormDef(std::unique_ptr<zfdFormDef> form);
    // Lists a form that another set owns, unless this set has one of that name.
    void ShareFormDef(zfdFormDef& form);

private:
    std::vector<zfdFormDef*>::const_iterator LowerBound(const zccNameKey& name) const;

    std::vector<zfdFormDef*> m_forms;
    std::vector<std::unique_ptr<zfdFormDef>> m_ownedForms;
};
