#pragma once

// What the standard controls have in common.

#include "platform/gdi/gdi.h"
#include "platform/win/windowobject.h"

#include <optional>
#include <string_view>

class Control : public WindowObject {
public:
    using WindowObject::WindowObject;

    // Keeps the font, and has the control drawn again when its text, font or enabled state changes.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A control with many messages splits them among handlers. Each answers nothing for a message not its own.
    using Answer = std::optional<LRESULT>;
    template <typename Self>
    using Handler = Answer (Self::*)(UINT message, WPARAM wParam, LPARAM lParam);

    template <typename Self>
    LRESULT Dispatch(std::initializer_list<Handler<Self>> handlers, UINT message, WPARAM wParam, LPARAM lParam) {
        for (const Handler<Self> handler : handlers) {
            if (const Answer answer = (static_cast<Self*>(this)->*handler)(message, wParam, lParam))
                return *answer;
        }
        return Control::HandleMessage(message, wParam, lParam);
    }

    // Paint covers the whole client area.
    virtual void Paint(HDC dc) = 0;
    virtual void OnFontChanged() {}
    // Who is told of events and asked for colours.
    virtual HWND Owner() const { return GetParent(m_window); }

    bool HasStyle(DWORD bits) const { return (GetWindowStyle(m_window) & bits) != 0; }
    void ChangeStyle(DWORD removed, DWORD added) const;
    bool IsEnabled() const { return IsWindowEnabled(m_window); }
    HFONT Font() const { return m_font ? m_font : GetStockFont(SYSTEM_FONT); }
    TEXTMETRIC FontMetrics() const;
    void Invalidate() const;
    // False when the owner destroyed the control in answer.
    bool Notify(UINT code) const;
    // Selects the font, lets the owner set the colours (a CTLCOLOR_ kind), and answers the background's brush.
    HBRUSH PrepareColors(HDC dc, UINT kind) const;
    // The argument of LB_SETTABSTOPS or EM_SETTABSTOPS, in pixels.
    std::vector<int> TabStopsFromMessage(WPARAM count, LPARAM stops) const;
    void DrawLabel(HDC dc, std::string_view text, RECT rect, UINT format) const;

private:
    HFONT m_font = nullptr;
};

// An index in a message parameter; -1 may come as 16 or as all bits set.
inline int IndexFromParam(WPARAM parameter) {
    return parameter == 0xFFFF ? -1 : static_cast<int>(parameter);
}

inline std::string_view TextFromParam(LPARAM parameter) {
    return parameter ? reinterpret_cast<LPCSTR>(parameter) : "";
}

template <typename Record>
LPARAM ParamFromPointer(const Record* record) {
    return reinterpret_cast<LPARAM>(record);
}

bool IsKeyDown(int key);

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr char kComboListClassName[] = "ComboLBox";
