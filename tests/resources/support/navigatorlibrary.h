#pragma once

// The shipped navigator library, opened as the program opens it, and readers of what it holds.

#include "foundation/zccLibrary.h"
#include "uikit/zafDialogTemplateBuilder.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The screens of the six steps, in order.
std::vector<uint16_t> StepScreens();

struct ScreenLinks {
    uint16_t next = 0;
    uint16_t previous = 0;
    uint16_t spare = 0;
};

// An 8-bit picture as the resource compiler writes it: its size, its colour table and the colour of each pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> table;
    std::vector<COLORREF> pixels; // top row first

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::set<COLORREF> Colors() const { return {pixels.begin(), pixels.end()}; }
};

// One entry of a button picture list: the two pictures and where the caption goes.
struct ButtonPicture {
    uint16_t low = 0;
    uint16_t high = 0;
    RECT rect = {};
};

class NavigatorLibrary {
public:
    // Opens WENDAR97.DLL from the build's program directory under the name the program's string 1543 gives.
    NavigatorLibrary();

    HINSTANCE Handle() const { return m_library->Handle(); }
    // Null when the template is missing or not whole. The template lives as long as this object.
    const zafDialogTemplateBuilder* Template(uint16_t id) const;
    std::optional<ScreenLinks> Links(uint16_t screen) const;
    std::optional<Picture> LoadPicture(uint16_t id) const;
    std::string String(uint16_t id) const;
    // Empty when the list is malformed.
    std::vector<ButtonPicture> ButtonPictures(uint16_t id) const;

private:
    std::unique_ptr<zccLibrary> m_library;
    mutable std::map<uint16_t, std::unique_ptr<zafDialogTemplateBuilder>> m_templates;
};

// The control's class as its name ("BUTTON", "STATIC", "DIBBMP", ...).
std::string ClassOf(const zafDlgControlRecord& control);
std::vector<const zafDlgControlRecord*> ControlsOf(const zafDialogTemplateBuilder& dialog);
const zafDlgControlRecord* FindControl(const zafDialogTemplateBuilder& dialog, int id);
