#include "navigator/zgdTemplateComponent.h"

#include "navigator/navigatorconstants.h"
#include "navigator/zgdAreaComponent.h"
#include "navigator/zgdButtonPictureList.h"
#include "navigator/zgdNavigatorFrame.h"
#include "navigator/zgdPictureList.h"
#include "navigator/zgdScreenLinks.h"
#include "platform/mfc/winapp.h"
#include "uikit/zafBitmapButton.h"
#include "uikit/zafDialogTemplateBuilder.h"
#include "uikit/zafGraphicItem.h"

#include <new>

namespace {

// The pictures of the check-box and radio-button kinds, for 16 colours; the next id serves 256 colours.
constexpr UINT kCheckBoxPicture = 62;
constexpr UINT kRadioPicture = 60;
constexpr COLORREF kShadow256 = RGB(0xA5, 0x94, 0x8C);
constexpr COLORREF kShadow16 = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kLight256 = RGB(0xF7, 0xEF, 0xEF);
constexpr COLORREF kLight16 = RGB(0xFF, 0xFF, 0xFF);

bool IsStatic(const zafDlgControlRecord& item) {
    return item.classCode == 0x82;
}

} // namespace

BEGIN_MESSAGE_MAP(zgdTemplateComponent, CCmdTarget)
    ON_COMMAND(kCmdNext, OnNext)
    ON_COMMAND(kCmdBack, OnBack)
    ON_UPDATE_COMMAND_UI(kCmdNext, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kCmdBack, OnUpdateAlways)
END_MESSAGE_MAP()

zgdTemplateComponent::zgdTemplateComponent(uint16_t screen, zgdAreaComponent& page) : m_screen(screen), m_page(page) {}

zgdTemplateComponent::~zgdTemplateComponent() {
    for (zafBitmapButton* button : m_buttons) {
        if (button->GetSafeHwnd())
            button->DestroyWindow();
        delete button;
    }
    // Each picture leaves the frame's list as it goes.
    m_pictures.clear();
}

zgdNavigatorFrame& zgdTemplateComponent::GetFrame() const {
    return m_page.GetFrame();
}

CRect zgdTemplateComponent::PlaceOf(const zafDlgControlRecord& item) const {
    CRect area;
    m_page.GetPrimaryRect(area);
    const CSize margin = GetFrame().GetDialogMargin();
    const int x = area.left + margin.cx + item.x;
    const int y = area.top + margin.cy + item.y;
    return {x, y, x + item.cx, y + item.cy};
}

zccStatus zgdTemplateComponent::BuildFromTemplate() {
    zccStatus status = kStatusOk;
    const zafDialogTemplateBuilder layout(status, m_screen, false, GetFrame().GetLibrary());
    GetFrame().SetTopicHeading(status == kStatusOk ? layout.caption.Text().c_str() : "");
    if (status != kStatusOk)
        return kStatusOk;
    std::vector<const zafDlgControlRecord*> items;
    zafDialogTemplateCursor records = layout.Controls();
    for (const zafDlgControlRecord* record = records.First(); record; record = records.Next()) {
        items.push_back(record);
        if (record->classCode == 0x80)
            CreateButton(*record);
        else if (!IsStatic(*record) && record->classCode == 0)
            CreateCustomItem(*record);
    }
    PaintStatics(items);
    return kStatusOk;
}

BOOL zgdTemplateComponent::CreateButton(const zafDlgControlRecord& item) {
    zgdNavigatorFrame& frame = GetFrame();
    const bool deep = zgdNavigatorFrame::IsDeepColor();
    UINT picture = 0;
    bool focusImages = false;
    int drawingKind = zafBitmapButton::kPush;
    const zgdButtonPicture* entry = nullptr;
    if (item.style & 0x02) {
        picture = kCheckBoxPicture + (deep ? 1 : 0);
    } else if (item.style & 0x04) {
        picture = kRadioPicture + (deep ? 1 : 0);
    } else {
        const zgdButtonPictureList& list = m_page.GetButtonPictures();
        entry = list.FindFirstWideEnough(item.cx);
        if (!entry)
            entry = list.GetLast();
        if (!entry)
            return FALSE;
        picture = deep ? entry->highColor : entry->lowColor;
        focusImages = true;
        drawingKind = (item.style & 0x0F) == 1 ? zafBitmapButton::kDefaultPush : zafBitmapButton::kPush;
    }
    auto* button = new (std::nothrow) zafBitmapButton;
    if (!button)
        return FALSE;
    const CRect place = PlaceOf(item);
    const DWORD style = (item.style & ~0xFFu) | static_cast<DWORD>(drawingKind) | zafBitmapButton::kHasCaption;
    if (button->Create(item.text, style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, &frame, static_cast<UINT>(item.id),
                       picture, focusImages, false, false, nullptr, true, frame.GetTransparentColor(),
                       frame.GetLibrary(), 0) != kStatusOk) {
        if (button->GetSafeHwnd())
            button->DestroyWindow();
        delete button;
        return FALSE;
    }
    button->SetFont(&m_page.GetFirstFont(), FALSE);
    if (entry)
        button->SetCaptionRect(CRect(entry->captionRect), FALSE);
    if (entry)
        button->SetColors(frame.GetColorB(), frame.GetColorB(), frame.GetColorC(), frame.GetColorB(), FALSE);
    else
        button->SetColors(frame.GetColorA(), frame.GetColorA(), frame.GetColorC(), RGB(255, 255, 255), FALSE);
    m_buttons.push_back(button);
    return TRUE;
}

