#pragma once

// Assembles the topics of a new interview before the interview takes them over.

#include "interview/zinTopic.h"

class zCalcValueArray;
class zfdFormSetDef;
class zfsForm;

class zinNavigator {
public:
    explicit zinNavigator(zfsFormSet& formSet) : m_formSet(&formSet) {}

    zinTopicList& GetTopics() { return m_topics; }
    zfsFormSet& GetFormSet() const { return *m_formSet; }
    void AddTopic(std::unique_ptr<zinTopic> topic) { m_topics.push_back(std::move(topic)); }

    // The script of a checklist item, with as many empty arguments as it declares parameters.
    zccStatus AddTopicFromChecklist(const zccString& checklist, const zccString& item);
    // The arguments: the copy numbers of the form and its parents that are not 0, outermost first, then the extra
    // value when it is not 0.
    zccStatus AddGroupTopic(const zccString& group, const zccString& node, const zfsForm& form, uint16_t extra);
    zccStatus AddGroupTopicWithValues(const zccString& group, const zccString& node, const uint16_t (&values)[7]);
    zccStatus AddGroupTopicWithCells(const zccString& group, const zccString& node, const zCalcValueArray& values);
    // True when a topic was added for the group of the field.
    bool AddGroupTopicForField(zccStatus& status, const zfsForm& form, uint16_t field, uint16_t extra);
    // The fix-or-ignore question of a finding and the topic that fixes it; true when both were added.
    bool AddFindingTopics(zccStatus& status, const zccString& caption, const zccString& finding, const zfsForm& form,
                          uint16_t field, uint16_t row);
    // kStatusGroupItemNotFound when the group table does not know it.
    zccStatus CheckGroup(const zccString& group, const zccString& node);

    void ReadTopics(zccStatus& status, zccStream& stream) { ReadTopicList(status, stream, m_formSet, m_topics); }
    void WriteTopics(zccStatus& status, zccStream& stream) const { WriteTopicList(status, stream, m_topics); }

private:
    zccStatus AppendConditionTopic(const zccString& group, const zccString& node, const zCalcValueArray& arguments);

    zinTopicList m_topics;
    zfsFormSet* m_formSet;
};

// The group and node that ask for a field; false when none does.
bool FindFieldGroup(zccStatus& status, const zfdFormSetDef& formSet, const zccNameKey& form, const zccNameKey& field,
                    zccString& group, zccString& node);
// As FindFieldGroup; a text field without a group of its own takes that of the nearest check-box group head before it.
bool FindFieldOrHeaderGroup(zccStatus& status, const zfdFormSetDef& formSet, const zccNameKey& form,
                            const zccNameKey& field, zccString& group, zccString& node);
// The fccache entry of the form-set definition asked for last is remembered.
void RefreshInterviewCaches(zccStatus& status, const zfdFormSetDef& formSet);
void ReleaseInterviewCaches();
