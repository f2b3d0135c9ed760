#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"

class zfdFormDef;
class zfdFormIndex;
class zfsCopyChooser;
class zfsForm;

// What a field leads to: a copy of another form, the attachment that a link field names, or an itemization.
class zfsFieldTarget : public zccObject {
public:
    // Target kinds; as a mask, the kinds the caller is interested in.
    static constexpr uint16_t kNone = 0;
    static constexpr uint16_t kAssociatedCopy = 1;
    static constexpr uint16_t kLinkedCopy = 2;
    static constexpr uint16_t kItemization = 4;
    static constexpr uint16_t kAnyKind = 255;

    // The chooser is an empty one. It is filled and applied when the target is a copy.
    zfsFieldTarget(zfsCopyChooser& chooser, zfsForm& form, uint16_t field, uint16_t row, zfdFormIndex* index = nullptr)
        : m_chooser(chooser), m_form(form), m_field(field), m_row(row), m_index(index) {}

    // Only the first call decides.
    void Resolve(zccStatus& status, uint16_t kinds = kAnyKind);
    uint16_t GetKind() const { return m_kind; }
    // The form to open, made if need be, and where to put the cursor. Null when the field leads nowhere.
    zfsForm* GetTargetForm(zccStatus& status, uint16_t kinds, uint16_t& targetField, uint16_t& targetRow);

    // Null, without a status, for a field that leads to no form.
    static zfdFormDef* FindTargetDefinition(zccStatus& status, const zfsForm& form, uint16_t field,
                                            uint16_t& targetField);

    bool HasItemization() const;
    // kStatusNotItemizable for a field that takes none. Null without a status when the form set has no form for it.
    zfdFormDef* FindItemizationDefinition(zccStatus& status) const;
    // Gives the itemization that the field has already, if any.
    zfsForm* CreateItemization(zccStatus& status);

private:
    uint16_t FindTargetRow(zccStatus& status, const zfsForm& target) const;
    bool IsMasterOf(zccStatus& status, const zfsForm& target) const;

    zfsCopyChooser& m_chooser;
    zfsForm& m_form;
    uint16_t m_field;
    uint16_t m_row;
    zfdFormIndex* m_index;
    bool m_resolved = false;
    uint16_t m_kind = kNone;
    uint16_t m_targetField = 0;
};
