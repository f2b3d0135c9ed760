// The interview kept in the return: saved with it, reopened where the user left it, and dropped when the
// definitions have changed.

#include "interview/status.h"
#include "interview/zinPCMStateList.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "tests/interview/scriptfixture.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

// An interview's state is written into its return under a state id and found again by an interview
// created with the same id. Most tests step a scripted interview to some point, save, close and
// reopen the return, and compare where the new interview stands. Others bypass the interview and
// feed the state list bytes or texts of their own, to pin down what is read, dropped or refused. A
// state that cannot be used must leave a fresh interview behind, not a half restored one.
constexpr uint16_t kStateId = 300;

// The order of the members matters: they are destroyed in reverse, so the interview goes before
// the opened return whose form set it works on.
struct Reopened {
    std::unique_ptr<OpenedReturn> file;
    std::unique_ptr<zinInterview> interview;
};

// Saves the return of the run, checks that saving leaves the live interview as it was, closes it and opens it
// again with an interview of the same state id.
Reopened SaveAndReopen(InterviewReturn& run) {
    // Main state and histories are joined into one text, so a change to either shows in the
    // comparison after saving.
    const std::string before = MainStateOf(*run.interview) + HistoriesOf(*run.interview);
    const std::string path = run.product.program.Path() / "interview.ste";
    // The checks in this helper are EXPECT and not ASSERT, since ASSERT can only be used in
    // functions that return void.
    EXPECT_EQ(SaveReturn(*run.formSet.GetReturnFile(), path), kStatusOk);
    EXPECT_EQ(MainStateOf(*run.interview) + HistoriesOf(*run.interview), before) << "saving changed the interview";
    // The interview goes before the return file it belongs to. From here on run has no interview,
    // and callers must use the reopened one.
    run.interview.reset();
    delete run.formSet.GetReturnFile();

    Reopened reopened;
    reopened.file = std::make_unique<OpenedReturn>(run.product, path);
    EXPECT_EQ(reopened.file->status, kStatusOk);
    zccStatus status = kStatusOk;
    reopened.interview = std::make_unique<zinInterview>(status, *reopened.file->formSet, kStateId);
    EXPECT_EQ(status, kStatusOk);
    // Creating the interview does not put it back where it was. That takes this separate call with
    // a status of its own.
    EXPECT_EQ(reopened.interview->RestoreState(), kStatusOk);
    return reopened;
}

// Gives an empty text when there is no question, and also when the interview has finished, even if
// a last question is still set. The title is converted to UTF-8 to compare with the literals.
std::string QuestionOf(const zinInterview& interview) {
    const zinQuestion* question = interview.GetCurrentQuestion();
    return question && interview.GetStepState() != zinStepState::kFinished ? AnsiToUtf8(question->GetTitle()) : "";
}

