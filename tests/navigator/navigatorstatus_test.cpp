// What a return keeps of its navigator, and the answers for the current return, with and without one.

#include "foundation/zccMemoryStream.h"
#include "returndata/zfsFormSet.h"
#include "returndata/zfsReturnFile.h"
#include "shell/zafDocTarget.h"
#include "shell/zafDocumentApp.h"
#include "shell/zafNavigatorState.h"
#include "shell/zgdPersistentStatus.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The set carries the navigator flag, and the second test expects CatalogHasNavigator to say yes
// for a return made from it.
constexpr char kDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal"; flags navigator }
form MAIN main in BUND { title "Mantelbogen"; field NAME text })";

// An application that makes no window, status bar or document of its own: its factories return
// null and its checks report success. The tests hand it the active document themselves, so the
// navigator functions meet just the state a test has set up.
class BareApp : public zafDocumentApp {
public:
    CFrameWnd* CreateMainFrame() override { return nullptr; }
    zafStatusBar* GetStatusBar() override { return nullptr; }
    zafDocTarget* NewReturn(zccStatus&, const char*, const zfdFormSetDef*) override { return nullptr; }
    zafDocTarget* OpenReturn(zccStatus&, const char*, zccStream*) override { return nullptr; }
    zccStatus CheckFormCache(BOOL) override { return kStatusOk; }
    zccStatus StartUp(const zccString*) override { return kStatusOk; }
};

// Answers with the form set it was given and does not own it, so the form set must outlive the
// document. Null is allowed and stands for a document that has no return.
class BareDocument : public zafDocTarget {
public:
    explicit BareDocument(zfsFormSet* formSet) : zafDocTarget("ztfDocument", ""), m_formSet(formSet) {}
    zfsFormSet* GetCurrentFormSet() const override { return m_formSet; }

private:
    zfsFormSet* m_formSet;
};

// formSet refers to the return that product makes, so product has to be declared first: members
// are initialised in the order of their declaration.
class NavigatorStatus : public testing::Test {
protected:
    TestEnvironment product{kDefinitions};
    zfsFormSet& formSet = product.NewReturn();
};

// The first half runs before any application object exists. Both screens then read 100 and the
// setters are ignored without an error: after setting 203 the screen is still 100.
TEST_F(NavigatorStatus, WithoutAnyApplicationOrDocumentNothingRunsAndNothingIsSet) {
    EXPECT_FALSE(IsNavigatorActive(nullptr));
    EXPECT_EQ(GetNavigatorScreen(), 100);
    EXPECT_EQ(GetNavigatorSecondScreen(), 100);
    SetNavigatorScreen(203);
    SetNavigatorScreenFlag(2, TRUE);
    EXPECT_FALSE(IsNavigatorScreenFlagSet(2));
    EXPECT_EQ(GetNavigatorScreen(), 100);
    EXPECT_EQ(GetNavigatorStatus(nullptr), nullptr);
    EXPECT_FALSE(CatalogHasNavigator(nullptr));
    // The fixture's return exists but is not the active one, so none of the calls above may have
    // left a navigator record in it.
    EXPECT_EQ(formSet.FindRecordByType(zgdPersistentStatus::kClassId), nullptr);

    BareApp app;
    BareDocument document(nullptr);
    app.SetActiveDocument(&document);
    EXPECT_EQ(GetNavigatorScreen(), 100) << "a document without a return";
    SetNavigatorActive(TRUE, nullptr);
    EXPECT_FALSE(IsNavigatorActive(nullptr));
    // The document is destroyed before the application, being declared after it, so the
    // application must let go of it first.
    app.SetActiveDocument(nullptr);
}

