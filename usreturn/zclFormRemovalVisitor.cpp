#include "usreturn/zclFormRemovalVisitor.h"

#include "returndata/zfsForm.h"

zccStatus zclFormRemovalVisitor::VisitForm(zfsForm& form) {
    // Deleting a form takes it out of its form set and its parent, with everything below it.
    delete &form;
    return kStatusOk;
}
