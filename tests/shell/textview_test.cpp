// The text view as a user meets it: it scrolls by lines with the keys and the scroll bar, names its page and lines,
// follows links and closes with Esc.

#include "helptools/helpids.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/mfc/wnd.h"
#include "returndata/zfsFormSet.h"
#include "shell/zafApp.h"
#include "shell/zafTextViewWnd.h"
#include "shell/ztfTaxDocument.h"
#include "tests/formdefs/support/testproduct.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"
#include "tests/shell/support/documentapp.h"
#include "tests/shell/support/documentparts.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

namespace fs = std::filesystem;

namespace {

// Following a link only leaves its page number in pages, in the order of the clicks, so a test can
// tell a click that led somewhere from one that did not.
class RecordingView : public zafTextViewWnd {
public:
    using zafTextViewWnd::zafTextViewWnd;
    std::vector<int> pages;
    void OnPageLink(uint16_t target) override { pages.push_back(target); }
    // The window deletes nothing of its own here; the test owns it.
    void PostNcDestroy() override {}
};

// The view is a child window of a visible top-level frame, so it gets real keys and clicks through
// user. Each test fills it itself.
class TextView : public testing::Test {
protected:
    TextView() {
        parent.CreateEx(0, AfxRegisterWndClass(0), "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 320, nullptr,
                        nullptr);
        view.Create(&parent, CRect(0, 0, 300, 200), 1);
        user.Settle();
    }
    // The Esc test leaves the view without a window, hence the check of its handle. The child goes
    // before the parent, whose destruction would take the child's window along.
    ~TextView() override {
        if (view.m_hWnd)
            view.DestroyWindow();
        parent.DestroyWindow();
        user.Settle();
    }

    void ShowLines(int count, std::string extra = {}) {
        std::string text = extra;
        for (int i = 1; i <= count; ++i)
            text += "Zeile " + std::to_string(i) + "\r";
        ASSERT_EQ(view.ShowString(text), kStatusOk);
        user.Settle();
    }
    // The code stands alone in wParam and the thumb position in the low word of lParam, the 16-bit
    // layout of WM_VSCROLL; Win32 has the position in the high word of wParam.
    void Scroll(UINT code, int thumb = 0) {
        view.SendMessage(WM_VSCROLL, code, MAKELPARAM(thumb, 0));
        user.Settle();
    }
    int Position() const { return view.GetScrollPos(SB_VERT); }
    // Whole lines that fit in the client area, a partly visible one dropped: a height of 200 with
    // lines of 16 gives 12. It measures the first segment, so text must have been shown before.
    int PerPage() const {
        CRect client;
        view.GetClientRect(&client);
        return client.Height() / view.GetLayout().SegmentAt(0).height;
    }

    User user;
    CWnd parent;
    RecordingView view;
};

TEST_F(TextView, ATextThatFitsDoesNotScroll) {
    ShowLines(3);
    int low = 0;
    int high = 0;
    view.GetScrollRange(SB_VERT, &low, &high);
    // A range from 0 to 0 leaves the bar no position to move to, so Page Down must leave both the
    // line position and the pixel offset at 0.
    EXPECT_EQ(high, 0);
    user.Press(VK_NEXT);
    user.Settle();
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(view.GetVerticalOffset(), 0);
}

TEST_F(TextView, KeysAndTheScrollBarMoveByLines) {
    view.SetScreenNumber(3);
    ShowLines(120);
    EXPECT_EQ(view.GetTitle(), "Screen_#3; Lines: 120");
    EXPECT_EQ(GetWindowText(parent.m_hWnd), "Screen_#3; Lines: 120") << "the frame shows the title";
    view.SetFocus();
    user.Press(VK_NEXT);
    user.Settle();
    EXPECT_EQ(Position(), PerPage() - 1) << "a page less one line of overlap";
    // The scroll bar counts lines while the view's offset counts pixels; the two must agree after
    // each move.
    EXPECT_EQ(view.GetVerticalOffset(), Position() * view.GetLayout().SegmentAt(0).height);
    KeepScreenshot("textview-page-down", parent.m_hWnd);
    user.Press(VK_DOWN);
    user.Settle();
    // Page Down went to PerPage() - 1, so one line more is exactly PerPage().
    EXPECT_EQ(Position(), PerPage());
    Scroll(SB_THUMBTRACK, 50);
    EXPECT_EQ(Position(), PerPage()) << "dragging the thumb scrolls only when it is let go";
    Scroll(SB_THUMBPOSITION, 50);
    EXPECT_EQ(Position(), 50);
    user.Press(VK_END);
    user.Settle();
    // The last position keeps a full page in view: with 12 lines to a page, 120 lines end at
    // position 108.
    EXPECT_EQ(Position(), 120 - PerPage());
    user.Press(VK_HOME);
    user.Settle();
    EXPECT_EQ(Position(), 0);
    user.Press(VK_UP);
    user.Settle();
    EXPECT_EQ(Position(), 0) << "the top is the top";
}

TEST_F(TextView, FollowsLinksAndClosesWithEscape) {
    zccStatus status = kStatusOk;
    auto buffer = std::make_unique<zhpTextBuffer>();
    buffer->AppendText(status, "Mehr dazu auf ");
    buffer->AppendLink(status, 12, "Seite zwölf"_ansi);
    buffer->AppendText(status, ".", false, false);
    ASSERT_EQ(view.ShowText(std::move(buffer)), kStatusOk);
    user.Settle();
    KeepScreenshot("textview-link", parent.m_hWnd);
    // The words before the link take 14 characters, so character 15 falls within the link's own
    // segment.
    const zhpTextSegment* link = view.GetLayout().FindSegmentOfChar(15);
    ASSERT_NE(link, nullptr);
    // Segment positions leave out the margin, so it is added; 3 pixels more put the point inside
    // the segment instead of on its corner. Click takes screen coordinates, hence the conversion.
    POINT point{view.GetMargin() + link->x + 3, view.GetMargin() + link->y + 3};
    view.ClientToScreen(&point);
    user.Click(point);
    user.Settle();
    EXPECT_THAT(view.pages, testing::ElementsAre(12));
    POINT margin{2, 2};
    view.ClientToScreen(&margin);
    user.Click(margin);
    user.Settle();
    EXPECT_THAT(view.pages, testing::ElementsAre(12)) << "the margin leads nowhere";

    EXPECT_EQ(view.GoToPage(4), kStatusNoHelpFile) << "no help file yet";
    // The view takes over the new number even though the page could not be shown.
    EXPECT_EQ(view.GetScreenNumber(), 4);
    view.SetFocus();
    user.Press(VK_ESCAPE);
    user.Settle();
    EXPECT_FALSE(IsWindow(view.m_hWnd));
}

// A view of a document's text: field references open the forms of the document's return.
constexpr char kReferenceDefinitions[] = R"(set BUND { title "Bund"; display_name "Federal" }
form MAIN main in BUND { field NAME text; field CITY text }
form EXTRA main in BUND { field NOTE text })";

