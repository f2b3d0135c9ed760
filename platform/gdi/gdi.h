#pragma once

// The graphics device interface: device contexts, drawing objects, text, shapes, bitmaps and palettes.
// Printing adds printer.h. Coordinates are logical unless a comment says otherwise. A text length of -1 stands
// for a text that ends with a zero byte. Every call refuses a handle that is not (or no longer) of its kind.

#include "platform/gdi/gditypes.h"

#include <span>

// Objects

HGDIOBJ GetStockObject(int which);
inline HBRUSH GetStockBrush(int which) {
    return static_cast<HBRUSH>(GetStockObject(which));
}
inline HPEN GetStockPen(int which) {
    return static_cast<HPEN>(GetStockObject(which));
}
inline HFONT GetStockFont(int which) {
    return static_cast<HFONT>(GetStockObject(which));
}

// Answers the object of the same kind that was selected before. Regions go through SelectClipRgn.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
template <typename Tag>
Tag* SelectObject(HDC dc, Tag* object) {
    return static_cast<Tag*>(SelectObject(dc, static_cast<HGDIOBJ>(object)));
}
// A context in which the object is still selected goes on drawing with it. Stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
BOOL IsGDIObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);
// Fills a LOGPEN, LOGBRUSH, LOGFONT or BITMAP, or a WORD with a palette's entry count; answers the bytes filled.
int GetObject(HGDIOBJ object, int size, void* description);
// Objects and contexts that have been created and not deleted; for tests that look for leaks.
int CountGdiObjects();

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* description);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);
HBRUSH CreateBrushIndirect(const LOGBRUSH* description);
HFONT CreateFontIndirect(const LOGFONT* description);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                 LPCSTR faceName);

// Keeps an object selected for a scope.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() { SelectObject(m_dc, m_previous); }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Device contexts

// A memory context for the screen (null) or the given device; it starts with a monochrome bitmap of one pixel.
HDC CreateCompatibleDC(HDC dc);
// For a printer; the driver "DISPLAY" gives a context that answers for the screen but draws nowhere.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* mode);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A negative level counts back from the last save.
BOOL RestoreDC(HDC dc, int level);
int GetDeviceCaps(HDC dc, int index);

// What the screen claims to be. It always draws in true colour. The default is TrueColor.
enum class DisplayColors { Sixteen, Palette256, TrueColor };
void SetDisplayColors(DisplayColors colors);

// The setters answer the previous value.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int SetStretchBltMode(HDC dc, int mode);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
// In device coordinates.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous = nullptr);

// Mapping

int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous = nullptr);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous = nullptr);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous = nullptr);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous = nullptr);
BOOL SetWindowExtEx(HDC dc, int cx, int cy, SIZE* previous = nullptr);
BOOL SetViewportExtEx(HDC dc, int cx, int cy, SIZE* previous = nullptr);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);

// Regions and clipping. Regions are in device coordinates. The int results are NULLREGION, SIMPLEREGION,
// COMPLEXREGION or RGN_ERROR.

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
void SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN result, HRGN first, HRGN second, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);

// The context keeps a copy; null ends the clipping.
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* box);
BOOL RectVisible(HDC dc, const RECT* rect);
BOOL PtVisible(HDC dc, int x, int y);

// Lines, shapes and fills. A line leaves out its last point.

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous = nullptr);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// CLR_INVALID outside the clipping region.
COLORREF GetPixel(HDC dc, int x, int y);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// These take a system colour plus one as a brush, too.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
// Drawing it twice removes it.
void DrawFocusRect(HDC dc, const RECT* rect);
// Fills with a colour and leaves the context's state alone.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
// A frame of one unit: the top and left edges in one colour, the bottom and right ones in the other.
void DrawBevel(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);

// Text

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length, const int* advances);
BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, SIZE* extent);
// The width in the low word, the height in the high one.
DWORD GetTextExtent(HDC dc, LPCSTR text, int length);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
BOOL GetCharWidth(HDC dc, UINT first, UINT last, int* widths);
// Widens (or narrows) every blank so that `breakCount` of them add up to `extra`. Extents include it.
int SetTextJustification(HDC dc, int extra, int breakCount);
// Answers the height of the text. Changes the rectangle only with DT_CALCRECT.
int DrawText(HDC dc, LPCSTR text, int length, RECT* rect, UINT format);
// No stops: one every eight average characters; one stop: repeated. Both answer as GetTextExtent does.
LONG TabbedTextOut(HDC dc, int x, int y, LPCSTR text, int length, int stopCount, const int* stops, int stopOrigin);
DWORD GetTabbedTextExtent(HDC dc, LPCSTR text, int length, int stopCount, const int* stops);

// With a face name: each style of that face, if it is installed. With null: one style of every face.
// The callback ends the walk by answering 0.
using FONTENUMPROC = int (*)(const ENUMLOGFONT* font, const TEXTMETRIC* metrics, int fontType, LPARAM data);
int EnumFontFamilies(HDC dc, LPCSTR face, FONTENUMPROC callback, LPARAM data);

// Bitmaps. A device bitmap is monochrome (1 = white, rows padded to 16 bits, leftmost pixel in the top bit) or
// has 32 bits per pixel. Between the two a blit converts with the colour context's text and background colours.

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop);

// Device-independent bitmaps of 1, 4, 8, 24 or 32 bits per pixel. The caller vouches that the colour table and
// the bits are as long as the header says; compressed bits are biSizeImage long.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage);
// The source rectangle counts its rows from the bottom of a bottom-up picture.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, UINT firstRow,
                      UINT rowCount, const void* bits, const BITMAPINFO* info, UINT usage);
// From the bytes of a bitmap resource (header, colour table, bits), all of them checked.
HBITMAP CreateBitmapFromPackedDib(std::span<const uint8_t> dib);

// Palettes

HPALETTE CreatePalette(const LOGPALETTE* description);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background);
// The number of system palette entries that changed; 0 on a screen without a palette.
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT first, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT first, UINT count, const PALETTEENTRY* entries);
BOOL ResizePalette(HPALETTE palette, UINT count);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
COLORREF GetNearestColor(HDC dc, COLORREF color);
UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries);
UINT SetSystemPaletteUse(HDC dc, UINT use);

// Fonts

// Has the installed fonts looked up on a thread of their own, so that the first text waits less; the program's start
// calls it. Without it the first text looks them up.
void StartReadingFontConfiguration();

// System colours

COLORREF GetSysColor(int index);
// A stock brush that always paints in the current colour.
HBRUSH GetSysColorBrush(int index);
// Only changes the table; telling the windows is the window manager's part.
void SetSysColor(int index, COLORREF color);
