#include "returndata/zfsFormMemberItem.h"

#include "returndata/zfsFormBase.h"

zfsFormMemberItem::zfsFormMemberItem(zccStatus& status, zfsFormBase* owner) : m_owner(owner) {
    if (status == kStatusOk && m_owner)
        status = m_owner->AddLinkRecord(*this);
}

zfsFormMemberItem::~zfsFormMemberItem() {
    if (m_owner)
        m_owner->RemoveLinkRecord(*this);
}
