#include "returndata/zfsCopyChooser.h"

#include "returndata/zfdFormIndex.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

constexpr uint16_t kUncountedCopies = 0xFFFF;

bool IsAssociated(const zfdFormDef& definition) {
    return definition.GetFormKind() == zfdFormKind::kAssociated;
}

bool IsSingleAssociated(const zfdFormDef& definition) {
    return IsAssociated(definition) && definition.GetMaxCopies() == 1;
}

// The definitions above this one, nearest first, up to the first that is not an associated form. Empty when they do
// not get there: definition files can name a parent that is missing, or go round in a circle.
std::vector<zfdFormDef*> AncestorsOf(const zfsFormSet& formSet, const zfdFormDef& definition) {
    std::vector<zfdFormDef*> ancestors;
    for (const zfdFormDef* child = &definition; IsAssociated(*child); child = ancestors.back()) {
        zfdFormDef* parent = formSet.FindFormDef(child->GetParentFormName());
        if (!parent || std::ranges::count(ancestors, parent) != 0)
            return {};
        ancestors.push_back(parent);
    }
    return ancestors;
}

} // namespace

bool zfsCopyChooser::NumbersItsCopies(const zfdFormDef& definition) {
    return definition.TestFlags(0, zfdFormFlag::kFollowsMasterRows);
}

zfdFormDef* zfsCopyChooser::FindParentDefinition(const zfsFormSet& formSet, const zfdFormDef& definition) {
    const std::vector<zfdFormDef*> ancestors = AncestorsOf(formSet, definition);
    return ancestors.empty() ? nullptr : ancestors.front();
}

zfdFormDef* zfsCopyChooser::FindAssociationRoot(const zfsFormSet& formSet, zfdFormDef& definition) {
    zfdFormDef* root = &definition;
    while (root && IsSingleAssociated(*root))
        root = FindParentDefinition(formSet, *root);
    return root && (IsAssociated(*root) || root->GetFormKind() == zfdFormKind::kAttachment) ? root : nullptr;
}

zfdFormDef* zfsCopyChooser::FindAnchor(const zfsFormSet& formSet, zfdFormDef& definition) {
    if (!IsAssociated(definition))
        return &definition;
    const std::vector<zfdFormDef*> ancestors = AncestorsOf(formSet, definition);
    return ancestors.empty() ? nullptr : ancestors.back();
}

uint16_t zfsCopyChooser::GetTotalCopies(const zfsFormSet& formSet, const zfdFormDef& definition) {
    if (definition.GetFormKind() == zfdFormKind::kMain)
        return 1;
    if (definition.GetFormKind() == zfdFormKind::kAttachment)
        return definition.GetMaxCopies();
    const zfdFormDef* parent = FindParentDefinition(formSet, definition);
    if (!parent)
        return kUncountedCopies;
    return static_cast<uint16_t>(uint32_t{GetTotalCopies(formSet, *parent)} * definition.GetMaxCopies());
}

uint16_t zfsCopyChooser::CountCopies(const zfsFormSet& formSet, const zfdFormDef& definition) {
    return static_cast<uint16_t>(formSet.FormsNamed(definition.GetName()).size());
}

int zfsCopyChooser::GetRemainingCopies(const zfsFormSet& formSet, const zfdFormDef& definition) {
    const int total = GetTotalCopies(formSet, definition);
    return total == 0 ? kNoLimit : std::max(total - CountCopies(formSet, definition), 0);
}

uint16_t zfsCopyChooser::FirstFreeCopyNumber(const zfsFormSet& formSet, const zfdFormDef& definition,
                                             const zfsForm* parent) {
    for (unsigned copy = 1; copy <= definition.GetMaxCopies(); ++copy) {
        if (!(parent ? parent->FindChildFormByDefinition(definition, copy) : formSet.FindForm(definition, copy)))
            return static_cast<uint16_t>(copy);
    }
    return 0;
}

