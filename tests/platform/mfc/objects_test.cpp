#include "platform/mfc/controls.h"
#include "platform/mfc/oblist.h"

#include <gtest/gtest.h>

TEST(Objects, KnowTheirClassesAndCatchAFailedAllocation) {
    const CButton button;
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(button.IsKindOf(RUNTIME_CLASS(CEdit)));
    int status = 0;
    TRY {
        throw std::bad_alloc();
    }
    CATCH(CResourceException, error) {
        status = 149;
    }
    AND_CATCH(CMemoryException, error) {
        status = 3;
    }
    END_CATCH
    EXPECT_EQ(status, 3);
}

TEST(Objects, AListCanLoseElementsWhileItIsWalked) {
    CObject first, second, third;
    CObList list;
    list.AddTail(&second);
    list.AddTail(&third);
    list.AddHead(&first);
    for (POSITION next = list.GetHeadPosition(); next;) {
        const POSITION current = next;
        if (list.GetNext(next) != &second)
            list.RemoveAt(current);
    }
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.RemoveHead(), &second);
}

TEST(Objects, AListInsertsBeforeAPositionOrAtTheTail) {
    CObject first, second, third;
    CObList list;
    list.AddTail(&third);
    list.InsertBefore(list.GetHeadPosition(), &first);
    list.InsertBefore(list.GetTailPosition(), &second);
    list.InsertBefore(nullptr, &first);
    std::vector<CObject*> order;
    for (POSITION next = list.GetHeadPosition(); next;)
        order.push_back(list.GetNext(next));
    EXPECT_EQ(order, (std::vector<CObject*>{&first, &second, &third, &first}));
}

TEST(Objects, StringsCutRangesToTheirText) {
    CString text = "Anlage N";
    EXPECT_EQ(text.Right(99) + text.Mid(99) + text.Left(-1) + text.Right(1), "Anlage NN");
    EXPECT_EQ(text.Find('x'), -1);
    text.GetBuffer(20)[6] = '\0';
    text.ReleaseBuffer();
    EXPECT_EQ(text.CompareNoCase("ANLAGE"), 0);
}

TEST(Objects, DrawingObjectsGoWithTheirWrappersButNotWithBorrowedOnes) {
    const HPEN foreign = CreatePen(PS_SOLID, 1, 0);
    const int before = CountGdiObjects();
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(foreign);
        CPen pen(PS_DOT, 1, 0);
        const CPen* previous = dc.SelectObject(&pen);
        EXPECT_EQ(previous->GetSafeHandle(), foreign);
        EXPECT_EQ(dc.SelectObject(previous), &pen);
        EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, 0));
    }
    AfxDeleteTemporaryObjects();
    EXPECT_EQ(CountGdiObjects(), before);
    EXPECT_TRUE(DeleteObject(foreign));
}
