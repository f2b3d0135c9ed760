#include "returndata/zfsFormIterator.h"

#include "formdefs/zccTextListHandle.h"

#include <bit>

namespace {

const zfsForm* AnchorOf(const zfsForm* form) {
    while (form && !form->GetIteratorMark())
        form = form->GetParentForm();
    return form;
}

bool HasHiddenParent(const zfsForm& form) {
    const zfsForm* parent = form.GetParentForm();
    return parent && (parent->HasDefinitionFlag(zfdFormFlag::kHidden) || HasHiddenParent(*parent));
}

int CompareNamesAndCopies(const zfsForm& first, const zfsForm& second) {
    return ThreeWay(std::pair(first.GetNameKey(), first.GetCopyNumber()),
                    std::pair(second.GetNameKey(), second.GetCopyNumber()));
}

std::optional<int32_t> ReadSortNumber(const zfdFormDef* definition, uint16_t textType, uint16_t item) {
    if (!definition)
        return std::nullopt;
    if (textType == zfsFormOrder::kHeaderTexts)
        return definition->GetHeaderString(item).ToLong();
    zccTextListHandle texts(definition, textType);
    zccString text;
    if (texts.Load() != kStatusOk || texts.GetString(item, text) != kStatusOk)
        return std::nullopt;
    return text.ToLong();
}

} // namespace

zfsFormIterator::zfsFormIterator(zccStatus& status, const zfsFormSet& formSet, const zfsFormOrder& order,
                                 const zfsFormFilter& filter)
    : zccFilterIterator(formSet.GetForms()), m_order(order), m_overChildren(false) {
    for (zfsForm* form : formSet.GetForms())
        form->SetIteratorMark(form->GetKind() & kTopLevelKinds);
    Start(status, filter);
}

zfsFormIterator::zfsFormIterator(zccStatus& status, const zfsForm& parent, const zfsFormOrder& order,
                                 const zfsFormFilter& filter)
    : zccFilterIterator(parent.GetChildren()), m_order(order), m_overChildren(true) {
    if (order.deep) {
        CollectDescendants(parent, true);
        Attach(m_descendants);
    }
    Start(status, filter);
}

void zfsFormIterator::Start(zccStatus& status, const zfsFormFilter& filter) {
    zfsFormIterator::SetFilter(filter);
    zccFilterIterator::SetFilter(
        [](const zfsForm* form, intptr_t self) { return reinterpret_cast<zfsFormIterator*>(self)->Accept(*form); },
        reinterpret_cast<intptr_t>(this));
    if (status == kStatusOk && (m_order.sortTextType != 0 || SortsByAnchor()))
        status = zfsFormIterator::SortByText(m_order.sortTextType, m_order.sortTextItem);
}

void zfsFormIterator::CollectDescendants(const zfsForm& parent, bool areAnchors) {
    for (zfsForm* child : parent.GetChildren()) {
        child->SetIteratorMark(areAnchors);
        m_descendants.Append(child);
    }
    for (const zfsForm* child : parent.GetChildren())
        CollectDescendants(*child, false);
}

void zfsFormIterator::SetFilter(const zfsFormFilter& filter) {
    m_filter = filter;
    if (m_filter.kindMask == 0)
        m_filter.kindMask = kAllFormKinds;
    if (!m_overChildren && !m_order.deep)
        m_filter.kindMask = (m_filter.kindMask & kTopLevelKinds) ? m_filter.kindMask & kTopLevelKinds : kTopLevelKinds;
}

bool zfsFormIterator::Accept(const zfsForm& form) const {
    if (m_filter.name.IsBlank() && m_filter.markerField.IsBlank() && m_filter.kindMask == kAllFormKinds &&
        m_filter.definitionFlags == 0 && m_filter.stateMask == 0)
        return true;
    if (m_filter.kindMask == 0)
        return false;
    if (m_filter.excludeFlags && (m_filter.definitionFlags & zfdFormFlag::kHidden) && HasHiddenParent(form))
        return false;
    const bool byAnchor = m_order.deep && (m_order.anchorMode == zfsAnchorMode::FilterAndSort ||
                                           m_order.anchorMode == zfsAnchorMode::FilterOnly);
    const zfsForm* judged = byAnchor ? AnchorOf(&form) : &form;
    return !judged || PassesFilter(*judged);
}

bool zfsFormIterator::PassesFilter(const zfsForm& form) const {
    if (!m_filter.name.IsBlank() && form.GetNameKey() != m_filter.name)
        return false;
    if (!std::has_single_bit(form.GetKind()) || !(form.GetKind() & m_filter.kindMask & kAllFormKinds))
        return false;
    if ((form.GetState() & m_filter.stateMask) != m_filter.stateMask)
        return false;
    const bool hasFlag = form.GetDefinition()->GetFlags() & m_filter.definitionFlags;
    if (m_filter.definitionFlags != 0 && hasFlag == m_filter.excludeFlags)
        return false;
    if (m_filter.markerField.IsBlank())
        return true;
    const zfsFieldCell* marker = form.FindCell(form.FindField(m_filter.markerField));
    return marker && marker->GetValue().GetPayload() != 0;
}

zccStatus zfsFormIterator::SortByText(uint16_t textType, uint16_t textItem) {
    m_order.sortTextType = textType;
    m_order.sortTextItem = textItem;
    m_sortNumbers.clear();
    return SortBy([](const zfsForm* first, const zfsForm* second,
                     intptr_t self) { return reinterpret_cast<zfsFormIterator*>(self)->CompareForms(*first, *second); },
                  reinterpret_cast<intptr_t>(this));
}

bool zfsFormIterator::SortsByAnchor() const {
    return m_order.anchorMode == zfsAnchorMode::FilterAndSort || m_order.anchorMode == zfsAnchorMode::SortOnly;
}

int zfsFormIterator::CompareForms(const zfsForm& first, const zfsForm& second) {
    const auto sortedAs = [&](const zfsForm& form) -> const zfsForm& {
        const zfsForm* anchor = m_order.deep && SortsByAnchor() ? AnchorOf(&form) : nullptr;
        return anchor ? *anchor : form;
    };
    const zfsForm& firstAnchor = sortedAs(first);
    const zfsForm& secondAnchor = sortedAs(second);
    if (&firstAnchor == &secondAnchor) {
        const int anchorFirst = ThreeWay(second.GetIteratorMark(), first.GetIteratorMark());
        return anchorFirst != 0 ? anchorFirst : CompareNamesAndCopies(first, second);
    }
    if (m_order.sortTextType != 0) {
        // A form without the text sorts before those that have it.
        if (const int order = ThreeWay(SortNumberOf(firstAnchor), SortNumberOf(secondAnchor)))
            return order;
    }
    return CompareNamesAndCopies(firstAnchor, secondAnchor);
}

std::optional<int32_t> zfsFormIterator::SortNumberOf(const zfsForm& form) {
    const auto [entry, isNew] = m_sortNumbers.try_emplace(form.GetDefinition());
    if (isNew)
        entry->second = ReadSortNumber(form.GetDefinition(), m_order.sortTextType, m_order.sortTextItem);
    return entry->second;
}
