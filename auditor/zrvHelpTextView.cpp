#include "auditor/zrvHelpTextView.h"

#include "formview/zfmFormHost.h"
#include "returndata/zfdRefName.h"
#include "returndata/zfsCopyChooser.h"
#include "returndata/zfsFormSet.h"
#include "shell/documentids.h"
#include "uikit/zafContainerWnd.h"
#include "uikit/zafDialogTemplateBuilder.h"

namespace {

constexpr int kFrameWidth = 5;
constexpr COLORREF kFrameColour = RGB(0x80, 0x80, 0x80);

} // namespace

BOOL zrvHelpTextView::CreateFramed(CWnd& parent, const zafDlgControlRecord& record) {
    const CRect place(record.x, record.y, record.x + record.cx, record.y + record.cy);
    const auto id = static_cast<UINT>(static_cast<uint16_t>(record.id));
    if (!Create(&parent, place, id))
        return FALSE;
    auto* frame = new zafFramedWnd(this, kFrameWidth, kFrameColour, true);
    if (!frame->Create(&parent, (record.style | WS_CHILD | WS_VISIBLE) & ~(WS_VSCROLL | WS_BORDER), place, id)) {
        delete frame;
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void zrvHelpTextView::OnFieldLink(const std::string& path) {
    FollowFieldLink(path);
}

zccStatus zrvHelpTextView::FollowFieldLink(const std::string& path) {
    zfsFormSet* formSet = m_host.GetReturnData();
    if (!formSet)
        return kStatusOk;
    zccStatus status = kStatusOk;
    const zfdFieldRefName reference(status, formSet, path);
    zfdFormDef* definition = status == kStatusOk ? reference.FindFormDef(status) : nullptr;
    if (!definition)
        return kStatusOk;
    zfsForm* form = nullptr;
    {
        std::unique_ptr<zfsCopyChooser> chooser = m_host.MakeCopyChooser();
        if (!chooser)
            return kStatusOutOfMemory;
        if ((status = chooser->AddCandidate(*formSet, *definition)) == kStatusOk)
            form = chooser->Apply(status);
    }
    if (form && status == kStatusOk) {
        const uint16_t field = reference.ResolveFieldIndex(status);
        if (status == kStatusOk)
            m_host.OpenForm(*form, field, reference.GetRow());
    }
    if (status == kStatusCancelledByUser || status == kStatusNothingTransferred)
        status = kStatusOk;
    return status;
}
