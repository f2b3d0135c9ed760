#pragma once

#include "calc/zCalcFormState.h"

#include <map>

// Whether the reader's formulas may follow the source's values, by the kinds and the kinship of the two forms.
bool CanDependOn(zccStatus& status, const zfsForm& source, const zfsForm& reader);

// Links the items of one form with those of the other forms of its set, in both directions. The links come from the
// form set's ready-made table where it has one, else from the fields that the items read and compute.
class zCalcFormLinker {
public:
    explicit zCalcFormLinker(zCalcFormState& state);

    zccStatus LinkWithAll();
    // Shared forms are kept in another file and without their links, so a stored graph cannot be trusted for them.
    zccStatus LinkWithSharedForms();
    void LinkWithinForm();

    static void Unlink(zCalcFormState& state);

private:
    // By the names of the reader's and the source's form.
    using LinkTable = std::map<std::pair<zccNameKey, zccNameKey>, std::vector<zfdItemLink>>;

    static std::optional<LinkTable> ReadLinkTable(const zfsFormSet& formSet);
    zccStatus LinkWith(bool sharedOnly);
    zccStatus LinkPair(zCalcFormState& other);
    void LinkByTable(zCalcFormState& source, zCalcFormState& reader) const;
    zccStatus LinkReader(zCalcFormState& source, zCalcFormState& reader) const;
    void ApplyRemovals(zCalcFormState& source, zCalcFormState& reader) const;

    zCalcFormState& m_state;
    std::optional<LinkTable> m_table;
};
