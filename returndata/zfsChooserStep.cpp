#include "returndata/zfsChooserStep.h"

#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsForm.h"

#include <algorithm>

namespace {

// While no candidate is chosen, the first stands in.
zfdFormDef& CandidateEntry(const std::vector<zfdFormDef*>& definitions, std::optional<size_t> candidate) {
    return *definitions.at(candidate.value_or(0));
}

std::optional<size_t> PositionOf(const std::vector<zfdFormDef*>& definitions, const zfdFormDef* definition) {
    const auto found = std::ranges::find(definitions, definition);
    return found == definitions.end() ? std::nullopt : std::optional<size_t>(found - definitions.begin());
}

} // namespace

zfsChooserStep* zfsChooserStep::Neighbour(int distance) const {
    const auto& steps = m_chooser.GetSteps();
    const auto self = std::ranges::find(steps, this, &std::unique_ptr<zfsChooserStep>::get);
    const ptrdiff_t position = self - steps.begin() + distance;
    return position >= 0 && position < std::ssize(steps) ? steps[position].get() : nullptr;
}

zfsChooserStep* zfsChooserStep::GetChildLevelStep() const {
    zfsChooserStep* previous = PreviousStep();
    return previous && previous->m_kind == Kind::FormType ? previous->PreviousStep() : previous;
}

void zfsChooserStep::AddPair(zfdFormDef& display, zfdFormDef& level) {
    m_displays.push_back(m_kind == Kind::FormType && PreviousStep() ? &level : &display);
    m_levels.push_back(&level);
}

zfdFormDef& zfsChooserStep::SelectedLevel() const {
    return CandidateEntry(m_levels, m_chooser.GetSelectedCandidate());
}

void zfsChooserStep::SetSelectedType(std::optional<size_t> candidate) {
    m_selectedType = candidate < GetCandidateCount() ? candidate : std::nullopt;
    m_chooser.SetSelectedCandidate(m_selectedType);
}

void zfsChooserStep::SetParentMode(ParentMode mode) {
    m_parentMode = mode;
    m_boundParent = mode == ParentMode::Restricted ? m_parentForm : nullptr;
    if (m_boundParent)
        m_chooser.SetSelectedCandidate(m_chooser.GetFixedCandidate());
    else if (GetCandidateCount() > 1)
        m_chooser.SetSelectedCandidate(std::nullopt);
}

void zfsChooserStep::SetParentForm(zfsForm* form) {
    m_parentForm = form;
    SetParentMode(ParentMode::Restricted);
}

bool zfsChooserStep::PreselectParent(zfsForm& form) {
    const zfsChooserStep* next = NextStep();
    const zfsFormSet& formSet = *m_chooser.GetFormSet();
    const zfdFormDef* root = zfsCopyChooser::FindAssociationRoot(formSet, *form.GetDefinition());
    if (!next || !root)
        return false;
    const auto isOfRoot = [&](const zfsForm* copy) {
        zfdFormDef& definition = *copy->GetDefinition();
        return root == (m_kind == Kind::SingleAssociated ? zfsCopyChooser::FindAssociationRoot(formSet, definition)
                                                         : &definition);
    };
    if (std::ranges::none_of(next->ListExisting(), isOfRoot))
        return false;
    m_boundParent = &form;
    m_chooser.SetSelectedCandidate(PositionOf(next->m_levels, root));
    return true;
}

std::vector<zfsForm*> zfsChooserStep::ListExisting() const {
    const zfdFormDef* restrictedTo = &CandidateEntry(m_displays, m_chooser.GetFixedCandidate());
    std::vector<zfsForm*> copies;
    for (zfsForm* form : m_chooser.GetFormSet()->GetForms()) {
        const zfdFormDef* definition = form->GetDefinition();
        const bool isOffered = m_parentMode == ParentMode::Restricted
                                   ? form->GetParentForm() == m_parentForm && definition == restrictedTo
                                   : PositionOf(m_levels, definition).has_value();
        if (isOffered && (m_kind != Kind::AttachmentCopy || definition == &SelectedLevel()))
            copies.push_back(form);
    }
    return copies;
}

zfsChooserStep::Counts zfsChooserStep::GetCounts() const {
    const zfsFormSet& formSet = *m_chooser.GetFormSet();
    if (m_parentMode == ParentMode::Restricted) {
        const zfdFormDef& definition = CandidateEntry(m_displays, m_chooser.GetFixedCandidate());
        const auto used = static_cast<int>(
            std::ranges::count(formSet.FormsNamed(definition.GetName()), m_parentForm, &zfsForm::GetParentForm));
        const int limit = definition.GetMaxCopies();
        return {used, limit == 0 ? zfsCopyChooser::kNoLimit : std::max(limit - used, 0)};
    }

    const std::vector<zfdFormDef*> counted =
        m_kind == Kind::AttachmentCopy ? std::vector{&CandidateEntry(m_displays, m_chooser.GetSelectedCandidate())}
                                       : m_displays;
    Counts counts;
    for (const zfdFormDef* definition : counted) {
        const int remaining = zfsCopyChooser::GetRemainingCopies(formSet, *definition);
        const bool isUnlimited = remaining == zfsCopyChooser::kNoLimit || counts.remaining == zfsCopyChooser::kNoLimit;
        counts.used += zfsCopyChooser::CountCopies(formSet, *definition);
        counts.remaining = isUnlimited ? zfsCopyChooser::kNoLimit : counts.remaining + remaining;
    }
    return counts;
}

bool zfsChooserStep::HasFreeCopies() const {
    const auto hasRoom = [&](const zfdFormDef* level) {
        return zfsCopyChooser::GetRemainingCopies(*m_chooser.GetFormSet(), *level) != 0;
    };
    return m_kind == Kind::AttachmentCopy ? hasRoom(&SelectedLevel()) : std::ranges::any_of(m_levels, hasRoom);
}

