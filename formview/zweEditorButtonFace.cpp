#include "formview/zweEditorButtonFace.h"

#include "platform/mfc/dc.h"

void zweEditorButtonFace::DrawItem(DRAWITEMSTRUCT* item) {
    const CRect whole = item->rcItem;
    const HDC dc = item->hDC;
    FillSolidRect(dc, CRect(whole.left, whole.top, whole.right + 1, whole.bottom + 1), RGB(0, 0, 0));
    const CRect face(whole.left + 1, whole.top + 1, whole.right, whole.bottom);
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    FillSolidRect(dc, face, GetSysColor(COLOR_BTNFACE));
    const COLORREF light = GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    FillSolidRect(dc, CRect(face.left, face.top, face.right, face.top + 1), light);
    FillSolidRect(dc, CRect(face.left, face.top, face.left + 1, face.bottom), light);
    FillSolidRect(dc, CRect(face.left, face.bottom - 1, face.right, face.bottom), dark);
    FillSolidRect(dc, CRect(face.right - 1, face.top, face.right, face.bottom), dark);

    const COLORREF ink = RGB(0, 0, 0);
    const int shift = pressed ? 1 : 0;
    const int middle = (face.top + face.bottom) / 2 + shift;
    const int quarter = std::max(face.Height() / 4, 1);
    // A slanted stroke from lower left to upper right, and the line it writes on.
    const int left = face.left + face.Width() / 4 + shift;
    for (int step = 0; step < 2 * quarter; ++step)
        FillSolidRect(dc, CRect(left + step, middle + quarter - step - 1, left + step + 2, middle + quarter - step + 1),
                      ink);
    FillSolidRect(dc, CRect(left, middle + quarter + 1, face.right - face.Width() / 4 + shift, middle + quarter + 2),
                  ink);
}
