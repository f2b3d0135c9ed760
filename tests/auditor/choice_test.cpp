// The checks the user chose, as the return keeps them, and the dialog in which they are chosen.

#include "auditor/zrvFindingCursor.h"
#include "auditor/zrvOptionsDlg.h"
#include "foundation/zccMemoryStream.h"
#include "platform/kernel/codepage.h"
#include "platform/win/dialogcontrols.h"
#include "returndata/zfsFormSet.h"
#include "tests/auditor/support/auditorsupport.h"
#include "tests/returndata/support/returnfiles.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    return AnsiToUtf8(text);
}

TEST(AuditorChoice, ANewReturnSelectsEveryCheckAndBitsBeyondTheMaskCountAsSelected) {
    AuditorDocument audit(CheckSet(1));
    zrvChoice& choice = audit.Choice();
    EXPECT_EQ(choice.GetMask(), 0xFFFFFFFFu);
    EXPECT_EQ(choice.GetCurrentCheck(), 0);
    audit.formSet.ClearModified();
    choice.SelectCheck(3);
    choice.SetCurrentCheck(0);
    EXPECT_FALSE(audit.formSet.IsModified()) << "nothing changed";
    choice.ClearMask();
    for (const uint32_t check : {0u, 31u})
        EXPECT_FALSE(choice.IsSelected(check)) << check;
    for (const uint32_t check : {32u, 33u, 4000u, 0xFFFFFFFFu})
        EXPECT_TRUE(choice.IsSelected(check)) << check;
    choice.SelectCheck(32);
    EXPECT_EQ(choice.GetMask(), 0u);
    choice.SelectCheck(31);
    EXPECT_EQ(choice.GetMask(), 0x80000000u);
    EXPECT_TRUE(audit.formSet.IsModified());
}

TEST(AuditorChoice, TheChoiceSurvivesABinarySaveButATextSaveStartsAgainWithEveryCheck) {
    AuditorDocument audit(CheckSet(3));
    zrvChoice& choice = audit.Choice();
    choice.ClearMask();
    choice.SelectCheck(2);
    choice.SetCurrentCheck(2);

    const TempDirectory directory;
    for (const zccStreamMode mode : {zccStreamMode::Binary, zccStreamMode::Text}) {
        const std::string path = (directory.Path() / (mode == zccStreamMode::Binary ? "a.ste" : "a.txt")).string();
        ASSERT_EQ(SaveReturn(*audit.formSet.GetReturnFile(), path, mode), kStatusOk);
        OpenedReturn opened(audit.product, path);
        ASSERT_EQ(opened.status, kStatusOk);
        zccStatus status = kStatusOk;
        const zrvChoice* read = zrvChoice::FindOrCreate(status, opened.formSet);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetMask(), mode == zccStreamMode::Binary ? 0x4u : 0xFFFFFFFFu);
        EXPECT_EQ(read->GetCurrentCheck(), mode == zccStreamMode::Binary ? 2 : 0);
    }
}

TEST(AuditorChoice, ARecordCutShortAtAnyLengthIsABadRecord) {
    AuditorDocument audit(CheckSet(1));
    const uint8_t stored[] = {0x00, 0x00, 0x00, 0x05, 0x00, 0x02};
    for (size_t length = 0; length <= sizeof stored; ++length) {
        zccStatus status = kStatusOk;
        zccChunkBuffer buffer;
        if (length > 0)
            buffer.Write(status, ByteSpan(stored, length));
        buffer.Rewind();
        zccMemoryInStream in(status, buffer, zccStreamMode::Binary);
        zccArchive archive(status, in);
        bool valid = true;
        zrvChoice& choice = audit.Choice();
        choice.SelectCheck(1);
        const zccStatus read = choice.Read(archive, valid);
        EXPECT_EQ(read, length < sizeof stored ? kStatusBadRecord : kStatusOk) << length;
        EXPECT_EQ(valid, length == sizeof stored) << length;
        // A cut record changes nothing.
        EXPECT_EQ(choice.GetMask(), length < sizeof stored ? 0xFFFFFFFFu : 0x5u) << length;
    }
}

