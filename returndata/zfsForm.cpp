#include "returndata/zfsForm.h"

#include "formdefs/zccTextListHandle.h"
#include "formdefs/zfdFormSetDef.h"
#include "foundation/zccPersistentBase.h"
#include "foundation/zccSparePool.h"
#include "returndata/zfdProductEnvironment.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsFormMemberItem.h"
#include "returndata/zfsMessageList.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint16_t kDataVersion = 11;

bool IsLeadForm(const zfsFormSet& formSet, const zccNameKey& name) {
    zccTextListHandle names(formSet.GetDefinition(), zfdBlockType::kStartForm);
    return names.Load() == kStatusOk && names.GetName(0) == name;
}

// Hands a finished form over to its owners, and deletes one that failed.
zfsForm* Finish(zccStatus status, std::unique_ptr<zfsForm> form) {
    return status == kStatusOk ? form.release() : nullptr;
}

// A form that is added is a change of the return, as one taken away is; one read from a file is not.
zfsForm* FinishNew(zccStatus status, std::unique_ptr<zfsForm> form) {
    if (status == kStatusOk)
        form->GetFormSet()->SetModified();
    return Finish(status, std::move(form));
}

// The memory of one form.
struct FormMemory {
    alignas(zfsForm) std::byte bytes[sizeof(zfsForm)];
};
using zfsSpareForms = zccSparePool<FormMemory, 256>;

} // namespace

void* zfsForm::operator new(size_t size) {
    if (FormMemory* kept = size == sizeof(FormMemory) ? zfsSpareForms::Take() : nullptr)
        return kept;
    return ::operator new(size);
}

void zfsForm::operator delete(void* memory, size_t size) {
    if (memory && size == sizeof(FormMemory) && !zfsSpareForms::IsFull())
        zfsSpareForms::Keep(static_cast<FormMemory*>(memory));
    else
        ::operator delete(memory);
}

zfsForm::zfsForm(zccStatus& status, zfsFormSet& formSet, zfsForm* parent) : m_formSet(formSet), m_parent(parent) {
    m_children.Sort();
    if (zfsCalcServices* calc = zfsCalcServices::Current())
        m_calcState = calc->NewFormState();
    m_heapId = GetValueHeapRegistry().Register(status, &m_heap);
}

zfsForm* zfsForm::Create(zccStatus& status, zfsFormSet& formSet, const zccNameKey& name, uint16_t copyNumber,
                         bool calculate) {
    return CreateCopy(status, formSet, nullptr, formSet.FindFormDef(name), copyNumber, calculate);
}

zfsForm* zfsForm::zfsFormFromDefinition(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition,
                                        uint16_t copyNumber) {
    return CreateCopy(status, formSet, nullptr, &definition, copyNumber, true);
}

zfsForm* zfsForm::zfsFormChild(zccStatus& status, zfsForm& parent, const zccNameKey& name, uint16_t copyNumber,
                               bool calculate) {
    return CreateCopy(status, parent.m_formSet, &parent, parent.m_formSet.FindFormDef(name), copyNumber, calculate);
}

zfsForm* zfsForm::zfsFormChildFromDefinition(zccStatus& status, zfsForm& parent, zfdFormDef& definition,
                                             uint16_t copyNumber) {
    return CreateCopy(status, parent.m_formSet, &parent, &definition, copyNumber, true);
}

zfsForm* zfsForm::CreateCopy(zccStatus& status, zfsFormSet& formSet, zfsForm* parent, zfdFormDef* definition,
                             uint16_t copyNumber, bool calculate) {
    if (status != kStatusOk)
        return nullptr;
    std::unique_ptr<zfsForm> form(new zfsForm(status, formSet, parent));
    if (status == kStatusOk)
        status = form->BecomeNewForm(definition);
    if (status != kStatusOk)
        return nullptr;

    if (copyNumber != 0)
        status = form->CreateLowerCopies(copyNumber);
    else
        copyNumber = form->NextCopyNumber(status);
    if (status == kStatusOk) {
        form->m_copyNumber = copyNumber;
        status = form->JoinOwners();
    }
    if (status == kStatusOk)
        status = form->SetDefaultTitle(false);
    if (status == kStatusOk)
        status = form->NoteMasterRow();
    if (status == kStatusOk)
        status = form->AttachCalcState(!calculate, true);
    formSet.IncrementSetting(form->GetKindClass());
    return FinishNew(status, std::move(form));
}

