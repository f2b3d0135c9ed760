#pragma once

#include "foundation/status.h"
#include "foundation/zccObject.h"
#include "foundation/zccString.h"

#include <optional>
#include <vector>

class zfdFormDef;
class zfsCopyChooser;
class zfsForm;

// One question of a copy chooser: which copy is meant on one level of the chain from the target form up to the top.
// The next step is the parent level, the previous step the child level.
class zfsChooserStep : public zccObject {
public:
    enum class Kind : uint16_t {
        AssociatedCopy = 2,   // an associated form with several copies per parent
        SingleAssociated = 3, // an associated form with one
        FormType = 4,         // which of the chooser's candidates
        AttachmentCopy = 5,
    };
    enum class Choice : uint16_t { UseExisting = 0, CreateNew = 1 };
    enum class ParentMode : uint16_t {
        ShowAll = 0, // the user lifted the restriction
        Restricted = 1,
        NoParent = 2,
    };
    enum class State { NeedsNextStep, Complete, Unanswered };

    struct Counts {
        int used = 0;
        int remaining = 0; // zfsCopyChooser::kNoLimit for any number

        bool operator==(const Counts&) const = default;
    };

    zfsChooserStep(zfsCopyChooser& chooser, Kind kind) : m_chooser(chooser), m_kind(kind) {}

    Kind GetKind() const { return m_kind; }
    zfsChooserStep* NextStep() const { return Neighbour(1); }
    zfsChooserStep* PreviousStep() const { return Neighbour(-1); }
    // The previous step that is not about the form type.
    zfsChooserStep* GetChildLevelStep() const;

    // One pair for each candidate: the form this level stands for, and the form at or above it that has the copies.
    void AddPair(zfdFormDef& display, zfdFormDef& level);
    size_t GetCandidateCount() const { return m_levels.size(); }
    std::vector<zfdFormDef*> CopyDisplayDefinitions() const { return m_displays; }
    const std::vector<zfdFormDef*>& GetLevelDefinitions() const { return m_levels; }

    Choice GetChoice() const { return m_choice; }
    void SetChoice(Choice choice) { m_choice = choice; }
    zfsForm* GetSelectedForm() const { return m_selectedForm; }
    void SetSelectedForm(zfsForm* form) { m_selectedForm = form; }
    std::optional<size_t> GetSelectedType() const { return m_selectedType; }
    // Also becomes the chooser's selected candidate.
    void SetSelectedType(std::optional<size_t> candidate);
    // The title of a new copy.
    const zccString& GetName() const { return m_name; }
    void SetName(const zccString& name) { m_name = name; }
    // Presets the title with a text that only stands in for one ("<ohne Titel>"): a new copy made while the name is
    // still that text gets no title.
    void SetUntitledName(const zccString& name) { m_name = m_untitled = name; }

    ParentMode GetParentMode() const { return m_parentMode; }
    void SetParentMode(ParentMode mode);
    // Restricts the step to the children of that form; null is the top of the form set.
    void SetParentForm(zfsForm* form);
    // Takes the form as the parent of a new copy, if it is of a kind that the next step offers.
    bool PreselectParent(zfsForm& form);

    std::vector<zfsForm*> ListExisting() const;
    Counts GetCounts() const;
    bool HasFreeCopies() const;
    // False when there is no room below the form for what the previous step is to create.
    bool CanUseExisting(zfsForm& form) const;
    State GetState() const;
    // The form that the answers of this and the following steps stand for, made if need be; null while unanswered.
    zfsForm* Apply(zccStatus& status, uint16_t copyNumber);

private:
    zfsChooserStep* Neighbour(int distance) const;
    zfdFormDef& SelectedLevel() const;
    State StateUnlessNextStep() const { return NextStep() ? State::NeedsNextStep : State::Complete; }
    State FormTypeState() const;
    bool HasRoomBelow(zfsForm& form, const zfdFormDef& level) const;
    zfsForm* FindChildAlongChain(zfsForm& top, const zfdFormDef* definition) const;
    zfsForm* ResolveParent(zccStatus& status);
    zfsForm* CreateLevelForm(zccStatus& status, zfsForm* parent, uint16_t copyNumber) const;

    zfsCopyChooser& m_chooser;
    Kind m_kind;
    std::vector<zfdFormDef*> m_displays;
    std::vector<zfdFormDef*> m_levels;
    ParentMode m_parentMode = ParentMode::NoParent;
    Choice m_choice = Choice::UseExisting;
    zfsForm* m_selectedForm = nullptr;
    std::optional<size_t> m_selectedType;
    zfsForm* m_parentForm = nullptr;
    zfsForm* m_boundParent = nullptr; // where a new copy goes without asking the next step
    zccString m_name;
    zccString m_untitled;
};
