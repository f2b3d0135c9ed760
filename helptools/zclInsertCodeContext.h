#pragma once

// The check-script evaluator: runs the audit scripts of the definitions (zclCheckDefinitions.h) over a return. The
// auditor (mode 1) walks the check groups finding by finding; the interview (mode 2) asks for the entries that
// belong to a form and field.
//
// 1. The running script is the last activation; only its tokens are loaded. A call pushes one, at most
//    kMaxActivations deep; a return pops it and loads the caller's tokens again, found anew by the caller's frame
//    (the group's number, or the form and script names), at the position saved in the frame.
// 2. Every statement of one SelectEntry or FindByFormAndField counts against zCalcExpression::kMaxStatements, items
//    skipped for a vanished form included. Beyond either limit the run fails with kStatusBadProgram.
// 3. Every item made is kept in the result list, in order, until the group it belongs to is selected anew; the
//    cursor of FindNextMatch and FindPrevMatch moves over that list.
//
// Statements of its own: 3 (return, when a caller is left), 5 and 51 (call), 100 (emit a finding), 103 (a finding for
// each calculation message of a form), 105 (one for each overridden amount).

#include "calc/zCalcExpression.h"
#include "calc/zCalcFieldRef.h"
#include "calc/zCalcKeyedValueList.h"
#include "helptools/zclCheckDefinitions.h"
#include "helptools/zclCheckGroup.h"
#include "helptools/zclCodeItem.h"

#include <deque>
#include <memory>
#include <vector>

class zfsFormSet;
class zfsMessageList;

// Where a script stands: its kind, its group index or its form and script names, and in the number the saved token
// position.
class zclCheckFrame : public zCalcFieldRef {
public:
    static constexpr uint16_t kGroupScript = 1;
    static constexpr uint16_t kPlainScript = 2; // of list B
    static constexpr uint16_t kFieldScript = 3; // of list A

    uint16_t kind = kGroupScript;
    uint16_t group = 0;
};

class zclInsertCodeContext : public zCalcExpression {
public:
    static constexpr uint16_t kModeAuditor = 1;
    static constexpr uint16_t kModeInterview = 2;
    static constexpr size_t kMaxActivations = 64;
    static constexpr int32_t kNone = -1;

    // Binds the definitions of the form set's definition (kStatusOutOfMemory without them), then Open.
    zclInsertCodeContext(zccStatus& status, zfsFormSet* formSet, zfsMessageList* questions, uint16_t mode,
                         uint16_t buildGroups);
    ~zclInsertCodeContext() override;

    // Reset, then takes what is given (null and 0 keep what was kept): kStatusNoEvaluationFormSet,
    // kStatusNoQuestionSource and kStatusNoEvaluationMode when nothing is kept either. With buildGroups 1 the group
    // list is read. Any failure resets again.
    zccStatus Open(zfsFormSet* formSet, zfsMessageList* questions, uint16_t mode, uint16_t buildGroups);
    // No current group, no running script; the result and group lists emptied and the flags cleared.
    void Reset() override;

    size_t GetResultCount() const { return m_groups.size(); }
    // Null out of range.
    zclCheckGroup* GetResult(size_t index);

    // The next item of that group, null when it has no more. Another group than the current one starts anew and
    // drops the items it made before.
    zclCodeItem* SelectEntry(zccStatus& status, uint16_t group);
    // Moves the cursor to the next / previous item whose form is there; null at the end / start, where the cursor
    // stays.
    zclCodeItem* FindNextMatch(zccStatus& status);
    zclCodeItem* FindPrevMatch(zccStatus& status);
    // The next item of the scripts for that form and field; null when there is none. The arguments go to the
    // script's parameters when it starts.
    zclCodeItem* FindByFormAndField(zccStatus& status, zccTextView form, zccTextView field,
                                    const zCalcValueArray& arguments = {});

    size_t GetCandidateCount() const { return m_results.size(); }
    int32_t GetCandidatePosition() const { return m_cursor; }
    int32_t GetCurrentGroup() const { return m_currentGroup; }
    uint16_t GetMode() const { return m_mode; }
    // Set once a finding of a group with w3 / w2 set was handed out.
    bool GetMustFixFlag() const { return m_w3Flag; }
    bool GetShouldFixFlag() const { return m_w2Flag; }

protected:
    std::unique_ptr<zfdKindRec> CreateStatementView(uint8_t kind) override;
    zCalcStatementResult EvaluateStatement(zccStatus& status, zfdKindRec& statement) override;

private:
    struct Activation {
        zCalcKeyedValueList values;
        zclCheckFrame frame;
        std::unique_ptr<zfdListRecC> about;
        std::unique_ptr<zfdTextPairListRec> leadsTo;
    };

    void ResetActivations();
    void OpenGroup(zccStatus& status, uint16_t group);
    zccStatus ReadGroups();
    // Runs until an item stands and hands it out; null when the script ended or failed.
    zclCodeItem* RunToItem(zccStatus& status);
    void HandOut(std::unique_ptr<zclCodeItem> item, uint16_t madeKind, bool fromStatement);
    void DropCurrentItem();
    bool IsPresent(zccStatus& status, zclCodeItem& item) const;
    zclCodeItem* Step(zccStatus& status, int direction);

    zCalcStatementResult Return(zccStatus& status);
    zCalcStatementResult Call(zccStatus& status, zfdTextPairListRec& call);
    bool PushScript(zccStatus& status, const zccString& form, const zccString& name, const zCalcValueArray& arguments);
    zCalcStatementResult Emit(zccStatus& status, const zfdKind100Rec& statement);
    zCalcStatementResult ReportMessages(zccStatus& status, zfdKind103Rec& statement);
    zCalcStatementResult ReportOverrides(zccStatus& status, zfdKind103Rec& statement);
    // The form name and copy of a statement's path; an empty name without one.
    void ReadPath(zccStatus& status, zfdKind103Rec& statement, zccNameKey& form, uint16_t& copy, bool& named);
    std::unique_ptr<zclCodeItem> MakeFieldFinding(zccStatus& status, zfsForm& form, uint16_t field, uint16_t row,
                                                  const zccString& text);
    std::unique_ptr<zhpTextBuffer> RenderMessage(zccStatus& status, std::string_view text);
    zCalcStatementResult FirstFromSource(zccStatus& status, uint16_t madeKind);

    uint16_t m_mode = 0;
    std::vector<std::unique_ptr<Activation>> m_activations; // the running one last
    std::vector<std::unique_ptr<zclCodeItem>> m_results;
    int32_t m_cursor = kNone;
    std::vector<std::unique_ptr<zclCheckGroup>> m_groups;
    zclCheckDefinitions m_definitions;
    zclCodeItem* m_currentItem = nullptr;                  // the item that stands, in the result list
    std::deque<std::unique_ptr<zclCodeItem>> m_itemSource; // of a 103 or 105 statement, handed out one by one
    uint16_t m_sourceKind = 0;
    zfsMessageList* m_questions = nullptr;
    int32_t m_currentGroup = kNone;
    bool m_w3Flag = false;
    bool m_w2Flag = false;
    zccString m_lastForm;
    zccString m_lastField;
    uint32_t m_statements = 0;
};
