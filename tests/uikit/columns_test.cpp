#include "platform/kernel/module.h"
#include "platform/mfc/winapp.h"
#include "tests/platform/win/support/user.h"
#include "tests/support/files.h"
#include "tools/resc/compiler.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafColumnListBox.h"
#include "uikit/zafDialog.h"

#include <gmock/gmock.h>

namespace {

// A dialog that writes down the list's notices.
class ListDialog : public zafDialog {
public:
    using zafDialog::zafDialog;
    std::vector<UINT> notices;
    LRESULT OnSelection(WPARAM, LPARAM) {
        notices.push_back(kMsgSelectionChanged);
        return 0;
    }
    LRESULT OnCaret(WPARAM, LPARAM) {
        notices.push_back(kMsgCaretMoved);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ListDialog, zafDialog)
    ON_MESSAGE(kMsgSelectionChanged, OnSelection)
    ON_MESSAGE(kMsgCaretMoved, OnCaret)
END_MESSAGE_MAP()

class Columns : public testing::Test {
protected:
    Columns() {
        SetProgramResources(resc::Compile(R"(#include "platform/win/constants.h"
            800 DIALOG 0, 0, 240, 120 STYLE WS_POPUP | WS_CAPTION | WS_VISIBLE CAPTION "Druckeinstellungen" FONT 8, "MS Sans Serif"
            BEGIN
                LTEXT "", 801, 6, 4, 220, 12
                LISTBOX 802, 6, 16, 220, 90, LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
            END
            STRINGTABLE BEGIN 810 "Formular" 811 "Seiten" END
            8003 CURSOR "resources/program/uikit/columnresize.png", 16, 16)",
                                          "test.rc", SourcePath("")));
        m_user.SetPreTranslate([this](MSG& message) { return m_app.PreTranslateMessage(&message); });
        m_dialog = new ListDialog(800);
        m_dialog->CreateModeless(&m_instance);
        EXPECT_TRUE(m_list.SubclassDlgItem(802, m_dialog));
        EXPECT_TRUE(m_headings.Attach(m_dialog, 801));
        zafMultiColumnItem::SetColumnPositions({&m_left, &m_middle});
        const UINT captions[] = {810, 811};
        m_headings.SetColumns(2, &zafColumnPositions(), captions, &m_list, true, m_dialog->GetFont());
    }
    ~Columns() override {
        if (m_instance)
            m_instance->DestroyWindow();
        zafMultiColumnItem::SetColumnPositions({});
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string form = "Anlage " + std::to_string(i + 1);
            const char* texts[] = {form.c_str(), "1-3"};
            m_list.AddItem(new zafMultiColumnItem(2, nullptr, texts, nullptr, 16));
        }
    }

    CWinApp m_app{"Taldor97"};
    User m_user;
    ListDialog* m_dialog = nullptr;
    zafDialog* m_instance = nullptr;
    zafColumnListBox m_list;
    zafColumnHeadings m_headings;
    int16_t m_left = 0;
    int16_t m_middle = 120;
};

TEST_F(Columns, TheUserDragsAColumnBorderWithTheResizeCursor) {
    AddRows(4);
    EXPECT_STREQ(m_headings.Caption(1), "Seiten");
    CRect bar, list;
    m_headings.GetWindowRect(&bar);
    m_list.GetWindowRect(&list);
    EXPECT_EQ(bar.left, list.left - 1);
    EXPECT_EQ(bar.bottom, list.top);
    m_user.Settle();
    KeepScreenshot("columns-before", m_dialog->m_hWnd);

    const CPoint grab = ClientPoint(m_headings.m_hWnd, 120 - 5, 6);
    // The cursor is asked for before the move is reported, so it changes at the second step over the border.
    m_user.MoveTo({grab.x - 1, grab.y});
    m_user.MoveTo(grab);
    EXPECT_EQ(GetCursor(), LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(8003)));
    m_user.Drag(grab, {grab.x + 40, grab.y});
    EXPECT_EQ(m_middle, 160);
    m_user.Settle();
    KeepScreenshot("columns-dragged", m_dialog->m_hWnd);

    // Dragged out of the bar, the border keeps its last place inside.
    const CPoint again = ClientPoint(m_headings.m_hWnd, 160, 6);
    m_user.MoveTo(again);
    m_user.ButtonDown(again);
    m_user.MoveTo({again.x + 20, again.y});
    m_user.MoveTo({again.x + 20, again.y + 200});
    m_user.ButtonUp({again.x + 20, again.y + 200});
    EXPECT_EQ(m_middle, 180);
}

TEST_F(Columns, ABorderIsGrabbedFromElevenLeftToOneRight) {
    EXPECT_EQ(m_headings.BorderAt(120 - 11), 1);
    EXPECT_EQ(m_headings.BorderAt(121), 1);
    EXPECT_EQ(m_headings.BorderAt(120 - 12), 0);
    EXPECT_EQ(m_headings.BorderAt(122), 0);
}

TEST_F(Columns, SelectingAllTellsTheParent) {
    m_list.SelectAll(TRUE);
    EXPECT_TRUE(m_dialog->notices.empty());
    AddRows(3);
    m_list.SetCaretIndex(2, TRUE);
    m_list.SelectAll(TRUE);
    EXPECT_EQ(m_dialog->notices, (std::vector<UINT>{kMsgSelectionChanged, kMsgCaretMoved}));
    EXPECT_EQ(m_list.GetSelCount(), 3);
    m_dialog->notices.clear();
    m_list.SelectAll(TRUE);
    EXPECT_TRUE(m_dialog->notices.empty());
    m_list.SelectAll(FALSE);
    m_list.SelectAll(FALSE);
    EXPECT_EQ(m_dialog->notices, (std::vector<UINT>{kMsgSelectionChanged, kMsgSelectionChanged}));
    EXPECT_EQ(m_list.CountFullyVisible(), 3);
}

TEST_F(Columns, ItemsMeasureAndDrawTheirColumns) {
    MEASUREITEMSTRUCT measure{};
    m_list.MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 26u);
    AddRows(2);
    auto* item = static_cast<zafMultiColumnItem*>(m_list.ItemAt(1));
    EXPECT_STREQ(*item->GetColumn(0), "Anlage 2");
    EXPECT_EQ(item->GetColumn(2), nullptr);
    EXPECT_EQ(item->SetColumn(3, "x", nullptr), -1);
    EXPECT_EQ(item->SetColumn(2, "neu", nullptr), 0);
    EXPECT_EQ(item->ColumnCount(), 3);

    // The last column reaches the right edge of the entry.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(300, 20, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    FillSolidRect(dc.GetSafeHdc(), {0, 0, 300, 20}, RGB(255, 255, 255));
    dc.SetBkColor(RGB(10, 200, 10));
    zafMultiColumnItem two(2, nullptr, std::array<const char*, 2>{"a", "b"}.data(), nullptr, 20);
    two.DrawText(&dc, CRect(0, 0, 280, 20), false, false);
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 279, 10), RGB(10, 200, 10));
    EXPECT_EQ(GetPixel(dc.GetSafeHdc(), 280, 10), RGB(255, 255, 255));
    dc.SelectObject(previous);
}

TEST(BitmapColumnList, KeepsItsPicturesAndRefusesMissingOnes) {
    ResourceLibrary library;
    SetProgramResources(std::move(library));
    zafBitmapColumnListBox list;
    EXPECT_EQ(list.AddBitmap(4711), -1);
    EXPECT_EQ(list.GetBitmap(0), nullptr);
}

} // namespace
