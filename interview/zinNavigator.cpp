/*
 * Turns names of groups, form fields and checklist items into interview topics, and finds the
 * group and node that ask for a given field. The adders for groups, fields and findings end in
 * AppendConditionTopic, which consults the group table before it makes a topic; the checklist
 * adder does its own table search because it also needs the script body. Field lookups go through
 * FindFieldOrHeaderGroup and FindFieldGroup, which share one remembered cache entry.
 * RefreshInterviewCaches and ReleaseInterviewCaches replace or drop that entry. Where a function
 * returns false and the status is still kStatusOk, nothing failed: there was no match.
 */
#include "interview/zinNavigator.h"

#include "calc/zCalcKeyedValueList.h"
#include "formdefs/zfdFormDef.h"
#include "formdefs/zfdFormSetDef.h"
#include "formdefs/zfdInterviewBlocks.h"
#include "formdefs/zfdListCache.h"
#include "interview/status.h"
#include "interview/zinConditionTopic.h"
#include "returndata/zfdGroupTableView.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsFormSet.h"

#include <algorithm>
#include <optional>

namespace {

// A finding's path holds at most this many forms.
constexpr size_t kMaxPathForms = 10;
// Size of the number array that FindFieldGroup hands to the cache lookup; group numbers beyond it
// are not tried.
constexpr size_t kMaxGroupsOfForm = 100;
constexpr uint8_t kContinuedCheckBox = 3;

// The fccache entry of the form-set definition asked for last.
std::optional<zfdFcCacheEntry> s_rememberedFcEntry;

// One slot, keyed by the address of the form-set definition. A call for another definition empties
// the slot before looking up the new one. When the lookup gives nothing the slot stays empty, so
// the next call tries again. The returned pointer leads into the slot and is dead after the next
// reset.
const zfdFcCacheEntry* GetRememberedFcEntry(zccStatus& status, const zfdFormSetDef& formSet) {
    if (s_rememberedFcEntry && s_rememberedFcEntry->GetKeyValue() != &formSet)
        s_rememberedFcEntry.reset();
    if (!s_rememberedFcEntry)
        s_rememberedFcEntry = zfdFcCache::Lookup(status, formSet);
    return s_rememberedFcEntry ? &*s_rememberedFcEntry : nullptr;
}

zCalcValueArray EmptyArguments(size_t count) {
    zCalcValueArray values;
    values.Resize(count);
    return values;
}

// Copy numbers and similar small counts as the integer arguments of a condition topic.
zCalcValueArray IntegerArguments(const std::vector<uint16_t>& values) {
    zCalcValueArray arguments;
    arguments.Resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        arguments.SetAt(i, zCalcValue(MakeValue(kTypeInteger, values[i])));
    return arguments;
}

// The name of a field of the form, and the group and node under which it is asked; false when it has none or the
// search fails.
bool FindGroupOfField(zccStatus& status, const zfsFormSet& formSet, const zfsForm& form, uint16_t field,
                      zccNameKey& fieldName, zccString& group, zccString& node) {
    // The second half of the condition assigns status, so the field name is fetched only while no
    // earlier error stands, and a failure there reaches the caller.
    if (status != kStatusOk || (status = form.GetFieldName(field, fieldName)) != kStatusOk)
        return false;
    return formSet.GetDefinition() &&
           FindFieldOrHeaderGroup(status, *formSet.GetDefinition(), form.GetNameKey(), fieldName, group, node);
}

} // namespace

zccStatus zinNavigator::CheckGroup(const zccString& group, const zccString& node) {
    zfdGroupTableView table(*m_formSet);
    zfdOffsetListRecE record;
    zccStatus status = kStatusOk;
    // Find also returns false when the search itself fails; that status is kept, and only a clean
    // miss becomes kStatusGroupItemNotFound.
    if (!table.Find(status, group, node, record) && status == kStatusOk)
        status = kStatusGroupItemNotFound;
    return status;
}

zccStatus zinNavigator::AppendConditionTopic(const zccString& group, const zccString& node,
                                             const zCalcValueArray& arguments) {
    zccStatus status = CheckGroup(group, node);
    if (status != kStatusOk)
        return status;
    m_topics.push_back(std::make_unique<zinConditionTopic>(status, m_formSet, group, node, arguments, false));
    return status;
}

