// The form view pane below a question, by its pixels on the headless screen: the zoom to its width, when it scrolls
// to the focused field and when it stays, the highlighted box, a table scrolled to the row asked for, a group of check
// marks at its chosen mark, and how little a move of the focus repaints.

#include "formview/zweFormPageLayout.h"
#include "navigator/dialog/zgdFormViewPane.h"
#include "platform/mfc/winapp.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsFormSet.h"
#include "tests/platform/win/support/user.h"
#include "tests/returndata/support/testreturn.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// Both loops in PaneDefinitions run from 1 to this number, so it also decides that the last amount
// is F30, which the scrolling test asks for by name.
constexpr int kFields = 30;

// A form much taller than the pane: thirty amounts, a group of three check marks and a table of twelve rows of which
// eight show.
std::string PaneDefinitions() {
    // The two strings grow in step: the first pass adds the field F1 with the label "Betrag 1" and
    // the layout row that shows it, so an amount never lacks its row.
    std::string fields, rows;
    for (int i = 1; i <= kFields; ++i) {
        fields += "field F" + std::to_string(i) + " amount \"Betrag " + std::to_string(i) + "\"\n";
        rows += "row \"Betrag " + std::to_string(i) + "\" F" + std::to_string(i) + "\n";
    }
    // The three check marks follow VERH directly and in this order. The group test counts on it
    // when it expects LEDIG at the index of VERH plus 1 and GESCH at plus 3.
    return R"(
set PANE { lead_form MAIN }
form MAIN main in PANE {
    title "Bogen"
)" + fields +
           R"(
    field VERH one_of "Familienstand"
    field LEDIG check "ledig"
    field VERHEIR check "verheiratet"
    field GESCH check "geschieden"
    line KINDER rows 12 { field K amount "Kind" }
    layout {
        section "Angaben" {
)" + rows + R"(
            checks VERH
            table KINDER rows 8
        }
    }
}
)";
}

// A test calls Create first, then Show for a field, and reads the result through InPane and At.
// Show does not make the window itself.
class Pane : public Test {
protected:
    // The parent is 420 by 260 without a border, so the default pane at (10, 10), which ends at
    // 410 and 230, lies wholly inside it.
    Pane() : product(PaneDefinitions()), formSet(product.NewReturn()), form(AddForm(formSet, "MAIN")) {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, "Seite", WS_POPUP | WS_VISIBLE, 0, 0, 420, 260, nullptr, nullptr));
    }
    // The child goes before its parent, and both go while the form set and the field reference
    // still exist, as members outlive the destructor's body.
    ~Pane() override {
        pane.DestroyWindow();
        parent.DestroyWindow();
    }

    zccStatus Create(int width = 400, int height = 220) {
        return pane.Create(&parent, CRect(10, 10, 10 + width, 10 + height), nullptr);
    }
    // Makes the field the pane's and redraws as the controls ask when they get the focus.
    zccStatus Show(const std::string& field, int kind = 1) {
        zccStatus status = kStatusOk;
        // Held by the fixture, the reference still exists after Show has returned and the test
        // looks at what the pane shows.
        reference = std::make_unique<zfdFieldRefName>(status, &formSet, "MAIN." + field);
        // A step runs only if the one before it succeeded, so the caller gets the first failure.
        if (status == kStatusOk)
            status = pane.SetField(*reference);
        if (status == kStatusOk)
            status = pane.Redraw(kind);
        // Callers read pixels from the screen straight after Show, so pending messages have to be
        // dealt with before it returns.
        user.Settle();
        return status;
    }
    // Where the shown field lies in the pane.
    CRect InPane() const {
        // The field's rectangle is in the form's coordinates. Taking off the corner of the visible
        // part turns it into the pane's: a field at 500 with 400 as the visible top lies at 100.
        // Only the horizontal direction gets the margin added.
        CRect rect = pane.GetShown().fieldRect;
        rect.OffsetRect(kPaneMargin - pane.GetShown().visible.left, -pane.GetShown().visible.top);
        return rect;
    }
    COLORREF At(int x, int y) const { return ScreenPixel(ClientPoint(pane.m_hWnd, x, y)); }

    CWinApp app;
    User user;
    // Members are built in this order: the product has to exist before the two references below
    // are bound to what it makes. They are destroyed in reverse, so the field reference goes
    // before the product.
    TestEnvironment product;
    zfsFormSet& formSet;
    zfsForm& form;
    CWnd parent;
    zgdFormViewPane pane;
    std::unique_ptr<zfdFieldRefName> reference;
};

