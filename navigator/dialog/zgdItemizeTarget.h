#pragma once

// The itemize command of an interview edit window on a field: for the field that the window edits, in the active
// document.

#include "formview/zfmFieldCmdTarget.h"

class zgdFieldEditWnd;

class zgdItemizeTarget : public zfmFieldCmdTarget {
public:
    static constexpr char kName[] = "zgdItemizeTarget";

    explicit zgdItemizeTarget(zgdFieldEditWnd& edit) : zfmFieldCmdTarget(kName), m_edit(&edit) {}

    void GetContext(zfmFormHost*& host, zfsForm*& form, uint16_t& field, uint16_t& row) override;

private:
    zgdFieldEditWnd* m_edit;
};
