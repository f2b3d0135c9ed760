#include "import/zimImportProgressDialog.h"

#include "import/importconstants.h"
#include "platform/kernel/clock.h"
#include "platform/mfc/dc.h"
#include "platform/mfc/winapp.h"
#include "platform/win/message.h"

BEGIN_MESSAGE_MAP(zimImportProgressDialog, zafDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

zimImportProgressDialog::zimImportProgressDialog() : zafDialog(zimResource::kDlgProgress) {}

zimImportProgressDialog::~zimImportProgressDialog() {
    Close();
}

void zimImportProgressDialog::Show() {
    zccStatus status = kStatusOk;
    m_picture = std::make_unique<zafBitmap>(status, zimResource::kBmpProgress, AfxGetResourceHandle());
    if (status != kStatusOk)
        m_picture.reset();
    if (!CreateModeless(nullptr, AfxGetMainWnd()))
        return;
    CenterWindow();
    // The control only marks the picture's place; the dialog paints the frames there.
    if (CWnd* place = GetDlgItem(kPicturePlace))
        place->ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOW);
    for (m_frame = 0; m_frame < zimResource::kProgressFrames; ++m_frame) {
        Invalidate(FALSE);
        UpdateWindow();
        const DWORD end = GetTickCount() + zimResource::kProgressFrameTime;
        MSG message;
        while (GetTickCount() < end) {
            // The frames show while the screen keeps up with them; input waits for the import.
            while (::PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
                ::DispatchMessage(&message);
        }
    }
    m_frame = zimResource::kProgressFrames - 1;
}

void zimImportProgressDialog::Close() {
    if (m_hWnd)
        DestroyWindow();
}

void zimImportProgressDialog::OnPaint() {
    CPaintDC dc(this);
    CWnd* place = GetDlgItem(kPicturePlace);
    if (!m_picture || !place)
        return;
    CRect where;
    place->GetWindowRect(&where);
    ScreenToClient(&where);
    const int width = m_picture->Width() / zimResource::kProgressFrames;
    const CRect source(m_frame * width, 0, (m_frame + 1) * width, m_picture->Height());
    const CRect destination(where.left, where.top, where.left + width, where.top + m_picture->Height());
    static_cast<void>(m_picture->Draw(&dc, destination, source, destination, CPoint(0, 0)));
}
