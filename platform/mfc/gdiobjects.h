#pragma once

// Drawing objects. Each deletes the object it holds.

#include "platform/gdi/gdi.h"
#include "platform/kernel/resourcelibrary.h"
#include "platform/mfc/cstring.h"
#include "platform/mfc/handlemap.h"

class CDC;

class CGdiObject : public CObject {
public:
    virtual BOOL DeleteObject() = 0;
};

template <typename Handle, typename Object>
class GdiObject : public HandleWrapper<Handle, Object, CGdiObject> {
public:
    ~GdiObject() override { GdiObject::DeleteObject(); }

    BOOL DeleteObject() override { return this->m_handle && ::DeleteObject(this->Detach()); }
    BOOL CreateStockObject(int which) { return this->Attach(static_cast<Handle>(GetStockObject(which))); }
    int GetObject(int size, void* description) const { return ::GetObject(this->m_handle, size, description); }

protected:
    // Takes a new object over; one that cannot be kept is deleted.
    BOOL Adopt(Handle created) {
        if (this->Attach(created))
            return TRUE;
        ::DeleteObject(created);
        return FALSE;
    }
    static void Require(BOOL created) {
        if (!created)
            throw CResourceException();
    }
};

// A member function that makes the object with the system function of its name.
#define AFX_CREATE(name)                                             \
    template <typename... Arguments>                                 \
    BOOL name(Arguments&&... arguments) {                            \
        return Adopt(::name(std::forward<Arguments>(arguments)...)); \
    }

class CPen : public GdiObject<HPEN, CPen> {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { Require(CreatePen(style, width, color)); }
    AFX_CREATE(CreatePen)
    AFX_CREATE(CreatePenIndirect)
};

class CBitmap : public GdiObject<HBITMAP, CBitmap> {
public:
    AFX_CREATE(CreateBitmap)
    BOOL CreateCompatibleBitmap(const CDC* dc, int width, int height);
    BOOL LoadBitmap(LPCSTR name) { return Adopt(::LoadBitmap(AfxGetResourceHandle(), name)); }
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(LOWORD(id))); }
    AFX_FORWARD(m_handle, GetBitmapBits)
    AFX_FORWARD(m_handle, SetBitmapBits)
};

class CBrush : public GdiObject<HBRUSH, CBrush> {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { Require(CreateSolidBrush(color)); }
    AFX_CREATE(CreateSolidBrush)
    AFX_CREATE(CreateHatchBrush)
    AFX_CREATE(CreateBrushIndirect)
    BOOL CreatePatternBrush(const CBitmap* pattern) { return Adopt(::CreatePatternBrush(pattern->GetSafeHandle())); }
};

class CFont : public GdiObject<HFONT, CFont> {
public:
    AFX_CREATE(CreateFont)
    AFX_CREATE(CreateFontIndirect)
};

class CPalette : public GdiObject<HPALETTE, CPalette> {
public:
    AFX_CREATE(CreatePalette)
    AFX_FORWARD(m_handle, GetPaletteEntries)
    AFX_FORWARD(m_handle, SetPaletteEntries)
    AFX_FORWARD(m_handle, ResizePalette)
    AFX_FORWARD(m_handle, GetNearestPaletteIndex)
};

class CRgn : public GdiObject<HRGN, CRgn> {
public:
    AFX_CREATE(CreateRectRgn)
    AFX_CREATE(CreateRectRgnIndirect)
    AFX_CREATE(CreateEllipticRgn)
    AFX_CREATE(CreatePolygonRgn)
    int CombineRgn(const CRgn* first, const CRgn* second, int mode) const {
        return ::CombineRgn(m_handle, first->m_handle, second ? second->m_handle : nullptr, mode);
    }
    AFX_FORWARD(m_handle, SetRectRgn)
    AFX_FORWARD(m_handle, OffsetRgn)
    AFX_FORWARD(m_handle, GetRgnBox)
    AFX_FORWARD(m_handle, PtInRegion)
    AFX_FORWARD(m_handle, RectInRegion)
};

// The handle of a wrapper that may be missing.
template <typename Wrapper>
auto SafeHandle(const Wrapper* wrapper) {
    return wrapper ? wrapper->GetSafeHandle() : nullptr;
}
