#include "import/zimFormItemIterator.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "import/importconstants.h"
#include "returndata/zfdFormLineCursor.h"

#include <algorithm>

namespace {

constexpr uint16_t kItemizationFlag = zfdFormKind::kItemization;

// Itemizations come from the pending list only, never from the walk itself.
uint16_t WalkedKinds(uint16_t flags) {
    const uint16_t kinds = flags & ~kItemizationFlag;
    return kinds ? kinds : static_cast<uint16_t>(kAllFormKinds & ~kItemizationFlag);
}

zfsFormOrder SortedOrder() {
    return {true, zfsAnchorMode::None, zfsFormOrder::kHeaderTexts, zfdFormHeader::kMessageNumber};
}

} // namespace

zccNameKey PrintMarkerField(const zfsFormSet& formSet) {
    const zfdFormSetDef* definition = formSet.GetDefinition();
    if (definition) {
        zccCatalogNamesHandle names(definition);
        if (names.Load() == kStatusOk) {
            const zccNameKey plan = names.GetName6();
            if (!plan.IsBlank() && definition->FindFormDef(plan))
                return kPlanMarkerField;
        }
    }
    return kMarkerField;
}

zimFormItemIterator::zimFormItemIterator(zccStatus& status, const zfsFormSet& formSet, const zccNameKey& nameFilter,
                                         uint16_t flags, uint32_t definitionFlagMask, bool definitionFlagSense,
                                         uint16_t requiredStateBits, bool withMarker)
    : zfsFormIterator(status, formSet, SortedOrder(),
                      {.name = nameFilter,
                       .kindMask = WalkedKinds(flags),
                       .definitionFlags = definitionFlagMask,
                       .excludeFlags = !definitionFlagSense,
                       .stateMask = requiredStateBits,
                       .markerField = withMarker ? PrintMarkerField(formSet) : zccNameKey()}),
      m_withItemizations((flags & kItemizationFlag) != 0) {}

void zimFormItemIterator::SetFilter(const zfsFormFilter& filter) {
    zfsFormFilter walked = filter;
    walked.kindMask = WalkedKinds(filter.kindMask);
    zfsFormIterator::SetFilter(walked);
}

zfsForm* zimFormItemIterator::First(zccStatus& status) {
    m_pending.clear();
    m_pendingIndex = 0;
    m_inPending = false;
    return Deliver(status, FirstMatch());
}

zfsForm* zimFormItemIterator::Next(zccStatus& status) {
    if (status != kStatusOk)
        return nullptr;
    if (m_inPending)
        return m_pendingIndex < m_pending.size() ? m_pending[m_pendingIndex++] : nullptr;
    return Deliver(status, NextMatch());
}

zfsForm* zimFormItemIterator::Deliver(zccStatus& status, zfsForm* form) {
    if (status != kStatusOk)
        return nullptr;
    if (form) {
        if (m_withItemizations)
            status = CollectItemizations(*form);
        return status == kStatusOk ? form : nullptr;
    }
    m_inPending = true;
    m_pendingIndex = 0;
    return m_pendingIndex < m_pending.size() ? m_pending[m_pendingIndex++] : nullptr;
}

zccStatus zimFormItemIterator::CollectItemizations(const zfsForm& form) {
    std::vector<zfsForm*> found;
    const uint16_t kinds = GetKindMask();
    SetKindMask(zfdFormKind::kItemization);
    for (zfsForm* child : form.GetChildren()) {
        if (child->IsItemization() && Accept(*child))
            found.push_back(child);
    }
    SetKindMask(kinds);
    if (found.empty())
        return kStatusOk;
    zccStatus status = kStatusOk;
    zfdFormLineCursor positions(const_cast<zfsForm&>(form));
    std::ranges::stable_sort(found, [&](const zfsForm* first, const zfsForm* second) {
        int order = 0;
        if (status == kStatusOk)
            status = positions.ComparePositions(first->GetParentField(), first->GetParentRow(),
                                                second->GetParentField(), second->GetParentRow(), order);
        return status == kStatusOk && order < 0;
    });
    m_pending.insert(m_pending.end(), found.begin(), found.end());
    return status;
}