zfsForm* zfsCopyChooser::FindOrCreate(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition, zfsForm* ancestor,
                                      uint16_t copyNumber) {
    if (status != kStatusOk)
        return nullptr;
    if (ancestor && ancestor->GetDefinition() == &definition)
        return ancestor;
    // The number comes down from a form further below, and means nothing to one that has no copies.
    const bool hasOneCopy = definition.GetFormKind() == zfdFormKind::kMain ||
                            (IsSingleAssociated(definition) && !NumbersItsCopies(definition));
    const uint16_t ownNumber = hasOneCopy ? 0 : copyNumber;
    // Copy 0 asks for any copy, the first there is: a form with one copy has that number, but the copies of one
    // with several are numbered from 1, so an exact look-up would never find them and make one more each time.
    if (!IsAssociated(definition)) {
        zfsForm* form =
            ownNumber == 0 ? formSet.FindFirstForm(definition.GetName()) : formSet.FindForm(definition, ownNumber);
        return form ? form : zfsForm::zfsFormFromDefinition(status, formSet, definition, ownNumber);
    }
    zfsForm* parent = FindOrCreateParent(status, formSet, definition, ancestor, copyNumber);
    if (!parent)
        return nullptr;
    zfsForm* form = ownNumber == 0 ? parent->FindFirstChildForm(definition.GetName())
                                   : parent->FindChildFormByDefinition(definition, ownNumber);
    return form ? form : zfsForm::zfsFormChildFromDefinition(status, *parent, definition, ownNumber);
}

zfsForm* zfsCopyChooser::FindOrCreateParent(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition,
                                            zfsForm* ancestor, uint16_t copyNumber) {
    zfdFormDef* parent = FindParentDefinition(formSet, definition);
    if (status == kStatusOk && !parent)
        status = kStatusFormDefNotFound;
    return parent ? FindOrCreate(status, formSet, *parent, ancestor, copyNumber) : nullptr;
}

void zfsCopyChooser::Clear() {
    m_formSet = nullptr;
    m_steps.clear();
    m_candidates.clear();
    m_selectedCandidate = m_fixedCandidate = std::nullopt;
    m_resultParent = nullptr;
}

zccStatus zfsCopyChooser::Finish(zccStatus status) {
    if (status != kStatusOk)
        Clear();
    return status;
}

zccStatus zfsCopyChooser::AddCandidate(zfsFormSet& formSet, zfdFormDef& definition, zfsForm* parent,
                                       uint16_t copyNumber) {
    m_formSet = &formSet;
    m_candidates.push_back(&definition);
    bool exists = false;
    if (copyNumber != 0 && NumbersItsCopies(definition)) {
        m_copyNumber = copyNumber;
        exists = IsAssociated(definition)
                     ? parent && parent->GetDefinition() == FindParentDefinition(formSet, definition) &&
                           parent->FindChildFormByDefinition(definition, copyNumber)
                     : formSet.FindForm(definition, copyNumber) != nullptr;
    }
    const zccStatus status = exists ? kStatusOk : BuildChain(definition, true);
    if (status == kStatusOk)
        Preselect(parent);
    return Finish(status);
}

zccStatus zfsCopyChooser::Fill(zfsFormSet& formSet, zfsForm& origin, zfdFormDef& definition, zfdFormIndex* index,
                               uint16_t copyNumber) {
    const std::vector<zfdFormDef*> ancestors = AncestorsOf(formSet, definition);
    zfsForm* above = &origin;
    while (above && std::ranges::count(ancestors, above->GetDefinition()) == 0)
        above = above->GetParentForm();
    if (!above || above->GetDefinition() != ancestors.front())
        return AddCandidate(formSet, definition, above, copyNumber);
    if (definition.GetMaxCopies() != 1)
        return FillBeside(formSet, definition, index, above, copyNumber);
    m_formSet = &formSet;
    m_candidates = {&definition};
    m_resultParent = above;
    return kStatusOk;
}

