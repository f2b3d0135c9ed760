#pragma once

#include "foundation/zccCursor.h"
#include "returndata/zfsForm.h"

#include <optional>
#include <unordered_map>

// The anchor of a form is the nearest form at or above it on the top level of the walk. A deep walk can judge and
// sort a form by its anchor, which keeps worksheets and itemizations with the form they belong to.
enum class zfsAnchorMode : uint16_t { None = 0, FilterAndSort = 1, SortOnly = 2, FilterOnly = 3 };

struct zfsFormOrder {
    // Stands for the header of the definition, whatever its resource type.
    static constexpr uint16_t kHeaderTexts = 18000;

    bool deep = false; // of a form set: every kind, not only the top level; of a form: all descendants
    zfsAnchorMode anchorMode = zfsAnchorMode::None;
    uint16_t sortTextType = 0; // a text list of the definitions, one item of which holds the number to sort by
    uint16_t sortTextItem = 0;
};

// What is blank or 0 is not tested.
struct zfsFormFilter {
    zccNameKey name = {};
    uint16_t kindMask = 0;
    uint32_t definitionFlags = 0; // the definition has one of these, or with excludeFlags none
    bool excludeFlags = false;
    uint16_t stateMask = 0;      // all of these
    zccNameKey markerField = {}; // holds a value other than 0
};

// Walks with FirstMatch and NextMatch, or LastMatch and PrevMatch. The anchors are marked in the forms themselves,
// so of two iterators over the same forms the one made later decides them.
class zfsFormIterator : public zccFilterIterator<zfsForm> {
public:
    zfsFormIterator(zccStatus& status, const zfsFormSet& formSet, const zfsFormOrder& order = {},
                    const zfsFormFilter& filter = {});
    // Over the children of a form.
    zfsFormIterator(zccStatus& status, const zfsForm& parent, const zfsFormOrder& order = {},
                    const zfsFormFilter& filter = {});
    zfsFormIterator(const zfsFormIterator&) = delete;
    zfsFormIterator& operator=(const zfsFormIterator&) = delete;

    virtual zccStatus SortByText(uint16_t textType, uint16_t textItem);
    virtual void SetFilter(const zfsFormFilter& filter);
    // Taken as it is: 0 lets no form pass.
    void SetKindMask(uint16_t kindMask) { m_filter.kindMask = kindMask; }
    uint16_t GetKindMask() const { return m_filter.kindMask; }

    virtual bool Accept(const zfsForm& form) const;
    // The form, if it passes the filter.
    virtual zfsForm* FindForm(zfsForm& form) const { return Accept(form) ? &form : nullptr; }

private:
    void Start(zccStatus& status, const zfsFormFilter& filter);
    void CollectDescendants(const zfsForm& parent, bool areAnchors);
    bool SortsByAnchor() const;
    bool PassesFilter(const zfsForm& form) const;
    int CompareForms(const zfsForm& first, const zfsForm& second);
    std::optional<int32_t> SortNumberOf(const zfsForm& form);

    zfsFormOrder m_order;
    zfsFormFilter m_filter;
    bool m_overChildren;
    zccObjectArray<zfsForm> m_descendants;
    std::unordered_map<const zfdFormDef*, std::optional<int32_t>> m_sortNumbers;
};
