#pragma once

// What the return data model asks of the calculation engine, which lives a layer above it.

#include "foundation/status.h"

#include <cstdint>
#include <memory>

class zccStream;
class zfdShownForm;
class zfsForm;
class zfsFormSet;
class zfsValueCell;

// The calculation's share of one form. It is made with the form and destroyed last of all, when the form has
// already left its parent's children and its form set; zfsForm::GetCalcState still answers during the destructor.
// It may outlive the engine that made it: at shutdown the engine goes before the open returns.
class zfsFormCalcState {
public:
    virtual ~zfsFormCalcState() = default;

    // Never called for a form of a form set that is loading. `loaded` keeps the form's items out of the queue;
    // without `build` the dependencies come from the return file.
    virtual zccStatus Attach(zfsForm& form, bool loaded, bool build) = 0;

    // The state's share of a return in the text layout.
    virtual zccStatus WriteItemCount(zccStream& stream) = 0;
    virtual zccStatus ReadItemCount(zccStream& stream) = 0;
    virtual zccStatus DumpText(zccStream& stream) = 0;
    virtual zccStatus ReadDependencies(zccStream& stream) = 0;
};

// The engine as a whole. The object made last is the current one for as long as it lives; while there is none,
// forms hold their values and nothing is calculated.
class zfsCalcServices {
public:
    zfsCalcServices();
    zfsCalcServices(const zfsCalcServices&) = delete;
    zfsCalcServices& operator=(const zfsCalcServices&) = delete;
    virtual ~zfsCalcServices();

    static zfsCalcServices* Current();

    // The environment that owns the engine tells it which form is on the screen; null while nobody has.
    void SetShownForm(const zfdShownForm* shownForm) { m_shownForm = shownForm; }
    const zfdShownForm* GetShownFormSource() const { return m_shownForm; }

    virtual std::unique_ptr<zfsFormCalcState> NewFormState() = 0;

    // Puts a changed field into the change queue, unless it is there already.
    virtual zccStatus AddChange(zfsFormSet& formSet, zfsForm& form, uint16_t field) = 0;
    virtual zccStatus NoteFieldEntered(zfsForm& form, uint16_t field) = 0;

    virtual zccStatus CalcQueueAllForms(zfsFormSet& formSet) = 0;
    virtual zccStatus CalcQueueFormItems(zfsForm& form, bool forOrdering) = 0;
    // Queues the item that computes the field, if there is one.
    virtual zccStatus CalcQueueFieldItem(zfsForm& form, uint16_t field) = 0;
    // Queues the items that refer to the form, which may be on its way out and no longer in the set.
    virtual zccStatus CalcMarkDependentsOfForm(zfsFormSet& formSet, zfsForm& form) = 0;
    // The form's copy number followed its table row to another place.
    virtual zccStatus CalcAnnounceFormChange(zfsForm& form) = 0;
    // Copies were renumbered, so the paths by which formulas find forms are stale.
    virtual zccStatus CalcRefreshAllContexts() = 0;
    virtual zccStatus ForgetFormSet(zfsFormSet& formSet) = 0;

    // Clamps a number to the range of its type and reports that, or else the failed check `code`, as a message of
    // the field. `itemCode` is 0 outside a calculation item. Returns the answer of the message list.
    virtual zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row,
                                     zfsValueCell* value, zccStatus code) = 0;
    virtual void CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) = 0;

    // Queued changes plus queued items; 0 when every open return is up to date.
    virtual uint32_t GetPendingCount() const = 0;
    // One step, or with `runAll` all that is pending. `changedForm` receives the form whose pass just ended, or null.
    virtual zccStatus Run(zfsForm*& changedForm, bool runAll, bool noYield) = 0;

private:
    const zfdShownForm* m_shownForm = nullptr;
};