zccStatus zfsCopyChooser::FillForNewCopy(zfsFormSet& formSet, zfsForm& form, zfdFormIndex* index) {
    return FillBeside(formSet, *form.GetDefinition(), index, form.GetParentForm(), 0);
}

// Offers the copies of the definition below that parent first, and on request those of its whole group.
zccStatus zfsCopyChooser::FillBeside(zfsFormSet& formSet, zfdFormDef& definition, zfdFormIndex* index, zfsForm* parent,
                                     uint16_t copyNumber) {
    const bool hasOutline = index && index->SelectFormSet(*formSet.GetDefinition());
    const zfdFormIndexEntry* group = hasOutline ? index->FindEntryForDef(definition) : nullptr;
    const zccStatus status =
        group ? BindCopyLinks(formSet, *group) : AddCandidate(formSet, definition, parent, copyNumber);
    if (status != kStatusOk)
        return status;
    if (group)
        m_fixedCandidate = std::ranges::find(m_candidates, &definition) - m_candidates.begin();
    if (!m_steps.empty())
        m_steps.front()->SetParentForm(parent);
    return kStatusOk;
}

zccStatus zfsCopyChooser::BindCopyLinks(zfsFormSet& formSet, const zfdFormIndexEntry& group) {
    return Finish(BuildSteps(formSet, group.CollectFormNames()));
}

zccStatus zfsCopyChooser::BindLinkField(zfsFormSet& formSet, zfdFormDef& definition, zfsForm& form, uint16_t field,
                                        uint16_t row) {
    if (definition.GetFormKind() != zfdFormKind::kAttachment)
        return Finish(kStatusLinkTargetNotAttachment);
    if (const zccStatus status = AddCandidate(formSet, definition, &form))
        return status;
    m_linkForm = &form;
    m_linkField = field;
    m_linkRow = row;
    m_steps.front()->SetSelectedForm(GetLinkedForm());
    return kStatusOk;
}

zccStatus zfsCopyChooser::FillForReparent(zfsFormSet& formSet, std::span<const zccNameKey> siblings) {
    std::vector<zccNameKey> parents;
    for (const zccNameKey& name : siblings) {
        const zfdFormDef* sibling = formSet.FindFormDef(name);
        parents.push_back(sibling ? sibling->GetParentFormName() : zccNameKey());
    }
    return Finish(BuildSteps(formSet, parents));
}

zccStatus zfsCopyChooser::BuildSteps(zfsFormSet& formSet, std::span<const zccNameKey> names) {
    Clear();
    m_formSet = &formSet;
    for (const zccNameKey& name : names) {
        zfdFormDef* definition = formSet.FindFormDef(name);
        if (!definition || !FindAnchor(formSet, *definition))
            return kStatusFormDefNotFound;
        m_candidates.push_back(definition);
    }
    const bool isGroup = names.size() > 1;
    const bool anyHasCopies =
        std::ranges::any_of(m_candidates, [&](zfdFormDef* form) { return FindAssociationRoot(formSet, *form); });

    for (size_t i = 0; i < m_candidates.size(); ++i) {
        if (const zccStatus status = BuildChain(*m_candidates[i], i == 0))
            return status;
        zfdFormDef& anchor = *FindAnchor(formSet, *m_candidates[i]);
        if (isGroup && anyHasCopies && anchor.GetFormKind() == zfdFormKind::kMain)
            AddMainFormLevels(*m_candidates[i], anchor);
    }
    if (std::ranges::any_of(m_steps, [&](const auto& step) { return step->GetCandidateCount() != names.size(); }))
        return kStatusChooserOutOfStep;
    if (!isGroup) {
        m_selectedCandidate = 0;
        return kStatusOk;
    }
    zfsChooserStep& typeStep = InsertStep(m_steps.size() - (EndsWithAttachmentStep() ? 1 : 0), Kind::FormType);
    for (zfdFormDef* candidate : m_candidates)
        typeStep.AddPair(*candidate, *FindAnchor(formSet, *candidate));
    return kStatusOk;
}

