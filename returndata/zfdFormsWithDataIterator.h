#pragma once

#include "formdefs/zfdOutline.h"
#include "returndata/zfsFormIterator.h"

// The visible forms of a set that belong in the return or hold entries, in outline order, each top-level form followed
// by the forms below it.
class zfdFormsWithDataIterator : public zfsFormIterator {
public:
    zfdFormsWithDataIterator(zccStatus& status, const zfsFormSet& formSet)
        : zfsFormIterator(status, formSet,
                          {true, zfsAnchorMode::FilterAndSort, zfdBlockType::kOutlineTexts, zfdOutlineText::kOrder},
                          {.kindMask = kTopLevelKinds, .definitionFlags = zfdFormFlag::kHidden, .excludeFlags = true}) {
    }

    bool Accept(const zfsForm& form) const override {
        return zfsFormIterator::Accept(form) && (form.IsPorSet() || form.HasEnteredData(true));
    }
};
