/*
 * Tests how commands find their taker: through zafTargetList, which holds named targets, and
 * through zafBarRouter, which holds control bars. Recorders and bars write each command they take
 * to s_log, recorders also their deletion, and the tests compare the log with the expected order.
 * Targets are made with new and belong to the list once they are passed to Add. Bars are locals of
 * the test and are only registered with the router.
 */
#include "tests/platform/win/support/testwindow.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafBarRouter.h"
#include "uikit/zafTargetList.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Shared by the tests of both fixtures, so each fixture empties it before a test starts.
std::vector<std::string> s_log;

// Takes commands 100 and 200, and says so in the log under its name.
class Recorder : public zafCmdTarget {
public:
    explicit Recorder(const char* name) : zafCmdTarget(name) {}
    // The name is kept by the base class, which still exists while this body runs.
    ~Recorder() override { s_log.push_back("deleted " + Name()); }

    void OnFirst() { s_log.push_back(Name() + " 100"); }
    void OnSecond() { s_log.push_back(Name() + " 200"); }
    DECLARE_MESSAGE_MAP()
};
// A handler that returns nothing counts as having taken the command, so routing stops at the first
// target with an entry for it.
BEGIN_MESSAGE_MAP(Recorder, zafCmdTarget)
    ON_COMMAND(100, OnFirst)
    ON_COMMAND(200, OnSecond)
END_MESSAGE_MAP()

class Quiet : public zafCmdTarget {
public:
    using zafCmdTarget::zafCmdTarget;
};

class TargetList : public testing::Test {
protected:
    // This clearing is needed besides the one in the destructor: the list member goes after the
    // destructor's body, and its targets log their deletion then.
    TargetList() { s_log.clear(); }
    ~TargetList() override { s_log.clear(); }

    BOOL Command(UINT id) { return list.RouteCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    zafTargetList list;
};

TEST_F(TargetList, FindsByTheWholeNameWhateverTheSumsSay) {
    auto* ab = new Recorder("ab");
    auto* ba = new Recorder("ba");
    auto* caps = new Recorder("Ab");
    ASSERT_EQ(list.Add(ab), kStatusOk);
    ASSERT_EQ(list.Add(ba), kStatusOk);
    ASSERT_EQ(list.Add(caps), kStatusOk);
    // Both names have the same hash, so a search that trusted the hash alone could return the
    // wrong target.
    EXPECT_EQ(zafCmdTarget::HashName("ab"), zafCmdTarget::HashName("ba"));

    EXPECT_EQ(list.Find("ba"), ba);
    EXPECT_EQ(list.Find("ab"), ab);
    EXPECT_EQ(list.Find("Ab"), caps);
    EXPECT_EQ(list.Find("aB"), nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
    // Compare tells the two apart although their hashes are equal.
    EXPECT_EQ(zafCmdTarget::Compare(*ab, *ba), 1);

    // Must delete "ba" and leave "ab" with its equal hash alone, so two of the three targets
    // remain.
    list.Remove("ba");
    EXPECT_THAT(s_log, ElementsAre("deleted ba"));
    EXPECT_EQ(list.Find("ab"), ab);
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(TargetList, RefusesASecondTargetOfOneName) {
    auto* first = new Recorder("ztfFileIO");
    EXPECT_EQ(list.Add(first), kStatusOk);
    // Add deletes a target that it refuses, so a caller must not use the pointer after this
    // status.
    EXPECT_EQ(list.Add(new Recorder("ztfFileIO")), kStatusTargetNameTaken);
    EXPECT_THAT(s_log, ElementsAre("deleted ztfFileIO"));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Find("ztfFileIO"), first);
    // A null target is no error, but nothing is added.
    EXPECT_EQ(list.Add(nullptr), kStatusOk);
    EXPECT_EQ(list.Count(), 1u);
}

TEST_F(TargetList, TheEmptyAndTheNullNameAreOneName) {
    auto* unnamed = new Quiet(nullptr);
    // Stands in front of the unnamed target, so that Find has to pass over a name that does not
    // match.
    list.Add(new Quiet("x"));
    list.Add(unnamed);
    EXPECT_EQ(list.Find(""), unnamed);
    EXPECT_EQ(list.Add(new Quiet("")), kStatusTargetNameTaken);
    EXPECT_EQ(zafCmdTarget::HashName(nullptr), 0u);
    EXPECT_EQ(zafCmdTarget::HashName(""), 0u);
}

TEST_F(TargetList, ACommandGoesToTheTargetAddedFirst) {
    // Comes first but has no handlers, so commands must pass through it to the next target.
    list.Add(new Quiet("silent"));
    list.Add(new Recorder("early"));
    list.Add(new Recorder("late"));
    EXPECT_TRUE(Command(100));
    EXPECT_TRUE(Command(200));
    // No target has an entry for 300, and the caller learns that from the FALSE.
    EXPECT_FALSE(Command(300));
    EXPECT_THAT(s_log, ElementsAre("early 100", "early 200"));

    s_log.clear();
    list.Remove("early");
    EXPECT_TRUE(Command(100));
    EXPECT_THAT(s_log, ElementsAre("deleted early", "late 100"));
}

TEST_F(TargetList, RemovingWithoutANameDeletesEveryTargetInOrder) {
    list.Add(new Recorder("one"));
    list.Add(new Recorder("two"));
    list.Add(new Recorder("three"));
    // An unknown name deletes nothing.
    list.Remove("four");
    EXPECT_TRUE(s_log.empty());
    // Null means every target here, whereas Find takes it for the empty name.
    list.Remove(nullptr);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_THAT(s_log, ElementsAre("deleted one", "deleted two", "deleted three"));
}

TEST_F(TargetList, TheListDeletesItsTargetsWhenItGoes) {
    {
        zafTargetList own;
        own.Add(new Recorder("kept"));
    }
    EXPECT_THAT(s_log, ElementsAre("deleted kept"));
}

// A bar that takes command 100 and records it.
class Bar : public CControlBar {
public:
    explicit Bar(std::string name) : m_name(std::move(name)) {}
    // Pure virtual in CControlBar, so a bar must define it even with nothing to update.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    void OnTaken() { s_log.push_back(m_name); }

private:
    std::string m_name;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Bar, CControlBar)
    ON_COMMAND(100, OnTaken)
END_MESSAGE_MAP()

class BarRouter : public testing::Test {
protected:
    BarRouter() { s_log.clear(); }

    void Place(Bar& bar, DWORD style, int top, int height) {
        // A failed assertion leaves only this helper and not the test; the bar is then not added
        // to the router.
        ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE | style, CRect(0, top, 300, top + height),
                               CWnd::FromHandle(parent), 0));
        router.AddBar(&bar);
    }

