#pragma once

// The program's one message box. Every question and error report goes through it:
//
//     zafMessageBox box(zccResString(9019), MB_YESNO | MB_ICONQUESTION);
//     if (box.DoModal(nullptr) == IDYES) ...
//
// Style word: bits 0-3 the button set, 4-7 the icon (0x10 stop, 0x20 question, 0x30 exclamation, 0x40
// information), 8-10 the default button (0x400 the fourth, else 0x100 the second, else 0x200 the third), and in
// 12-15 exactly 0x4000 (Ja, Alle, Nein, Abbrechen) or 0x8000 (four buttons with the caller's captions).

#include "foundation/zccString.h"
#include "platform/mfc/wnd.h"

class zafMessageBox {
public:
    static constexpr int kButtons = 4;
    static constexpr uint16_t kYesAllNoCancel = 0x4000;
    static constexpr uint16_t kFourCustom = 0x8000;
    static constexpr uint16_t kYesToAll = 8;
    // What the custom buttons 1 to 4 answer.
    static constexpr uint16_t kFirstCustomResult = 1002;

    // A caption id of -1 takes the application's title, an icon id of -1 the standard icon of the style. With a
    // flag, the box offers "do not show again", which toggles the flag's lowest bit.
    zafMessageBox(zccString text, uint16_t style, int captionId = -1, uint16_t* flag = nullptr, int iconId = -1,
                  int placementMode = 0, int placementReference = 0, int customCaption1 = -1, int customCaption2 = -1,
                  int customCaption3 = -1, int customCaption4 = -1);
    zafMessageBox(const zafMessageBox&) = delete;
    zafMessageBox& operator=(const zafMessageBox&) = delete;
    ~zafMessageBox();

    void SetCaption(const zccString& caption) { m_caption = caption; }
    // Relabels button 0 to 3 with a string of the current resource module; other indexes change nothing.
    void SetButtonText(int index, UINT stringId);
    // The answer of the button chosen. A null parent is the main window.
    uint16_t DoModal(CWnd* parent);

    const zccString& Text() const { return m_text; }
    const zccString& Caption() const { return m_caption; }
    const zccString& CheckBoxText() const { return m_checkBoxText; }
    const zccString& ButtonText(int index) const { return m_buttonTexts[index]; }
    uint16_t ButtonResult(int index) const { return m_results[index]; }
    int ButtonCount() const { return m_buttonCount; }
    int DefaultButton() const { return m_defaultButton; }
    // 1 to 4, or -1 when Esc and closing do nothing.
    int EscapeButton() const { return m_escapeButton; }
    HICON Icon() const { return m_icon; }
    uint16_t* Flag() const { return m_flag; }
    uint16_t Style() const { return m_style; }
    int PlacementMode() const { return m_placementMode; }
    int PlacementReference() const { return m_placementReference; }

private:
    void ChooseButtons(const int customCaptions[kButtons]);
    void SetButtons(std::initializer_list<std::pair<UINT, uint16_t>> buttons, int escape);

    zccString m_text;
    zccString m_caption;
    zccString m_checkBoxText;
    zccString m_buttonTexts[kButtons];
    int m_defaultButton = 0;
    int m_iconId = -1;
    HICON m_icon = nullptr;
    uint16_t* m_flag = nullptr;
    int m_placementMode = 0;
    int m_placementReference = 0;
    uint16_t m_results[kButtons] = {1002, 1003, 1004, 1005};
    uint16_t m_style = 0;
    int m_escapeButton = -1;
    int m_buttonCount = -1;
};