// Notes each request to open a form as path, field number and row, separated by blanks, then
// passes it on, so the form really opens. The note is made first and stays even if opening fails.
class OpeningDocument : public ztfTaxDocument {
public:
    using ztfTaxDocument::ztfTaxDocument;
    zccStatus OpenForm(zfsForm& form, uint16_t field, uint16_t row) override {
        opened.push_back(PathOf(form) + " " + std::to_string(field) + " " + std::to_string(row));
        return ztfTaxDocument::OpenForm(form, field, row);
    }
    std::vector<std::string> opened;
};

class TextViewOfADocument : public DocumentApp {
protected:
    TextViewOfADocument() : DocumentApp(kReferenceDefinitions, Parts()) {}
    // Runs before the base destructor closes the documents, so the views lose their windows while
    // the document they refer to still exists. referencing is null in a test that does not make
    // it, and either view may have no window.
    ~TextViewOfADocument() override {
        for (RecordingView* view : {&plain, referencing.get()})
            if (view && view->m_hWnd)
                view->DestroyWindow();
        if (parent.m_hWnd)
            parent.DestroyWindow();
    }
    // The base makes the first return, so it has to run first. Its fatal assertions only return
    // from that call; the cast then gives null for no document or one of another kind, and the
    // test stops here.
    void SetUp() override {
        DocumentApp::SetUp();
        document = dynamic_cast<OpeningDocument*>(app.GetActiveDocument());
        ASSERT_NE(document, nullptr);
        parent.CreateEx(0, AfxRegisterWndClass(0), "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 320, nullptr,
                        nullptr);
    }
    // Static, because it is called for the base constructor's argument, before the members of this
    // class exist. Only new returns become an OpeningDocument; openReturn keeps the standard kind.
    static zafAppParts Parts() {
        zafAppParts parts = DocumentParts();
        parts.newReturn = [](zccStatus& status, const char* path, const zfdFormSetDef& definition) -> zafDocTarget* {
            return new OpeningDocument(status, path, definition);
        };
        return parts;
    }
    // Clicks on the line of the reference.
    void Click(zafTextViewWnd& view, const std::string& path) {
        const zhpTextLayout& layout = view.GetLayout();
        const zhpTextSegment* segment = nullptr;
        // Takes the first segment whose hot spot is a field reference with this path; the cast
        // passes over plain text and other kinds of hot spot.
        for (uint32_t i = 0; i < layout.GetSegmentCount() && !segment; ++i) {
            const auto* hot = dynamic_cast<const zhpFieldHotSpot*>(layout.SegmentAt(i).hotSpot);
            if (hot && hot->GetPath() == path)
                segment = &layout.SegmentAt(i);
        }
        ASSERT_NE(segment, nullptr) << view.GetTextBuffer()->Text();
        POINT point{view.GetMargin() + segment->x + 3, view.GetMargin() + segment->y + 3};
        view.ClientToScreen(&point);
        user.Click(point);
        user.Settle();
    }

