/*
 * Keeps an owned collection of command targets, found by name and offered commands in turn.
 * Ownership passes at the call to Add whatever it answers, so a caller must not use the target
 * after a failed Add.
 */
#include "uikit/zafTargetList.h"

#include "uikit/uikitconstants.h"

zccStatus zafTargetList::Add(zafCmdTarget* target) {
    if (!target)
        return kStatusOk;
    if (Find(target->Name().c_str())) {
        delete target;
        return kStatusTargetNameTaken;
    }
    const zccStatus status = m_targets.Append(target);
    if (status != kStatusOk)
        delete target;
    return status;
}

zafCmdTarget* zafTargetList::Find(const char* name) const {
    const std::string_view wanted = name ? name : "";
    for (zafCmdTarget* target : m_targets)
        if (target->HasName(wanted))
            return target;
    return nullptr;
}

void zafTargetList::Remove(const char* name) {
    if (!name) {
        // Each target leaves the list before it is deleted, so its destructor does not find itself
        // in it.
        while (zafCmdTarget* target = m_targets.RemoveFirst())
            delete target;
        return;
    }
    for (size_t i = 0; i < m_targets.Count(); ++i) {
        if (m_targets.At(i)->HasName(name)) {
            delete m_targets.RemoveAt(i);
            return;
        }
    }
}

BOOL zafTargetList::RouteCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) const {
    // A handler may add or remove targets of this list; walk a copy, and skip any that went meanwhile.
    const std::vector<zafCmdTarget*> targets(m_targets.begin(), m_targets.end());
    for (zafCmdTarget* target : targets) {
        // The pointer is only compared here, not followed, because an earlier handler may have
        // deleted the target.
        if (std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end())
            continue;
        if (target->OnCmdMsg(id, code, extra, info))
            return TRUE;
    }
    return FALSE;
}
