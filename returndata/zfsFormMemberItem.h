#pragma once

#include "foundation/status.h"
#include "foundation/zccEngineObject.h"
#include "foundation/zccNameKey.h"

class zfsFormBase;

// A field of some form, named so that it can be found again after a save.
struct zfsFieldLocation {
    zccNameKey formName;
    uint32_t formId = 0;
    zccNameKey fieldName;
    uint16_t row = 0;
};

// An item that is listed with the form that owns it and refers to a field elsewhere. Made with new, it is deleted
// with the owner.
class zfsFormMemberItem : public zccEngineObject {
public:
    zfsFormMemberItem(zccStatus& status, zfsFormBase* owner);
    zfsFormMemberItem(const zfsFormMemberItem&) = delete;
    zfsFormMemberItem& operator=(const zfsFormMemberItem&) = delete;
    ~zfsFormMemberItem() override;

    zfsFormBase* GetOwner() const { return m_owner; }

    virtual zccStatus GetReference(zfsFieldLocation& location) = 0;
    virtual zccStatus SetReference(const zfsFieldLocation& location) = 0;

private:
    zfsFormBase* m_owner;
};
