#pragma once

#include "platform/gdi/gdi.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

using Picture = std::vector<std::string>;

// A white bitmap in a memory context. Its pictures have a letter for each pixel.
class Canvas {
public:
    Canvas(int width, int height, int depth = 32) : m_size{width, height} {
        SelectObject(m_dc, CreateBitmap(width, height, 1, depth, nullptr));
        PatBlt(m_dc, 0, 0, width, height, WHITENESS);
    }

    explicit Canvas(const Picture& rows) : Canvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())) {
        for (int y = 0; y < m_size.cy; ++y) {
            for (int x = 0; x < m_size.cx; ++x)
                SetPixel(m_dc, x, y, kColors[kLetters.find(rows[y][x])]);
        }
    }

    operator HDC() const { return m_dc; }

    Picture Shown() const {
        SaveDC(m_dc);
        SetMapMode(m_dc, MM_TEXT);
        SetWindowOrgEx(m_dc, 0, 0);
        SetViewportOrgEx(m_dc, 0, 0);
        SelectClipRgn(m_dc, nullptr);
        Picture rows(m_size.cy);
        for (int y = 0; y < m_size.cy; ++y) {
            for (int x = 0; x < m_size.cx; ++x)
                rows[y] += kLetters[std::ranges::find(kColors, GetPixel(m_dc, x, y)) - std::begin(kColors)];
        }
        RestoreDC(m_dc, -1);
        return rows;
    }

    // The bounds of all pixels that are not white.
    RECT Ink() const {
        RECT ink{m_size.cx, m_size.cy, 0, 0};
        int y = 0;
        for (const std::string& row : Shown()) {
            if (const size_t first = row.find_first_not_of('.'); first != std::string::npos)
                ink = {std::min<int>(ink.left, first), std::min(ink.top, y),
                       std::max<int>(ink.right, row.find_last_not_of('.') + 1), y + 1};
            ++y;
        }
        return ink;
    }

private:
    static constexpr std::string_view kLetters = ".#rgb?";
    static constexpr COLORREF kColors[] = {kWhite, kBlack, kRed, kGreen, kBlue};

    SIZE m_size;
    HDC m_dc = CreateCompatibleDC(nullptr);
};

inline HFONT MakeFont(LPCSTR face, int height, int weight = FW_NORMAL, bool isItalic = false, int width = 0) {
    return CreateFont(height, width, 0, 0, weight, isItalic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
}
