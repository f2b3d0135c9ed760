#pragma once

#include "formdefs/zfdFormDef.h"

#include <optional>
#include <vector>

class zccTextListHandle;

// One form while the outline of its set is being built. Nodes refer to each other; whoever builds the tree owns them.
class zfdCatalogNode {
public:
    // The root.
    zfdCatalogNode() = default;
    // The texts are the form's loaded outline texts.
    zfdCatalogNode(const zfdFormDef& form, const zccTextListHandle& texts);

    const zccNameKey& GetFormName() const { return m_entries.front(); }
    // The form that this one is listed under: blank for the top level, nothing for a form that is not listed.
    const std::optional<zccNameKey>& GetParentName() const { return m_parentName; }
    uint16_t GetSortValue() const { return m_sortValue; }

    const zccString& TextA() const { return m_title; }
    const zccString& TextB() const { return m_groupText; }
    const zccString& TextC() const { return m_thirdText; }
    // The node's own form and those merged into it.
    const std::vector<zccNameKey>& Entries() const { return m_entries; }
    const std::vector<zfdCatalogNode*>& Children() const { return m_children; }

    // Keeps the children in the order of their sort values.
    void AddChild(zfdCatalogNode& child);
    // Neighbouring children of the same group text and sort value become one, on every level below this node.
    // 11354 when the tree is too deep.
    zccStatus MergeSiblings(unsigned depth = 0);

private:
    std::optional<zccNameKey> m_parentName;
    uint16_t m_sortValue = 0;
    zccString m_title;
    zccString m_groupText;
    zccString m_thirdText;
    std::vector<zccNameKey> m_entries;
    std::vector<zfdCatalogNode*> m_children;
};

// The number in one of a form's outline texts.
uint16_t ReadOutlineNumber(const zccTextListHandle& texts, size_t index);
