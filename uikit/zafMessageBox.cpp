/*
 * Turns a style word and a few string ids into what the box shows: texts, buttons with their
 * answers, default and Esc button, icon. The constructor settles all of it, and the caller may
 * still replace the caption or a label before DoModal. The dialog then reads the finished values
 * through a reference to the box and ends with the answer of the chosen button.
 */
#include "uikit/zafMessageBox.h"

#include "platform/mfc/winapp.h"
#include "uikit/uikitconstants.h"
#include "uikit/zafMessageBoxDialog.h"
#include "uikit/zafResourceModuleSwitch.h"

#include <algorithm>

namespace {

zccString ResourceText(UINT id) {
    return zccString(LoadString(AfxGetResourceHandle(), id));
}

} // namespace

zafMessageBox::zafMessageBox(zccString text, uint16_t style, int captionId, uint16_t* flag, int iconId,
                             int placementMode, int placementReference, int customCaption1, int customCaption2,
                             int customCaption3, int customCaption4)
    : m_text(std::move(text)),
      m_iconId(iconId),
      m_flag(flag),
      m_placementMode(placementMode),
      m_placementReference(placementReference),
      m_style(style) {
    if (captionId == -1) {
        if (CWinApp* app = AfxGetApp())
            m_caption = zccString(static_cast<LPCSTR>(app->m_pszAppName));
    } else {
        // Read before the switch below, so the id belongs to the module that is current at the
        // call.
        m_caption = ResourceText(static_cast<UINT>(captionId));
    }
    const int customCaptions[kButtons] = {customCaption1, customCaption2, customCaption3, customCaption4};
    {
        // The box's own texts come from the program even while a library's resources are current.
        const zafResourceModuleSwitch program(static_cast<HINSTANCE>(nullptr));
        m_checkBoxText = ResourceText(kIdsDontShowAgain);
        ChooseButtons(customCaptions);
    }
    // The cap below needs the count from ChooseButtons: with 0x400 and two buttons, min(3, 1)
    // makes the second button the default.
    if (style & 0x400)
        m_defaultButton = 3;
    else if (style & 0x100)
        m_defaultButton = 1;
    else if (style & 0x200)
        m_defaultButton = 2;
    // A default beyond the buttons there are would leave the box without one.
    m_defaultButton = std::min(m_defaultButton, m_buttonCount - 1);

    if (iconId == -1) {
        switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            m_icon = LoadIcon(nullptr, IDI_HAND);
            break;
        case MB_ICONQUESTION:
            m_icon = LoadIcon(nullptr, IDI_QUESTION);
            break;
        case MB_ICONEXCLAMATION:
            m_icon = LoadIcon(nullptr, IDI_EXCLAMATION);
            break;
        case MB_ICONASTERISK:
            m_icon = LoadIcon(nullptr, IDI_ASTERISK);
            break;
        default:
            break;
        }
    } else {
        m_icon = LoadIcon(AfxGetResourceHandle(), iconId);
    }
}

// The standard icons belong to the system and must not be destroyed; an id of -1 marks them.
zafMessageBox::~zafMessageBox() {
    if (m_iconId != -1 && m_icon)
        DestroyIcon(m_icon);
}

// The list must hold at most kButtons pairs. Escape counts from 1, so 2 in an OK and Cancel box
// means Cancel.
void zafMessageBox::SetButtons(std::initializer_list<std::pair<UINT, uint16_t>> buttons, int escape) {
    int i = 0;
    for (const auto& [textId, result] : buttons) {
        m_buttonTexts[i] = ResourceText(textId);
        m_results[i] = result;
        ++i;
    }
    m_buttonCount = i;
    m_escapeButton = escape;
}

// The order of the tests matters: 0x4000 alone has zero low bits, which is also MB_OK, so the high
// bits are tested before it. MB_ABORTRETRYIGNORE comes first and wins over them.
void zafMessageBox::ChooseButtons(const int customCaptions[kButtons]) {
    const uint16_t set = m_style & 0x000F;
    const uint16_t own = m_style & 0xF000;
    // m_results keeps its initial 1002 to 1005 as the answers, and Esc does nothing. A caption id
    // of -1 leaves that button's text blank.
    auto custom = [&](int count) {
        for (int i = 0; i < count; ++i)
            m_buttonTexts[i] =
                customCaptions[i] == -1 ? zccString() : ResourceText(static_cast<UINT>(customCaptions[i]));
        m_buttonCount = count;
        m_escapeButton = -1;
    };
    if (set == MB_ABORTRETRYIGNORE)
        SetButtons({{kIdsAbort, IDABORT}, {kIdsRetry, IDRETRY}, {kIdsIgnore, IDIGNORE}}, -1);
    else if (own == kYesAllNoCancel)
        SetButtons({{kIdsYes, IDYES}, {kIdsAll, kYesToAll}, {kIdsNo, IDNO}, {kIdsCancel, IDCANCEL}}, 4);
    else if (own == kFourCustom)
        custom(4);
    else if (set == MB_OK)
        // A box with nothing to choose is closed by Esc as by its one button.
        SetButtons({{kIdsOk, IDOK}}, 1);
    else if (set == MB_OKCANCEL)
        SetButtons({{kIdsOk, IDOK}, {kIdsCancel, IDCANCEL}}, 2);
    else if (set == MB_YESNOCANCEL)
        SetButtons({{kIdsYes, IDYES}, {kIdsNo, IDNO}, {kIdsCancel, IDCANCEL}}, 3);
    else if (set == MB_YESNO)
        SetButtons({{kIdsYes, IDYES}, {kIdsNo, IDNO}}, -1);
    else if (set == MB_RETRYCANCEL)
        SetButtons({{kIdsRetry, IDRETRY}, {kIdsCancel, IDCANCEL}}, 2);
    else if (set >= 6 && set <= 8)
        custom(set - 5);
    else
        // A box without buttons could not be closed: it gets an OK button.
        SetButtons({{kIdsOk, IDOK}}, 1);
}

// Labels are measured when the dialog opens, so a new one must be set before DoModal.
void zafMessageBox::SetButtonText(int index, UINT stringId) {
    if (index >= 0 && index < kButtons)
        m_buttonTexts[index] = ResourceText(stringId);
}

// The cast keeps the low 16 bits: a -1 from the dialog would reach the caller as 0xFFFF.
uint16_t zafMessageBox::DoModal(CWnd* parent) {
    zafMessageBoxDialog dialog(*this, parent);
    return static_cast<uint16_t>(dialog.DoModal());
}
