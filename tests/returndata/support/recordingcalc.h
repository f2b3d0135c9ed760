#pragma once

#include "returndata/zfsCalcServices.h"

#include <string>
#include <vector>

// Stands in for the calculation engine. It calculates nothing: it keeps a change queue and a message list the way the
// engine does, and writes down everything else it is told.
class RecordingCalc : public zfsCalcServices {
public:
    struct Change {
        zfsForm* form;
        uint16_t field;

        bool operator==(const Change&) const = default;
    };

    struct Message {
        zfsForm* form;
        uint16_t field;
        uint16_t row;
        zccStatus code; // of the check that failed

        bool operator==(const Message&) const = default;
    };

    // The queued changes as "FORM[copy].FIELD". The queue is empty afterwards.
    std::vector<std::string> TakeChanges();
    std::vector<std::string> TakeEvents();

    std::vector<Change> changes;
    size_t changesOffered = 0; // repeats included
    std::vector<Message> messages;
    std::vector<std::string> events; // such as "queue KIND[2]"
    // Off for a caller that never reads the events, such as a benchmark: writing them down is no work of the product's.
    bool recordEvents = true;

    std::unique_ptr<zfsFormCalcState> NewFormState() override;
    zccStatus AddChange(zfsFormSet& formSet, zfsForm& form, uint16_t field) override;
    zccStatus NoteFieldEntered(zfsForm& form, uint16_t field) override;
    zccStatus CalcQueueAllForms(zfsFormSet& formSet) override;
    zccStatus CalcQueueFormItems(zfsForm& form, bool forOrdering) override;
    zccStatus CalcQueueFieldItem(zfsForm& form, uint16_t field) override;
    zccStatus CalcMarkDependentsOfForm(zfsFormSet& formSet, zfsForm& form) override;
    zccStatus CalcAnnounceFormChange(zfsForm& form) override;
    zccStatus CalcRefreshAllContexts() override;
    zccStatus ForgetFormSet(zfsFormSet& formSet) override;
    zccStatus CalcClampValue(zfsForm& form, uint16_t itemCode, uint16_t field, uint16_t row, zfsValueCell* value,
                             zccStatus code) override;
    void CalcRemoveFieldMessages(zfsForm& form, uint16_t field, uint16_t row) override;
    uint32_t GetPendingCount() const override { return static_cast<uint32_t>(changes.size()); }
    // Empties the change queue.
    zccStatus Run(zfsForm*& changedForm, bool runAll, bool noYield) override;

private:
    class FormState;

    // Makes the event only when events are recorded.
    template <typename MakeEvent>
    zccStatus Record(MakeEvent makeEvent) {
        if (recordEvents)
            events.push_back(makeEvent());
        return kStatusOk;
    }
};
