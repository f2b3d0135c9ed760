#pragma once

#include "foundation/zccNameKey.h"
#include "returndata/zfsChooserStep.h"

#include <memory>
#include <span>

class zfdFormIndex;
class zfsFormSet;
struct zfdFormIndexEntry;

// Decides which copy of a form to open, or which to create and below which parents. It serves one action of the user:
// fill it in one of the ways below, have its steps answered, and apply it. Without steps there is nothing to ask.
class zfsCopyChooser : public zccObject {
public:
    static constexpr int kNoLimit = -1;
    using Steps = std::vector<std::unique_ptr<zfsChooserStep>>;

    zfsCopyChooser() = default;
    zfsCopyChooser(const zfsCopyChooser&) = delete;
    zfsCopyChooser& operator=(const zfsCopyChooser&) = delete;

    // ---- Filling. After a failure the chooser has no form set and yields nothing.

    // The copy number counts only for a definition that numbers its copies.
    zccStatus AddCandidate(zfsFormSet& formSet, zfdFormDef& definition, zfsForm* parent = nullptr,
                           uint16_t copyNumber = 0);
    // For the form that a field of `origin` leads to. The index, if given, says which forms stand for each other.
    zccStatus Fill(zfsFormSet& formSet, zfsForm& origin, zfdFormDef& definition, zfdFormIndex* index,
                   uint16_t copyNumber = 0);
    // For another copy beside this one.
    zccStatus FillForNewCopy(zfsFormSet& formSet, zfsForm& form, zfdFormIndex* index);
    // For any form of a section of the outline.
    zccStatus BindCopyLinks(zfsFormSet& formSet, const zfdFormIndexEntry& group);
    // For the attachment that a link field is to name.
    zccStatus BindLinkField(zfsFormSet& formSet, zfdFormDef& definition, zfsForm& form, uint16_t field, uint16_t row);
    // For a parent of one of these associated forms.
    zccStatus FillForReparent(zfsFormSet& formSet, std::span<const zccNameKey> siblings);

    // ---- Answering and applying

    zfsFormSet* GetFormSet() const { return m_formSet; }
    // From the target level upwards.
    const Steps& GetSteps() const { return m_steps; }
    const std::vector<zfdFormDef*>& GetCandidates() const { return m_candidates; }
    std::optional<size_t> GetSelectedCandidate() const { return m_selectedCandidate; }
    void SetSelectedCandidate(std::optional<size_t> candidate) { m_selectedCandidate = candidate; }
    // The one that the caller's context names.
    std::optional<size_t> GetFixedCandidate() const { return m_fixedCandidate; }

    bool IsBoundToLinkField() const { return m_linkForm != nullptr; }
    // What the link field names now.
    zfsForm* GetLinkedForm() const;
    // Null removes the link.
    zccStatus SetLink(zfsForm* form);

    // The form to open. A chooser with dialogs asks the user first.
    virtual zfsForm* Apply(zccStatus& status);

    // ---- The rules of copies

    static bool NumbersItsCopies(const zfdFormDef& definition);
    static zfdFormDef* FindParentDefinition(const zfsFormSet& formSet, const zfdFormDef& definition);
    // The nearest definition at or above this one that has copies; null when it only has the main form above it.
    static zfdFormDef* FindAssociationRoot(const zfsFormSet& formSet, zfdFormDef& definition);
    // The top-level definition at or above this one.
    static zfdFormDef* FindAnchor(const zfsFormSet& formSet, zfdFormDef& definition);
    // Over all parents; 0 for no limit.
    static uint16_t GetTotalCopies(const zfsFormSet& formSet, const zfdFormDef& definition);
    static uint16_t CountCopies(const zfsFormSet& formSet, const zfdFormDef& definition);
    static int GetRemainingCopies(const zfsFormSet& formSet, const zfdFormDef& definition);
    // 0 when none is free or there is no limit.
    static uint16_t FirstFreeCopyNumber(const zfsFormSet& formSet, const zfdFormDef& definition,
                                        const zfsForm* parent = nullptr);
    // The form at or below `ancestor`, or anywhere without one; copy 0 is the first copy there is. The forms missing
    // in between are made too.
    static zfsForm* FindOrCreate(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition, zfsForm* ancestor,
                                 uint16_t copyNumber);
    static zfsForm* FindOrCreateParent(zccStatus& status, zfsFormSet& formSet, zfdFormDef& definition,
                                       zfsForm* ancestor, uint16_t copyNumber);

private:
    using Kind = zfsChooserStep::Kind;

    void Clear();
    zccStatus Finish(zccStatus status);
    zccStatus FillBeside(zfsFormSet& formSet, zfdFormDef& definition, zfdFormIndex* index, zfsForm* parent,
                         uint16_t copyNumber);
    zccStatus BuildSteps(zfsFormSet& formSet, std::span<const zccNameKey> names);
    zccStatus BuildChain(zfdFormDef& definition, bool append);
    zccStatus AddToStep(size_t position, bool append, Kind kind, zfdFormDef& display, zfdFormDef& level);
    void AddMainFormLevels(zfdFormDef& definition, zfdFormDef& mainForm);
    zfsChooserStep& InsertStep(size_t position, Kind kind);
    bool EndsWithAttachmentStep() const;
    void Preselect(zfsForm* form);

    zfsFormSet* m_formSet = nullptr;
    Steps m_steps;
    std::vector<zfdFormDef*> m_candidates;
    std::optional<size_t> m_selectedCandidate;
    std::optional<size_t> m_fixedCandidate;
    uint16_t m_copyNumber = 0;
    zfsForm* m_resultParent = nullptr; // of the candidate, when there are no steps

    zfsForm* m_linkForm = nullptr;
    uint16_t m_linkField = 0;
    uint16_t m_linkRow = 0;
};
