#include "returndata/zfsFormSet.h"

#include "formdefs/zfdCatalog.h"
#include "returndata/zfsCalcServices.h"
#include "returndata/zfsForm.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr size_t kListGrowth = 50;

int CompareIds(const zfsForm* first, const zfsForm* second, intptr_t) {
    return ThreeWay(first->GetFormId(), second->GetFormId());
}

// Children of different parents can agree in name and copy number. The id orders them the same way after a load.
int CompareNamesAndCopies(const zfsForm* first, const zfsForm* second, intptr_t) {
    if (const int order = first->GetNameKey().Compare(second->GetNameKey()))
        return order;
    if (const int order = ThreeWay(first->GetCopyNumber(), second->GetCopyNumber()))
        return order;
    return CompareIds(first, second, 0);
}

// A file holds the forms mostly in the order of the list, so one that sorts behind the last goes to the end without a
// search; the sorted place of any other is searched for.
zccStatus AddInOrder(zccObjectArray<zfsForm>& list, zfsForm& form,
                     int (*compare)(const zfsForm*, const zfsForm*, intptr_t)) {
    if (list.Count() > 0 && compare(list.At(list.Count() - 1), &form, 0) < 0)
        return list.Append(&form);
    return list.Add(&form);
}

// Looked for from the back: a form set is closed from its last form on, and a form just read is among the last.
zfsForm* RemoveFromList(zccObjectArray<zfsForm>& list, const zfsForm& form) {
    for (size_t i = list.Count(); i-- > 0;) {
        if (list.At(i) == &form)
            return list.RemoveAt(i);
    }
    return nullptr;
}

} // namespace

uint64_t zfsFormSet::NextFormsStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

zfsFormSet::zfsFormSet(zccStatus&, zfsReturnFile& returnFile)
    : m_returnFile(returnFile),
      m_forms(kListGrowth, kListGrowth, CompareNamesAndCopies),
      m_formsById(kListGrowth, kListGrowth, CompareIds) {
    m_forms.Sort();
    m_formsById.Sort();
}

zfsFormSet::zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, zccTextView name)
    : zfsFormSet(status, returnFile) {
    if (status != kStatusOk)
        return;
    zfdFormSetDef* definition = returnFile.GetCatalogue().FindFormSetDef(name);
    status = definition ? JoinReturn(*definition, true) : kStatusFormSetDefNotFound;
}

zfsFormSet::zfsFormSet(zccStatus& status, zfsReturnFile& returnFile, zfdFormSetDef& definition)
    : zfsFormSet(status, returnFile) {
    if (status == kStatusOk)
        status = JoinReturn(definition, true);
}

zfsFormSet::~zfsFormSet() {
    m_closing = true;
    if (zfsCalcServices* calc = zfsCalcServices::Current())
        calc->ForgetFormSet(*this);
    while (m_forms.Count() > 0)
        delete m_forms.At(m_forms.Count() - 1);
    Records().DeleteAll();
    m_returnFile.RemoveFormSet(*this);
}

zccStatus zfsFormSet::SetName(zccTextView name) {
    m_name.AssignText(name);
    m_currentForm = nullptr;
    m_definition = m_returnFile.GetCatalogue().FindFormSetDef(m_name);
    return m_definition ? JoinReturn(*m_definition, false) : kStatusUnknownFormSetName;
}

zccStatus zfsFormSet::JoinReturn(zfdFormSetDef& definition, bool loadShared) {
    m_definition = &definition;
    m_name = definition.GetNameString();
    ClearFlags(kFormSetFederal | kFormSetState);
    const zccString displayName = definition.GetDisplayName();
    if (displayName == "Federal")
        AddFlags(kFormSetFederal);
    else if (displayName == "State")
        AddFlags(kFormSetState);
    return m_returnFile.AddFormSet(*this, loadShared);
}

int zfsFormSet::Compare(const zccObject* other) const {
    const auto* formSet = dynamic_cast<const zfsFormSet*>(other);
    return formSet ? m_name.Compare(formSet->m_name) : zccObject::Compare(other);
}

zfdFormDef* zfsFormSet::FindFormDef(const zccNameKey& name) const {
    return m_definition ? m_definition->FindFormDef(name) : nullptr;
}

bool zfsFormSet::HasSharedForms() const {
    return m_definition && std::ranges::any_of(m_definition->GetFormDefs(), [](const zfdFormDef* form) {
               return form->TestFlags(0, zfdFormFlag::kSharedByFormSet | zfdFormFlag::kSharedByAll);
           });
}

bool zfsFormSet::IsUpToDate() const {
    if (m_returnFile.GetHeaderFormat() == zfsFileHeader::kTextFormat)
        return m_checksumMatched && !m_textDefinitionsChanged;
    return !m_definitionsChanged;
}

zfsCalcServices* zfsFormSet::GetCalcServices() const {
    return m_loading || m_closing ? nullptr : zfsCalcServices::Current();
}

std::span<zfsForm* const> zfsFormSet::FormsNamed(const zccNameKey& name) const {
    return FormsNamedIn(m_forms, name);
}