bool zfsChooserStep::CanUseExisting(zfsForm& form) const {
    const std::optional<size_t> candidate = PositionOf(m_levels, form.GetDefinition());
    const zfsChooserStep* below = PreviousStep();
    if (!candidate || !below)
        return true;
    switch (below->m_kind) {
    case Kind::SingleAssociated:
        return !FindChildAlongChain(form, below->m_levels[*candidate]);
    case Kind::FormType: {
        if (!below->m_selectedType || below->m_levels[*below->m_selectedType] != form.GetDefinition())
            return false;
        const zfsChooserStep* target = below->PreviousStep();
        return !target || HasRoomBelow(form, *target->m_levels[m_chooser.GetSelectedCandidate().value_or(*candidate)]);
    }
    default:
        return m_kind == Kind::FormType || HasRoomBelow(form, *below->m_levels[*candidate]);
    }
}

bool zfsChooserStep::HasRoomBelow(zfsForm& form, const zfdFormDef& level) const {
    const zfsFormSet& formSet = *m_chooser.GetFormSet();
    const uint16_t limit = level.GetMaxCopies();
    const zfsForm* parent = FindChildAlongChain(form, zfsCopyChooser::FindParentDefinition(formSet, level));
    if (limit == 0 || !parent)
        return true;
    if (zfsCopyChooser::NumbersItsCopies(level))
        return zfsCopyChooser::FirstFreeCopyNumber(formSet, level, parent) != 0;
    return !parent->FindChildFormByDefinition(level, limit == 1 ? 0 : limit);
}

// The form of that definition below `top`, through children that have no copies.
zfsForm* zfsChooserStep::FindChildAlongChain(zfsForm& top, const zfdFormDef* definition) const {
    if (top.GetDefinition() == definition)
        return &top;
    for (zfsForm* child : top.GetChildren()) {
        if (zfsForm* found = child->GetCopyNumber() == 0 ? FindChildAlongChain(*child, definition) : nullptr)
            return found;
    }
    return nullptr;
}

zfsChooserStep::State zfsChooserStep::GetState() const {
    if (m_kind == Kind::FormType)
        return FormTypeState();
    if (m_choice == Choice::UseExisting)
        return m_selectedForm && CanUseExisting(*m_selectedForm) ? State::Complete : State::Unanswered;
    if (m_kind != Kind::SingleAssociated &&
        (m_name.IsEmpty() || (m_boundParent ? GetCounts().remaining == 0 : !HasFreeCopies())))
        return State::Unanswered;
    return m_boundParent ? State::Complete : StateUnlessNextStep();
}

zfsChooserStep::State zfsChooserStep::FormTypeState() const {
    if (!m_selectedType)
        return State::Unanswered;
    for (const zfsChooserStep* step = PreviousStep(); step; step = step->PreviousStep()) {
        if (zfsCopyChooser::GetRemainingCopies(*m_chooser.GetFormSet(), *step->m_levels[*m_selectedType]) == 0)
            return State::Unanswered;
    }
    return m_levels[*m_selectedType]->GetFormKind() == zfdFormKind::kMain ? State::Complete : StateUnlessNextStep();
}

zfsForm* zfsChooserStep::Apply(zccStatus& status, uint16_t copyNumber) {
    const State state = GetState();
    if (status != kStatusOk || state == State::Unanswered)
        return nullptr;
    if (m_kind == Kind::FormType)
        return state == State::NeedsNextStep ? NextStep()->Apply(status, copyNumber) : nullptr;
    if (m_choice == Choice::UseExisting)
        return m_selectedForm;

    zfsForm* parent = ResolveParent(status);
    if (m_kind == Kind::SingleAssociated && parent) {
        if (zfsForm* existing = parent->FindChildFormByDefinition(SelectedLevel()))
            return existing;
    }
    zfsForm* form = CreateLevelForm(status, parent, copyNumber);
    if (form && m_kind != Kind::SingleAssociated && form->GetTitleFieldIndex() != 0 &&
        !(!m_untitled.IsEmpty() && m_name == m_untitled))
        status = form->SetCopyTitle(m_name);
    zfdFormDef& display = CandidateEntry(m_displays, m_chooser.GetSelectedCandidate());
    zfsForm* result = zfsCopyChooser::FindOrCreate(status, *m_chooser.GetFormSet(), display, form, 0);
    if (!result)
        delete form;
    return result;
}

// The form that a new copy of this level goes below; null at the top of the form set.
zfsForm* zfsChooserStep::ResolveParent(zccStatus& status) {
    if (m_kind == Kind::AttachmentCopy)
        return nullptr;
    zfsForm* above = m_boundParent || !NextStep() ? m_boundParent : NextStep()->Apply(status, 0);
    return zfsCopyChooser::FindOrCreateParent(status, *m_chooser.GetFormSet(), SelectedLevel(), above, 0);
}

zfsForm* zfsChooserStep::CreateLevelForm(zccStatus& status, zfsForm* parent, uint16_t copyNumber) const {
    zfsFormSet& formSet = *m_chooser.GetFormSet();
    zfdFormDef& level = SelectedLevel();
    if (!zfsCopyChooser::NumbersItsCopies(level))
        copyNumber = 0;
    else if (copyNumber == 0)
        copyNumber = zfsCopyChooser::FirstFreeCopyNumber(formSet, level);
    return parent ? zfsForm::zfsFormChildFromDefinition(status, *parent, level, copyNumber)
                  : zfsForm::zfsFormFromDefinition(status, formSet, level, copyNumber);
}
