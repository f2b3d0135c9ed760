#pragma once

// What the common dialogs share.

#include "platform/kernel/templates.h"
#include "platform/win/dialog.h"
#include "platform/win/win.h"

class CommonDialog {
public:
    virtual ~CommonDialog() = default;

protected:
    // Builds the dialogs' own templates; positions are dialog units.
    class Layout {
    public:
        Layout(std::string caption, int width, int height);

        Layout& Add(const char* className, std::string text, int id, DWORD style, int x, int y, int width, int height);
        Layout& Label(std::string text, int id, int x, int y, int width) {
            return Add("STATIC", std::move(text), id, SS_LEFTNOWORDWRAP | WS_GROUP, x, y, width, 9);
        }
        Layout& Edit(int id, int x, int y, int width) {
            return Add("EDIT", "", id, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, x, y, width, 12);
        }
        Layout& DropList(int id, int x, int y, int width) {
            return Add("COMBOBOX", "", id, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, width, 80);
        }
        // OK and Cancel, down the right edge.
        Layout& Buttons();
        const DialogTemplate& Template() const { return m_template; }

    private:
        DialogTemplate m_template;
    };

    bool Run(const DialogTemplate& layout, HINSTANCE module, HWND owner);
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessage(Item(id), message, wParam, lParam);
    }
    void AddEntry(int id, UINT message, const std::string& text) const {
        Send(id, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    int Tell(const std::string& text, UINT style = MB_OK) const;
    // Says why an entry is refused, and selects it.
    void Refuse(int editId, const std::string& reason) const;

    HWND m_dialog = nullptr;
};
