#include "platform/services/commondialog.h"

CommonDialog::Layout::Layout(std::string caption, int width, int height)
    : m_template{.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                 .x = 24,
                 .y = 24,
                 .cx = static_cast<int16_t>(width),
                 .cy = static_cast<int16_t>(height),
                 .caption = std::move(caption),
                 .pointSize = 8,
                 .faceName = "MS Sans Serif"} {}

CommonDialog::Layout& CommonDialog::Layout::Add(const char* className, std::string text, int id, DWORD style, int x,
                                                int y, int width, int height) {
    m_template.items.push_back({className, std::move(text), static_cast<WORD>(id), style | WS_CHILD | WS_VISIBLE,
                                static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                                static_cast<int16_t>(height)});
    return *this;
}

CommonDialog::Layout& CommonDialog::Layout::Buttons() {
    Add("BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, m_template.cx - 56, 6, 50, 14);
    return Add("BUTTON", "Abbrechen", IDCANCEL, WS_GROUP | WS_TABSTOP, m_template.cx - 56, 24, 50, 14);
}

bool CommonDialog::Run(const DialogTemplate& layout, HINSTANCE module, HWND owner) {
    const auto procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_INITDIALOG) {
            SetWindowLong(dialog, DWL_USER, lParam);
            reinterpret_cast<CommonDialog*>(lParam)->m_dialog = dialog;
        }
        auto* self = reinterpret_cast<CommonDialog*>(GetWindowLong(dialog, DWL_USER));
        return self ? self->Handle(message, wParam, lParam) : FALSE;
    };
    return DialogBoxIndirect(module, layout, owner, procedure, reinterpret_cast<LPARAM>(this)) == IDOK;
}

int CommonDialog::Tell(const std::string& text, UINT style) const {
    return MessageBox(m_dialog, text.c_str(), GetWindowText(m_dialog).c_str(), style | MB_ICONEXCLAMATION);
}

void CommonDialog::Refuse(int editId, const std::string& reason) const {
    Tell(reason);
    SendMessage(m_dialog, WM_NEXTDLGCTL, HandleNumber(Item(editId)), TRUE);
}
