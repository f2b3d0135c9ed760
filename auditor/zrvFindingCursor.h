#pragma once

// Steps through the findings of the checks the user chose (zrvChoice.h): the findings of the current check one by
// one, then those of the next selected check, until none is left (done). First starts it over. A check that fails
// (a script that calls too deeply or does not end) is passed over; its status is kept until it is taken.

#include "auditor/zrvChoice.h"
#include "helptools/zclInsertCodeContext.h"

#include <memory>

class zfsMessageList;

class zrvFindingCursor {
public:
    virtual ~zrvFindingCursor() = default;

    // kStatusNoCheckSelected when no check is selected.
    zccStatus First();
    zclCodeItem* Next(zccStatus& status);
    zclCodeItem* Previous(zccStatus& status);

    bool IsDone() const { return m_done; }
    zclCodeItem* GetCurrentFinding() const { return m_current; }
    zclInsertCodeContext* GetEvaluator() const { return m_evaluator.get(); }
    zrvChoice* GetChoice() const { return m_choice; }
    // The failure of a check passed over since it was taken last; 0 when there was none.
    zccStatus TakeCheckFailure() { return std::exchange(m_checkFailure, kStatusOk); }

    // The lowest selected check, or the lowest above `after`; kNone when there is none.
    int32_t FindSelected(int32_t after = zclInsertCodeContext::kNone) const;

protected:
    explicit zrvFindingCursor(zrvChoice* choice) : m_choice(choice) {}
    // The evaluator that the cursor walks.
    virtual std::unique_ptr<zclInsertCodeContext> CreateEvaluator(zccStatus& status) = 0;
    // Makes the evaluator; kStatusOutOfMemory without one.
    void Start(zccStatus& status);

private:
    zrvChoice* m_choice;
    std::unique_ptr<zclInsertCodeContext> m_evaluator;
    zclCodeItem* m_current = nullptr;
    bool m_done = false;
    zccStatus m_checkFailure = kStatusOk;
};

// The auditor's cursor, whose findings are help texts about fields.
class zrvAuditorCursor : public zrvFindingCursor {
public:
    // Over the return and the program's list of messages; without a choice, the return's own.
    zrvAuditorCursor(zccStatus& status, zfsFormSet* formSet, zfsMessageList* messages, zrvChoice* choice = nullptr);

    // A copy of the help text of the next / previous / current finding that has one; null when there is none.
    std::unique_ptr<zhpTextBuffer> NextTextFinding(zccStatus& status);
    std::unique_ptr<zhpTextBuffer> PreviousTextFinding(zccStatus& status);
    std::unique_ptr<zhpTextBuffer> CurrentTextFinding(zccStatus& status);
    // The current finding's form, field and row; kStatusNoFieldFinding (and all three null) without one.
    zccStatus CurrentFieldRef(zfsForm*& form, uint16_t& field, uint16_t& row) const;

protected:
    std::unique_ptr<zclInsertCodeContext> CreateEvaluator(zccStatus& status) override;

private:
    std::unique_ptr<zhpTextBuffer> TextOf(zccStatus& status, bool forward);

    zfsFormSet* m_formSet;
    zfsMessageList* m_messages;
};