zfsForm* zfsFormSet::FindForm(const zccNameKey& name, uint16_t copyNumber) const {
    return FindCopy(FormsNamed(name), copyNumber);
}

zfsForm* zfsFormSet::FindForm(const zfdFormDef& definition, uint16_t copyNumber) const {
    return FindForm(definition.GetName(), copyNumber);
}

zfsForm* zfsFormSet::FindFirstForm(const zccNameKey& name) const {
    const auto copies = FormsNamed(name);
    return copies.empty() ? nullptr : copies.front();
}

zfsForm* zfsFormSet::FindFormByNameAndId(const zccNameKey& name, uint32_t formId) const {
    for (zfsForm* form : FormsNamed(name)) {
        if (formId == 0 || form->GetFormId() == formId)
            return form;
    }
    return nullptr;
}

zfsForm* zfsFormSet::FindFormById(uint32_t formId) const {
    const auto found = std::ranges::lower_bound(m_formsById, formId, {}, &zfsForm::GetFormId);
    return found != m_formsById.end() && (*found)->GetFormId() == formId ? *found : nullptr;
}

uint16_t zfsFormSet::GetHighestCopyNumber(const zccNameKey& name) const {
    return HighestCopyNumberOf(FormsNamed(name));
}

zfsFormBase* zfsFormSet::FormBaseAt(size_t index) const {
    return FormAt(index);
}

zfsFormBase* zfsFormSet::FindFormBase(const zccNameKey& name, uint32_t formId) const {
    return FindFormByNameAndId(name, formId);
}

// Only the forms of that name and copy number, which lie together in the sorted list: each form of a load asks.
bool zfsFormSet::HasTopLevelForm(const zccNameKey& name, uint16_t copyNumber) const {
    // A file holds the forms mostly in the order of the list, so a form being read mostly sorts behind the last one,
    // and then no copy of its name and number is there.
    if (m_forms.Count() > 0) {
        const zfsForm& last = *m_forms.At(m_forms.Count() - 1);
        const int order = last.GetNameKey().Compare(name);
        if (order < 0 || (order == 0 && last.GetCopyNumber() < copyNumber))
            return false;
    }
    const auto copies = FormsNamed(name);
    for (auto form = std::ranges::lower_bound(copies, copyNumber, {}, &zfsForm::GetCopyNumber);
         form != copies.end() && (*form)->GetCopyNumber() == copyNumber; ++form) {
        if (!(*form)->GetParentForm())
            return true;
    }
    return false;
}

zfsFormBase* zfsFormSet::NewForm(zccStatus& status) {
    return zfsForm::zfsFormForLoading(status, *this);
}

zfsFormSet::ReadDefinitionFacts* zfsFormSet::ReadFactsFor(const zfdFormDef& definition) {
    if (m_readingForms == 0)
        return nullptr;
    if (m_readFacts.definition != &definition) {
        m_readFacts = {};
        m_readFacts.definition = &definition;
    }
    return &m_readFacts;
}

zccStatus zfsFormSet::AddForm(zfsForm& form) {
    NoteFormsMoved();
    zccStatus status = kStatusOk;
    if (!IsUpToDate()) {
        ReadDefinitionFacts* facts = form.GetDefinition() ? ReadFactsFor(*form.GetDefinition()) : nullptr;
        if (!facts || !facts->dataVersionKnown)
            status = form.CheckDataVersion();
        if (facts && !facts->dataVersionKnown) {
            facts->dataVersion = status;
            facts->dataVersionKnown = true;
        }
        if (facts)
            status = facts->dataVersion;
    }
    if (status == kStatusOk)
        status = AddInOrder(m_forms, form, CompareNamesAndCopies);
    return status == kStatusOk ? AddInOrder(m_formsById, form, CompareIds) : status;
}

zccStatus zfsFormSet::RemoveForm(zfsForm& form) {
    if (m_currentForm == &form)
        m_currentForm = nullptr;
    NoteFormsMoved();
    if (!form.IsListed())
        return kStatusOk;
    RemoveFromList(m_formsById, form);
    // A form that never got into the list leaves no gap, and a set that is closing renumbers nothing, so its copies are
    // not looked up.
    if (RemoveFromList(m_forms, form) && form.GetKind() == zfdFormKind::kAttachment && !m_closing)
        form.CloseCopyGap(FormsNamed(form.GetNameKey()));
    return kStatusOk;
}

void zfsFormSet::Reposition(zfsForm& form) {
    NoteFormsMoved();
    // A form that is being read takes its name before it joins the lists.
    if (!form.IsListed())
        return;
    for (zccObjectArray<zfsForm>* list : {&m_forms, &m_formsById}) {
        if (RemoveFromList(*list, form))
            list->Add(&form);
    }
}

void zfsFormSet::UpdateIdCounter(uint32_t formId) {
    m_idCounter = std::max(m_idCounter, formId);
}

zccStatus zfsFormSet::GetCurrentFormAndCursor(zfsForm*& form, uint16_t& field, uint16_t& row) const {
    form = m_currentForm;
    field = row = 0;
    if (!form)
        return kStatusNoCurrentForm;
    form->GetCursor(field, row);
    return kStatusOk;
}
