#include "platform/kernel/codepage.h"
#include "platform/kernel/reset.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/win/systemclasses.h"
#include "platform/win/windowtree.h"

#include <utility>

using namespace wm;

namespace {

constexpr ATOM kFirstAtom = 0xC000;

struct Registry {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = kFirstAtom;
    bool hasSystemClasses = false;
} registry;

const ResetHook resetClasses(ResetStage::Win, [] { registry = {}; });

std::string NameAsText(LPCSTR name) {
    if (!name)
        return {};
    return IsIntResource(name) ? "#" + std::to_string(HandleNumber(name)) : name;
}

bool IsInUse(const WindowClass& windowClass, const Window& tree) {
    return tree.windowClass.get() == &windowClass ||
           std::ranges::any_of(tree.children, [&](const WindowPtr& child) { return IsInUse(windowClass, *child); });
}

template <typename Handle>
UINT ExchangeHandle(Handle& field, std::optional<UINT> value) {
    return HandleNumber(value ? std::exchange(field, HandleFromNumber<Handle>(*value)) : field);
}

// Gives the word, and replaces it if there is a value.
UINT ExchangeClassWord(HWND handle, int index, std::optional<UINT> value) {
    const WindowPtr window = Find(handle);
    if (!window)
        return 0;
    WNDCLASS& fields = window->windowClass->fields;
    std::vector<UINT>& extra = window->windowClass->extra;
    switch (index) {
    case GCW_HBRBACKGROUND:
        return ExchangeHandle(fields.hbrBackground, value);
    case GCW_HCURSOR:
        return ExchangeHandle(fields.hCursor, value);
    case GCW_HICON:
        return ExchangeHandle(fields.hIcon, value);
    case GCW_HMODULE:
        return HandleNumber(fields.hInstance);
    case GCW_CBWNDEXTRA:
        return fields.cbWndExtra;
    case GCW_CBCLSEXTRA:
        return fields.cbClsExtra;
    case GCW_STYLE:
        return std::exchange(fields.style, value.value_or(fields.style));
    }
    if (index < 0 || index >= std::ssize(extra))
        return 0;
    return std::exchange(extra[index], value.value_or(extra[index]));
}

} // namespace

std::shared_ptr<WindowClass> wm::FindClass(LPCSTR name) {
    if (!std::exchange(registry.hasSystemClasses, true))
        RegisterSystemClasses();
    const std::string text = NameAsText(name);
    for (const auto& windowClass : registry.classes) {
        if (windowClass->atom == HandleNumber(name) || EqualsIgnoringCase(windowClass->name, text))
            return windowClass;
    }
    return nullptr;
}

ATOM RegisterClass(const WNDCLASS* fields) {
    if (!fields->lpszClassName || !fields->lpfnWndProc || fields->cbClsExtra < 0 || fields->cbWndExtra < 0 ||
        FindClass(fields->lpszClassName))
        return 0;
    WindowClass& added = *registry.classes.emplace_back(std::make_shared<WindowClass>());
    added.name = NameAsText(fields->lpszClassName);
    added.menuName = NameAsText(fields->lpszMenuName);
    added.fields = *fields;
    added.fields.lpszClassName = added.name.c_str();
    added.fields.lpszMenuName = added.menuName.empty() ? nullptr : added.menuName.c_str();
    added.extra.resize(fields->cbClsExtra);
    added.atom = registry.nextAtom++ | kFirstAtom;
    return added.atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    const auto windowClass = FindClass(className);
    return windowClass && !IsInUse(*windowClass, Desktop()) && std::erase(registry.classes, windowClass) != 0;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* fields) {
    const auto windowClass = FindClass(className);
    if (windowClass)
        *fields = windowClass->fields;
    return windowClass != nullptr;
}

int GetClassName(HWND handle, LPSTR buffer, int size) {
    const WindowPtr window = Find(handle);
    return CopyToBuffer(window ? window->windowClass->name : "", buffer, size);
}

UINT GetClassWord(HWND window, int index) {
    return ExchangeClassWord(window, index, std::nullopt);
}

UINT SetClassWord(HWND window, int index, UINT value) {
    return ExchangeClassWord(window, index, value);
}