TEST(InterviewState, ComesBackWithTheReturnWhereTheUserLeftIt) {
    // The first, empty answer only starts the interview. For pause 2, "" asks Eins, "Weiter"
    // reaches pause 1 and the next "" reaches pause 2. An empty finding means that the case runs
    // without a source of findings.
    const struct {
        const char* what;
        std::vector<std::string> items;
        std::optional<uint16_t> finding;
        std::vector<const char*> answers;
        int16_t stepState;
        const char* question;
        bool canGoBack;
    } cases[] = {
        {"at a question", {"Liste/Eins", "Liste/Pausen"}, {}, {""}, zinStepState::kQuestion, "Eins", false},
        // A pause comes before the topic's first question.
        {"at pause 1", {"Liste/Eins", "Liste/Pausen"}, {}, {"", "Weiter"}, zinStepState::kPauseMode1, "", false},
        {"at pause 2", {"Liste/Eins", "Liste/Pausen"}, {}, {"", "Weiter", ""}, zinStepState::kPauseMode2, "", false},
        {"finished", {"Liste/Eins"}, {}, {"", "Weiter"}, zinStepState::kFinished, "", false},
        // Back one answer, before the question whose answer started the nested interview.
        {"nested", {"Liste/Eins", "Liste/Prüfen"}, 1, {"", "Weiter", "Weiter"}, zinStepState::kQuestion, "Eins", false},
        // Without an answer to go back to, the state is not kept: the interview starts afresh.
        {"nested, nothing before", {"Liste/Prüfen"}, 1, {"", "Weiter"}, zinStepState::kReset, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the run so that the source is still there while the interview steps and
        // is saved.
        std::optional<Findings> findings;
        if (c.finding)
            findings.emplace(*c.finding);
        InterviewReturn run = Scripted(c.items, kStateId);
        AddForm(run.formSet, "MAIN");
        for (const char* answer : c.answers)
            ASSERT_EQ(run.Step(answer), kStatusOk);

        const Reopened reopened = SaveAndReopen(run);
        EXPECT_EQ(reopened.interview->GetStepState(), c.stepState);
        EXPECT_EQ(QuestionOf(*reopened.interview), c.question);
        EXPECT_EQ(reopened.interview->CanGoBack(), c.canGoBack);
        // A nested interview is never brought back. The state is either that of the outer one, one
        // answer earlier, or a reset.
        EXPECT_FALSE(reopened.interview->HasNested());
    }
}

TEST(InterviewState, AReopenedInterviewStepsOnAndBack) {
    InterviewReturn run = Scripted({"Liste/Eins", "Liste/Pausen"}, kStateId);
    ASSERT_EQ(run.Step(), kStatusOk);
    // This leaves the interview at pause 1, between Eins and the question Ende.
    ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    const Reopened reopened = SaveAndReopen(run);
    zinInterview& interview = *reopened.interview;
    uint16_t mode = 0, finished = 0, marked = 0;
    // The step continues from the restored pause 1, so it reports pause 2 and not the first
    // question again.
    ASSERT_EQ(interview.Step(zccString(), mode, finished, marked), kStatusOk);
    EXPECT_EQ(mode, zinStepMode::kPauseMode2);
    ASSERT_EQ(interview.Step(zccString(), mode, finished, marked), kStatusOk);
    EXPECT_EQ(QuestionOf(interview), "Ende");
    // Back passes over both pauses to the last answered question. Answering it again meets pause 1
    // once more, so the pauses are not used up by the first pass.
    ASSERT_EQ(interview.Back(), kStatusOk);
    EXPECT_EQ(QuestionOf(interview), "Eins");
    ASSERT_EQ(interview.Step(zccString("Weiter"), mode, finished, marked), kStatusOk);
    EXPECT_EQ(mode, zinStepMode::kPauseMode1);
}

TEST(InterviewState, OtherDefinitionsDropTheStateAndTheTicks) {
    InterviewReturn run = Scripted({"Liste/Eins", "Liste/Pausen"}, kStateId);
    ASSERT_EQ(run.Step(), kStatusOk);
    ASSERT_EQ(run.Step("Weiter"), kStatusOk);
    zccStatus status = kStatusOk;
    // The tick is set apart from the steps, so the test can see that it is kept or dropped
    // together with the state.
    run.interview->MarkChecklistItem(status, zccString("Liste"), zccString("Eins"));
    ASSERT_EQ(status, kStatusOk);
    const std::string path = run.product.program.Path() / "interview.ste";
    ASSERT_EQ(SaveReturn(*run.formSet.GetReturnFile(), path), kStatusOk);
    run.interview.reset();
    delete run.formSet.GetReturnFile();

    // The unchanged definitions must come first, because Restart replaces those of the product for
    // the rest of the test. The added form EXTRA plays no part in the interview, yet its presence
    // alone is enough to drop the state.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        if (changed)
            run.product.Restart(kScripts + "form EXTRA attachment in TEST { field A integer }\n");
        const OpenedReturn file(run.product, path);
        ASSERT_EQ(file.status, kStatusOk);
        zinInterview interview(status, *file.formSet, kStateId);
        // Dropping the state is not an error: the call succeeds in both rounds, and only the step
        // state tells them apart.
        ASSERT_EQ(interview.RestoreState(), kStatusOk);
        EXPECT_EQ(interview.GetStepState(), changed ? zinStepState::kReset : zinStepState::kPauseMode1);
        zinChecklistList& lists = interview.GetChecklists(status);
        ASSERT_EQ(lists.GetCount(), 1u);
        EXPECT_EQ(lists.GetItems(0).IsDone(0), !changed);
        interview.SetStateId(0);
    }
}

// The record read on its own from bytes that end where the record ends.
class StateRecord : public Test {
protected:
    zccStatus Read(const Bytes& bytes) {
        const std::string path = run.product.program.Path() / "record";
        WriteWholeFile(path, AsText(bytes));
        zccStatus status = kStatusOk;
        zccFileInStream stream(status, path, zccStreamMode::Binary);
        zccArchive archive(status, stream);
        // The limit is the exact size of the record, so a count or length that reaches beyond it
        // can be noticed before anything is read for it.
        archive.SetReadLimit(static_cast<uint32_t>(bytes.size()));
        bool valid = false;
        status = list->Read(archive, valid);
        EXPECT_TRUE(valid);
        // After a good read the stream must stand exactly at the end. After a failed one the
        // position is compared with itself, so it may be anywhere.
        EXPECT_EQ(stream.Tell(), status == kStatusOk ? bytes.size() : stream.Tell());
        return status;
    }