// The navigator record is made on demand. Asking whether the navigator runs must not create it;
// after the later questions it exists, and its creation must not count as a change, or merely
// looking at a new return would make it seem unsaved.
TEST_F(NavigatorStatus, TheCurrentReturnStartsUnsetAndEverySetterMarksItChanged) {
    BareApp app;
    BareDocument document(&formSet);
    app.SetActiveDocument(&document);
    formSet.ClearModified();
    EXPECT_FALSE(IsNavigatorActive(nullptr));
    EXPECT_EQ(formSet.FindRecordByType(zgdPersistentStatus::kClassId), nullptr) << "asking whether it runs";
    EXPECT_TRUE(CatalogHasNavigator(nullptr));
    EXPECT_EQ(GetNavigatorScreen(), 100);
    EXPECT_EQ(GetNavigatorSecondScreen(), 100);
    for (const uint16_t step : {1, 2, 3, 4, 5, 6})
        EXPECT_FALSE(IsNavigatorScreenFlagSet(step));
    EXPECT_NE(formSet.FindRecordByType(zgdPersistentStatus::kClassId), nullptr);
    EXPECT_FALSE(formSet.IsModified()) << "making the record is no change";

    struct Setter {
        const char* name;
        std::function<void()> set;
    };
    const Setter setters[] = {
        {"screen", [] { SetNavigatorScreen(203); }},
        {"second screen", [] { SetNavigatorSecondScreen(403); }},
        {"running", [] { SetNavigatorActive(TRUE, nullptr); }},
        {"flag", [] { SetNavigatorScreenFlag(3, TRUE); }},
    };
    // The modified mark is cleared before each setter, so each one has to set it by itself.
    // Without that the first setter's mark would cover for the other three.
    for (const Setter& setter : setters) {
        formSet.ClearModified();
        setter.set();
        EXPECT_TRUE(formSet.IsModified()) << setter.name;
    }
    EXPECT_EQ(GetNavigatorScreen(), 203);
    EXPECT_EQ(GetNavigatorSecondScreen(), 403);
    EXPECT_TRUE(IsNavigatorActive(nullptr));
    EXPECT_TRUE(IsNavigatorBlocking(&formSet));
    EXPECT_TRUE(IsNavigatorScreenFlagSet(3));
    EXPECT_FALSE(IsNavigatorScreenFlagSet(2));

    // Flag 0 and flag 1 are one bit.
    SetNavigatorScreenFlag(0, TRUE);
    EXPECT_TRUE(IsNavigatorScreenFlagSet(1));
    SetNavigatorScreenFlag(1, FALSE);
    EXPECT_FALSE(IsNavigatorScreenFlagSet(0));
    // Flag n is bit n - 1, with flag 0 sharing the lowest bit. Flag 3, set in the loop, gives 0x4;
    // the lowest bit was set through 0 and cleared through 1, so 0x4 is all that remains.
    EXPECT_EQ(GetNavigatorStatus(nullptr)->GetStepFlags(), 0x4u);
    SetNavigatorActive(FALSE, nullptr);
    app.SetActiveDocument(nullptr);
}

// One record is saved in both modes. Flags 1 and 2 are bits 0x1 and 0x2, so the binary file gives
// back 3. The second screen was not set and reads 100 either way, while from the text file the
// other values too are those of a fresh record.
TEST_F(NavigatorStatus, TheBinaryReturnKeepsTheStateAndTheTextReturnStartsAfresh) {
    zgdPersistentStatus* record = GetNavigatorStatus(&formSet);
    ASSERT_NE(record, nullptr);
    record->SetScreen(203);
    record->SetRunning(TRUE);
    record->SetFlag(1, TRUE);
    record->SetFlag(2, TRUE);
    const TempDirectory directory;
    for (const zccStreamMode mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        const bool binary = mode == zccStreamMode::Binary;
        const std::string path = (directory.Path() / (binary ? "a.ste" : "a.txt")).string();
        ASSERT_EQ(SaveReturn(*formSet.GetReturnFile(), path, mode), kStatusOk);
        OpenedReturn opened(product, path);
        ASSERT_EQ(opened.status, kStatusOk);
        const zgdPersistentStatus* read = GetNavigatorStatus(opened.formSet);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetScreen(), binary ? 203 : 100);
        EXPECT_EQ(read->GetSecondScreen(), 100);
        EXPECT_EQ(read->IsRunning(), binary);
        EXPECT_EQ(read->GetStepFlags(), binary ? 3u : 0u);
    }
}

TEST_F(NavigatorStatus, ARecordCutShortIsRefused) {
    zgdPersistentStatus* record = GetNavigatorStatus(&formSet);
    const uint8_t stored[] = {0x00, 0xCB, 0x00, 0x64, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};
    // Every length from 0 to the full 12 bytes is tried, and just the full one may be accepted. A
    // record that ends early has to be reported, not completed with defaults.
    for (size_t length = 0; length <= sizeof stored; ++length) {
        zccStatus status = kStatusOk;
        zccChunkBuffer buffer;
        if (length > 0)
            buffer.Write(status, ByteSpan(stored, length));
        // Writing leaves the buffer's position behind the data; the stream has to start at the
        // first byte.
        buffer.Rewind();
        zccMemoryInStream in(status, buffer, zccStreamMode::Binary);
        zccArchive archive(status, in);
        bool valid = false;
        const zccStatus read = record->Read(archive, valid);
        EXPECT_EQ(read == kStatusOk, length == sizeof stored) << length;
    }
    // The loop ends with the complete record, so these values come from the last, successful read.
    EXPECT_EQ(record->GetScreen(), 203);
    EXPECT_EQ(record->GetStepFlags(), 3u);
}

} // namespace