zccStatus zinNavigator::AddTopicFromChecklist(const zccString& checklist, const zccString& item) {
    zfdBlock3300 block(m_formSet->GetDefinition());
    if (const zccStatus status = block.Load())
        return status;
    zccString group, node;
    bool found = false;
    block.Rewind();
    for (zccString name; !found && block.Next(name);) {
        // The search goes on past a checklist of the right name that lacks the item, so a later
        // one of the same name can still supply it. The first match ends both loops.
        if (name != checklist)
            continue;
        // The inner cursor must start at the first entry of the list just reached.
        block.RewindInner();
        for (zccString entry, entryGroup, entryNode; !found && block.NextInner(entry, entryGroup, entryNode);) {
            if (entry == item) {
                group = entryGroup;
                node = entryNode;
                found = true;
            }
        }
    }
    block.Release();

    zfdGroupTableView table(*m_formSet);
    zfdOffsetListRecE record;
    zccStatus status = kStatusOk;
    // Searched here rather than through CheckGroup, because the body of the record is needed to
    // count the parameters.
    if (!table.Find(status, group, node, record))
        return status != kStatusOk ? status : kStatusGroupItemNotFound;
    // As many empty arguments as the script declares parameters.
    zCalcKeyedValueList declared;
    size_t parameters = 0;
    // The count is found by trial: 0, 1, 2 and more empty arguments are offered until the script
    // no longer reports too few. With two parameters the tries with 0 and 1 fail, the try with 2
    // succeeds, and the break skips the increment, so parameters stays 2.
    for (zccStatus filled = kStatusTooFewValues; filled == kStatusTooFewValues; ++parameters) {
        filled = kStatusOk;
        declared.FillFromTokens(filled, record.GetBody(), EmptyArguments(parameters));
        if (filled == kStatusOk)
            break;
        // A status other than too few values would not be cured by more arguments, so it ends the
        // trial and goes to the caller.
        if (filled != kStatusTooFewValues)
            return filled;
    }
    m_topics.push_back(
        std::make_unique<zinConditionTopic>(status, m_formSet, group, node, EmptyArguments(parameters), false));
    return status;
}

zccStatus zinNavigator::AddGroupTopic(const zccString& group, const zccString& node, const zfsForm& form,
                                      uint16_t extra) {
    // The walk runs from the form outwards, so the values are gathered back to front and reversed
    // at the end. Extra 5, form copy 2, a parent with copy 0 and an outer form with copy 3 give 5,
    // 2, 3, which becomes 3, 2, 5.
    std::vector<uint16_t> values;
    if (extra != 0)
        values.push_back(extra);
    for (const zfsForm* walk = &form; walk; walk = walk->GetParentForm()) {
        if (walk->GetCopyNumber() != 0)
            values.push_back(walk->GetCopyNumber());
    }
    std::reverse(values.begin(), values.end());
    return AppendConditionTopic(group, node, IntegerArguments(values));
}

zccStatus zinNavigator::AddGroupTopicWithValues(const zccString& group, const zccString& node,
                                                const uint16_t (&values)[7]) {
    // Elements 1 to 6 come first in their order and element 0 goes last, the place the extra value
    // has in AddGroupTopic. Zeros leave no gap: {7, 1, 0, 2, 0, 0, 0} gives 1, 2, 7.
    std::vector<uint16_t> given;
    for (size_t i = 1; i < 7; ++i) {
        if (values[i] != 0)
            given.push_back(values[i]);
    }
    if (values[0] != 0)
        given.push_back(values[0]);
    return AppendConditionTopic(group, node, IntegerArguments(given));
}

zccStatus zinNavigator::AddGroupTopicWithCells(const zccString& group, const zccString& node,
                                               const zCalcValueArray& values) {
    return AppendConditionTopic(group, node, values);
}

bool zinNavigator::AddGroupTopicForField(zccStatus& status, const zfsForm& form, uint16_t field, uint16_t extra) {
    zccNameKey fieldName;
    zccString group, node;
    if (!FindGroupOfField(status, *m_formSet, form, field, fieldName, group, node))
        return false;
    status = AddGroupTopic(group, node, form, extra);
    return status == kStatusOk;
}