    TestWindows windows;
    // Members are built in the order of their declaration, so windows must stand before parent,
    // which is made with it.
    HWND parent = windows.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 20, 400, 500});
    zafBarRouter router;
};

TEST_F(BarRouter, BarsTakeCommandsInTheOrderTheyWereAdded) {
    Bar status("status"), tools("tools");
    Place(status, CBRS_ALIGN_BOTTOM, 380, 20);
    Place(tools, CBRS_ALIGN_TOP, 0, 30);
    EXPECT_TRUE(router.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(router.OnCmdMsg(101, CN_COMMAND, nullptr, nullptr));
    // Only "status" has the command: it was added first, and its place at the bottom of the window
    // does not matter.
    EXPECT_THAT(s_log, ElementsAre("status"));

    router.RemoveBar(&status);
    EXPECT_TRUE(router.OnCmdMsg(100, CN_COMMAND, nullptr, nullptr));
    EXPECT_THAT(s_log, ElementsAre("status", "tools"));
}

TEST_F(BarRouter, BarsTakeTheirRoomFromTheClientRectangle) {
    struct Case {
        DWORD style;
        int height;
        RECT expected;
    };
    // A bottom bar of 20 leaves 400 - 20 = 380 as the lower edge, and a top bar of 30 moves the
    // upper edge to 30. A border alone also decides the side, the opposite one: a top border means
    // a bar at the bottom. With neither, the rectangle stays whole.
    const Case cases[] = {
        {CBRS_ALIGN_BOTTOM, 20, {0, 0, 300, 380}},
        {CBRS_BORDER_TOP, 20, {0, 0, 300, 380}},
        {CBRS_ALIGN_TOP, 30, {0, 30, 300, 400}},
        {CBRS_BORDER_BOTTOM, 30, {0, 30, 300, 400}},
        {0, 30, {0, 0, 300, 400}},
    };
    for (const Case& c : cases) {
        // A new router for each case, so that the room taken by earlier bars does not add up.
        zafBarRouter one;
        Bar bar("bar");
        // The bar starts at 5, 7 and not in the corner: the result depends on its height alone, so
        // a top bar of 30 gives 30 and not 37.
        ASSERT_TRUE(bar.Create(nullptr, "", WS_CHILD | WS_VISIBLE | c.style, CRect(5, 7, 300, 7 + c.height),
                               CWnd::FromHandle(parent), 0));
        one.AddBar(&bar);
        RECT client{0, 0, 300, 400};
        one.AdjustClientRect(client);
        EXPECT_EQ(client, c.expected) << "style " << c.style;
    }
}

} // namespace
