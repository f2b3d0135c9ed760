#pragma once

// How the system's own window classes keep their state: one object for each window.

#include "platform/win/window.h"

#include <memory>

class WindowObject {
public:
    explicit WindowObject(HWND window) : m_window(window) {}
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;
    virtual ~WindowObject() = default;

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    const HWND m_window;
};

// The window lets go of its object after WM_NCDESTROY.
std::shared_ptr<WindowObject> GetWindowObject(HWND window);
void SetWindowObject(HWND window, std::shared_ptr<WindowObject> object);

// The window procedure of a class whose windows are `Object`s. The object outlives a call in which the window is
// destroyed.
template <typename Object>
LRESULT WindowObjectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<WindowObject> object = GetWindowObject(window);
    if (!object) {
        if (!IsWindow(window))
            return 0;
        object = std::make_shared<Object>(window);
        SetWindowObject(window, object);
    }
    return object->HandleMessage(message, wParam, lParam);
}