bool zinNavigator::AddFindingTopics(zccStatus& status, const zccString& caption, const zccString& finding,
                                    const zfsForm& form, uint16_t field, uint16_t row) {
    zccNameKey fieldName;
    zccString group, node;
    // Looked up before anything is built, so a field without a group gets no question either.
    if (!FindGroupOfField(status, *m_formSet, form, field, fieldName, group, node))
        return false;
    std::vector<zinPathPart> path;
    for (const zfsForm* walk = &form; walk; walk = walk->GetParentForm()) {
        // A path deeper than a question can hold could not find its form again.
        if (path.size() == kMaxPathForms)
            return false;
        // The size test stands before this line, so ten forms still fit; an eleventh makes the
        // method return false with the status unchanged.
        path.push_back({walk->GetNameKey(), walk->GetCopyNumber()});
    }
    // BuildFieldRef appends the parts in stored order, so the path has to run from the outermost
    // form inwards.
    std::reverse(path.begin(), path.end());

    zinQuestion question;
    question.SetTitle(caption);
    question.SetSubtitle(finding);
    question.SetFieldPath(std::move(path), fieldName, row);
    // The two buttons differ in caption and code: 0 for the fix answer, 1 for the ignore answer.
    // InitButton stores the code as the layout code of the control.
    for (const auto& [text, code] : {std::pair{zinQuestionTopic::kFixAnswer, int16_t{0}},
                                     std::pair{zinQuestionTopic::kIgnoreAnswer, int16_t{1}}}) {
        zinQuestionDef button;
        button.InitButton(status, code, zccString(text));
        question.AddControl(button);
    }
    // The question is queued ahead of the group topic, so it comes before it in the list.
    m_topics.push_back(std::make_unique<zinQuestionTopic>(std::move(question)));
    status = AddGroupTopic(group, node, form, row);
    return status == kStatusOk;
}

bool FindFieldGroup(zccStatus& status, const zfdFormSetDef& formSet, const zccNameKey& form, const zccNameKey& field,
                    zccString& group, zccString& node) {
    const zfdFcCacheEntry* entry = status == kStatusOk ? GetRememberedFcEntry(status, formSet) : nullptr;
    if (!entry)
        return false;
    std::array<uint16_t, kMaxGroupsOfForm> numbers{};
    size_t count = 0;
    zccStatus lookup = kStatusOk;
    // The lookup has its own status, so a failure here returns false without touching the
    // caller's. Out of memory is the exception: the search goes on with the numbers that were
    // delivered.
    if (!entry->LookupFormNumbers(lookup, form, numbers, count) && lookup != kStatusOutOfMemory)
        return false;
    const zfdNameListEntry* groups = GetGroupEntry(status, formSet);
    // The count is capped at the array size, so a larger count cannot lead past its end. A missing
    // group entry skips the loop and gives false.
    for (size_t i = 0; i < std::min(count, numbers.size()) && groups && status == kStatusOk; ++i) {
        zfdBlock3305 description;
        description.SelectEntry(&formSet, numbers[i]);
        if ((status = description.Load()) != kStatusOk)
            return false;
        uint16_t number = 0;
        // FindInList yields the number that FindEntry needs, so the order is fixed. The last test
        // guards the index into the names below. Since node may be filled before that test fails,
        // use it only after a true result.
        if (description.FindInList(form, field, number) && description.FindEntry(number, node) == kStatusOk &&
            numbers[i] < groups->GetNames().size()) {
            group = groups->GetNames()[numbers[i]];
            return true;
        }
    }
    return false;
}

bool FindFieldOrHeaderGroup(zccStatus& status, const zfdFormSetDef& formSet, const zccNameKey& form,
                            const zccNameKey& field, zccString& group, zccString& node) {
    // This return covers two cases: a group was found and the status is good, or the search failed
    // and the result is false.
    if (FindFieldGroup(status, formSet, form, field, group, node) || status != kStatusOk)
        return status == kStatusOk;
    const zfdFormDef* definition = formSet.FindFormDef(form);
    // Index 0 stands for a field that was not found, which is why the scan below ends at 1.
    const uint16_t index = definition ? definition->FindField(field) : 0;
    const zfdFieldRecord* record = index ? definition->GetFieldRecord(index) : nullptr;
    if (!record || record->type != kContinuedCheckBox)
        return false;
    // The head of the check-box group stands for its boxes.
    for (uint16_t before = index - 1; before > 0; --before) {
        const zfdFieldRecord* head = definition->GetFieldRecord(before);
        if (!head)
            break;
        // Fields of other types are passed over. For a box at index 7 with types 3, 3 and 1 at
        // indexes 6, 5 and 4, the group of field 4 is taken. The nearest head decides: if it has
        // no group, no earlier head is tried.
        if (head->type == 1 || head->type == 2)
            return FindFieldGroup(status, formSet, form, head->name, group, node);
    }
    return false;
}

void RefreshInterviewCaches(zccStatus& status, const zfdFormSetDef& formSet) {
    // Without this reset a definition at the same address would keep its old entry, since the
    // address is what GetRememberedFcEntry compares.
    s_rememberedFcEntry.reset();
    GetRememberedFcEntry(status, formSet);
    RefreshGroupEntry(status, formSet);
}

void ReleaseInterviewCaches() {
    s_rememberedFcEntry.reset();
    ReleaseGroupEntry();
}
