#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"

class zfdFormDef;
class zfsCopyChooser;
class zfsForm;

// Moves an associated form, with all that hangs below it, to another parent. Each kind of parent has its own
// definition of the form, with the same fields, so the contents go into a new form and the old one is deleted.
class zfsFormReparent : public zccObject {
public:
    zfsFormReparent(zfsForm& form, zfsCopyChooser& chooser) : m_form(&form), m_chooser(chooser) {}

    // Fills the chooser with the possible parents; kStatusParentFixed for a form that may not be moved.
    void CollectParents(zccStatus& status);
    // Without a parent, the chooser picks one. Gives the new form, or after a failure the old one, unchanged.
    zfsForm* Run(zccStatus& status, zfsForm* newParent = nullptr);

    // The definition that stands for the form's own below such a parent, or null.
    static zfdFormDef* FindDefinitionForParent(const zfsForm& form, const zfdFormDef& parent);

private:
    zfsForm* MoveToParent(zccStatus& status, zfsForm& parent);

    zfsForm* m_form;
    zfsCopyChooser& m_chooser;
    bool m_parentsCollected = false;
};
