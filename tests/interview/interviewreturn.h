#pragma once

// A return of the shipped definitions under the whole engine, with an interview over it that tests drive as the
// question-and-answer handler does.

#include "interview/zinInterview.h"
#include "interview/zinNavigator.h"
#include "tests/interview/messagereturn.h"

#include <memory>
#include <string>
#include <vector>

class InterviewReturn {
public:
    // All items of all checklists, in their order, unless others are named ("checklist/item"). Without definitions
    // (in the language of tools/formc) the shipped ones and their EST96.
    explicit InterviewReturn(std::vector<std::string> items = {}, uint16_t stateId = 0,
                             std::string_view definitions = {});

    // The items as topics of a new builder.
    std::unique_ptr<zinNavigator> Builder(const std::vector<std::string>& items);
    // Steps with the answer; gives the step's status. Texts are UTF-8.
    zccStatus Step(std::string_view answer = {});
    // "title | subtitle" of the current question; "" without one.
    std::string Question() const;
    // The value of a field, "N[1].BRUTTO".
    std::string Read(std::string_view field);
    void Type(std::string_view field, std::string_view text);
    // "name:done" for each checklist and its items.
    std::vector<std::string> Ticks();

    std::unique_ptr<MessageProduct> productHolder;
    MessageProduct& product;
    zfsFormSet& formSet;
    std::unique_ptr<zinInterview> interview;
    uint16_t mode = 0;
    uint16_t finished = 0;
    uint16_t marked = 0;
};

// The interview's own layouts, for comparing a state before and after; "status N" when writing fails.
std::string MainStateOf(const zinInterview& interview);
std::string HistoriesOf(const zinInterview& interview);
