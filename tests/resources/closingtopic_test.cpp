// The closing topic of the tax auditor's findings names a group and node of the shipped interview, which asks its
// one question.

#include "platform/kernel/codepage.h"
#include "tests/interview/interviewreturn.h"
#include "tests/resources/support/navigatorlibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(ClosingTopic, BothClosingTopicsAskTheirQuestionInTheShippedInterview) {
    InterviewReturn subject({"Abschluß/Ergebnis"});
    const NavigatorLibrary library;
    for (const auto& [group, node] : {std::pair(256, 257), std::pair(258, 259)}) {
        auto builder = std::make_unique<zinNavigator>(subject.formSet);
        const uint16_t noValues[7] = {};
        ASSERT_EQ(builder->AddGroupTopicWithValues(zccString(library.String(group)), zccString(library.String(node)),
                                                   noValues),
                  kStatusOk)
            << AnsiToUtf8(library.String(group)) << " / " << AnsiToUtf8(library.String(node));
        zccStatus status = kStatusOk;
        subject.interview->Reset();
        subject.interview->Start(status, std::move(builder));
        ASSERT_EQ(status, kStatusOk);
        ASSERT_EQ(subject.Step(), kStatusOk);
        EXPECT_EQ(subject.mode, 0) << "a question waits";
        EXPECT_TRUE(subject.Question().starts_with("Steuerprüfer | ")) << subject.Question();
    }
    // A name the interview does not hold is refused.
    zinNavigator unknown(subject.formSet);
    const uint16_t noValues[7] = {};
    EXPECT_NE(unknown.AddGroupTopicWithValues(zccString(library.String(256)), zccString("Kein Knoten"), noValues),
              kStatusOk);
}

} // namespace