    // Belongs to the application, which closes it in the base destructor.
    OpeningDocument* document = nullptr;
    CWnd parent;
    RecordingView plain;
    // Made in the test, since its constructor needs the document, which exists only after SetUp.
    std::unique_ptr<RecordingView> referencing;
};

TEST_F(TextViewOfADocument, AReferenceOpensItsFormAtItsFieldAndMakesAFormTheReturnLacks) {
    zfsFormSet& formSet = *document->GetReturnData();
    zfsForm& main = AddForm(formSet, "MAIN");
    Enter(main, "CITY", "Kiel");
    referencing = std::make_unique<RecordingView>(*document);
    ASSERT_EQ(referencing->GetMode(), zafTextViewWnd::Mode::kFieldReferences);
    referencing->Create(&parent, CRect(0, 0, 380, 260), 1);
    // A line that starts with "<" is a reference, form and field joined by a point; the other
    // lines are plain text.
    ASSERT_EQ(referencing->ShowString("Wohnort:\r<MAIN.CITY\rNotiz:\r<EXTRA.NOTE\r"), kStatusOk);
    user.Settle();
    KeepScreenshot("textview-references", parent.m_hWnd);

    Click(*referencing, "MAIN.CITY");
    EXPECT_THAT(document->opened, testing::ElementsAre("MAIN " + std::to_string(FieldOf(main, "CITY")) + " 0"));
    EXPECT_EQ(formSet.GetCurrentForm(), &main);

    // EXTRA is not in the return: following the reference makes it, then opens it at its field.
    ASSERT_EQ(formSet.FindForm("EXTRA"), nullptr);
    Click(*referencing, "EXTRA.NOTE");
    zfsForm* extra = formSet.FindForm("EXTRA");
    ASSERT_NE(extra, nullptr);
    // The record still holds the click on MAIN.CITY, checked above, so the wildcard stands for it.
    EXPECT_THAT(document->opened,
                testing::ElementsAre(testing::_, "EXTRA " + std::to_string(FieldOf(*extra, "NOTE")) + " 0"));
    EXPECT_EQ(formSet.GetCurrentForm(), extra);

    // The same text in a plain view in its place leads nowhere.
    referencing->DestroyWindow();
    // This view knows the form set but no document. Click still finds the reference in it, yet no
    // OpenForm follows, and the record stays at its two entries.
    plain.SetFormSet(&formSet);
    plain.Create(&parent, CRect(0, 0, 380, 260), 2);
    ASSERT_EQ(plain.ShowString("Wohnort:\r<MAIN.CITY\r"), kStatusOk);
    user.Settle();
    Click(plain, "MAIN.CITY");
    EXPECT_EQ(document->opened.size(), 2u);
}

TEST_F(TextViewOfADocument, AViewFromTextShowsTheBufferItIsGivenAndItsReferencesOpenTheirForms) {
    zfsFormSet& formSet = *document->GetReturnData();
    zfsForm& main = AddForm(formSet, "MAIN");
    std::unique_ptr<zafTextViewWnd> view = zafTextViewWnd::zafTextViewWndFromText(*document, &formSet);
    ASSERT_EQ(view->GetMode(), zafTextViewWnd::Mode::kFieldReferences);
    EXPECT_EQ(view->GetScreenNumber(), -1);
    EXPECT_EQ(view->GetMargin(), zafTextViewWnd::kMargin);
    ASSERT_TRUE(view->Create(&parent, CRect(0, 0, 380, 260), 3));

    auto buffer = std::make_unique<zhpTextBuffer>();
    buffer->SetFormSet(&formSet);
    zccStatus status = kStatusOk;
    buffer->AppendText(status, "Ihre Angaben", true);
    // Raw text carries references in the same notation as ShowString; the leading "\r" ends the
    // heading's line.
    buffer->AppendRaw(status, "\rWohnort:\r<MAIN.CITY\r");
    ASSERT_EQ(status, kStatusOk);
    // Kept before ownership moves to the view, to show below that the view holds this very buffer
    // and no copy.
    zhpTextBuffer* shown = buffer.get();
    ASSERT_EQ(view->ShowText(std::move(buffer)), kStatusOk);
    user.Settle();
    KeepScreenshot("textview-fromtext", parent.m_hWnd);
    EXPECT_EQ(view->GetTextBuffer(), shown);
    // The heading, "Wohnort:" and the reference make three lines.
    EXPECT_GE(view->GetLineCount(), 3);

    Click(*view, "MAIN.CITY");
    EXPECT_THAT(document->opened, testing::ElementsAre("MAIN " + std::to_string(FieldOf(main, "CITY")) + " 0"));
    // The fixture's destructor knows only its own two views, so this one is closed here.
    view->DestroyWindow();
}

} // namespace