zfsForm* zfsForm::zfsFormForParentField(zccStatus& status, zfsForm& parent, const zccNameKey& name, uint16_t field,
                                        uint16_t row, bool calculate) {
    if (status != kStatusOk)
        return nullptr;
    std::unique_ptr<zfsForm> form(new zfsForm(status, parent.m_formSet, &parent));
    form->m_parentField = field;
    form->m_parentRow = row;
    if (status == kStatusOk)
        status = form->BecomeNewForm(parent.m_formSet.FindFormDef(name));
    if (status != kStatusOk)
        return nullptr;

    status = form->JoinOwners();
    if (status == kStatusOk)
        status = parent.GetFieldName(field, form->m_parentFieldName);
    if (status == kStatusOk)
        status = form->AttachCalcState(!calculate, true);
    parent.m_formSet.IncrementSetting(form->GetKindClass());
    if (status == kStatusOk)
        status = form->SetParentFieldTitle(parent);
    return FinishNew(status, std::move(form));
}

zfsForm* zfsForm::zfsFormForLoading(zccStatus& status, zfsFormSet& formSet) {
    if (status != kStatusOk)
        return nullptr;
    std::unique_ptr<zfsForm> form(new zfsForm(status, formSet, nullptr));
    return Finish(status, std::move(form));
}

zfsForm::~zfsForm() {
    // First, so that no message is left pointing at the form, whatever the engine does while it lets go of it.
    if (const zfdProductEnvironment* environment = GetProductEnvironment())
        if (zfsMessageList* messages = environment->GetAlertingErrorList())
            messages->ForgetForm(*this);
    Records().DeleteAll();
    KeyedRecords().DeleteAll();
    m_links.DeleteAll();
    while (HasChildForms())
        delete m_children.At(m_children.Count() - 1);
    if (m_definition && !m_formSet.IsClosing()) {
        ForgetLinksFromHere();
        ReleaseAllCells(false);
    }
    LeaveOwners();
    // Not reset(): the engine finds the state through the form while it takes the state down.
    delete m_calcState.get();
    static_cast<void>(m_calcState.release());
    if (m_heapId != kNoHeapId)
        GetValueHeapRegistry().Unregister(m_heapId);
}

void zfsForm::LeaveOwners() {
    if (m_parent)
        DetachFromParent(!m_formSet.IsClosing());
    m_formSet.RemoveForm(*this);
    m_listed = false;
    if (!m_definition)
        return;
    CountChange();
    if (!m_formSet.IsClosing())
        NoteMasterRow();
    if (zfsCalcServices* calc = m_formSet.GetCalcServices())
        calc->CalcMarkDependentsOfForm(m_formSet, *this);
}

zccStatus zfsForm::BecomeNewForm(zfdFormDef* definition) {
    if (!definition)
        return kStatusFormDefNotFound;
    TakeDefinition(*definition);
    const zccStatus status = m_members.Build(this);
    if (status == kStatusOk)
        m_formId = m_formSet.NextFormId() + GetKindClass() * kFormIdsPerKindClass;
    return status;
}

void zfsForm::TakeDefinition(zfdFormDef& definition) {
    m_definition = &definition;
    m_name = definition.GetName();
    m_kind = definition.GetFormKind();
    zfsFormSet::ReadDefinitionFacts* facts = m_formSet.ReadFactsFor(definition);
    if (facts && !facts->namesKnown) {
        facts->leadForm = IsLeadForm(m_formSet, m_name);
        facts->markerField = FindField(kMarkerFieldName);
        facts->namesKnown = true;
    }
    if (facts ? facts->leadForm : IsLeadForm(m_formSet, m_name))
        SetStateFlags(kStateLeadForm);
    if (m_markerField == 0)
        m_markerField = facts ? facts->markerField : FindField(kMarkerFieldName);
}

zccStatus zfsForm::BuildLoadedMembers() {
    zfsFormSet::ReadDefinitionFacts* facts = m_definition ? m_formSet.ReadFactsFor(*m_definition) : nullptr;
    if (facts && facts->membersBuilt) {
        m_members.CopyBuilt(facts->members, this);
        return kStatusOk;
    }
    const zccStatus status = m_members.Build(this);
    if (facts && status == kStatusOk) {
        facts->members.CopyBuilt(m_members, nullptr);
        facts->membersBuilt = true;
    }
    return status;
}

zccStatus zfsForm::ResolveDefinition() {
    zfdFormDef* definition = m_definition ? m_definition : m_formSet.FindFormDef(m_name);
    if (!definition)
        return kStatusFormDefNotFound;
    TakeDefinition(*definition);
    return kStatusOk;
}

zccStatus zfsForm::SetNameKey(const zccNameKey& name) {
    if (name != m_name) {
        m_name = name;
        m_definition = nullptr;
        m_formSet.Reposition(*this);
    }
    return ResolveDefinition();
}

zccStatus zfsForm::JoinOwners() {
    m_listed = true;
    const zccStatus status = m_formSet.AddForm(*this);
    return status == kStatusOk && m_parent ? m_parent->AddChild(*this) : status;
}