// One step for the form itself if it has a single copy, then one for each level above it that has several. The first
// candidate makes the steps; each further one must fit into them.
zccStatus zfsCopyChooser::BuildChain(zfdFormDef& definition, bool append) {
    zfdFormDef* display = &definition;
    zfdFormDef* root = FindAssociationRoot(*m_formSet, definition);
    size_t position = append ? m_steps.size() : 0;
    zccStatus status = kStatusOk;
    if (root && root != display && position == 0) {
        status = AddToStep(position++, append, Kind::SingleAssociated, definition, definition);
        display = FindParentDefinition(*m_formSet, definition);
    }
    while (root && status == kStatusOk) {
        const Kind kind = IsAssociated(*root) ? Kind::AssociatedCopy : Kind::AttachmentCopy;
        status = AddToStep(position++, append, kind, *display, *root);
        display = FindParentDefinition(*m_formSet, *root);
        root = display ? FindAssociationRoot(*m_formSet, *display) : nullptr;
    }
    return status;
}

zccStatus zfsCopyChooser::AddToStep(size_t position, bool append, Kind kind, zfdFormDef& display, zfdFormDef& level) {
    if (append)
        InsertStep(position, kind);
    if (position >= m_steps.size() || m_steps[position]->GetKind() != kind)
        return kStatusChooserOutOfStep;
    m_steps[position]->AddPair(display, level);
    return kStatusOk;
}

// A candidate below the main form needs fewer questions than the rest of its group, but must be in all their steps.
void zfsCopyChooser::AddMainFormLevels(zfdFormDef& definition, zfdFormDef& mainForm) {
    if (IsSingleAssociated(definition) && !FindAssociationRoot(*m_formSet, definition)) {
        if (m_steps.empty() || m_steps.front()->GetKind() != Kind::SingleAssociated)
            InsertStep(0, Kind::SingleAssociated);
        m_steps.front()->AddPair(definition, definition);
    }
    if (!EndsWithAttachmentStep())
        InsertStep(m_steps.size(), Kind::AttachmentCopy);
    m_steps.back()->AddPair(mainForm, mainForm);
}

zfsChooserStep& zfsCopyChooser::InsertStep(size_t position, Kind kind) {
    return **m_steps.insert(m_steps.begin() + static_cast<ptrdiff_t>(position),
                            std::make_unique<zfsChooserStep>(*this, kind));
}

bool zfsCopyChooser::EndsWithAttachmentStep() const {
    return !m_steps.empty() && m_steps.back()->GetKind() == Kind::AttachmentCopy;
}

void zfsCopyChooser::Preselect(zfsForm* form) {
    if (m_steps.empty())
        m_resultParent = form;
    for (const auto& step : m_steps) {
        if (!form || step->PreselectParent(*form))
            return;
    }
}

zfsForm* zfsCopyChooser::GetLinkedForm() const {
    zccStatus status = kStatusOk;
    return m_linkForm ? m_linkForm->FindLinkedForm(status, m_linkField, m_linkRow) : nullptr;
}

zccStatus zfsCopyChooser::SetLink(zfsForm* form) {
    return m_linkForm ? m_linkForm->ResetLinkField(m_linkField, m_linkRow, form) : kStatusNotLinkField;
}

zfsForm* zfsCopyChooser::Apply(zccStatus& status) {
    if (m_candidates.empty())
        return nullptr;
    if (m_steps.empty())
        return FindOrCreate(status, *m_formSet, *m_candidates.front(), m_resultParent, m_copyNumber);
    if (zfsForm* form = m_steps.front()->Apply(status, m_copyNumber))
        return form;
    return FindOrCreate(status, *m_formSet, *m_candidates.at(m_selectedCandidate.value_or(0)), nullptr, 0);
}
