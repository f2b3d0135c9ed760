#pragma once

// Reads a DIALOG resource into a header and one record per control, for windows that create the controls
// themselves. The layout (every number least significant byte first; the bytes are outside input, since a
// template may come from a navigator library):
//
//     u32  style
//     u8   number of controls
//     i16  x, y, cx, cy (dialog units)
//          menu: 0x00 0xFF and a u16 id, or a zero-terminated name
//          class name, caption: zero-terminated
//     with DS_SETFONT: u16 point size, face name zero-terminated
//   then for each control:
//     i16  x, y, cx, cy
//     u16  id
//     u32  style
//     u8   class: 0x80 BUTTON, 0x81 EDIT, 0x82 STATIC, 0x83 LISTBOX, 0x84 SCROLLBAR, 0x85 COMBOBOX; a byte below
//          0x80 begins a zero-terminated class name; 0x86 and above are no class
//          text: zero-terminated
//     u8   length of the creation data, which follows

#include "foundation/zccCursor.h"
#include "foundation/zccResourceData.h"
#include "platform/mfc/dc.h"

class zafDlgControlRecord : public CObject {
public:
    zafDlgControlRecord() = default;
    zafDlgControlRecord(zccStatus& status, const zafDlgControlRecord& other);

    int16_t x = 0, y = 0, cx = 0, cy = 0; // dialog units, or pixels after ConvertToPixels
    int16_t id = -1;
    DWORD style = 0;
    BYTE classCode = 0; // 0x80 to 0x85, or 0 for a class given by name
    CString className;
    CString text;
};

using zafDialogTemplateCursor = zccPtrArrayCursor<zafDlgControlRecord>;

class zafDialogTemplateBuilder : public zccResourceData {
public:
    zafDialogTemplateBuilder() = default;
    // Reads the template at once when the status is 0, and leaves the outcome in it.
    zafDialogTemplateBuilder(zccStatus& status, UINT templateId, bool convert, HINSTANCE module);
    ~zafDialogTemplateBuilder() override;

    // kStatusBadProgramResource when the resource is missing or its bytes are not a whole template.
    zccStatus Load(UINT templateId, bool convert, HINSTANCE module);
    // The same for bytes at hand.
    zccStatus Parse(ByteSpan bytes);
    // Positions and sizes from dialog units into pixels of the font; without one, of the template's own.
    // kStatusResourceNotFound when the template's font cannot be made.
    zccStatus ConvertToPixels(const CFont* font = nullptr);
    // Positions and sizes for a font whose average letter is u pixels wide and v high.
    void ConvertUnits(uint16_t u, uint16_t v);

    // The first control of that id in template order.
    zafDlgControlRecord* FindControl(int id) const;
    zccStatus SetCaption(const char* text);
    zafDialogTemplateCursor Controls() const { return zafDialogTemplateCursor(m_controls); }
    size_t ControlCount() const { return m_controls.Count(); }

    DWORD style = 0;
    uint8_t controlCount = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    CString caption;
    uint16_t pointSize = 0;
    CString faceName;
    uint16_t menuId = 0;
    CString menuName;
    CString className;

private:
    void Clear();
    zccStatus ParseHeader(ByteReader& in);
    zccStatus ParseControls(ByteReader& in);
    HFONT CreateTemplateFont() const;

    zccPtrArray<zafDlgControlRecord> m_controls;
};
