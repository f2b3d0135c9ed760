// Every screen of the navigator library composed as the navigator frame draws it, for 16 and for 256 colours: the
// tab band and strip, the frames, the heading, the frame's buttons and the screen's pictures, buttons and texts.
// With TALDOR_SHOTS=<directory> each is kept as wendar97-<screen>-class<2|4>.png. The texts must fit their places.

#include "foundation/textgeometry.h"
#include "platform/display/surface.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/codepage.h"
#include "platform/win/constants.h"
#include "tests/resources/support/navigatorlibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

class ShotSurface : public DrawingSurface {
public:
    ShotSurface(int width, int height) : m_surface(width, height, 0), m_visible(m_surface.Bounds()) {}

    PixelView Pixels() override { return {m_surface.Row(0), m_surface.Width(), m_surface.Height(), m_surface.Width()}; }
    POINT Origin() override { return {0, 0}; }
    const Region& VisibleRegion() override { return m_visible; }
    void Dirtied(const RECT&) override {}

    Surface& Picture() { return m_surface; }

private:
    Surface m_surface;
    Region m_visible;
};

int Integer(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

RECT Inflated(RECT rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

bool IsEmpty(const RECT& rect) {
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// One screen composed in one colour class.
class Composer {
public:
    Composer(const NavigatorLibrary& library, bool deep)
        : m_library(library),
          m_deep(deep),
          m_frame(*library.Template(90)),
          m_surface(std::make_shared<ShotSurface>(m_frame.cx, m_frame.cy)) {
        m_dc = CreateSurfaceDC(m_surface);
        for (const zafDlgControlRecord* control : ControlsOf(m_frame)) {
            const std::string kind = ClassOf(*control);
            const RECT rect = {control->x, control->y, control->x + control->cx, control->y + control->cy};
            if (kind == "TABBAR")
                m_tabBar = rect;
            else if (kind == "TOPICHEADING")
                m_heading = rect;
            else if (kind == "DIALOGAREA")
                m_area = rect;
            else if (kind == "FRAMESIZE")
                m_frameSize = m_deep ? SIZE{control->cx, control->cy} : SIZE{3, 3};
            else if (kind == "DIALOGMARGIN")
                m_margin = {control->cx, control->cy};
            else if (kind == "TOPICMARGIN")
                m_topicMargin = {control->cx, control->cy};
        }
    }
    ~Composer() { DeleteDC(m_dc); }

    COLORREF Color(uint16_t id, bool pair = true) const {
        COLORREF color = 0;
        ParseColor(m_library.String(pair && m_deep ? id + 1 : id), color);
        return color & 0xFFFFFF;
    }

    HFONT Font(uint16_t face, uint16_t size, int weight) const {
        const int height = static_cast<int16_t>(Integer(m_library.String(size)) * Integer(m_library.String(128))) / 72;
        return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, m_library.String(face).c_str());
    }

    // A picture's cell at a point, clipped, its transparent colour left out.
    void Draw(uint16_t id, int x, int y, int cellWidth = 0, int cellHeight = 0, int column = 0, int row = 0,
              RECT clip = {0, 0, 1 << 15, 1 << 15}, std::optional<COLORREF> transparent = kMagenta) {
        const auto picture = m_library.LoadPicture(id);
        ASSERT_TRUE(picture) << id;
        cellWidth = cellWidth ? cellWidth : picture->width;
        cellHeight = cellHeight ? cellHeight : picture->height;
        Surface& target = m_surface->Picture();
        for (int v = 0; v < cellHeight; ++v) {
            for (int u = 0; u < cellWidth; ++u) {
                const COLORREF color = picture->At(column * cellWidth + u, row * cellHeight + v);
                const int tx = x + u, ty = y + v;
                if ((transparent && color == *transparent) || tx < std::max<int>(clip.left, 0) ||
                    ty < std::max<int>(clip.top, 0) || tx >= std::min<int>(clip.right, target.Width()) ||
                    ty >= std::min<int>(clip.bottom, target.Height()))
                    continue;
                target.Row(ty)[tx] = PixelFromColor(color);
            }
        }
    }

    // Tiles a part of a picture over a rectangle from its top-left corner.
    void Tile(uint16_t id, RECT source, RECT target) {
        if (IsEmpty(source) || IsEmpty(target))
            return;
        const int w = source.right - source.left, h = source.bottom - source.top;
        const auto picture = m_library.LoadPicture(id);
        ASSERT_TRUE(picture) << id;
        for (int y = target.top; y < target.bottom; y += h) {
            for (int x = target.left; x < target.right; x += w)
                Draw(id, x - source.left, y - source.top, 0, 0, 0, 0,
                     {std::max<LONG>(x, target.left), std::max<LONG>(y, target.top),
                      std::min<LONG>(x + w, target.right), std::min<LONG>(y + h, target.bottom)},
                     std::nullopt);
        }
    }

    void Fill(const RECT& rect, COLORREF color) { FillSolidRect(m_dc, rect, color); }

    // The 3-D frame around a rectangle, outside it, cut from a border picture.
    void DrawFrame(uint16_t id, RECT r, bool raised) {
        if (IsEmpty(r))
            return;
        const int fw = m_frameSize.cx, fh = m_frameSize.cy;
        const auto picture = m_library.LoadPicture(id);
        ASSERT_TRUE(picture);
        const int W = picture->width, H = picture->height;
        const RECT o = Inflated(r, fw, fh);
        const RECT top = {o.left, o.top, r.right, r.top}, bottom = {r.left, r.bottom, o.right, o.bottom};
        const RECT left = {o.left, r.top, r.left, r.bottom}, right = {r.right, r.top, o.right, r.bottom};
        if (!m_deep) {
            const RECT sTop = {fw, 0, W - fw, fh}, sLeft = {0, fh, fw, H - fh}, sBottom = {fw, H - fh, W - fw, H},
                       sRight = {W - fw, fh, W, H - fh};
            Tile(id, sTop, raised ? top : bottom);
            Tile(id, sBottom, raised ? bottom : top);
            Tile(id, sLeft, raised ? left : right);
            Tile(id, sRight, raised ? right : left);
            const RECT corner = raised ? RECT{W - fw, 0, W, fh} : RECT{0, H - fh, fw, H};
            Tile(id, corner, {r.right, o.top, o.right, r.top});
            Tile(id, corner, {o.left, r.bottom, r.left, o.bottom});
            return;
        }
        const RECT sTop = {fw, 0, W - 2 * fw, fh}, sLeft = {0, fh, fw, H - fh}, sBottom = {fw, H - fh, W - 2 * fw, H},
                   sRight = {W - 2 * fw, fh, W - fw, H - fh};
        Tile(id, sTop, raised ? bottom : top);
        Tile(id, sBottom, raised ? top : bottom);
        Tile(id, sLeft, raised ? right : left);
        Tile(id, sRight, raised ? left : right);
        const RECT squares[4] = {{o.left, o.top, r.left, r.top},
                                 {r.right, o.top, o.right, r.top},
                                 {o.left, r.bottom, r.left, o.bottom},
                                 {r.right, r.bottom, o.right, o.bottom}};
        const RECT raisedSources[4] = {
            {W - fw, 0, W, fh}, {W - fw, fh, W, 2 * fh}, {W - fw, 2 * fh, W, 3 * fh}, {W - fw, 3 * fh, W, 4 * fh}};
        const RECT sunkenSources[4] = {
            {0, 0, fw, fh}, {W - 2 * fw, 0, W - fw, fh}, {0, H - fh, fw, H}, {W - 2 * fw, H - fh, W - fw, H}};
        for (int i = 0; i < 4; ++i)
            Tile(id, raised ? raisedSources[i] : sunkenSources[i], squares[i]);
    }

    void PaintFrame(uint16_t screen, std::optional<RECT> primary = std::nullopt, RECT secondary = {}) {
        const int width = m_frame.cx, height = m_frame.cy;
        const uint16_t outer = m_deep ? 111 : 109, inner = m_deep ? 110 : 108;
        Fill({0, 0, width, height}, Color(178));
        // The frame's background: the outer picture's middle, tiled, and a raised frame around it.
        const auto innerPicture = m_library.LoadPicture(inner);
        RECT source = Inflated({0, 0, innerPicture->width, innerPicture->height}, -m_frameSize.cx, -m_frameSize.cy);
        if (m_deep)
            source.right -= m_frameSize.cx;
        const RECT target = Inflated({0, m_tabBar.bottom, width, height}, -m_frameSize.cx, -m_frameSize.cy);
        Tile(outer, source, target);
        DrawFrame(outer, target, true);

        // The tabs: the strip, the selected tab of the screen's step, the checks of the steps before it.
        const int step = StepOf(screen);
        Draw(m_deep ? 116 : 115, m_tabBar.left, m_tabBar.top + 2, 0, 0, 0, 0, m_tabBar,
             m_library.LoadPicture(m_deep ? 116 : 115)->table[0]);
        const uint16_t tabs[6] = {120, 125, 130, 135, 140, 150};
        for (int done = 1; done < step; ++done)
            Draw(m_deep ? 118 : 117, m_tabBar.left + (done - 1) * 103 + 75, m_tabBar.top + 2 + 2, 20, 20, 0);
        if (step > 0)
            Draw(tabs[step - 1] + (m_deep ? 1 : 0), m_tabBar.left + (step - 1) * 103, m_tabBar.top + 1);

        // The page's frame, its area and the heading.
        m_primary = primary.value_or(m_area);
        DrawFrame(inner,
                  {std::min(m_heading.left, m_primary.left), m_heading.top, std::max(m_heading.right, m_primary.right),
                   m_primary.bottom},
                  false);
        DrawFrame(inner, secondary, false);
        if (m_deep)
            Tile(114, {0, 0, m_library.LoadPicture(114)->width, m_library.LoadPicture(114)->height}, m_primary);
        else
            Fill(m_primary, Color(166));
        if (!IsEmpty(secondary))
            Fill(secondary, RGB(255, 255, 255));
        if (const zafDialogTemplateBuilder* dialog = m_library.Template(screen))
            PaintHeading(std::string(dialog->caption), Color(161), Color(160, false));

        // The frame's buttons on their plates; "go to forms" stands 76 pixels above the page's bottom.
        const uint16_t plates = m_deep ? 113 : 112;
        const auto platePicture = m_library.LoadPicture(plates);
        const int cellHeight = platePicture->height / 4;
        int cell = 0;
        for (int id : {21031, 10018, 8000, 21001}) {
            const zafDlgControlRecord* button = FindControl(m_frame, id);
            const int cellOfButton = cell++;
            if (!button)
                continue;
            const int x = button->x;
            const int y = id == 21001 ? (IsEmpty(secondary) ? m_primary.bottom : secondary.bottom) - 76 : button->y;
            const auto picture = m_library.LoadPicture(m_deep ? button->cy : button->cx);
            const int cells = m_deep ? 4 : 2;
            Draw(plates, x - 9, y + picture->height - 9 - cellOfButton * cellHeight, 0, 0, 0, 0,
                 {x - 9, y + picture->height - 9, x - 9 + platePicture->width, y + picture->height - 9 + 30});
            Draw(m_deep ? button->cy : button->cx, x, y, picture->width / cells, picture->height);
        }
    }

    // The heading's text starts right of the topic margin and three pixels above its rectangle, clipped to it.
    void PaintHeading(const std::string& text, COLORREF textColor, COLORREF background) {
        Fill(m_heading, background);
        const HFONT font = Font(137, 138, 699);
        const HGDIOBJ before = SelectObject(m_dc, font);
        SetTextColor(m_dc, textColor);
        SetBkMode(m_dc, TRANSPARENT);
        const HRGN region = CreateRectRgnIndirect(&m_heading);
        SelectClipRgn(m_dc, region);
        TextOut(m_dc, m_heading.left + m_topicMargin.cx, m_heading.top - 3, text.c_str(),
                static_cast<int>(text.size()));
        SelectClipRgn(m_dc, nullptr);
        DeleteObject(region);
        SelectObject(m_dc, before);
        DeleteObject(font);
        // The mark at the heading's right end is a static window of the control font.
        if (const zafDlgControlRecord* mark = FindControl(m_frame, 21081)) {
            const RECT rect = {mark->x, mark->y, mark->x + mark->cx, mark->y + mark->cy};
            Fill(rect, GetSysColor(COLOR_BTNFACE));
            const HFONT control = Font(129, 130, 699);
            SelectObject(m_dc, control);
            SetTextColor(m_dc, GetSysColor(COLOR_BTNTEXT));
            RECT place = rect;
            DrawText(m_dc, mark->text, -1, &place, DT_CENTER | DT_WORDBREAK);
            SelectObject(m_dc, before);
            DeleteObject(control);
        }
    }

    RECT Place(const zafDlgControlRecord& item) const {
        const int x = m_primary.left + m_margin.cx + item.x, y = m_primary.top + m_margin.cy + item.y;
        return {x, y, x + item.cx, y + item.cy};
    }

    // The screen's items; failures of fit are reported by the caller's checks.
    void PaintScreen(uint16_t screen, std::vector<std::string>& faults) {
        const zafDialogTemplateBuilder& dialog = *m_library.Template(screen);
        const auto buttons = m_library.ButtonPictures(80);
        for (const zafDlgControlRecord* item : ControlsOf(dialog)) {
            const RECT place = Place(*item);
            const std::string kind = ClassOf(*item);
            if (kind == "DIBBMP") {
                const uint16_t id = m_deep && item->cy ? item->cy : item->cx;
                Draw(id, place.left, place.top, 0, 0, 0, 0, m_primary);
                const auto picture = m_library.LoadPicture(id);
                const RECT drawn = {place.left, place.top, place.left + picture->width, place.top + picture->height};
                if (drawn.right > m_primary.right || drawn.bottom > m_primary.bottom)
                    faults.push_back(std::to_string(screen) + ": a picture leaves the page");
            } else if (kind == "BUTTON") {
                PaintButton(screen, *item, place, buttons, faults);
            }
        }
        // The statics: ordinary ones in the first font, 21111 in the third, the last 21110 in the second.
        const zafDlgControlRecord* title = nullptr;
        for (const zafDlgControlRecord* item : ControlsOf(dialog)) {
            if (ClassOf(*item) != "STATIC")
                continue;
            if (item->id == 21110)
                title = item;
            else
                PaintStatic(*item, item->id == 21111 ? Font(139, 140, 699) : Font(129, 133, 399), faults, screen);
        }
        if (title)
            PaintStatic(*title, Font(135, 136, 699), faults, screen);
    }

    void PaintButton(uint16_t screen, const zafDlgControlRecord& item, const RECT& place,
                     const std::vector<ButtonPicture>& list, std::vector<std::string>& faults) {
        const bool ownPicture = (screen == 101 && (item.id == 1020 || item.id == 1030)) ||
                                (screen == 113 && item.id >= 401 && item.id <= 404);
        if (ownPicture) {
            const auto picture = m_library.LoadPicture(item.cx);
            Draw(item.cx, place.left, place.top, picture->width / 2, picture->height);
            return;
        }
        uint16_t id = 0;
        RECT caption = {};
        int columns = 2, rows = 1;
        if (item.style & 0x02) {
            id = m_deep ? 63 : 62;
            columns = m_deep ? 5 : 2;
        } else if (item.style & 0x04) {
            id = m_deep ? 61 : 60;
            columns = m_deep ? 6 : 2;
        } else {
            auto entry = std::find_if(list.begin(), list.end(), [&](const ButtonPicture& each) {
                return static_cast<unsigned>(each.rect.right - each.rect.left) >= static_cast<unsigned>(item.cx);
            });
            if (entry == list.end())
                entry = list.end() - 1;
            id = m_deep ? entry->high : entry->low;
            caption = entry->rect;
            rows = 2;
        }
        const auto picture = m_library.LoadPicture(id);
        const int cellWidth = picture->width / columns;
        Draw(id, place.left, place.top, cellWidth, picture->height / rows);
        if (place.left + cellWidth > m_primary.right)
            faults.push_back(std::to_string(screen) + ": button " + std::to_string(item.id) + " leaves the page");
        if (IsEmpty(caption))
            caption = {picture->width / columns + 4, 0, item.cx, item.cy};
        const RECT box = {place.left + caption.left, place.top + caption.top, place.left + caption.right,
                          place.top + caption.bottom};
        const HFONT font = Font(129, 133, 399);
        const HGDIOBJ before = SelectObject(m_dc, font);
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, Color(176, false));
        const std::string text(item.text);
        RECT measure = box;
        DrawText(m_dc, text.c_str(), -1, &measure, DT_SINGLELINE | DT_CALCRECT);
        if (measure.right - measure.left > box.right - box.left)
            faults.push_back(std::to_string(screen) + ": the caption of " + std::to_string(item.id) + " is too wide");
        RECT drawn = box;
        DrawText(m_dc, text.c_str(), -1, &drawn, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        SelectObject(m_dc, before);
        DeleteObject(font);
    }

    void PaintStatic(const zafDlgControlRecord& item, HFONT font, std::vector<std::string>& faults, uint16_t screen) {
        const RECT place = Place(item);
        const HGDIOBJ before = SelectObject(m_dc, font);
        SetBkMode(m_dc, TRANSPARENT);
        const DWORD align = item.style & 0x0F;
        UINT format = DT_EXPANDTABS | DT_EXTERNALLEADING;
        if (align == 1)
            format |= DT_WORDBREAK | DT_CENTER;
        else if (align == 2)
            format |= DT_WORDBREAK | DT_RIGHT;
        else if (align == 12)
            format |= DT_SINGLELINE | DT_VCENTER;
        else if (align == 0)
            format |= DT_WORDBREAK;
        const std::string text(item.text);
        RECT measure = place;
        DrawText(m_dc, text.c_str(), -1, &measure, format | DT_CALCRECT);
        if (measure.bottom > place.bottom || measure.right > place.right)
            faults.push_back(std::to_string(screen) + ": the text of " + std::to_string(item.id) + " \"" +
                             AnsiToUtf8(text.substr(0, 30)) + "\" does not fit its place");
        if (place.right > m_primary.right || place.bottom > m_primary.bottom)
            faults.push_back(std::to_string(screen) + ": a text leaves the page");

        const COLORREF shadow = m_deep ? RGB(0xA5, 0x94, 0x8C) : RGB(0x80, 0x80, 0x80);
        const COLORREF light = m_deep ? RGB(0xF7, 0xEF, 0xEF) : RGB(255, 255, 255);
        COLORREF color = Color(164);
        std::optional<POINT> shadowPass, lightPass = POINT{0, 1};
        switch (item.id) {
        case 21110:
            shadowPass = POINT{-1, -1};
            lightPass = POINT{1, 1};
            color = Color(192);
            break;
        case 21111:
            lightPass = m_deep ? std::optional(POINT{0, 1}) : std::nullopt;
            break;
        case 21112:
        case 21113:
            shadowPass = POINT{0, -1};
            color = Color(item.id == 21112 ? 172 : 174);
            break;
        default:
            break;
        }
        for (const auto& [pass, passColor] : {std::pair(shadowPass, shadow), {lightPass, light}}) {
            if (!pass)
                continue;
            SetTextColor(m_dc, passColor);
            RECT moved = {place.left + pass->x, place.top + pass->y, place.right + pass->x, place.bottom + pass->y};
            DrawText(m_dc, text.c_str(), -1, &moved, format);
        }
        SetTextColor(m_dc, color);
        RECT drawn = place;
        DrawText(m_dc, text.c_str(), -1, &drawn, format);
        SelectObject(m_dc, before);
        DeleteObject(font);
    }

    // The interview page (98) or the findings' page (99) with a question of the shipped kinds.
    void PaintQuestionPage(uint16_t page) {
        const zafDlgControlRecord* areaItem = nullptr;
        for (const zafDlgControlRecord* control : ControlsOf(m_frame))
            if (ClassOf(*control) == "DIALOGAREA")
                areaItem = control;
        const int bottomGap = std::max(0, m_frame.cy - (areaItem->y + areaItem->cy));
        const RECT content = {std::min(m_heading.left, m_area.left), m_heading.top,
                              std::max(m_heading.right, m_area.right),
                              std::max<LONG>(m_area.bottom, m_frame.cy - bottomGap)};
        const int top = content.top + (m_heading.bottom - m_heading.top);
        const RECT primary = {content.left, top, content.right, top + 170};
        RECT secondary = {content.left, primary.bottom + 20, content.right, content.bottom - (page == 98 ? 36 : 0)};
        PaintFrame(page, primary, secondary);
        if (page == 98) {
            PaintHeading("Ehegatte", RGB(255, 255, 255), m_deep ? RGB(0xB5, 0x29, 0x22) : RGB(0x80, 0, 0));
            // The field picture at the left, the question right of it, the sub-area tabs below the form view.
            const uint16_t field = m_deep ? 231 : 230;
            Draw(field, primary.left, primary.top);
            const int left = primary.left + m_library.LoadPicture(field)->width + 6;
            PaintText("Waren Sie 1996 verheiratet?", {left, primary.top + 8, primary.right - 79, primary.top + 30});
            const auto answers = m_library.ButtonPictures(81);
            int x = left;
            for (const char* answer : {"Ja", "Nein"}) {
                const uint16_t id = m_deep ? answers[0].high : answers[0].low;
                const auto picture = m_library.LoadPicture(id);
                Draw(id, x, primary.top + 40, picture->width / 2, picture->height / 2);
                PaintText(answer,
                          {x + answers[0].rect.left, primary.top + 40 + answers[0].rect.top, x + answers[0].rect.right,
                           primary.top + 40 + answers[0].rect.bottom},
                          DT_SINGLELINE | DT_CENTER | DT_VCENTER);
                x += picture->width / 2 + 10;
            }
            const auto check = m_library.LoadPicture(m_deep ? 66 : 65);
            const int checkCells = m_deep ? 5 : 2;
            Draw(m_deep ? 66 : 65, left, primary.top + 84, check->width / checkCells, check->height, checkCells - 1);
            PaintText("Zusammen", {left + 20, primary.top + 84, left + 200, primary.top + 100});
            const auto radio = m_library.LoadPicture(m_deep ? 61 : 60);
            const int radioCells = m_deep ? 6 : 2;
            Draw(m_deep ? 61 : 60, left, primary.top + 108, radio->width / radioCells, radio->height);
            PaintText("Getrennt", {left + 20, primary.top + 108, left + 200, primary.top + 124});
            Draw(m_deep ? 382 : 380, content.left, secondary.bottom);
        } else {
            PaintHeading("Bankverbindung", Color(180), Color(182));
            PaintText("Für Ihre Erstattung braucht das Finanzamt eine Bankverbindung.",
                      {primary.left + 9, primary.top + 8, primary.right - 79, primary.top + 40});
            for (const zafDlgControlRecord* button : ControlsOf(*m_library.Template(99))) {
                const uint16_t id = m_deep ? button->cy : button->cx;
                const auto picture = m_library.LoadPicture(id);
                Draw(id, button->x, button->y, picture->width / 2, picture->height);
            }
        }
        // Back, then Next over it, at one place near the dialog area's right end.
        const int x = primary.left + (primary.right - primary.left) - 74, y = primary.top + 75;
        m_buttonsAt = {x, y};
        for (uint16_t id : {m_deep ? 186 : 185, m_deep ? 181 : 180})
            Draw(id, x, y, m_library.LoadPicture(id)->width / 2, m_library.LoadPicture(id)->height);
    }

    void PaintText(const std::string& utf8, RECT place, UINT format = DT_WORDBREAK) {
        const HFONT font = Font(129, 130, 699);
        const HGDIOBJ before = SelectObject(m_dc, font);
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, Color(164));
        const std::string text = Utf8ToAnsi(utf8);
        DrawText(m_dc, text.c_str(), -1, &place, format);
        SelectObject(m_dc, before);
        DeleteObject(font);
    }

    // Whether a heading's text ends before the mark at the heading's right end.
    bool HeadingFits(const std::string& text) const {
        const HFONT font = Font(137, 138, 699);
        const HGDIOBJ before = SelectObject(m_dc, font);
        SIZE extent = {};
        GetTextExtentPoint(m_dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(m_dc, before);
        DeleteObject(font);
        const zafDlgControlRecord* mark = FindControl(m_frame, 21081);
        const int end = mark ? mark->x : m_heading.right;
        return m_heading.left + m_topicMargin.cx + extent.cx <= end;
    }

    POINT ButtonsAt() const { return m_buttonsAt; }
    COLORREF Pixel(int x, int y) const { return ColorFromPixel(m_surface->Picture().Pixel(x, y)); }

    bool Keep(const std::string& name) {
        const char* directory = std::getenv("TALDOR_SHOTS");
        return !directory || m_surface->Picture().SavePng(std::filesystem::path(directory) / (name + ".png"));
    }

    static int StepOf(uint16_t screen) {
        for (const auto& [step, first, last] :
             {std::tuple(1, 101, 113), {2, 201, 208}, {3, 300, 301}, {4, 401, 404}, {5, 501, 511}, {6, 701, 704}})
            if (screen >= first && screen <= last)
                return step;
        return screen == 98 ? 3 : screen == 99 ? 4 : 0;
    }

private:
    const NavigatorLibrary& m_library;
    bool m_deep;
    const zafDialogTemplateBuilder& m_frame;
    std::shared_ptr<ShotSurface> m_surface;
    HDC m_dc = nullptr;
    RECT m_tabBar = {}, m_heading = {}, m_area = {}, m_primary = {};
    SIZE m_frameSize = {3, 3}, m_margin = {}, m_topicMargin = {};
    POINT m_buttonsAt = {};
};

TEST(Wendar97Screens, EveryScreenComposesWithItsTextsInTheirPlaces) {
    const NavigatorLibrary library;
    ASSERT_TRUE(library.Handle());
    for (bool deep : {false, true}) {
        SetDisplayColors(deep ? DisplayColors::TrueColor : DisplayColors::Sixteen);
        for (uint16_t screen : StepScreens()) {
            std::vector<std::string> faults;
            Composer composer(library, deep);
            composer.PaintFrame(screen);
            composer.PaintScreen(screen, faults);
            const std::string heading(library.Template(screen)->caption);
            EXPECT_TRUE(composer.HeadingFits(heading))
                << screen << ": the heading \"" << AnsiToUtf8(heading) << "\" runs under the mark";
            for (const std::string& fault : faults)
                ADD_FAILURE() << fault << (deep ? " (256 colours)" : " (16 colours)");
            EXPECT_TRUE(composer.Keep("wendar97-" + std::to_string(screen) + (deep ? "-class4" : "-class2")));
        }
    }
}

TEST(Wendar97Screens, TheQuestionPagesCompose) {
    const NavigatorLibrary library;
    ASSERT_TRUE(library.Handle());
    for (bool deep : {false, true}) {
        SetDisplayColors(deep ? DisplayColors::TrueColor : DisplayColors::Sixteen);
        for (uint16_t page : {98, 99}) {
            Composer composer(library, deep);
            composer.PaintQuestionPage(page);
            // Both halves show: Back at the left, Next at the right of their shared place.
            const auto next = library.LoadPicture(deep ? 181 : 180);
            const auto back = library.LoadPicture(deep ? 186 : 185);
            const POINT at = composer.ButtonsAt();
            const int cellWidth = next->width / 2, middle = next->height / 2;
            EXPECT_EQ(composer.Pixel(at.x + cellWidth / 4, at.y + middle), back->At(cellWidth / 4, middle)) << page;
            EXPECT_EQ(composer.Pixel(at.x + cellWidth * 3 / 4, at.y + middle), next->At(cellWidth * 3 / 4, middle))
                << page;
            EXPECT_TRUE(composer.Keep("wendar97-" + std::to_string(page) + (deep ? "-class4" : "-class2")));
        }
    }
}

} // namespace