TEST_F(Pane, ThePaneScalesTheFormToItsWidthOnceAndANarrowPaneHasNoZoom) {
    {
        // This pane is exactly as wide as the allowance, which leaves a width of zero for the
        // form. SetField has to refuse before it makes a layout, and Redraw has to cope with there
        // being none.
        zgdFormViewPane narrow;
        ASSERT_EQ(narrow.Create(&parent, CRect(0, 0, kPaneZoomAllowance, 100), nullptr), kStatusOk);
        zccStatus status = kStatusOk;
        zfdFieldRefName field(status, &formSet, "MAIN.F1");
        EXPECT_EQ(narrow.SetField(field), kStatusNullArgument) << "nothing is divided";
        EXPECT_EQ(narrow.GetLayout(), nullptr);
        EXPECT_EQ(narrow.Redraw(kRedrawField), kStatusOk) << "without a layout nothing happens";
    }
    ASSERT_EQ(Create(), kStatusOk);
    ASSERT_EQ(Show("F1"), kStatusOk);
    ASSERT_NE(pane.GetLayout(), nullptr);
    CClientDC dc(&pane);
    // Measuring the form needs a device context. It is detached again afterwards because dc is a
    // local of this test, while the pane lives until the fixture ends.
    pane.GetDevice()->Attach(&dc);
    int width = 0, height = 0;
    ASSERT_EQ(pane.GetLayout()->GetFormExtent(width, height), kStatusOk);
    pane.GetDevice()->Attach(nullptr);
    // The two limits together let the width be an exact fit or at most nine pixels short of it.
    EXPECT_LE(width, 400 - kPaneZoomAllowance);
    EXPECT_GT(width, 400 - kPaneZoomAllowance - 10) << "the zoom is a whole percent";
    EXPECT_GT(height, 220) << "the form is taller than the pane";
}

TEST_F(Pane, AFieldWellInViewStaysWhereItIsAndOneNearTheEdgeComesToTheMiddle) {
    ASSERT_EQ(Create(), kStatusOk);
    ASSERT_EQ(Show("F1"), kStatusOk);
    EXPECT_EQ(pane.GetShown().visible.top, 0) << "as high as the form's top allows";
    const CRect first = pane.GetShown().visible;

    ASSERT_EQ(Show("F3"), kStatusOk);
    // This is the premise of the next check: a field closer to the top edge than the keep distance
    // would be a reason to scroll.
    ASSERT_GE(pane.GetShown().fieldRect.top, first.top + kFieldKeepDistance);
    EXPECT_EQ(pane.GetShown().visible, first) << "25 inside at top and bottom: the pane stays";

    ASSERT_EQ(Show("F30"), kStatusOk);
    const CRect field = pane.GetShown().fieldRect;
    ASSERT_GT(field.bottom, first.bottom - kFieldKeepDistance) << "the field lies outside what showed";
    const CRect visible = pane.GetShown().visible;
    // Half the pane is 110. For a field 16 high at 1000 the visible part starts at 1000 - (110 -
    // 8) = 898, which puts the middle of the field 110 below the pane's top. The form goes on
    // below F30, so its end does not hold the view back.
    EXPECT_EQ(visible.top, field.top - (220 / 2 - field.Height() / 2)) << "the field in the middle";
    EXPECT_EQ(pane.GetPainted(), pane.GetShown());
}