BOOL zgdTemplateComponent::CreateCustomItem(const zafDlgControlRecord& item) {
    if (item.className == "DIBBMP")
        return CreatePicture(item) != nullptr;
    // The media of a screen need the media window, which this build does not place on the navigator.
    return FALSE;
}

zafGraphicItem* zgdTemplateComponent::CreatePicture(const zafDlgControlRecord& item) {
    zgdNavigatorFrame& frame = GetFrame();
    const auto low = static_cast<uint16_t>(item.cx);
    const auto high = static_cast<uint16_t>(item.cy);
    UINT picture = 0;
    COLORREF key = frame.GetTransparentColor16();
    if (zgdNavigatorFrame::IsDeepColor()) {
        picture = high ? high : low;
        key = high ? frame.GetTransparentColor256() : frame.GetTransparentColor16();
    } else {
        picture = low ? low : high;
        key = low ? frame.GetTransparentColor16() : frame.GetTransparentColor256();
    }
    zccStatus status = kStatusOk;
    auto made = std::make_unique<zafGraphicItem>(status, picture, false, 1, 1, key, frame.GetLibrary());
    if (status != kStatusOk)
        return nullptr;
    const CRect place = PlaceOf(item);
    made->MoveTo(place.left, place.top, FALSE);
    zafGraphicItem* result = made.get();
    if (zgdPictureList* pictures = frame.GetPictureList())
        pictures->InsertSorted(result);
    result->Invalidate(FALSE);
    m_pictures.push_back(std::move(made));
    return result;
}

UINT zgdTemplateComponent::StaticFormat(DWORD style) {
    UINT format = DT_EXPANDTABS | DT_EXTERNALLEADING;
    switch (style & 0x0F) {
    case 0:
        return format | DT_LEFT | DT_WORDBREAK;
    case 1:
        return format | DT_CENTER | DT_WORDBREAK;
    case 2:
        return format | DT_RIGHT | DT_WORDBREAK;
    case 12:
        return format | DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    default:
        return format | DT_LEFT;
    }
}

void zgdTemplateComponent::PaintStatics(const std::vector<const zafDlgControlRecord*>& items) {
    CDC* image = GetFrame().GetBackgroundImage();
    if (!image)
        return;
    const HGDIOBJ previous = image->SelectObject(m_page.GetFirstFont().GetSafeHandle());
    const zafDlgControlRecord* title = nullptr;
    bool subheadings = false;
    for (const zafDlgControlRecord* item : items) {
        if (!IsStatic(*item))
            continue;
        if (item->id == kIdTitleText)
            title = item;
        else if (item->id == kIdSubheadingText)
            subheadings = true;
        else
            PaintStatic(image, *item);
    }
    if (subheadings) {
        image->SelectObject(m_page.GetThirdFont().GetSafeHandle());
        for (const zafDlgControlRecord* item : items)
            if (IsStatic(*item) && item->id == kIdSubheadingText)
                PaintStatic(image, *item);
    }
    if (title) {
        image->SelectObject(m_page.GetSecondFont().GetSafeHandle());
        PaintStatic(image, *title);
    }
    image->SelectObject(previous);
}

void zgdTemplateComponent::PaintStatic(CDC* dc, const zafDlgControlRecord& item) {
    const bool deep = zgdNavigatorFrame::IsDeepColor();
    const COLORREF shadow = deep ? kShadow256 : kShadow16;
    const COLORREF light = deep ? kLight256 : kLight16;
    COLORREF text = GetFrame().GetColorA();
    CPoint shadowShift, lightShift;
    bool withShadow = false, withLight = true;
    switch (item.id) {
    case kIdTitleText:
        shadowShift = {-1, -1};
        lightShift = {1, 1};
        withShadow = true;
        text = m_page.GetTitleColor();
        break;
    case kIdSubheadingText:
        lightShift = {0, 1};
        withLight = deep;
        break;
    case kIdRedNote:
    case kIdTealNote:
        shadowShift = {0, -1};
        lightShift = {0, 1};
        withShadow = true;
        text = item.id == kIdRedNote ? m_page.GetRedNoteColor() : m_page.GetTealNoteColor();
        break;
    default:
        lightShift = {0, 1};
        break;
    }
    const UINT format = StaticFormat(item.style);
    const CRect place = PlaceOf(item);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF previousColor = dc->GetTextColor();
    const auto pass = [&](COLORREF color, CPoint shift) {
        CRect rect = place;
        rect.OffsetRect(shift.x, shift.y);
        dc->SetTextColor(color);
        dc->DrawText(item.text, -1, &rect, format);
    };
    if (withShadow)
        pass(shadow, shadowShift);
    if (withLight)
        pass(light, lightShift);
    pass(text, CPoint(0, 0));
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
    GetFrame().AddDirtyRect(place);
}

BOOL zgdTemplateComponent::ShowHelp() {
    // The help viewer is not part of this build; the request ends here.
    return TRUE;
}

BOOL zgdTemplateComponent::OnControlCommand(UINT id) {
    for (const zafBitmapButton* button : m_buttons) {
        if (button->GetDlgCtrlID() == static_cast<int>(id)) {
            Finish(id);
            return TRUE;
        }
    }
    return FALSE;
}

uint16_t zgdTemplateComponent::GetNextScreen() {
    if (!m_done)
        return kScreenNone;
    zgdScreenLinks links;
    links.Read(GetFrame().GetLibrary(), m_screen);
    return m_exit == kCmdBack ? links.previous : links.next;
}

void zgdTemplateComponent::OnNext() {
    Finish(kCmdNext);
}

void zgdTemplateComponent::OnBack() {
    Finish(kCmdBack);
}
