/*
 * Turns the bytes of a dialog template into header fields and a list of control records, and
 * scales their coordinates from dialog units to pixels when asked. Load fetches and locks the
 * resource and hands the bytes to Parse, which reads the header first, because it holds the number
 * of controls the second step loops over. One ByteReader runs through both steps, so each field
 * must be read in stored order. Conversion comes last and rewrites the coordinates in place, so a
 * second call would scale pixels again.
 */
#include "uikit/zafDialogTemplateBuilder.h"

#include "uikit/uikitconstants.h"

#include <memory>

namespace {

constexpr uint8_t kMenuByNumber = 0xFF;
constexpr BYTE kFirstClassCode = 0x80;
// The order matters: a class code minus 0x80 is the index here, so 0x82 gives index 2, STATIC. The
// length of the table also sets the first code that is refused, 0x86.
constexpr const char* kClassNames[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
// ConvertToPixels measures this text with a literal length of 52 and divides by 52, so a change
// here must be made there too.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

CString ZeroTerminatedText(ByteReader& in) {
    return CString(std::string(in.ZeroTerminated()).c_str());
}

} // namespace

// CObject is built afresh because MFC does not let it be copied. The incoming status is ignored
// and overwritten, unlike in the builder's constructor, which loads only when it comes in as
// kStatusOk.
zafDlgControlRecord::zafDlgControlRecord(zccStatus& status, const zafDlgControlRecord& other)
    : CObject(),
      x(other.x),
      y(other.y),
      cx(other.cx),
      cy(other.cy),
      id(other.id),
      style(other.style),
      classCode(other.classCode),
      className(other.className),
      text(other.text) {
    status = kStatusOk;
}

zafDialogTemplateBuilder::zafDialogTemplateBuilder(zccStatus& status, UINT templateId, bool convert, HINSTANCE module) {
    if (status == kStatusOk)
        status = Load(templateId, convert, module);
}

zafDialogTemplateBuilder::~zafDialogTemplateBuilder() {
    Clear();
}

void zafDialogTemplateBuilder::Clear() {
    m_controls.DeleteAll();
}

zccStatus zafDialogTemplateBuilder::Load(UINT templateId, bool convert, HINSTANCE module) {
    if (zccResourceData::Load(static_cast<uint16_t>(templateId), RT_DIALOG, module) != kStatusOk)
        return kStatusBadPicture;
    const ByteSpan bytes = Lock();
    if (bytes.empty())
        return kStatusBadPicture;
    // If the conversion below fails, the parsed records stay, still in dialog units, and the
    // status tells the caller.
    zccStatus status = Parse(bytes);
    if (status == kStatusOk && convert)
        status = ConvertToPixels();
    return status;
}

zccStatus zafDialogTemplateBuilder::Parse(ByteSpan bytes) {
    // Records of an earlier template go first, so parsing again replaces them instead of adding to
    // them. After a failure the list is emptied once more, while the header fields keep what was
    // read.
    Clear();
    ByteReader in(bytes);
    zccStatus status = ParseHeader(in);
    if (status == kStatusOk)
        status = ParseControls(in);
    if (status != kStatusOk)
        Clear();
    return status;
}

zccStatus zafDialogTemplateBuilder::ParseHeader(ByteReader& in) {
    style = in.U32();
    controlCount = in.U8();
    x = in.I16();
    y = in.I16();
    cx = in.I16();
    cy = in.I16();
    menuId = 0;
    menuName.Empty();
    // A menu given by number is a four-byte field whose second byte is 0xFF.
    const size_t menuAt = in.Position();
    // Two bytes are read ahead to tell the forms apart. For a name they belong to the text, or to
    // what follows an empty one, so the reader goes back to menuAt before reading it.
    in.U8();
    const uint8_t second = in.U8();
    if (in.Ok() && second == kMenuByNumber) {
        menuId = in.U16();
    } else if (in.Seek(menuAt).Ok()) {
        menuName = ZeroTerminatedText(in);
    }
    className = ZeroTerminatedText(in);
    caption = ZeroTerminatedText(in);
    // Without DS_SETFONT the stream holds neither field; both are reset so that nothing remains
    // from an earlier template.
    pointSize = 0;
    faceName.Empty();
    if (style & DS_SETFONT) {
        pointSize = in.U16();
        faceName = ZeroTerminatedText(in);
    }
    return in.Ok() ? kStatusOk : kStatusBadPicture;
}

zccStatus zafDialogTemplateBuilder::ParseControls(ByteReader& in) {
    for (unsigned i = 0; i < controlCount; ++i) {
        auto record = std::make_unique<zafDlgControlRecord>();
        record->x = in.I16();
        record->y = in.I16();
        record->cx = in.I16();
        record->cy = in.I16();
        record->id = in.I16();
        record->style = in.U32();
        if (!in.Ok() || in.Remaining() == 0)
            return kStatusBadPicture;
        // The position is kept because a byte below 0x80 is already the first letter of the class
        // name, and the reader must return to it.
        const size_t at = in.Position();
        const BYTE code = in.U8();
        if (code >= kFirstClassCode) {
            if (code >= kFirstClassCode + std::size(kClassNames))
                return kStatusBadPicture;
            record->classCode = code;
            record->className = kClassNames[code - kFirstClassCode];
        } else {
            in.Seek(at);
            record->classCode = 0;
            record->className = ZeroTerminatedText(in);
        }
        record->text = ZeroTerminatedText(in);
        // The inner call reads the length byte, and Skip then passes over that many bytes of
        // creation data, which are not kept.
        in.Skip(in.U8());
        if (!in.Ok())
            return kStatusBadPicture;
        // The unique_ptr owns the record until Append has succeeded; only then is it released to
        // the list. On failure it deletes the record itself.
        if (const zccStatus status = m_controls.Append(record.get()); status != kStatusOk)
            return status;
        record.release();
    }
    return kStatusOk;
}

HFONT zafDialogTemplateBuilder::CreateTemplateFont() const {
    HDC screen = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const unsigned perInch = screen ? static_cast<unsigned>(::GetDeviceCaps(screen, LOGPIXELSY)) : 96;
    if (screen)
        ::DeleteDC(screen);
    // Points are 1/72 inch: 8 points at 96 per inch give 768 / 72 = 10, rounded down. A positive
    // height asks GDI for the cell height, and 0 for its default.
    const int height = static_cast<int>(perInch * pointSize / 72u);
    return ::CreateFont(height, 0, 0, 0, 399, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, faceName);
}

zccStatus zafDialogTemplateBuilder::ConvertToPixels(const CFont* font) {
    HFONT own = nullptr;
    // The caller's font is only borrowed. One made here is kept in own as well, and own alone
    // decides what gets deleted on each way out.
    HFONT used = SafeHandle(font);
    if (!used) {
        own = CreateTemplateFont();
        if (!own)
            return kStatusNotCreated;
        used = own;
    }
    HDC screen = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!screen) {
        if (own)
            ::DeleteObject(own);
        return kStatusNotCreated;
    }
    SIZE extent{};
    {
        // The inner block ends the selection before the context and the font are deleted, since
        // GDI does not delete a font that is still selected.
        const ScopedSelection selection(screen, used);
        ::GetTextExtentPoint(screen, kAlphabet, 52, &extent);
    }
    ::DeleteDC(screen);
    if (own)
        ::DeleteObject(own);
    // The average width is that of the 52 letters: an extent of 312 gives 312 / 52 = 6 pixels.
    ConvertUnits(static_cast<uint16_t>(extent.cx / 52), static_cast<uint16_t>(extent.cy));
    return kStatusOk;
}