    // Members are initialised in the order of declaration, and list needs both run and made, so it
    // has to stay last.
    InterviewReturn run = Scripted({"Liste/Eins"});
    zccStatus made = kStatusOk;
    zinPCMStateList* list = zinPCMStateList::Of(made, run.formSet);
};

TEST_F(StateRecord, AnItemOfVersion4IsReadWholeAndDropped) {
    const std::string state = "0\n0\n0\n0\n4\n0\n0\n";
    // The list starts with tag 11, 10001 and a count of 1, the item with tag 33 and version 4.
    // Unlike the newer items below, this one has no checksum. Seven words, a length of four bytes
    // and 14 bytes of state make 32, all of which must be read although the state is then dropped.
    const Bytes bytes = ByteWriter(ByteOrder::Big)
                            .U16(11)
                            .U16(10001)
                            .U16(1)
                            .U16(33)
                            .U16(4)
                            .U16(kStateId)
                            .U16(1)
                            .U32(state.size())
                            .Text(state)
                            .Data();
    ASSERT_EQ(Read(bytes), kStatusOk);
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetItem(0)->GetStateId(), kStateId);
    EXPECT_FALSE(list->GetItem(0)->HasMainState());
}

TEST_F(StateRecord, CountsAndLengthsTheBytesCannotHoldAreBad) {
    // The length written and the number of characters that follow are separate arguments, so an
    // item can claim more than it holds. With 10 given, the item has 27 bytes and the whole record
    // 33, against a claimed 70,000.
    const auto item = [](uint32_t length, size_t given) {
        return ByteWriter(ByteOrder::Big)
            .U16(33)
            .U16(10006)
            .U32(GetCurrentDefinitionChecksum())
            .U16(1)
            .U16(1)
            .U32(length)
            .U8(0x0A)
            .Text(std::string(given, '0'))
            .Data();
    };
    // Inside this test the name hides the fixture's list. Read still uses the member.
    const auto list = [](uint16_t count, const Bytes& items) {
        return ByteWriter(ByteOrder::Big).U16(11).U16(10001).U16(count).Append(items).Data();
    };
    // The largest length, 0xFFFFFFFF, also catches a bounds check that adds in 32 bits, where one
    // more wraps to 0. A wrong item tag and a wrong list tag have statuses of their own, apart
    // from the bad record.
    const struct {
        const char* what;
        Bytes bytes;
        zccStatus status;
    } cases[] = {
        {"more items than bytes", list(9'000, {}), kStatusBadRecord},
        {"a state longer than the record", list(1, item(70'000, 10)), kStatusBadRecord},
        {"a 4 GB state", list(1, item(0xFFFF'FFFF, 10)), kStatusBadRecord},
        {"a wrong item tag", list(1, ByteWriter(ByteOrder::Big).U16(34).U16(0).U16(0).U16(0).Data()),
         kStatusMalformedItem},
        {"a wrong list tag", ByteWriter(ByteOrder::Big).U16(12).U16(10001).U16(0).Data(), kStatusMarkerMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes), c.status);
    }
}

TEST(InterviewState, HistoriesForOtherTopicsThanTheStoredOnesAreMalformedAndTheInterviewStartsAfresh) {
    InterviewReturn run = Scripted({"Liste/Eins"});
    ASSERT_EQ(run.Step(), kStatusOk);
    const std::string main = MainStateOf(*run.interview);
    std::string histories = HistoriesOf(*run.interview);
    // Makes sure that the replacement hits the expected start. Both texts are four characters
    // long, so the rest of the histories stays as the live interview wrote it.
    ASSERT_EQ(histories.substr(0, 4), "1\n1\n");
    histories.replace(0, 4, "1\n2\n");

    zccStatus status = kStatusOk;
    // The item is filled by hand with a genuine main state and the altered histories, so only the
    // mismatch between the two can make restoring fail.
    zinPCMStateItem& item = *zinPCMStateList::Of(status, run.formSet)->GetOrCreateItem(status, kStateId);
    item.MainState().Write(status, AsBytes(main));
    item.Histories().Write(status, AsBytes(histories));
    item.SetHasState(true, true);
    zinInterview interview(status, run.formSet, kStateId);
    // The main state is good by itself, but nothing of it may remain: no topics, a reset step
    // state, and the stored item emptied so that it is not tried again.
    EXPECT_EQ(interview.RestoreState(), kStatusMalformedItem);
    EXPECT_EQ(interview.GetStepState(), zinStepState::kReset);
    EXPECT_EQ(interview.GetTopicCount(), 0u);
    EXPECT_FALSE(item.HasMainState());
    interview.SetStateId(0);
}

} // namespace
