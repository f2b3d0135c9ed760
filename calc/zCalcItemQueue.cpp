#include "calc/zCalcItemQueue.h"

#include "calc/zCalcFieldContext.h"
#include "calc/zCalcFormState.h"
#include "returndata/zfsForm.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Answers whether the item was its form's marker.
bool Unmark(zCalcItem& item) {
    item.SetMark(zCalcItem::kNotQueued);
    const bool isMarker = item.GetState().GetMarker() == &item;
    if (isMarker)
        item.GetState().SetMarker(nullptr);
    return isMarker;
}

// Both lists as one; null behind the last.
zCalcItem* ReaderAt(const zCalcItem& item, size_t index) {
    const std::span<zCalcItem* const> same = item.GetItemList(zCalcLinkList::SameForm);
    const std::span<zCalcItem* const> other = item.GetItemList(zCalcLinkList::OtherForm);
    if (index < same.size())
        return same[index];
    return index - same.size() < other.size() ? other[index - same.size()] : nullptr;
}

} // namespace

zCalcItemQueue::~zCalcItemQueue() {
    for (zCalcItem* item : m_items)
        Unmark(*item);
}

void zCalcItemQueue::Add(zCalcItem& item, bool forOrdering) {
    m_items.push_back(&item);
    // Ordering numbers the items and finds the markers anew before anything is taken, so an item added for it is not
    // looked at now: queuing every item of a large return then reads none of them.
    if (forOrdering) {
        m_needsReorder = true;
        return;
    }
    item.SetMark(static_cast<int>(m_items.size()));
    if (!item.GetState().GetMarker())
        item.GetState().SetMarker(&item);
}

zCalcItem& zCalcItemQueue::Take(bool& wasMarker) {
    zCalcItem& item = *m_items.back();
    m_items.pop_back();
    wasMarker = Unmark(item);
    return item;
}

template <typename Predicate>
void zCalcItemQueue::RemoveIf(Predicate matches) {
    const size_t removed = std::erase_if(m_items, [&](zCalcItem* item) {
        const bool goes = matches(*item);
        if (goes)
            Unmark(*item);
        return goes;
    });
    if (removed > 0)
        RequestReorder();
}

void zCalcItemQueue::Forget(const zCalcFormState& state) {
    RemoveIf([&](const zCalcItem& item) { return &item.GetState() == &state; });
}

void zCalcItemQueue::Forget(const zfsFormSet& formSet) {
    RemoveIf([&](const zCalcItem& item) { return item.GetForm().GetFormSet() == &formSet; });
}

std::vector<zCalcItem*> zCalcItemQueue::Order() {
    const std::vector<zCalcItem*> unordered = std::exchange(m_items, {});
    m_items.reserve(unordered.size());
    for (zCalcItem* item : unordered)
        Unmark(*item);
    std::vector<zCalcItem*> cycles;
    for (zCalcItem* item : unordered) {
        if (!item->IsQueued())
            OrderItem(*item, cycles);
    }
    m_needsReorder = false;
    return cycles;
}

// Depth first, with a stack of its own because chains of links can be long. An item is queued after its readers.
void zCalcItemQueue::OrderItem(zCalcItem& root, std::vector<zCalcItem*>& cycles) {
    std::vector<WalkFrame>& stack = m_walk;
    stack.assign(1, {&root, 0});
    root.SetOnWalk(true);
    while (!stack.empty()) {
        zCalcItem& item = *stack.back().item;
        zCalcItem* reader = ReaderAt(item, stack.back().nextReader++);
        if (!reader) {
            item.SetOnWalk(false);
            Add(item, false);
            stack.pop_back();
        } else if (reader->IsOnWalk()) {
            cycles.push_back(reader);
        } else if (!reader->IsQueued()) {
            reader->SetOnWalk(true);
            stack.push_back({reader, 0});
        }
    }
}

void zCalcItemQueue::Promote(const zfsForm* form) {
    m_lowestMoved = m_items.size();
    PromoteItemsOf(form);
    for (size_t position = m_lowestMoved; position < m_items.size(); ++position)
        m_items[position]->SetMark(static_cast<int>(position + 1));
}

