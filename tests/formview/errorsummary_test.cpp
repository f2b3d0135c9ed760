#include "formview/formcommandids.h"
#include "formview/znvErrorSummary.h"
#include "tests/formview/formcommandhost.h"
#include "tests/returndata/formfixture.h"

namespace {

// A live list that recalculation changes under the summary.
struct LiveMessages : znvMessageSource {
    struct Message {
        zfsForm* form;
        uint16_t field;
        uint16_t row;
        std::string text;
    };
    uint16_t Count() const override { return static_cast<uint16_t>(messages.size()); }
    zccStatus GetText(uint16_t index, zccString& text) const override {
        text = messages.at(index).text;
        return kStatusOk;
    }
    zccStatus GetLocation(uint16_t index, zfsForm*& form, uint16_t& field, uint16_t& row) const override {
        form = messages.at(index).form;
        field = messages.at(index).field;
        row = messages.at(index).row;
        return kStatusOk;
    }
    std::vector<Message> messages;
};

// An error list window that counts what it is asked to do, and refreshes as the real one does.
struct CountingWindow : znvErrorListWindow {
    explicit CountingWindow(znvErrorSummary& owner) : summary(owner) {}
    bool HasWindow() const override { return true; }
    void BringToTop() override { ++raised; }
    void Refresh() override {
        ++refreshed;
        summary.Rebuild();
    }
    znvErrorSummary& summary;
    int raised = 0;
    int refreshed = 0;
};

struct WindowedSummary : znvErrorSummary {
    using znvErrorSummary::znvErrorSummary;
    znvErrorListWindow* Open() override {
        ++opened;
        window = std::make_unique<CountingWindow>(*this);
        return window.get();
    }
    std::unique_ptr<CountingWindow> window;
    int opened = 0;
};

using ErrorSummary = FormFixture;

TEST_F(ErrorSummary, TheSnapshotStaysWhileTheLiveListChanges) {
    RecordingFormHost host(formSet);
    LiveMessages live;
    WindowedSummary summary(host, live);
    EXPECT_EQ(summary.Rebuild(), kStatusOk);
    EXPECT_EQ(summary.Count(), 0) << "an empty live list gives an empty summary";

    const uint16_t cost = FieldOf(mainForm, "COST");
    const uint16_t fare = FieldOf(mainForm, "FARE");
    live.messages = {{&mainForm, cost, 0, "Kosten fehlen"}, {&mainForm, fare, 2, "Fahrpreis zu hoch"}};
    EXPECT_EQ(summary.OnErrorList(), kStatusOk);
    EXPECT_EQ(summary.OnErrorList(), kStatusOk);
    EXPECT_EQ(summary.opened, 1);
    EXPECT_EQ(summary.window->raised, 1) << "a second Ctrl+E brings the window to the top";
    summary.RefreshIfOpen();
    ASSERT_EQ(summary.Count(), 2);
    EXPECT_EQ(summary.TextAt(1), "Fahrpreis zu hoch");

    live.messages.erase(live.messages.begin()); // recalculation settled the costs
    EXPECT_FALSE(summary.GetErrorText(0)) << "the live list reads otherwise now";
    EXPECT_EQ(summary.TextAt(0), "Kosten fehlen") << "the snapshot holds";
    EXPECT_EQ(summary.GoToError(1), kStatusOk);
    EXPECT_THAT(host.events, testing::ElementsAre("open MAIN " + std::to_string(fare) + " 2"));

    const int refreshes = summary.window->refreshed;
    EXPECT_EQ(summary.GoToError(0), kStatusOk);
    EXPECT_EQ(host.events.size(), 1u) << "a message that has gone opens nothing";
    EXPECT_EQ(summary.window->refreshed, refreshes + 1);
    EXPECT_EQ(summary.Count(), 1);
    EXPECT_TRUE(summary.GetErrorText(0));
    EXPECT_EQ(summary.GoToError(5), kStatusOk);
}

} // namespace
