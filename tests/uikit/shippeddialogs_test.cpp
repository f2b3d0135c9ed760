// Every dialog template the program ships, laid out as the user sees it, by the dialog manager and by the template
// builder of a window that hosts a template itself: no text is wider or taller than the control that shows it, and no
// two controls overlap.

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/kernel/templates.h"
#include "platform/mfc/gdiobjects.h"
#include "platform/win/dialog.h"
#include "platform/win/paint.h"
#include "platform/win/win.h"
#include "tests/platform/win/support/user.h"
#include "uikit/zafDialogTemplateBuilder.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

LRESULT Untouched(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::vector<WORD> ShippedDialogIds() {
    std::vector<WORD> ids;
    for (UINT id = 1; id < 0x10000; ++id) {
        if (!ResourceBytes(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_DIALOG).empty())
            ids.push_back(static_cast<WORD>(id));
    }
    return ids;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

// The room a control gives its text, in its own coordinates, and how the text is laid out there.
struct TextRoom {
    RECT rect;
    UINT format;
};

// Empty for a control whose text is not shown.
std::optional<TextRoom> RoomOf(std::string_view className, DWORD style, const RECT& client) {
    if (EqualsIgnoringCase(className, "BUTTON")) {
        switch (style & 0x0F) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: {
            // Inside the outline and the two rings of the bevel.
            const int inset = ((style & 0x0F) == BS_DEFPUSHBUTTON ? 2 : 1) + 2;
            return TextRoom{{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset},
                            DT_SINGLELINE};
        }
        case BS_GROUPBOX:
            return TextRoom{{client.left + 8, client.top, client.right - 8, client.bottom}, DT_SINGLELINE};
        case BS_OWNERDRAW:
            return std::nullopt;
        default:
            // Check boxes and radio buttons: the mark and its gap come first.
            return TextRoom{{client.left + 16, client.top, client.right, client.bottom}, DT_SINGLELINE};
        }
    }
    if (EqualsIgnoringCase(className, "STATIC")) {
        const DWORD kind = style & 0x0F;
        if (kind > SS_RIGHT && kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP)
            return std::nullopt;
        const UINT wraps = kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP ? 0 : DT_WORDBREAK;
        return TextRoom{client, wraps | (style & SS_NOPREFIX ? DT_NOPREFIX : 0)};
    }
    return std::nullopt;
}

// Empty when the text fits, else what is wrong.
std::string CheckText(std::string_view className, DWORD style, const RECT& client, const std::string& text,
                      HFONT font) {
    const std::optional<TextRoom> room = RoomOf(className, style, client);
    if (!room || text.empty())
        return {};
    const HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT needed{0, 0, RectWidth(room->rect), 0};
    DrawText(dc, text.c_str(), -1, &needed, DT_CALCRECT | room->format);
    SelectObject(dc, previous);
    DeleteDC(dc);
    if (RectWidth(needed) <= RectWidth(room->rect) && RectHeight(needed) <= RectHeight(room->rect))
        return {};
    return "\"" + text + "\" needs " + std::to_string(RectWidth(needed)) + " x " + std::to_string(RectHeight(needed)) +
           " pixels, has " + std::to_string(RectWidth(room->rect)) + " x " + std::to_string(RectHeight(room->rect));
}

std::string CheckText(HWND control) {
    return CheckText(ClassOf(control), GetWindowStyle(control), GetClientRect(control), GetWindowText(control),
                     reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT)));
}

// Children of a dialog that overlap each other, by their window rectangles; a group box holds others.
bool Overlap(HWND one, HWND other) {
    const auto isGroup = [](HWND control) {
        return EqualsIgnoringCase(ClassOf(control), "BUTTON") && (GetWindowStyle(control) & 0x0F) == BS_GROUPBOX;
    };
    if (isGroup(one) || isGroup(other))
        return false;
    const RECT a = GetWindowRect(one);
    const RECT b = GetWindowRect(other);
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

class ShippedDialogs : public testing::Test {
protected:
    ShippedDialogs() {
        // The auditor's window makes the controls of these classes itself; here they stand as plain windows, so
        // that its template is laid out and checked as the others are.
        for (const char* name : {"RVBANNER", "RVHELPTEXTVIEW"}) {
            WNDCLASS fields;
            fields.lpfnWndProc = DefWindowProc;
            fields.lpszClassName = name;
            RegisterClass(&fields);
        }
        m_host = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    }
    ~ShippedDialogs() override { DestroyWindow(m_host); }

    // Shown: a child template in a window of its own, a popup over the host.
    HWND Open(WORD id) {
        const HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(id), m_host, Untouched);
        if (dialog) {
            ShowWindow(dialog, SW_SHOWNORMAL);
            m_user.Settle();
        }
        return dialog;
    }

    User m_user;
    HWND m_host = nullptr;
};

TEST_F(ShippedDialogs, EveryTextFitsItsControlAndNoControlsOverlap) {
    const std::vector<WORD> ids = ShippedDialogIds();
    ASSERT_GE(ids.size(), 10u);
    for (WORD id : ids) {
        const HWND dialog = Open(id);
        ASSERT_NE(dialog, nullptr) << "template " << id;
        KeepScreenshot("dialog-" + std::to_string(id), dialog);
        std::vector<HWND> controls;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // Hidden statics only keep texts for the dialog's code.
            if (GetWindowStyle(child) & WS_VISIBLE)
                controls.push_back(child);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(CheckText(controls[i]), "") << "template " << id << ", control " << GetDlgCtrlID(controls[i]);
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i], controls[j]))
                    << "template " << id << ": controls " << GetDlgCtrlID(controls[i]) << " and "
                    << GetDlgCtrlID(controls[j]);
        }
        DestroyWindow(dialog);
    }
}

// A window that hosts a template's controls itself (the error list) lays them out with the template builder, whose
// base width is the whole pixels of the average letter, in a font that it makes as the dialog manager would.
TEST(ShippedTemplatesInAHost, EveryButtonTextFitsItsButton) {
    for (WORD id : ShippedDialogIds()) {
        zccStatus status = kStatusOk;
        zafDialogTemplateBuilder layout(status, id, false, nullptr);
        ASSERT_EQ(status, kStatusOk) << "template " << id;
        if (!layout.pointSize)
            continue;
        CFont font;
        const int height = MulDiv(layout.pointSize, GetDeviceCaps(ScopedDC(nullptr), LOGPIXELSY), 72);
        ASSERT_TRUE(font.CreateFont(-height, 0, 0, 0, layout.style & DS_3DLOOK ? FW_NORMAL : FW_BOLD, 0, 0, 0,
                                    ANSI_CHARSET, 0, 0, 0, 0, layout.faceName));
        ASSERT_EQ(layout.ConvertToPixels(&font), kStatusOk);
        zafDialogTemplateCursor records = layout.Controls();
        for (const zafDlgControlRecord* record = records.First(); record; record = records.Next()) {
            const bool isPushButton = record->classCode == 0x80 && (record->style & 0x0F) <= BS_DEFPUSHBUTTON;
            if (isPushButton && record->style & WS_VISIBLE) {
                EXPECT_EQ(CheckText("BUTTON", record->style, {0, 0, record->cx, record->cy}, std::string(record->text),
                                    static_cast<HFONT>(font.GetSafeHandle())),
                          "")
                    << "template " << id << ", control " << record->id;
            }
        }
    }
}

} // namespace