TEST_F(Pane, TheFocusedFieldIsTealAndMovingTheFocusRepaintsOnlyTheTwoBoxes) {
    ASSERT_EQ(Create(), kStatusOk);
    Enter(form, "F2", "1234");
    ASSERT_EQ(Show("F2"), kStatusOk);
    // Taken now, because InPane works from the field shown at the moment and would give the box of
    // F4 later. Using it after the move relies on the pane not scrolling between the two fields.
    const CRect second = InPane();
    EXPECT_EQ(At(second.left + 1, second.top + 1), RGB(0, 128, 128));
    KeepScreenshot("interview-formview-highlight", parent.m_hWnd);
    const Surface before = Screenshot(pane.m_hWnd);

    ASSERT_EQ(Show("F4"), kStatusOk);
    const CRect fourth = InPane();
    EXPECT_EQ(At(fourth.left + 1, fourth.top + 1), RGB(0, 128, 128));
    EXPECT_NE(At(second.left + 1, second.top + 1), RGB(0, 128, 128)) << "the old box is plain again";
    const Surface after = Screenshot(pane.m_hWnd);
    ASSERT_EQ(after.Width(), before.Width());
    int outside = 0;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x) {
            // A changed pixel counts only if neither box holds it. PtInRect leaves out the right
            // and bottom edges, so a change at x equal to right counts as outside.
            const POINT point{x, y};
            if (after.Pixel(x, y) != before.Pixel(x, y) && !::PtInRect(&second, point) && !::PtInRect(&fourth, point))
                ++outside;
        }
    EXPECT_EQ(outside, 0) << "pixels changed outside the two boxes";
}

TEST_F(Pane, ARowBelowTheVisibleRowsOfATableScrollsTheTable) {
    ASSERT_EQ(Create(), kStatusOk);
    // The table has twelve rows and shows eight, so the least scrolling that brings in row 12
    // hides 12 - 8 = 4 rows above.
    ASSERT_EQ(Show("K[12]"), kStatusOk);
    uint16_t offset = 0;
    ASSERT_EQ(pane.GetLayout()->GetRowOffset(pane.GetShown().line, offset), kStatusOk);
    EXPECT_EQ(offset, 4) << "rows 5 to 12 show";
    EXPECT_EQ(pane.GetShown().row, 12);
}

TEST_F(Pane, AGroupOfCheckMarksShowsItsChosenMarkOrItsFirst) {
    ASSERT_EQ(Create(), kStatusOk);
    const uint16_t head = FieldOf(form, "VERH");
    ASSERT_EQ(Show("VERH"), kStatusOk);
    EXPECT_EQ(pane.GetShown().field, head + 1) << "no mark set: the first";
    // The mark is set after the group has been shown once, so the second Show must look for the
    // chosen mark again instead of keeping the first.
    Enter(form, "GESCH", "X");
    ASSERT_EQ(Show("VERH"), kStatusOk);
    EXPECT_EQ(pane.GetShown().field, head + 3);
    const CRect box = InPane();
    // A comparison adds 0 or 1, so these count pixels. Teal alone would also be found in a box
    // without a mark, hence the second count.
    int teal = 0, yellow = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            teal += At(x, y) == RGB(0, 128, 128);
            yellow += At(x, y) == RGB(255, 255, 0);
        }
    EXPECT_GT(teal, 0) << "the box is teal";
    EXPECT_GT(yellow, 0) << "and its mark yellow";
}

TEST_F(Pane, OnlyThePanesOwnDeviceHighlights) {
    // Both devices are asked for the same field, and the plain one again after the switch, which
    // shows that the highlight belongs to one device object and is off until it is set.
    zweScreenDevice screen;
    zgdHighlightDevice device;
    EXPECT_EQ(device.GetFieldColor(0, 0), screen.GetFieldColor(0, 0));
    device.SetHighlight(true);
    EXPECT_EQ(device.GetFieldColor(0, 0), kHighlightValueColor);
    EXPECT_NE(screen.GetFieldColor(0, 0), kHighlightValueColor) << "form windows and printing keep their colours";
}

} // namespace
