#include "formdefs/zweFieldNavigator.h"

#include <climits>

namespace {

using enum zweSearchKind;

// A form without exceptions to its order has no block of them.
bool MeansNoException(zccStatus status) {
    return status == kStatusKeyNotFound || status == kStatusNoSuchResource;
}

bool Found(zccStatus& status, zccStatus lookup) {
    if (status == kStatusOk && !MeansNoException(lookup))
        status = lookup;
    return lookup == kStatusOk;
}

// Where a field stands in the direction of a search; up and down do not look at the column.
std::pair<int, int> Rank(zweSearchKind direction, const zweFieldRect& rect) {
    const int column = direction == Up || direction == Down ? 0 : rect.left;
    const bool backwards = direction == Up || direction == Preceding || direction == PageUp;
    return backwards ? std::pair(-rect.top, -column) : std::pair(rect.top, column);
}

bool LiesAhead(zweSearchKind direction, const zweFieldRect& from, const zweFieldRect& candidate) {
    if ((direction == Up || direction == Down) && (candidate.right < from.left || candidate.left > from.right))
        return false;
    if (direction == PageUp || direction == PageDown)
        return Rank(direction, candidate) >= Rank(direction, from);
    return Rank(direction, candidate) > Rank(direction, from);
}

} // namespace

zccStatus zweFieldNavigator::Move(zweMoveKind kind, zweFieldPosition from, zweFieldPosition& to, bool backwards,
                                  int step) {
    to = from;
    zccStatus status = kStatusOk;
    switch (kind) {
    case zweMoveKind::Vertical:
        status = FindByPosition(backwards ? Up : Down, to);
        break;
    case zweMoveKind::Reading:
        status = FindByPosition(backwards ? Preceding : Following, to);
        break;
    case zweMoveKind::Page:
        status = FindByPosition(backwards ? PageUp : PageDown, to, step);
        break;
    case zweMoveKind::End:
        status = FindByPosition(backwards ? First : Last, to);
        break;
    default:
        status = backwards ? PrevInOrder(to) : NextInOrder(to);
    }
    return MeansNoException(status) ? kStatusOk : status;
}

zccStatus zweFieldNavigator::FindByPosition(zweSearchKind kind, zweFieldPosition& position, int step) {
    zweFieldRect from;
    int width = 0, height = 0;
    if (const zccStatus status =
            m_layout.GetFieldRect(position.field, position.row, from.left, from.top, width, height))
        return status;
    from.right = from.left + width - 1;
    from.bottom = from.top + height - 1;

    if (kind == First || kind == Last) {
        from.top = kind == First ? -INT_MAX : INT_MAX;
        return FindNearest(kind == First ? PageDown : PageUp, from, position);
    }
    if (kind == PageUp || kind == PageDown)
        from.top += kind == PageUp ? -step : step;
    const zccStatus status = FindNearest(kind, from, position);
    if (status != kStatusNoFurtherField || kind == Up || kind == Down)
        return status;
    if (kind == Preceding || kind == Following)
        return FindByPosition(kind == Preceding ? Last : First, position);
    return FindNearest(kind == PageUp ? PageDown : PageUp, from, position);
}

zccStatus zweFieldNavigator::FindNearest(zweSearchKind direction, const zweFieldRect& from,
                                         zweFieldPosition& position) {
    std::optional<zweFieldPosition> best;
    zweFieldRect bestRect;
    const zccStatus status = m_layout.EnumFieldRects([&](zweFieldPosition candidate, const zweFieldRect& rect) {
        if (LiesAhead(direction, from, rect) && (!best || Rank(direction, rect) < Rank(direction, bestRect))) {
            best = candidate;
            bestRect = rect;
        }
        return kStatusOk;
    });
    if (status != kStatusOk)
        return status;
    position = best.value_or(position);
    return best ? kStatusOk : kStatusNoFurtherField;
}

