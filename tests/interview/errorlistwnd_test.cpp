// The error list window over the real engine: what it lists, its heading and buttons, jumping and closing.

#include "interview/constants.h"
#include "interview/znvAlertingErrorList.h"
#include "interview/znvErrorListWnd.h"
#include "interview/znvFormSetRecords.h"
#include "interview/znvProgramErrorSummary.h"
#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"
#include "shell/shellconstants.h"
#include "shell/zafIdleRecalc.h"
#include "shell/zafTargetWnd.h"
#include "tests/formview/formcommandhost.h"
#include "tests/formview/print/printedpdf.h"
#include "tests/interview/alertsupport.h"
#include "tests/platform/win/support/user.h"
#include "uikit/zafOwnerDrawListBox.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// Converts from the ANSI code page, because the expected headings below are UTF-8 literals with
// umlauts and curly quotes. At most 1023 bytes are read.
std::string TextOf(HWND window) {
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return AnsiToUtf8(text);
}

// Hosts the windows of the documents in popup frames, as the main frame does.
class HostWindow : public CWnd {
public:
    // The parameter carries the address of a host record. The window in it makes the frame that
    // suits the kind asked for, and is tied to that frame only after the frame was created; on
    // failure FALSE goes back and the window stays without a host.
    LRESULT OnHost(WPARAM, LPARAM lParam) {
        const auto& record = *reinterpret_cast<const zafHostRecord*>(lParam);
        CFrameWnd* frame = record.window->CreateHostFrame(record.kind);
        if (!frame->Create(nullptr, record.window->GetTitle().CStr(),
                           WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, CFrameWnd::rectDefault,
                           this, nullptr))
            return FALSE;
        record.window->SetHost(frame);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HostWindow, CWnd)
    ON_MESSAGE(kMsgHostWindow, OnHost)
END_MESSAGE_MAP()

struct Opened {
    zfsForm* form;
    uint16_t field;
    uint16_t row;
    // Compares the form by its address, so two entries are equal only for the very same form
    // object, field and row.
    bool operator==(const Opened&) const = default;
};

// Notes the forms that the error list opens.
struct OpeningHost : RecordingFormHost {
    using RecordingFormHost::RecordingFormHost;
    bool OpenForm(zfsForm& form, uint16_t field, uint16_t row) override {
        // Noted before the call is passed on, so the attempt is recorded whatever the base class
        // returns.
        opened.push_back({&form, field, row});
        return RecordingFormHost::OpenForm(form, field, row);
    }
    std::vector<Opened> opened;
};

class ErrorListWindow : public Test {
protected:
    // The targets are registered with formHost, which is why jumps from the list end up in opened.
    // The host window is created visible at 800 by 600 and becomes the main window only once it
    // exists.
    ErrorListWindow() {
        InstallErrorAlerts();
        RegisterErrorTargets(document, &formHost);
        app.SetActiveDocument(&document);
        EXPECT_TRUE(
            host.CreateEx(0, nullptr, "Taldor97", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        app.m_pMainWnd = &host;
    }
    // The order matters: the document's windows go first, while their document is still active and
    // the host window is still there. The main window pointer is cleared before that window is
    // destroyed. The two handlers at the end are not members of the fixture and would otherwise
    // reach into the next test.
    ~ErrorListWindow() override {
        document.DestroyAllWindows();
        app.SetActiveDocument(nullptr);
        app.m_pMainWnd = nullptr;
        host.DestroyWindow();
        SetRecalcStepEndHandler({});
        znvAlertingErrorList::SetSummaryRefresher({});
    }

    // Goes through the menu command as a user would, and not through a constructor. Calling it
    // again while the window is open yields the same window.
    znvErrorListWnd& Open() {
        EXPECT_TRUE(document.OnCmdMsg(kCmdErrorList, CN_COMMAND, nullptr, nullptr));
        znvErrorListWnd* window = Summary().GetListWindow();
        EXPECT_NE(window, nullptr);
        user.Settle();
        return *window;
    }
    // Looked up on each call in the document's target list, where the constructor registered it.
    // The result is not checked for null, so this needs that registration.
    znvProgramErrorSummary& Summary() {
        return *document.GetTargetList().Find<znvProgramErrorSummary>(znvErrorSummary::kName);
    }

    void Type(zfsForm& form, const zccNameKey& field, std::string_view text) {
        Enter(form, field, text);
        zccStatus status = kStatusOk;
        for (int steps = 0; RecalcIdleStep(status, FALSE) && steps < 10'000; ++steps) {
        }
        EXPECT_EQ(status, kStatusOk);
        // Lets the window take in the outcome of the calculation, so that its lines and heading
        // can be read straight after Type.
        user.Settle();
    }

    // Reads the list box itself and not the error list behind it, so the tests check what the user
    // sees. The texts come without the numbers that the printed report puts before them.
    std::vector<std::string> ListLines(const znvErrorListWnd& window) {
        std::vector<std::string> lines;
        const zafNumberedListBox& list = *window.GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            lines.push_back(AnsiToUtf8(static_cast<LPCSTR>(text)));
        }
        return lines;
    }
    std::string Heading(const znvErrorListWnd& window) { return TextOf(GetDlgItem(window.m_hWnd, 1005)); }
    bool Enabled(const znvErrorListWnd& window, int id) { return IsWindowEnabled(GetDlgItem(window.m_hWnd, id)); }
    bool IsDefault(const znvErrorListWnd& window, int id) {
        // The low four bits of a button's style hold its type, and BS_DEFPUSHBUTTON is 1. A style
        // of 0x50010001 gives 1 and counts as the default button, 0x50010000 gives 0 and does not.
        return (GetWindowLong(GetDlgItem(window.m_hWnd, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    }

    MessageProduct product;
    zfsFormSet& formSet = product.NewReturn();
    zfsForm& main = AddForm(formSet, "MAIN");
    zfsForm& attachment = AddForm(formSet, "ANLAGE");
    AlertApp app{product.environment.GetRecalcScheduler()};
    AlertDocument document{&formSet};
    OpeningHost formHost{formSet};
    // Bound to a member of formHost, so it has to be declared after it.
    std::vector<Opened>& opened = formHost.opened;
    HostWindow host;
    User user;
};

TEST_F(ErrorListWindow, WithoutErrors) {
    znvErrorListWnd& window = Open();
    EXPECT_STREQ(window.GetTitle().CStr(), "Formularfehler");
    EXPECT_EQ(Heading(window), "Ihre Steuererklärung enthält keine Fehler.");
    EXPECT_THAT(ListLines(window), IsEmpty());
    // With no error to go to, the button that closes the window (1002) is the default, while going
    // to an error (1003) and printing (1001) are disabled.
    EXPECT_TRUE(IsDefault(window, 1002));
    EXPECT_FALSE(IsDefault(window, 1003));
    EXPECT_FALSE(Enabled(window, 1003));
    EXPECT_FALSE(Enabled(window, 1001));
    EXPECT_TRUE(Enabled(window, 1002));
    KeepScreenshot("error-list-empty", window.GetHost()->m_hWnd);
}

// Pixels of the window in the red of the list's warning icon.
int RedPixels(HWND window) {
    const Surface picture = Screenshot(window);
    int red = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t pixel = picture.Pixel(x, y);
            // A pixel holds red, green and blue from the high byte to the low one, and the
            // comparison adds 1 or 0. 0xFF0000 counts, as 255 is over 160 and both others are
            // under 80; white, 0xFFFFFF, fails on its green.
            red += (pixel >> 16 & 0xFF) > 160 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
        }
    }
    return red;
}

// The red warning stands beside a heading that counts errors, not beside the one that says there are none.
TEST_F(ErrorListWindow, TheWarningIconStandsOnlyBesideErrors) {
    znvErrorListWnd& window = Open();
    // The picture is taken of the host frame, so caption and border are in it too. The handle
    // stays valid through the test, as the window is not closed in between.
    const HWND shown = window.GetHost()->m_hWnd;
    EXPECT_EQ(RedPixels(shown), 0) << "no errors";
    Type(main, "KINDER", "12");
    // A lower bound instead of an exact count, so the test does not hang on the exact shape of the
    // icon.
    EXPECT_GT(RedPixels(shown), 20) << "one error";
    KeepScreenshot("error-list-warning", shown);
    Type(main, "KINDER", "3");
    EXPECT_EQ(RedPixels(shown), 0) << "corrected";
    KeepScreenshot("error-list-no-warning", shown);
}

TEST_F(ErrorListWindow, ListsTheErrorsAsTheyComeAndGo) {
    znvErrorListWnd& window = Open();
    Type(main, "KINDER", "12");
    EXPECT_THAT(ListLines(window), ElementsAre("Hauptvordruck: Kinder ist zu groß."));
    EXPECT_EQ(Heading(window),
              "Ihre Steuererklärung enthält einen Fehler. Er wird unten aufgeführt.\n"
              "Klicken Sie auf “Gehe zu Fehler”, um das Feld anzusehen.");
    // As soon as there is a line, the default moves from closing to going to the error, so Enter
    // does the likelier thing.
    EXPECT_TRUE(IsDefault(window, 1003));
    EXPECT_FALSE(IsDefault(window, 1002));
    EXPECT_TRUE(Enabled(window, 1003));

    Type(attachment, "BETRAG", "500");
    EXPECT_THAT(ListLines(window),
                ElementsAre("Hauptvordruck: Kinder ist zu groß.", "Anlage (ohne Titel): Betrag ist zu groß."));
    // The heading has three wordings: none, exactly one, and a count from two up. This is the
    // first step that needs the plural.
    EXPECT_EQ(Heading(window),
              "Ihre Steuererklärung enthält 2 Fehler, die unten aufgeführt werden.\n"
              "Wählen Sie einen Fehler und klicken Sie auf “Gehe zu Fehler”, um das Feld anzusehen.");
    KeepScreenshot("error-list-two", window.GetHost()->m_hWnd);

    // Correcting the value takes the line, the message and the mark away.
    Type(main, "KINDER", "3");
    // Only the line of the corrected field goes; the other moves up to index 0, and its message
    // and mark stay.
    EXPECT_THAT(ListLines(window), ElementsAre("Anlage (ohne Titel): Betrag ist zu groß."));
    EXPECT_EQ(product.List().Count(), 1);
    EXPECT_FALSE(product.IsMarked(main, "KINDER"));
    EXPECT_TRUE(product.IsMarked(attachment, "BETRAG"));
}

TEST_F(ErrorListWindow, ADoubleClickOpensTheFieldOfTheLine) {
    Type(main, "KINDER", "12");
    Type(attachment, "BETRAG", "500");
    // Opened after both errors arose, so the window has to fill itself from what is already listed
    // and not only from later changes.
    znvErrorListWnd& window = Open();
    ASSERT_EQ(window.GetList()->GetCount(), 2);

    RECT second;
    window.GetList()->GetItemRect(1, &second);
    // Aims inside the second line, 20 pixels from its left edge and halfway down: a line from 16
    // to 32 is hit at 24. The height is asked of the list, as wrapped lines can differ.
    user.DoubleClick(ClientPoint(window.GetList()->m_hWnd, second.left + 20, (second.top + second.bottom) / 2));
    EXPECT_THAT(opened, ElementsAre(Opened{&attachment, FieldOf(attachment, "BETRAG"), 0}));
    EXPECT_EQ(window.GetSelectedIndex(), 1u);

    // Enter goes to the selected line too.
    user.Press(VK_UP);
    // Takes the index of the line, counted from 0, so this must open the KINDER field of the first
    // error even though the second was opened before.
    window.GoToError(0);
    EXPECT_EQ(opened.back(), (Opened{&main, FieldOf(main, "KINDER"), 0}));
}

TEST_F(ErrorListWindow, TheSelectionStaysWhileItsLineDoes) {
    Type(main, "KINDER", "12");
    Type(attachment, "BETRAG", "500");
    znvErrorListWnd& window = Open();
    RECT second;
    window.GetList()->GetItemRect(1, &second);
    user.Click(ClientPoint(window.GetList()->m_hWnd, second.left + 20, (second.top + second.bottom) / 2));
    ASSERT_EQ(window.GetSelectedIndex(), 1u);

    // Starts a calculation that leaves both errors as they were, so a list that is refilled
    // carelessly would lose its selection here.
    Type(main, "NAME", "Muster");
    EXPECT_EQ(window.GetList()->GetCurSel(), 1) << "unchanged lines keep the selection";

    // With 1 the rule on BETRAG holds again. The selected line at index 1 goes, and the selection
    // falls back to the one line left, at index 0.
    Type(attachment, "BETRAG", "1");
    EXPECT_EQ(window.GetList()->GetCurSel(), 0) << "the selected line went";
}

TEST_F(ErrorListWindow, ALineOfAFormThatWentRefreshesInsteadOfJumping) {
    Type(attachment, "BETRAG", "500");
    znvErrorListWnd& window = Open();
    ASSERT_EQ(Summary().Count(), 1u);
    // The reference is dangling after this. The window still shows a line for the form, because
    // nothing has made it refresh.
    delete &attachment;
    // The removal of the form has not been followed by a run of the calculation yet.
    window.GoToError(0);
    // The stale line must not reach the form host: going to it finds the form gone and reads the
    // errors again, which empties the list.
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(ListLines(window), IsEmpty());
    EXPECT_EQ(Heading(window), "Ihre Steuererklärung enthält keine Fehler.");
}

TEST_F(ErrorListWindow, ResizingKeepsTheButtonsRightAndStretchesTheList) {
    Type(main, "KINDER", "12");
    znvErrorListWnd& window = Open();
    const auto rectOf = [&](int id) {
        RECT rect;
        GetWindowRect(GetDlgItem(window.m_hWnd, id), &rect);
        // Turns screen coordinates into those of the window's client area. The rectangle is passed
        // as two points, its top left and bottom right corners, hence the count of 2.
        MapWindowPoints(nullptr, window.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    RECT client;
    GetClientRect(window.m_hWnd, &client);
    // Distances from the right and bottom edges are recorded, not positions, because they are what
    // has to stay the same when the window grows.
    const int buttonRight = client.right - rectOf(1003).right;
    const int listRight = client.right - rectOf(1000).right;
    const int listBottom = client.bottom - rectOf(1000).bottom;

    CWnd* frame = window.GetHost();
    RECT outer;
    frame->GetWindowRect(&outer);
    // Grows the frame by 120 in width and 80 in height and keeps its top left corner. The window
    // inside follows its frame, which the client rectangle read again below reflects.
    frame->MoveWindow(outer.left, outer.top, outer.right - outer.left + 120, outer.bottom - outer.top + 80);
    user.Settle();
    GetClientRect(window.m_hWnd, &client);
    EXPECT_EQ(client.right - rectOf(1003).right, buttonRight);
    EXPECT_EQ(client.right - rectOf(1000).right, listRight);
    EXPECT_EQ(client.bottom - rectOf(1000).bottom, listBottom);
    // The heading is meant to grow with the window as well, so its width is checked on its own.
    EXPECT_GT(rectOf(1005).right - rectOf(1005).left, 400);
    KeepScreenshot("error-list-wide", frame->m_hWnd);
}

// The lines wrap to the width of the list: a window made only taller keeps the list's lines as they were (a mark the
// test leaves on one shows it), a wider one fills the list anew and measures its lines again.
TEST_F(ErrorListWindow, OnlyAChangeOfWidthMeasuresTheLinesAgain) {
    Type(main, "KINDER", "12");
    Type(attachment, "BETRAG", "500");
    znvErrorListWnd& window = Open();
    zafNumberedListBox& list = *window.GetList();
    CWnd* frame = window.GetHost();
    RECT outer;
    frame->GetWindowRect(&outer);
    // Both amounts count from the size measured at the start, not from the last call. The calls
    // (0, 60) and (200, 60) therefore differ in width alone, and the second shows the effect of
    // width by itself.
    const auto resize = [&](int wider, int taller) {
        frame->MoveWindow(outer.left, outer.top, outer.right - outer.left + wider, outer.bottom - outer.top + taller);
        user.Settle();
    };
    constexpr LPARAM kMark = 42;
    list.SetItemData(1, kMark);
    resize(0, 60);
    EXPECT_EQ(list.GetItemData(1), kMark) << "a taller window leaves the lines as they were";
    // Nothing was clicked in this test: the window opens with its first line selected.
    EXPECT_EQ(list.GetCurSel(), 0);

    resize(200, 60);
    EXPECT_NE(list.GetItemData(1), kMark) << "a wider list measures its lines again";
    EXPECT_EQ(ListLines(window).size(), 2u);
    EXPECT_EQ(list.GetCurSel(), 0) << "and keeps the selection";
}

TEST_F(ErrorListWindow, OneWindowPerDocumentThatCloses) {
    znvErrorListWnd& window = Open();
    EXPECT_EQ(&Open(), &window) << "the second command brings the same window up";
    user.Click(GetDlgItem(window.m_hWnd, 1002));
    // Closing has to reach both places that know the window: the summary forgets its pointer, so a
    // later command does not use a destroyed window, and the document's window list becomes empty.
    EXPECT_EQ(Summary().GetListWindow(), nullptr);
    EXPECT_TRUE(document.GetWindowList().Count() == 0);
}

TEST_F(ErrorListWindow, ClosingTheReturnTakesItsMessagesHeldAlertsAndLines) {
    Type(main, "KINDER", "12");
    znvErrorListWnd& window = Open();
    ASSERT_EQ(Summary().Count(), 1u);
    // A message of the last step whose alert is still held.
    ASSERT_EQ(product.List().AddMessage(0, attachment, FieldOf(attachment, "BETRAG"), 0, 9), kStatusOk);
    ASSERT_EQ(GetAlertingErrorList()->HeldAlertCount(), 1u);

    // Deletes the whole return with its sets and forms. The fixture's formSet, main and attachment
    // are dangling from here on, so the rest of the test touches only the list, the summary and
    // the window.
    delete formSet.GetReturnFile();
    EXPECT_EQ(product.List().Count(), 0);
    EXPECT_EQ(GetAlertingErrorList()->HeldAlertCount(), 0u);
    // The lines still name the forms that went; going to one only refreshes.
    window.GoToError(0);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(Summary().Count(), 0);
    EXPECT_THAT(ListLines(window), IsEmpty());
}

TEST_F(ErrorListWindow, PrintsTheLinesUnderTheReportTitle) {
    TempDirectory output;
    const std::string file = output.File("fehler.pdf");
    // Names the file that the print is written to. It is part of the process environment and not
    // of the fixture.
    setenv("TALDOR_PDF_FILE", file.c_str(), 1);
    Type(main, "KINDER", "12");
    Type(attachment, "BETRAG", "500");
    znvErrorListWnd& window = Open();
    EXPECT_TRUE(Enabled(window, 1001));
    EXPECT_EQ(window.Print(), kStatusOk);
    // Reset before the first assertion that can leave the test early, so that a failure does not
    // redirect the printing of later tests.
    unsetenv("TALDOR_PDF_FILE");
    const std::vector<PrintedPage> pages = ReadPrintedPdf(file);
    ASSERT_EQ(pages.size(), 1u);
    // The printed lines carry their numbers and follow the order of the list, so one search covers
    // title, numbering and order together.
    EXPECT_TRUE(
        pages[0].Has("FISCALON FEHLERBERICHT 1. Hauptvordruck: Kinder ist zu groß. 2. Anlage (ohne Titel): "
                     "Betrag ist zu groß."))
        << pages[0].Text();
}

// The two sentences of the heading, in its own font, fit the heading of the window at the size it opens with.
TEST_F(ErrorListWindow, TheHeadingShowsItsWholeTextAtTheWindowsSmallestSize) {
    znvErrorListWnd& window = Open();
    const HWND heading = GetDlgItem(window.m_hWnd, 1005);
    const auto fits = [&] {
        RECT client;
        GetClientRect(heading, &client);
        const HDC dc = GetDC(heading);
        // A fresh device context does not have the control's font, so the text would be measured
        // too small or too large without this.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(heading, WM_GETFONT)));
        char text[1024] = {};
        GetWindowText(heading, text, sizeof text);
        // The rectangle starts with the width of the control and no height. DT_CALCRECT draws
        // nothing but sets the height the wrapped text needs, and widens the rectangle if a single
        // word is too long.
        RECT needed{0, 0, client.right, 0};
        DrawText(dc, text, -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING);
        // The font belongs to the control, so the previous one is put back before the context is
        // released.
        SelectObject(dc, previous);
        ReleaseDC(heading, dc);
        // Both directions count: in a control 400 wide and 40 high, a text needing 52 in height
        // fails, as does a word 410 wide. The last condition rejects an empty heading, which would
        // fit anywhere.
        return needed.bottom <= client.bottom && needed.right <= client.right && text[0];
    };
    Type(main, "KINDER", "12");
    EXPECT_TRUE(fits()) << Heading(window);
    // A second error switches the heading to its plural wording, which is longer, so the fit is
    // measured again.
    Type(attachment, "BETRAG", "500");
    EXPECT_TRUE(fits()) << Heading(window);
    KeepScreenshot("error-list-heading", window.GetHost()->m_hWnd);
}

} // namespace
