#pragma once

#include "calc/zCalcItem.h"

class zfsFormSet;

// The items that wait to be calculated. They are taken from the end; once ordered, the queue holds every item that
// depends on a queued one, and holds it in front of that one.
class zCalcItemQueue {
public:
    zCalcItemQueue() = default;
    zCalcItemQueue(const zCalcItemQueue&) = delete;
    zCalcItemQueue& operator=(const zCalcItemQueue&) = delete;
    ~zCalcItemQueue();

    const std::vector<zCalcItem*>& Items() const { return m_items; }
    bool IsEmpty() const { return m_items.empty(); }

    // An item may be added twice; ordering leaves one. Without `forOrdering` it is simply the next to be taken; with
    // it, the item's place and its form's marker are set by the ordering.
    void Add(zCalcItem& item, bool forOrdering);
    // Takes the last item, and with it its form's marker when it is that.
    zCalcItem& Take(bool& wasMarker);
    void Forget(const zCalcFormState& state);
    void Forget(const zfsFormSet& formSet);

    bool NeedsReorder() const { return m_needsReorder; }
    void RequestReorder() { m_needsReorder = !IsEmpty(); }
    // A link that closes a cycle is not followed. Answers the items to which such links lead.
    std::vector<zCalcItem*> Order();

    // Moves the form's items towards the end, as far as the links allow. Stops early when the yield asks for it.
    void Promote(const zfsForm* form);
    bool WasPromotionInterrupted() const { return m_promotionInterrupted; }

private:
    struct WalkFrame {
        zCalcItem* item;
        size_t nextReader;
    };
    struct Carry {
        bool lastStepMoved = false;
        bool passedOnlyForeign = false;
    };

    void PromoteItemsOf(const zfsForm* form);
    void OrderItem(zCalcItem& root, std::vector<zCalcItem*>& cycles);
    Carry CarryUp(size_t position, bool oneForeignAbove);
    // Whether the item could keep one of the promoted form's items from passing it, or is one of those.
    bool MayStop(const zCalcItem& item) const;
    static constexpr size_t kReadersToLookThrough = 8;
    uint8_t MarksOf(const zCalcItem& item) const;
    void Put(size_t position, zCalcItem& item);
    // The item and its bytes as they are, from one position to another.
    void Shift(size_t from, size_t to);
    // How many items above that position, one after the other, an item of the promoted form passes for sure.
    size_t FreeRunAbove(size_t lower) const;
    bool TryExchange(size_t lower);
    // What CarryUp does for the form's items at the position and below it, one after the other, when the run above
    // them is free: each passes it and stops below the form's items that passed everything. Answers how many it
    // carried, 0 where it does not apply; when the yield interrupts it, those it carried before.
    size_t CarryGroup(size_t position, size_t run, bool& interrupted);
    template <typename Predicate>
    void RemoveIf(Predicate matches);

    std::vector<zCalcItem*> m_items;
    // The stack of the ordering walk, kept for the next one.
    std::vector<WalkFrame> m_walk;
    // While promoting: the form, and for each position the marks of its item, so that the walks over the queue need
    // not look at the items themselves.
    static constexpr uint8_t kMayStopMark = 1; // MayStop holds
    static constexpr uint8_t kOwnMark = 2;     // one of the form's items, which always has kMayStopMark as well
    const zfsForm* m_promotedForm = nullptr;
    std::vector<uint8_t> m_marks;
    bool m_needsReorder = false;
    bool m_promotionInterrupted = false;
    size_t m_lowestMoved = 0;
};