void zCalcItemQueue::PromoteItemsOf(const zfsForm* form) {
    m_promotionInterrupted = false;
    CalcClearInterruptLatch();
    if (!form || IsEmpty())
        return;
    m_promotedForm = form;
    m_marks.resize(m_items.size());
    for (size_t position = 0; position < m_items.size(); ++position)
        m_marks[position] = MarksOf(*m_items[position]);
    const auto isForeign = [&](std::ptrdiff_t position) { return (m_marks[position] & kOwnMark) == 0; };
    const std::ptrdiff_t top = std::ssize(m_items) - 1;
    size_t foreignAbove = isForeign(top);
    for (std::ptrdiff_t position = top - 1; position >= 0;) {
        if (foreignAbove > 0 && isForeign(position)) {
            // A run of other forms' items: down to the next item of the form, or to the bottom.
            const void* const own = memrchr(m_marks.data(), kOwnMark | kMayStopMark, static_cast<size_t>(position));
            const std::ptrdiff_t next = own ? static_cast<const uint8_t*>(own) - m_marks.data() : -1;
            foreignAbove += static_cast<size_t>(position - next);
            position = next;
            continue;
        }
        if (foreignAbove == 0 || isForeign(position) || !isForeign(position + 1)) {
            foreignAbove += isForeign(position--);
            continue;
        }
        if (foreignAbove >= 2) {
            bool interrupted = false;
            const size_t run = FreeRunAbove(static_cast<size_t>(position));
            const size_t carried = CarryGroup(static_cast<size_t>(position), run, interrupted);
            if (interrupted) {
                m_promotionInterrupted = true;
                return;
            }
            if (carried > 0) {
                // Where the last of them went on from, with what it counted on the way.
                if (carried == 1 && position + static_cast<std::ptrdiff_t>(run) == top) {
                    foreignAbove = isForeign(top);
                    position = top - 2;
                } else {
                    if (position + static_cast<std::ptrdiff_t>(run) == top)
                        foreignAbove = run - 1;
                    position -= static_cast<std::ptrdiff_t>(carried);
                }
                continue;
            }
        }
        if (CalcYield()) {
            m_promotionInterrupted = true;
            return;
        }
        const Carry carry = CarryUp(static_cast<size_t>(position), foreignAbove == 1);
        if (!carry.lastStepMoved) {
            --position;
            continue;
        }
        foreignAbove = isForeign(top);
        if (!carry.passedOnlyForeign)
            position = top - 2;
    }
}

namespace {

bool CanPass(const zCalcItem& carried, const zCalcItem& above) {
    return !above.IsPromoted() && !above.IsReadBy(carried);
}

void NotePassed(zCalcItem& carried, zCalcItem& above) {
    carried.SetPromoted();
    // A form's marker is one of its own items.
    if (&above.GetState() == &carried.GetState() && above.GetState().GetMarker() == &carried)
        above.GetState().SetMarker(&above);
}

} // namespace

uint8_t zCalcItemQueue::MarksOf(const zCalcItem& item) const {
    const bool own = &item.GetForm() == m_promotedForm;
    // An item of the form may always stop another.
    return own ? kOwnMark | kMayStopMark : MayStop(item) ? kMayStopMark : 0;
}

bool zCalcItemQueue::MayStop(const zCalcItem& item) const {
    if (item.IsPromoted() || &item.GetForm() == m_promotedForm)
        return true;
    // Another form's item stops one of the promoted form's only if that one reads it. Of an item that many forms read,
    // the readers are not looked through.
    const std::span<zCalcItem* const> readers = item.GetItemList(zCalcLinkList::OtherForm);
    return readers.size() > kReadersToLookThrough ||
           std::any_of(readers.begin(), readers.end(),
                       [&](const zCalcItem* reader) { return &reader->GetForm() == m_promotedForm; });
}

void zCalcItemQueue::Shift(size_t from, size_t to) {
    m_items[to] = m_items[from];
    m_marks[to] = m_marks[from];
}

void zCalcItemQueue::Put(size_t position, zCalcItem& item) {
    m_items[position] = &item;
    m_marks[position] = MarksOf(item);
}

