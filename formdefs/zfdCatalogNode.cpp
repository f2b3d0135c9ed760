#include "formdefs/zfdCatalogNode.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdBisection.h"
#include "formdefs/zfdOutline.h"

#include <algorithm>

namespace {

std::string_view ReadText(const zccTextListHandle& texts, size_t index) {
    zccCountedText text;
    texts.GetItem(index, text);
    return text.View();
}

// What does not fit the form index file would make that file unreadable.
zccString Clipped(std::string_view text) {
    return text.substr(0, zfdOutline::kMaxTextLength);
}

} // namespace

uint16_t ReadOutlineNumber(const zccTextListHandle& texts, size_t index) {
    return static_cast<uint16_t>(TextToLong(ReadText(texts, index)));
}

zfdCatalogNode::zfdCatalogNode(const zfdFormDef& form, const zccTextListHandle& texts)
    : m_sortValue(ReadOutlineNumber(texts, zfdOutlineText::kOrder)),
      m_groupText(Clipped(ReadText(texts, zfdOutlineText::kGroup))),
      m_thirdText(Clipped(ReadText(texts, zfdOutlineText::kThirdText))),
      m_entries{form.GetName()} {
    zccString title = form.GetLongTitle();
    if (const zccString subtitle = form.GetHeaderText8(); !subtitle.IsEmpty())
        (title += ": ") += subtitle;
    m_title = Clipped(title);

    const uint16_t kind = form.GetFormKind();
    if (!ReadText(texts, zfdOutlineText::kAlternativeOrder).empty()) {
        m_sortValue = ReadOutlineNumber(texts, zfdOutlineText::kAlternativeOrder);
        m_parentName = texts.GetName(zfdOutlineText::kAlternativeParent);
    } else if (kind == zfdFormKind::kMain || kind == zfdFormKind::kAttachment) {
        m_parentName = texts.GetName(zfdOutlineText::kGroupParent);
    } else if (kind == zfdFormKind::kAssociated && !form.GetParentFormName().IsBlank()) {
        m_parentName = form.GetParentFormName();
    }
}

void zfdCatalogNode::AddChild(zfdCatalogNode& child) {
    // Like every sorted array of the program, a new element goes in front of the equal one that bisection meets.
    const auto equal = Bisect(m_children.size(), [&](size_t i) {
        return std::optional(ThreeWay(m_children[i]->m_sortValue, child.m_sortValue));
    });
    const auto place = equal
                           ? m_children.begin() + static_cast<std::ptrdiff_t>(*equal)
                           : std::ranges::lower_bound(m_children, child.m_sortValue, {}, &zfdCatalogNode::m_sortValue);
    m_children.insert(place, &child);
}

zccStatus zfdCatalogNode::MergeSiblings(unsigned depth) {
    if (depth > zfdOutline::kMaxDepth)
        return kStatusOutlineTooDeep;

    std::vector<zfdCatalogNode*> kept;
    for (zfdCatalogNode* child : m_children) {
        zfdCatalogNode* last = kept.empty() ? nullptr : kept.back();
        if (!last || last->m_groupText != child->m_groupText || last->m_sortValue != child->m_sortValue) {
            kept.push_back(child);
            continue;
        }
        for (zfdCatalogNode* grandchild : child->m_children)
            last->AddChild(*grandchild);
        last->m_entries.insert(last->m_entries.end(), child->m_entries.begin(), child->m_entries.end());
    }
    m_children = std::move(kept);

    for (zfdCatalogNode* child : m_children) {
        if (const zccStatus status = child->MergeSiblings(depth + 1))
            return status;
    }
    return kStatusOk;
}
