// The interview's text layouts are a file format: each is pinned by a fixture, and reads back to the same bytes.
// Set TALDOR_UPDATE_GOLDEN after a deliberate change of a layout.

#include "foundation/zccMemoryStream.h"
#include "interview/zinConditionTopic.h"
#include "platform/kernel/codepage.h"
#include "tests/interview/interviewreturn.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <functional>

using namespace testing;

namespace {

using Writer = std::function<void(zccStatus&, zccStream&)>;
using Reader = std::function<void(zccStatus&, zccStream&)>;

// Flushed and closed before the buffer is read. A failed write is reported, and what was written
// so far is returned.
std::string Written(const Writer& write) {
    zccStatus status = kStatusOk;
    zccChunkBuffer buffer;
    {
        zccMemoryOutStream out(status, buffer, zccStreamMode::Text);
        write(status, out);
        out.Flush();
    }
    EXPECT_EQ(status, kStatusOk);
    return std::string(AsText(buffer.Contents()));
}

// The rewind puts the buffer back to its start, as writing leaves it at the end. The status goes
// to the caller, which knows what to expect.
zccStatus ReadFrom(const std::string& text, const Reader& read) {
    zccStatus status = kStatusOk;
    zccChunkBuffer buffer;
    buffer.Write(status, AsBytes(text));
    buffer.Rewind();
    zccMemoryInStream in(status, buffer, zccStreamMode::Text);
    read(status, in);
    return status;
}

// Used on its own and inside the question, so a change here alters two fixtures, control.txt and
// question.txt. The umlaut in its text makes the layout carry a character beyond ASCII.
zinQuestionDef RadioControl() {
    zinQuestionDef control;
    zccStatus status = kStatusOk;
    control.InitButton(status, 2, zccString(Utf8ToAnsi("Veranlagung wählen")));
    return control;
}

// At the question about the wage tax card, called from the node about wages: two frames.
void GoToTheWageTaxCard(InterviewReturn& run) {
    // Needs a run whose first item is "Einkünfte/Arbeitslohn". The first step then asks whether
    // there were wages, and "Ja" leads on to the card.
    run.Type("EST1A.NAME", "Müller");
    run.Step();
    run.Step("Ja");
}

// The cast is to a reference, so a topic of another kind throws std::bad_cast instead of giving a
// null pointer.
zinConditionTopic& WageTopic(InterviewReturn& run) {
    return dynamic_cast<zinConditionTopic&>(*run.interview->GetCurrentTopic());
}

// One row of the test: how to write a layout from the prepared object, and how to send the
// fixture's text through a new one.
struct Layout {
    // Also the file name of the fixture.
    const char* name;
    Writer write;
    // Reads into a fresh object and writes that again.
    std::function<std::string(const std::string&)> readAndWrite;
};

// For types that can be made without context and have ReadText and WriteText as members. Layouts
// that need the form set or a second stream part have a function of their own in the table.
template <typename Object>
std::function<std::string(const std::string&)> Through(std::function<Object()> make) {
    // Captures make by copy, because the function returned here is called long after the parameter
    // is gone.
    return [make](const std::string& text) {
        Object object = make();
        EXPECT_EQ(ReadFrom(text, [&](zccStatus& status, zccStream& in) { object.ReadText(status, in); }), kStatusOk);
        return Written([&](zccStatus& status, zccStream& out) { object.WriteText(status, out); });
    };
}

TEST(InterviewLayouts, MatchTheirFixturesAndReadBackToTheSameBytes) {
    // The values differ from one another, so two fields swapped in the layout would show. The path
    // has two parts with copies 2 and 1, the row is 3, and one text is left empty to pin how that
    // is written.
    zinQuestion question;
    question.SetTitle(zccString("Arbeitslohn"));
    question.SetSubtitle(zccString(Utf8ToAnsi("Bitte übernehmen Sie die Beträge.")));
    question.SetText3(zccString("media.avi"));
    question.SetTexts4And5(zccString("vier"), zccString(""));
    question.SetFieldPath({{"N", 2}, {"REISE", 1}}, "KM", 3);
    question.AddControl(RadioControl());

    zinPlainAnswer plain;
    plain.SetAnswer(zccString("Ja"));
    plain.SetPosition({1, 2, 1});
    // A real run is needed from here on: the script answer and the script host take their content
    // from a topic that has stopped in the middle of its script.
    InterviewReturn run({"Einkünfte/Arbeitslohn"});
    GoToTheWageTaxCard(run);
    zccStatus status = kStatusOk;
    // Made from the topic as it stands at the card; moving the run first would change what is
    // pinned in scriptanswer.txt.
    zinScriptAnswer scripted(status, WageTopic(run));
    scripted.SetAnswer(zccString("Nein"));
    ASSERT_EQ(status, kStatusOk);

    zinInterview& interview = *run.interview;
    zfsFormSet& formSet = run.formSet;
    zinTopicList topics;
    topics.push_back(std::make_unique<zinQuestionTopic>(question));

    // The functions refer to the locals above, which therefore have to outlive the loop at the
    // end.
    const Layout layouts[] = {
        {"control.txt", [](zccStatus& s, zccStream& out) { RadioControl().WriteText(s, out); },
         Through<zinQuestionDef>([] { return zinQuestionDef(); })},
        {"question.txt", [&](zccStatus& s, zccStream& out) { question.WriteText(s, out); },
         Through<zinQuestion>([] { return zinQuestion(); })},
        {"plainanswer.txt", [&](zccStatus& s, zccStream& out) { plain.WriteText(s, out); },
         Through<zinPlainAnswer>([] { return zinPlainAnswer(); })},
        {"scriptanswer.txt", [&](zccStatus& s, zccStream& out) { scripted.WriteText(s, out); },
         Through<zinScriptAnswer>([] { return zinScriptAnswer(); })},
        {"topics.txt", [&](zccStatus& s, zccStream& out) { WriteTopicList(s, out, topics); },
         [&](const std::string& text) {
             // The topics are read with the form set at hand, so this list cannot go through the
             // common helper.
             zinTopicList read;
             EXPECT_EQ(ReadFrom(text, [&](zccStatus& s, zccStream& in) { ReadTopicList(s, in, &formSet, read); }),
                       kStatusOk);
             return Written([&](zccStatus& s, zccStream& out) { WriteTopicList(s, out, read); });
         }},
        {"scripthost.txt", [&](zccStatus& s, zccStream& out) { WageTopic(run).Host().WriteText(s, out); },
         [&](const std::string& text) {
             zinScriptHost host;
             // Set before the reading, so that the host has its form set while it restores the
             // frames.
             host.SetContext(&formSet);
             EXPECT_EQ(ReadFrom(text, [&](zccStatus& s, zccStream& in) { host.ReadText(s, in); }), kStatusOk);
             // The wage node and the card's node called from it. This catches a lost frame even
             // where the texts would agree.
             EXPECT_EQ(host.GetFrameCount(), 2u);
             return Written([&](zccStatus& s, zccStream& out) { host.WriteText(s, out); });
         }},
        {"mainstate.txt", [&](zccStatus& s, zccStream& out) { interview.WriteText(s, out); },
         [&](const std::string& text) {
             zccStatus made = kStatusOk;
             // A second interview over the same form set; it is not started, so its state comes
             // from the text.
             zinInterview read(made, formSet, 0);
             EXPECT_EQ(ReadFrom(text, [&](zccStatus& s, zccStream& in) { read.ReadText(s, in); }), kStatusOk);
             return Written([&](zccStatus& s, zccStream& out) { read.WriteText(s, out); });
         }},
        {"histories.txt", [&](zccStatus& s, zccStream& out) { interview.WriteHistories(s, out); },
         [&](const std::string& text) {
             zccStatus made = kStatusOk;
             zinInterview read(made, formSet, 0);
             // Histories follow the main state in one stream, and the reader has to take them in
             // that order. The main state comes from the running interview, the histories from the
             // fixture, and just the histories are written back to compare.
             const std::string main = Written([&](zccStatus& s, zccStream& out) { interview.WriteText(s, out); });
             EXPECT_EQ(ReadFrom(main + text,
                                [&](zccStatus& s, zccStream& in) {
                                    read.ReadText(s, in);
                                    read.ReadHistories(s, in);
                                }),
                       kStatusOk);
             return Written([&](zccStatus& s, zccStream& out) { read.WriteHistories(s, out); });
         }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::filesystem::path fixture = SourcePath("tests/fixtures/interview") / layout.name;
        const std::string written = Written(layout.write);
        // The variable counts as set whatever its value, even an empty one. The fixture is then
        // replaced before it is read, so the first comparison below holds by itself, while the
        // second still tests the reader.
        if (std::getenv("TALDOR_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(fixture.parent_path());
            WriteWholeFile(fixture, written);
        }
        const std::string pinned = ReadWholeFile(fixture);
        EXPECT_EQ(written, pinned);
        // Starts from the fixture, not from the text just written, so the reader is held to the
        // files as they are stored. Both checks let the loop go on, and one run reports each
        // layout that differs.
        EXPECT_EQ(layout.readAndWrite(pinned), pinned);
    }
}

} // namespace