size_t zCalcItemQueue::FreeRunAbove(size_t lower) const {
    // Eight marks at a time: a run ends at the first position whose item may stop one of the form's.
    const uint8_t* const first = m_marks.data() + lower + 1;
    const size_t left = m_marks.size() - lower - 1;
    size_t run = 0;
    for (; run + sizeof(uint64_t) <= left; run += sizeof(uint64_t)) {
        uint64_t marks = 0;
        std::memcpy(&marks, first + run, sizeof(marks));
        if (marks != 0) {
            const int before =
                std::endian::native == std::endian::little ? std::countr_zero(marks) : std::countl_zero(marks);
            return run + static_cast<size_t>(before) / 8;
        }
    }
    while (run < left && first[run] == 0)
        ++run;
    return run;
}

// Where an item cannot pass the one above it, that one is carried on in its place.
zCalcItemQueue::Carry zCalcItemQueue::CarryUp(size_t position, bool oneForeignAbove) {
    m_lowestMoved = std::min(m_lowestMoved, position);
    bool moved = TryExchange(position);
    if (moved && oneForeignAbove)
        return {true, true};
    // The further exchanges one after the other, with the carried item held aside until it stops.
    size_t hole = position + 1;
    zCalcItem* carried = m_items[hole];
    for (size_t lower = hole; lower + 1 < m_items.size();) {
        // An item of the promoted form passes a run of items that can stop none of its kind in one move.
        if (const size_t run = &carried->GetForm() == m_promotedForm ? FreeRunAbove(lower) : 0; run > 0) {
            carried->SetPromoted();
            const auto from = static_cast<std::ptrdiff_t>(lower + 1);
            const auto to = from + static_cast<std::ptrdiff_t>(run);
            std::move(m_items.begin() + from, m_items.begin() + to, m_items.begin() + from - 1);
            std::move(m_marks.begin() + from, m_marks.begin() + to, m_marks.begin() + from - 1);
            lower += run;
            hole = lower;
            moved = true;
            continue;
        }
        zCalcItem& above = *m_items[lower + 1];
        moved = CanPass(*carried, above);
        if (moved) {
            // Being passed changes nothing that the bytes say about the item.
            NotePassed(*carried, above);
            Shift(lower + 1, hole);
        } else {
            Put(hole, *carried);
            carried = &above;
        }
        hole = ++lower;
    }
    Put(hole, *carried);
    return {moved, false};
}

size_t zCalcItemQueue::CarryGroup(size_t position, size_t run, bool& interrupted) {
    // Only above a run that the form's items pass for sure, and that ends at the top or at the form's items that have
    // passed everything above them: each then takes the place below those.
    if (run < 3)
        return 0;
    const size_t end = position + run + 1;
    for (size_t above = end; above < m_items.size(); ++above) {
        if ((m_marks[above] & kOwnMark) == 0 || !m_items[above]->IsPromoted())
            return 0;
    }
    size_t group = 1;
    while (group <= position && (m_marks[position - group] & kOwnMark) != 0)
        ++group;
    // The yield is asked before each item, as before each carry.
    size_t carried = 0;
    while (carried < group && !(interrupted = CalcYield()))
        ++carried;
    if (carried == 0)
        return 0;
    const size_t first = position + 1 - carried;
    m_lowestMoved = std::min(m_lowestMoved, first);
    std::rotate(m_items.begin() + static_cast<std::ptrdiff_t>(first),
                m_items.begin() + static_cast<std::ptrdiff_t>(position + 1),
                m_items.begin() + static_cast<std::ptrdiff_t>(end));
    std::rotate(m_marks.begin() + static_cast<std::ptrdiff_t>(first),
                m_marks.begin() + static_cast<std::ptrdiff_t>(position + 1),
                m_marks.begin() + static_cast<std::ptrdiff_t>(end));
    for (size_t moved = end - carried; moved < end; ++moved)
        m_items[moved]->SetPromoted();
    return carried;
}

bool zCalcItemQueue::TryExchange(size_t lower) {
    zCalcItem& carried = *m_items[lower];
    zCalcItem& above = *m_items[lower + 1];
    if (!CanPass(carried, above))
        return false;
    // Both stay queued; Promote renumbers what moved when it ends.
    NotePassed(carried, above);
    Put(lower, above);
    Put(lower + 1, carried);
    return true;
}