// A set with so many checks, the boxes the dialog shows, and the mask after the user unticked the first box and
// pressed "Prüfen" (with one check, after ticking it again: its only box cannot stay empty).
struct BoxCase {
    int checks;
    int boxes;
    bool onlyBox;
    uint32_t maskAfter;
};

class AuditorOptions : public TestWithParam<BoxCase> {};

TEST_P(AuditorOptions, TheBoxesSetTheBitsOfTheirChecksAndLeaveTheOthers) {
    const BoxCase test = GetParam();
    AuditorDocument audit(CheckSet(test.checks));
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &audit.formSet, &audit.product.List());
    ASSERT_EQ(status, kStatusOk);
    User user;
    std::vector<std::string> captions;
    user.Then([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(TextOf(dialog), "Steuerprüfer-Optionen");
        for (int id = 1000; id < 1010; ++id) {
            HWND box = GetDlgItem(dialog, id);
            if (box && IsWindowVisible(box)) {
                captions.push_back(TextOf(box));
                EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1) << id;
            }
        }
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        KeepScreenshot("auditor-options-" + std::to_string(test.checks), dialog);
        user.Click(GetDlgItem(dialog, 1000));
    });
    user.Then([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE, !test.onlyBox);
        if (test.onlyBox)
            user.Click(GetDlgItem(dialog, 1000));
    });
    user.Then([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        user.Click(GetDlgItem(dialog, IDOK));
    });
    zrvOptionsDlg dialog(cursor);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetBoxCount(), test.boxes);
    ASSERT_EQ(captions.size(), static_cast<size_t>(test.boxes));
    EXPECT_EQ(captions.front(), "Prüfung 1");
    EXPECT_EQ(captions.back(), "Prüfung " + std::to_string(test.boxes));
    EXPECT_EQ(audit.Choice().GetMask(), test.maskAfter);
    // The checks without a box are still audited, those beyond the mask's bits too.
    EXPECT_EQ(cursor.FindSelected(), test.onlyBox ? 0 : 1);
    if (test.checks > 32) {
        EXPECT_TRUE(audit.Choice().IsSelected(32));
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, AuditorOptions,
                         Values(BoxCase{1, 1, true, 0xFFFFFFFF}, BoxCase{6, 6, false, 0xFFFFFFFE},
                                BoxCase{7, 6, false, 0xFFFFFFFE}, BoxCase{32, 6, false, 0xFFFFFFFE},
                                BoxCase{33, 6, false, 0xFFFFFFFE}));

TEST(AuditorOptionsDialog, UntickingEveryBoxDisablesCheckingAndCancelLeavesTheChoice) {
    AuditorDocument audit(CheckSet(2));
    zccStatus status = kStatusOk;
    zrvAuditorCursor cursor(status, &audit.formSet, &audit.product.List());
    User user;
    user.Then([&] { user.Click(GetDlgItem(GetActiveWindow(), 1000)); });
    user.Then([&] { user.Click(GetDlgItem(GetActiveWindow(), 1001)); });
    user.Then([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        // Enter on a disabled "Prüfen" does nothing; the dialog stays until it is cancelled.
        user.Press(VK_RETURN);
    });
    user.Then([&] {
        EXPECT_EQ(TextOf(GetActiveWindow()), "Steuerprüfer-Optionen");
        user.Press(VK_ESCAPE);
    });
    zrvOptionsDlg dialog(cursor);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(audit.Choice().GetMask(), 0xFFFFFFFFu);

    // With no check selected, checking cannot start.
    audit.Choice().ClearMask();
    EXPECT_EQ(cursor.First(), kStatusNoCheckSelected);
}

} // namespace