zccStatus zfsForm::AttachCalcState(bool loaded, bool build) {
    return m_calcState && m_formSet.GetCalcServices() ? m_calcState->Attach(*this, loaded, build) : kStatusOk;
}

zccStatus zfsForm::AttachLoaded(zfsFormBase* parent, const zccNameKey& name, uint16_t copyNumber, uint32_t formId) {
    m_parent = static_cast<zfsForm*>(parent);
    m_copyNumber = copyNumber;
    m_formId = formId;
    // A form read from a binary file has taken its name and definition when its place was checked.
    zccStatus status = m_definition && name == m_name ? kStatusOk : SetNameKey(name);
    if (status == kStatusOk)
        status = BuildLoadedMembers();
    if (status == kStatusOk && m_parent && IsItemization())
        status = m_parent->GetFieldName(m_parentField, m_parentFieldName);
    if (status == kStatusOk)
        status = JoinOwners();
    if (status == kStatusOk)
        status = AttachCalcState(true, !m_formSet.IsUpToDate() || GetKindClass() != kKindClassOwn);
    return status;
}

zccStatus zfsForm::AttachToParentField(zfsFormBase& parent, const zccNameKey& name, uint16_t copyNumber,
                                       uint32_t formId, const zccNameKey& parentFieldName, uint16_t parentRow) {
    m_parentField = static_cast<zfsForm&>(parent).FindField(parentFieldName);
    m_parentRow = parentRow;
    return AttachLoaded(&parent, name, copyNumber, formId);
}

zccStatus zfsForm::CheckDataVersion() const {
    zccResourceHandle version(m_definition, zfdBlockType::kDataVersion);
    if (!m_definition || version.Load() != kStatusOk)
        return kStatusOk;
    return ByteReader(version.GetData()).U16() == kDataVersion ? kStatusOk : kStatusCalcFormat;
}

int zfsForm::Compare(const zccObject* other) const {
    const auto* form = dynamic_cast<const zfsForm*>(other);
    if (!form)
        return zccObject::Compare(other);
    if (const int order = m_name.Compare(form->m_name))
        return ThreeWay(order, 0);
    if (m_copyNumber != form->m_copyNumber)
        return ThreeWay(m_copyNumber, form->m_copyNumber);
    if (m_parent != form->m_parent)
        return !m_parent ? -1 : !form->m_parent ? 1 : m_parent->Compare(form->m_parent);
    return ThreeWay(std::pair(m_parentField, m_parentRow), std::pair(form->m_parentField, form->m_parentRow));
}

uint16_t zfsForm::GetKindClass() const {
    // A child is stored inside its parent's record, whatever its own definition says.
    if (m_parent)
        return m_parent->GetKindClass();
    if (HasDefinitionFlag(zfdFormFlag::kSharedByAll))
        return kKindClassSharedByAll;
    return HasDefinitionFlag(zfdFormFlag::kSharedByFormSet) ? kKindClassSharedBySet : kKindClassOwn;
}

void zfsForm::SetFormId(uint32_t formId) {
    m_formId = formId;
    m_formSet.Reposition(*this);
}

void zfsForm::SetCursor(uint16_t field, uint16_t row) {
    m_currentField = field;
    m_currentRow = row;
}

zccStatus zfsForm::GetCursor(uint16_t& field, uint16_t& row) const {
    field = m_currentField;
    row = m_currentRow;
    return field != 0 ? kStatusOk : kStatusNoCurrentForm;
}

bool zfsForm::AllRecordsPersistent() const {
    return std::ranges::all_of(Records(), &zccPersistentBase::IsPersistent) &&
           std::ranges::all_of(KeyedRecords(), &zccPersistentBase::IsPersistent);
}

void zfsForm::CountChangeNow() {
    m_formSet.IncrementSetting(GetKindClass());
    m_formSet.SetModified();
}

void zfsForm::FinishReadStores() {
    if (std::exchange(m_keepsReadFields, false)) {
        m_readFields.fill({});
        m_readUpToDate = kReadStateUnknown;
    }
    if (m_keptChanges == 0)
        return;
    m_formSet.IncrementSetting(GetKindClass(), std::exchange(m_keptChanges, 0));
    m_formSet.SetModified();
}

zccStatus zfsForm::QueueComputingItem(uint16_t field) {
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    return calc ? calc->CalcQueueFieldItem(*this, field) : kStatusOk;
}

zccStatus zfsForm::QueueChange(uint16_t field) {
    zfsCalcServices* calc = m_formSet.GetCalcServices();
    return calc ? calc->AddChange(m_formSet, *this, field) : kStatusOk;
}
