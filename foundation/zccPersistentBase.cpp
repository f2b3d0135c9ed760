/*
 * Ties a record to one direct owner and to that owner's list, and finds the owners above by asking
 * upwards. The constructors and Rebind choose the owner, and MoveToList alone changes the list
 * membership. The reading and writing methods here do nothing and succeed, for derived classes to
 * override.
 */
#include "foundation/zccPersistentBase.h"

namespace {

constexpr zccClassInfo kClassInfo =
    zccClassInfo::OfKeyed<zccPersistentBase, zccFormOwner>("zccPersistentBase", zccPersistentBase::kClassId);
// Registers the class during static initialisation.
const bool kRegistered = RegisterClassInfo(kClassInfo);

} // namespace

zccPersistentBase::zccPersistentBase(zccStatus& status, zccReturnFileOwner& returnFile) {
    if (status != kStatusOk)
        return;
    m_returnFile = &returnFile;
    MoveToList(&returnFile.Records());
}

zccPersistentBase::zccPersistentBase(zccStatus& status, zccFormSetOwner& formSet) {
    if (status != kStatusOk)
        return;
    m_formSet = &formSet;
    MoveToList(&formSet.Records());
}

zccPersistentBase::zccPersistentBase(zccStatus& status, zccFormOwner& form) : zccPersistentBase(status, form, 0, 0) {}

zccPersistentBase::zccPersistentBase(zccStatus& status, zccFormOwner& form, uint16_t key1, uint16_t key2) {
    if (status != kStatusOk)
        return;
    m_form = &form;
    m_key1 = key1;
    m_key2 = key2;
    // The first key alone decides: with key1 0 the record goes to the plain list, whatever key2
    // is.
    MoveToList(IsKeyed() ? &form.KeyedRecords() : &form.Records());
}

zccPersistentBase::~zccPersistentBase() {
    // Leaving the list here is what lets zfsRecordList::DeleteAll come to an end.
    MoveToList(nullptr);
}

const zccClassInfo& zccPersistentBase::GetClassInfo() const {
    return kClassInfo;
}

void zccPersistentBase::MoveToList(zfsRecordList* list) {
    // Linking into the same list again and then unlinking would erase both entries and lose the
    // record.
    if (list == m_list)
        return;
    // Linked first, so that the record is still in its old list if the new one cannot grow.
    if (list)
        list->Link(*this);
    if (m_list)
        m_list->Unlink(*this);
    m_list = list;
}

bool zccPersistentBase::Rebind(zccStatus& status, zccReturnFileOwner* returnFile, zccFormSetOwner* formSet,
                               zccFormOwner* form, uint16_t key1, uint16_t key2) {
    if (status != kStatusOk)
        return false;
    if (m_returnFile && returnFile) {
        m_returnFile = returnFile;
        MoveToList(&returnFile->Records());
    } else if (m_formSet && formSet) {
        m_formSet = formSet;
        MoveToList(&formSet->Records());
    } else if (m_form && form) {
        m_form = form;
        if (IsKeyed()) {
            m_key1 = key1;
            m_key2 = key2;
        }
        // Asked again after the keys have changed: a keyed record that gets key1 0 moves to the
        // plain list. A record without a key ignores both arguments.
        MoveToList(IsKeyed() ? &form->KeyedRecords() : &form->Records());
    } else {
        // No owner was given for the record's level, so it stays where it is.
        status = kStatusNoObject;
    }
    return status == kStatusOk;
}

zccStatus zccPersistentBase::WriteText(zccStream&) {
    return kStatusOk;
}

zccStatus zccPersistentBase::Write(zccStream&) {
    return kStatusOk;
}

zccStatus zccPersistentBase::ReadText(zccStream&) {
    return kStatusOk;
}

zccStatus zccPersistentBase::Read(zccArchive&, bool& valid) {
    valid = true;
    return kStatusOk;
}

zccFormSetOwner* zccPersistentBase::FormSetOwner() const {
    // The form is asked each time, so a form that changes its form set needs no update here.
    return m_form ? m_form->OwningFormSet() : m_formSet;
}

zccReturnFileOwner* zccPersistentBase::ReturnFileOwner() const {
    const zccFormSetOwner* formSet = FormSetOwner();
    return formSet ? formSet->OwningReturnFile() : m_returnFile;
}

void zccPersistentBase::MarkModified() {
    if (zccFormSetOwner* formSet = FormSetOwner())
        formSet->OnRecordModified();
}

void zccPersistentBase::NotifyReturnFile() {
    if (zccReturnFileOwner* returnFile = ReturnFileOwner())
        returnFile->OnRecordModified();
}
