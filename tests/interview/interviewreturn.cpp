/*
 * Puts a return under the whole engine, starts an interview over it and offers tests the moves of
 * a dialog: type into a field, step with an answer, read what is there. The constructor does the
 * set-up in one go, but no question shows before the first Step. Typing and stepping are both
 * followed by a calculation, so that calculated fields are up to date when a test reads them.
 * Tests speak UTF-8 and the engine ANSI, and the texts are converted on the way in and out. The
 * two functions at the end give the interview's state as text.
 */
#include "tests/interview/interviewreturn.h"

#include "foundation/zccMemoryStream.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFormSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Names the items as "checklist/item", the spelling that Builder takes apart again. Their order
// here becomes the order of the topics.
std::vector<std::string> AllItems(zfsFormSet& formSet) {
    zccStatus status = kStatusOk;
    zinChecklistList& lists = zinInterview::FindOrCreateChecklists(status, formSet);
    std::vector<std::string> items;
    for (size_t i = 0; i < lists.GetCount(); ++i) {
        for (size_t j = 0; j < lists.GetItems(i).GetCount(); ++j)
            items.push_back(AnsiToUtf8(lists.GetName(i)) + "/" + AnsiToUtf8(lists.GetItems(i).GetName(j)));
    }
    return items;
}

template <typename Write>
std::string Layout(Write write) {
    zccStatus status = kStatusOk;
    zccChunkBuffer buffer;
    {
        // The stream lives in a scope of its own, so it is flushed and gone before the buffer is
        // read.
        zccMemoryOutStream out(status, buffer, zccStreamMode::Text);
        write(status, out);
        out.Flush();
    }
    // A failure becomes part of the text, so a comparison with a good state fails and shows the
    // status.
    return status == kStatusOk ? std::string(AsText(buffer.Contents())) : "status " + std::to_string(status);
}

} // namespace

// The members are set up in the order of their declaration: the product first, then the references
// to it and to its return. Changing that order in the class would use the product before it
// exists.
InterviewReturn::InterviewReturn(std::vector<std::string> items, uint16_t stateId, std::string_view definitions)
    : productHolder(definitions.empty() ? std::make_unique<MessageProduct>(ShippedDefinitions{})
                                        : std::make_unique<MessageProduct>(definitions)),
      product(*productHolder),
      formSet(product.NewReturn(definitions.empty() ? "EST96" : "")) {
    zccStatus status = kStatusOk;
    interview = std::make_unique<zinInterview>(status, formSet, stateId);
    // The checklists are looked up through the return, so the default can be filled in only here,
    // not in the parameter.
    if (items.empty())
        items = AllItems(formSet);
    interview->Start(status, Builder(items));
    if (status != kStatusOk)
        throw std::runtime_error("starting the interview failed with status " + std::to_string(status));
}

std::unique_ptr<zinNavigator> InterviewReturn::Builder(const std::vector<std::string>& items) {
    auto builder = std::make_unique<zinNavigator>(formSet);
    for (const std::string& item : items) {
        // Split at the first slash. A name without one would be taken whole for both the checklist
        // and the item, because npos + 1 is 0.
        const size_t slash = item.find('/');
        const zccStatus status = builder->AddTopicFromChecklist(zccString(Utf8ToAnsi(item.substr(0, slash))),
                                                                zccString(Utf8ToAnsi(item.substr(slash + 1))));
        if (status != kStatusOk)
            throw std::runtime_error("no topic for " + item + ": status " + std::to_string(status));
    }
    return builder;
}

zccStatus InterviewReturn::Step(std::string_view answer) {
    const zccStatus status = interview->Step(zccString(Utf8ToAnsi(answer)), mode, finished, marked);
    // Runs after a failed step too; the caller still gets the status of the step.
    product.Calculate();
    return status;
}

std::string InterviewReturn::Question() const {
    const zinQuestion* question = interview->GetCurrentQuestion();
    // A finished interview gives "" even if it still holds a question.
    if (!question || interview->GetStepState() == zinStepState::kFinished)
        return "";
    return AnsiToUtf8(question->GetTitle()) + " | " + AnsiToUtf8(question->GetSubtitle());
}

std::string InterviewReturn::Read(std::string_view field) {
    zccStatus status = kStatusOk;
    zfdFieldRefName name(status, &formSet, Utf8ToAnsi(field));
    zfsForm* form = name.ParseParts(status);
    // A missing form reads as "", the same as an empty field. Type is stricter and throws, since
    // an entry that went nowhere would mislead the test.
    if (!form)
        return "";
    return Shown(*form, name.GetFieldNameKey(), name.GetRow());
}

void InterviewReturn::Type(std::string_view field, std::string_view text) {
    zccStatus status = kStatusOk;
    zfdFieldRefName name(status, &formSet, Utf8ToAnsi(field));
    zfsForm* form = name.Parse(status);
    if (!form)
        throw std::runtime_error("no form for " + std::string(field));
    Enter(*form, name.GetFieldNameKey(), text, name.GetRow());
    product.Calculate();
}

std::vector<std::string> InterviewReturn::Ticks() {
    zccStatus status = kStatusOk;
    zinChecklistList& lists = interview->GetChecklists(status);
    std::vector<std::string> ticks;
    for (size_t i = 0; i < lists.GetCount(); ++i) {
        // A finished checklist reads "Abschluß:1"; its items follow, indented by two blanks.
        ticks.push_back(AnsiToUtf8(lists.GetName(i)) + ":" + std::to_string(lists.IsDone(i)));
        for (size_t j = 0; j < lists.GetItems(i).GetCount(); ++j)
            ticks.push_back("  " + AnsiToUtf8(lists.GetItems(i).GetName(j)) + ":" +
                            std::to_string(lists.GetItems(i).IsDone(j)));
    }
    return ticks;
}

std::string MainStateOf(const zinInterview& interview) {
    return Layout([&](zccStatus& status, zccStream& stream) { interview.WriteText(status, stream); });
}

std::string HistoriesOf(const zinInterview& interview) {
    return Layout([&](zccStatus& status, zccStream& stream) { interview.WriteHistories(status, stream); });
}
