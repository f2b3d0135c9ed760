#pragma once

#include "foundation/zccPtrArray.h"
#include "uikit/zafCmdTarget.h"

// The named targets of one owner, in the order they were added. The list owns them: removing a target deletes it,
// and so does destroying the list.
class zafTargetList {
public:
    zafTargetList() = default;
    zafTargetList(const zafTargetList&) = delete;
    zafTargetList& operator=(const zafTargetList&) = delete;
    ~zafTargetList() { Remove(nullptr); }

    // Takes the target. A null one gives 0. A name the list holds already gives kStatusTargetNameTaken, and the
    // newcomer is deleted: the first one keeps answering.
    zccStatus Add(zafCmdTarget* target);
    // The target of that very name, or null.
    zafCmdTarget* Find(const char* name) const;
    template <typename Target>
    Target* Find(const char* name) const {
        return dynamic_cast<Target*>(Find(name));
    }
    // Deletes the target of that name; a null name deletes every target, first to last.
    void Remove(const char* name);

    // Offers a command to each target in order; TRUE from the first that takes it.
    BOOL RouteCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) const;

    size_t Count() const { return m_targets.Count(); }
    zafCmdTarget* At(size_t index) const { return m_targets.At(index); }

private:
    zccPtrArray<zafCmdTarget> m_targets;
};
