#pragma once

#include "returndata/zfsFormIterator.h"

#include <vector>

// The forms of a return in the order of their definitions' numbers, and, when asked for, their itemizations after
// all of them: those of one form in the order of the fields they belong to.
class zimFormItemIterator : public zfsFormIterator {
public:
    // Flag 0x08 of `flags` asks for itemizations; the other bits are the kinds to walk. `definitionFlagSense` false
    // keeps the forms whose definitions have none of `definitionFlagMask`. With the marker only the forms that
    // belong in the printed return pass.
    zimFormItemIterator(zccStatus& status, const zfsFormSet& formSet, const zccNameKey& nameFilter, uint16_t flags,
                        uint32_t definitionFlagMask, bool definitionFlagSense, uint16_t requiredStateBits,
                        bool withMarker);

    // The walk with the itemizations; the cursor's own First and Next stay as the base has them.
    using zfsFormIterator::First;
    using zfsFormIterator::Next;
    zfsForm* First(zccStatus& status);
    zfsForm* Next(zccStatus& status);
    // Keeps whether itemizations are asked for.
    void SetFilter(const zfsFormFilter& filter) override;

private:
    zfsForm* Deliver(zccStatus& status, zfsForm* form);
    zccStatus CollectItemizations(const zfsForm& form);

    bool m_withItemizations;
    bool m_inPending = false;
    std::vector<zfsForm*> m_pending;
    size_t m_pendingIndex = 0;
};

// The marker field that says whether a form belongs in the printed return of this form set.
zccNameKey PrintMarkerField(const zfsFormSet& formSet);