void zafDialogTemplateBuilder::ConvertUnits(uint16_t u, uint16_t v) {
    // Products in unsigned 16 bits, divisions as shifts, as the program always converted them.
    auto across = [u](int16_t& value) {
        // A horizontal unit is a quarter of the average width: 100 units at u = 6 give 600 >> 2 =
        // 150 pixels.
        value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(value) * u) >> 2);
    };
    auto down = [v](int16_t& value) {
        // A vertical unit is an eighth of the height: 20 units at v = 16 give 320 >> 3 = 40
        // pixels.
        value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(value) * v) >> 3);
    };
    across(x);
    across(cx);
    down(y);
    down(cy);
    for (zafDlgControlRecord* record : m_controls) {
        across(record->x);
        across(record->cx);
        down(record->y);
        down(record->cy);
    }
}

zafDlgControlRecord* zafDialogTemplateBuilder::FindControl(int id) const {
    // Ids are stored as signed 16-bit numbers, so the argument is narrowed the same way: both
    // 65535 and -1 find a record stored as 0xFFFF.
    for (zafDlgControlRecord* record : m_controls)
        if (record->id == static_cast<int16_t>(id))
            return record;
    return nullptr;
}

zccStatus zafDialogTemplateBuilder::SetCaption(const char* text) {
    caption = text ? text : "";
    return kStatusOk;
}