zccStatus zweFieldNavigator::StepInOrder(Step step, zweFieldPosition& position) {
    if (!m_definition)
        return kStatusItemMissing;
    const zfdTableLock lock(*m_definition);
    zccStatus status = lock.GetStatus();
    zweFieldPosition target = status == kStatusOk ? (this->*step)(status, position) : position;
    // A field outside the lines that the page does not place (the head of a group of checks, a hidden field, one of
    // the program's own) is passed over; every field is passed at most once. The rows of a line are left to the
    // window, which knows how many of them it shows.
    for (size_t left = m_definition->GetFieldCount(); status == kStatusOk && left > 0 && target.row == 0 &&
                                                      m_definition->GetFieldRecord(target.field) && !HasPlace(target);
         --left)
        target = (this->*step)(status, target);
    if (status != kStatusOk)
        return status;
    if (!m_definition->GetFieldRecord(target.field))
        return kStatusNoFurtherField;
    position = target;
    return kStatusOk;
}

zweFieldPosition zweFieldNavigator::Successor(zccStatus& status, zweFieldPosition from) {
    zweFieldPosition named;
    if (Found(status, Lookup(from.field, from.row, named.field, named.row)))
        return EnterForwards(named);
    if (from.row == 0 || !Found(status, Lookup(from.field, 0, named.field, named.row)))
        return SequentialNext(from);

    // An exception for every row leaves the line only from its last.
    const zfdLineRecord* line = LineOfField(from.field);
    if (line == LineOfField(named.field))
        return {named.field, from.row};
    if (line && from.row < line->rowCount)
        return {line->firstField, static_cast<uint16_t>(from.row + 1)};
    return EnterForwards(named);
}

zweFieldPosition zweFieldNavigator::SequentialNext(zweFieldPosition from) const {
    const auto following = static_cast<uint16_t>(from.field + 1);
    const zfdLineRecord* line = LineOfField(from.field);
    if (line && from.field < line->lastField)
        return {following, from.row};
    if (line && from.row < line->rowCount)
        return {line->firstField, static_cast<uint16_t>(from.row + 1)};
    return EnterForwards({following, 0});
}

zweFieldPosition zweFieldNavigator::Predecessor(zccStatus& status, zweFieldPosition from) {
    zweFieldPosition named;
    if (!Found(status, ReverseLookup(from.field, from.row, named.field, named.row)))
        return SequentialPrev(status, from);
    return named.row != 0 ? named : EnterBackwards(named.field);
}

zweFieldPosition zweFieldNavigator::SequentialPrev(zccStatus& status, zweFieldPosition from) {
    const auto preceding = static_cast<uint16_t>(from.field - 1);
    const zfdLineRecord* line = LineOfField(from.field);
    if (line && from.field > line->firstField)
        return {preceding, from.row};
    if (line && from.row > 1)
        return {line->lastField, static_cast<uint16_t>(from.row - 1)};
    zweFieldPosition named;
    const bool excepted = from.row != 0 && Found(status, ReverseLookup(from.field, 0, named.field, named.row));
    return EnterBackwards(excepted ? named.field : preceding);
}

bool zweFieldNavigator::HasPlace(zweFieldPosition position) {
    int left = 0, top = 0, width = 0, height = 0;
    return m_layout.GetFieldRect(position.field, position.row, left, top, width, height) == kStatusOk && width > 0 &&
           height > 0;
}

const zfdLineRecord* zweFieldNavigator::LineOfField(uint16_t field) const {
    return field != 0 ? m_definition->GetLineRecord(m_definition->FindLineOfField(field)) : nullptr;
}

zweFieldPosition zweFieldNavigator::EnterForwards(zweFieldPosition target) const {
    return target.row == 0 && LineOfField(target.field) ? zweFieldPosition{target.field, 1} : target;
}

zweFieldPosition zweFieldNavigator::EnterBackwards(uint16_t field) const {
    const zfdLineRecord* line = LineOfField(field);
    return line ? zweFieldPosition{line->lastField, line->rowCount} : zweFieldPosition{field, 0};
}
