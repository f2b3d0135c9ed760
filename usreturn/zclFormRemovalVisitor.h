#pragma once

#include "import/zimFormVisitor.h"

// Removes the forms that the walk hands it: the forms of a return that hold nothing.
class zclFormRemovalVisitor final : public zimFormVisitor {
public:
    zclFormRemovalVisitor(zfsFormSet& formSet, uint8_t flags) : zimFormVisitor(formSet, flags) {}

    // 0 when every visited form went.
    zccStatus Run() { return VisitAllForms(); }
    zccStatus VisitForm(zfsForm& form) override;
};
