#include "tools/resc/compiler.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/module.h"
#include "platform/win/constants.h"
#include "tools/resc/pictures.h"

namespace resc {

namespace {

// A control statement that stands for a class and its usual style.
struct ControlKind {
    std::string_view statement;
    const char* className;
    bool hasText;
    DWORD style;
};

constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", true, SS_LEFT | WS_GROUP},
    {"CTEXT", "STATIC", true, SS_CENTER | WS_GROUP},
    {"RTEXT", "STATIC", true, SS_RIGHT | WS_GROUP},
    {"ICON", "STATIC", true, SS_ICON},
    {"PUSHBUTTON", "BUTTON", true, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", "BUTTON", true, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", "BUTTON", true, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", "BUTTON", true, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"RADIOBUTTON", "BUTTON", true, BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", "BUTTON", true, BS_AUTORADIOBUTTON},
    {"GROUPBOX", "BUTTON", true, BS_GROUPBOX},
    {"EDITTEXT", "EDIT", false, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", "LISTBOX", false, LBS_NOTIFY | WS_BORDER},
    {"COMBOBOX", "COMBOBOX", false, WS_TABSTOP},
    {"SCROLLBAR", "SCROLLBAR", false, SBS_HORZ},
};

using FlagNames = std::map<std::string, unsigned>;

const FlagNames kMenuFlags = {{"CHECKED", MF_CHECKED},     {"GRAYED", MF_GRAYED}, {"INACTIVE", MF_DISABLED},
                              {"MENUBREAK", MF_MENUBREAK}, {"HELP", MF_HELP},     {"MENUBARBREAK", MF_MENUBARBREAK}};

const FlagNames kAcceleratorFlags = {
    {"VIRTKEY", AcceleratorTemplate::kVirtualKey}, {"ASCII", 0},
    {"NOINVERT", AcceleratorTemplate::kNoInvert},  {"SHIFT", AcceleratorTemplate::kShift},
    {"CONTROL", AcceleratorTemplate::kControl},    {"ALT", AcceleratorTemplate::kAlt}};

class Parser {
public:
    explicit Parser(Lexer& script) : m_script(script), m_next(script.Tokens().begin()) {}

    ResourceLibrary Run() {
        while (m_next->kind != Token::Kind::End) {
            if (Accept("STRINGTABLE"))
                StringTable();
            else
                NamedResource();
        }
        return std::move(m_library);
    }

private:
    [[noreturn]] void Expected(const std::string& what) const {
        const bool atEnd = m_next->kind == Token::Kind::End;
        m_next->Fail("expected " + what + ", found " + (atEnd ? "the end" : "'" + AnsiToUtf8(m_next->text) + "'"));
    }

    bool Accept(std::string_view spelling) {
        if (!m_next->Is(spelling))
            return false;
        ++m_next;
        return true;
    }

    void Expect(const std::string& spelling) {
        if (!Accept(spelling))
            Expected("'" + spelling + "'");
    }

    const Token& Take(Token::Kind kind, const std::string& what) {
        if (m_next->kind != kind)
            Expected(what);
        return *m_next++;
    }

    bool AtText() const { return m_next->kind == Token::Kind::Text; }
    std::string Text() { return Take(Token::Kind::Text, "a text in quotes").text; }

    int64_t Operand() {
        if (Accept("-"))
            return -Operand();
        if (!Accept("("))
            return Take(Token::Kind::Number, "a number or a defined symbol").number;
        const int64_t value = Expression(0);
        Expect(")");
        return value;
    }

    int64_t Sum() {
        int64_t value = Operand();
        while (m_next->Is("+") || m_next->Is("-"))
            value += (m_next++)->Is("+") ? Operand() : -Operand();
        return value;
    }

    // The terms add their bits to the start value; NOT takes bits away.
    int64_t Expression(int64_t value) {
        do {
            value = Accept("NOT") ? value & ~Sum() : value | Sum();
        } while (Accept("|"));
        return value;
    }

    int64_t Number(int64_t lowest, int64_t highest, int64_t start = 0) {
        const Token& first = *m_next;
        const int64_t value = Expression(start);
        if (value < lowest || value > highest)
            first.Fail(std::to_string(value) + " is not between " + std::to_string(lowest) + " and " +
                       std::to_string(highest));
        return value;
    }

    WORD Word() { return static_cast<WORD>(Number(-1, UINT16_MAX)); }
    DWORD Style(DWORD start) { return static_cast<DWORD>(Number(0, UINT32_MAX, start)); }

    // A resource's name: a text in quotes or a number. A bare word is a symbol that was never defined.
    std::string Name() { return AtText() ? Text() : '#' + std::to_string(Number(0, UINT16_MAX)); }

    template <typename T>
    void Box(T& box) {
        for (int16_t* value : {&box.x, &box.y, &box.cx, &box.cy}) {
            if (value != &box.x)
                Expect(",");
            *value = static_cast<int16_t>(Number(INT16_MIN, INT16_MAX));
        }
    }

    unsigned Flags(const FlagNames& names) {
        unsigned flags = 0;
        while (Accept(",")) {
            const auto flag = m_next->kind == Token::Kind::Word ? names.find(m_next->text) : names.end();
            if (flag == names.end())
                Expected("an option");
            flags |= flag->second;
            ++m_next;
        }
        return flags;
    }

    template <typename Entry>
    void Block(Entry entry) {
        Expect("BEGIN");
        while (!Accept("END")) {
            if (m_next->kind == Token::Kind::End)
                Expected("'END'");
            entry();
        }
    }

    void Add(const Token& where, LPCSTR type, const std::string& name, ByteSpan data) {
        if (!m_library.Add(type, name.c_str(), data))
            where.Fail("resource " + AnsiToUtf8(name) + " is defined twice");
    }

    void StringTable() {
        Block([this] {
            const Token& first = *m_next;
            const std::string name = '#' + std::to_string(Number(0, UINT16_MAX));
            Accept(",");
            std::string text = Text();
            while (AtText())
                text += Text();
            if (text.size() > kMaxResourceStringLength)
                first.Fail("a string cannot be longer than 255 characters");
            Add(first, RT_STRING, name, AsBytes(text));
        });
    }

    void NamedResource() {
        const Token& first = *m_next;
        const std::string name = Name();
        if (Accept("DIALOG"))
            Add(first, RT_DIALOG, name, EncodeDialog(Dialog()));
        else if (Accept("MENU"))
            Add(first, RT_MENU, name, EncodeMenu(Menu()));
        else if (Accept("ACCELERATORS"))
            Add(first, RT_ACCELERATOR, name, EncodeAccelerators(Accelerators()));
        else if (Accept("BITMAP"))
            Add(first, RT_BITMAP, name, FromFile(BitmapResource));
        else if (Accept("ICON"))
            Add(first, RT_ICON, name, EncodeIcon(FromFile(DecodePng)));
        else if (Accept("CURSOR"))
            Add(first, RT_CURSOR, name, EncodeIcon(Cursor()));
        else if (Accept("RCDATA"))
            Add(first, RT_RCDATA, name, RawData());
        else if (Accept("WAVE"))
            Add(first, "WAVE", name, FromFile(WaveResource));
        else
            Expected("a resource type");
    }

    template <typename Result>
    Result FromFile(Result (*convert)(ByteSpan)) {
        const Token& name = Take(Token::Kind::Text, "a file name in quotes");
        try {
            return convert(AsBytes(m_script.ReadNamedFile(name)));
        } catch (const std::invalid_argument& error) {
            name.Fail(AnsiToUtf8(name.text) + ": " + error.what());
        }
    }

    IconImage Cursor() {
        IconImage image = FromFile(DecodePng);
        Expect(",");
        image.hotSpot.x = static_cast<int>(Number(0, image.width - 1));
        Expect(",");
        image.hotSpot.y = static_cast<int>(Number(0, image.height - 1));
        return image;
    }

    Bytes RawData() {
        if (AtText())
            return FromFile(+[](ByteSpan file) { return Bytes(file.begin(), file.end()); });
        ByteWriter data;
        Block([&] {
            if (AtText())
                data.ZeroTerminated(Text());
            else if (Accept("DWORD"))
                data.U32(static_cast<uint32_t>(Number(INT32_MIN, UINT32_MAX)));
            else if (Accept("BYTE"))
                data.U8(static_cast<uint32_t>(Number(INT8_MIN, UINT8_MAX)));
            else
                data.U16(static_cast<uint32_t>(Number(INT16_MIN, UINT16_MAX)));
            if (!m_next->Is("END"))
                Expect(",");
        });
        return data.Data();
    }

    DialogTemplate Dialog() {
        DialogTemplate dialog;
        dialog.style = WS_POPUPWINDOW;
        Box(dialog);
        while (!m_next->Is("BEGIN"))
            DialogOption(dialog);
        if (!dialog.caption.empty())
            dialog.style |= WS_CAPTION;
        if (!dialog.faceName.empty())
            dialog.style |= DS_SETFONT;
        else if (dialog.style & DS_SETFONT)
            m_next->Fail("DS_SETFONT needs a FONT");
        Block([&] {
            if (dialog.items.size() == DialogTemplate::kMaxItems)
                m_next->Fail("a dialog cannot have more than 255 controls");
            dialog.items.push_back(Accept("CONTROL") ? GeneralControl() : StandardControl());
        });
        return dialog;
    }

    void DialogOption(DialogTemplate& dialog) {
        if (Accept("STYLE")) {
            dialog.style = Style(0);
        } else if (Accept("CAPTION")) {
            dialog.caption = Text();
        } else if (Accept("CLASS")) {
            dialog.className = ClassName();
        } else if (Accept("MENU")) {
            dialog.menu = Name();
        } else if (Accept("FONT")) {
            dialog.pointSize = static_cast<WORD>(Number(1, UINT16_MAX));
            Expect(",");
            dialog.faceName = Text();
        } else {
            Expected("STYLE, CAPTION, CLASS, MENU, FONT or BEGIN");
        }
    }

    // Other first bytes would be read back as the code of a predefined class or of a menu number.
    std::string ClassName() {
        if (AtText() && (m_next->text.empty() || static_cast<unsigned char>(m_next->text.front()) >= 0x80))
            Expected("a class name that starts with an ASCII character");
        return Text();
    }

    DialogItemTemplate GeneralControl() {
        DialogItemTemplate item;
        item.text = Name();
        Expect(",");
        item.id = Word();
        Expect(",");
        item.className = ClassName();
        Expect(",");
        item.style = Style(WS_CHILD | WS_VISIBLE);
        Expect(",");
        Box(item);
        return item;
    }

    DialogItemTemplate StandardControl() {
        const auto* kind = std::find_if(std::begin(kControlKinds), std::end(kControlKinds),
                                        [this](const ControlKind& each) { return m_next->Is(each.statement); });
        if (kind == std::end(kControlKinds))
            Expected("a control or 'END'");
        ++m_next;
        DialogItemTemplate item;
        item.className = kind->className;
        if (kind->hasText) {
            item.text = kind->statement == "ICON" ? Name() : Text();
            Expect(",");
        }
        item.id = Word();
        Expect(",");
        Box(item);
        item.style = kind->style | WS_CHILD | WS_VISIBLE;
        if (Accept(","))
            item.style = Style(item.style);
        return item;
    }

    MenuTemplate Menu() {
        MenuTemplate items;
        Block([&] { items.push_back(MenuItem()); });
        return items;
    }

    MenuItemTemplate MenuItem() {
        MenuItemTemplate item;
        if (Accept("POPUP")) {
            item.text = Text();
            item.flags = static_cast<WORD>(Flags(kMenuFlags) | MF_POPUP);
            item.items = Menu();
        } else if (!Accept("MENUITEM")) {
            Expected("MENUITEM, POPUP or 'END'");
        } else if (Accept("SEPARATOR")) {
            item.flags = MF_SEPARATOR;
        } else {
            item.text = Text();
            Expect(",");
            item.id = Word();
            item.flags = static_cast<WORD>(Flags(kMenuFlags));
        }
        return item;
    }

    std::vector<AcceleratorTemplate> Accelerators() {
        const Token& start = *m_next;
        std::vector<AcceleratorTemplate> table;
        Block([&] {
            const Token& first = *m_next;
            const AcceleratorTemplate entry = Accelerator();
            for (const AcceleratorTemplate& earlier : table) {
                if (earlier.key == entry.key && earlier.flags == entry.flags)
                    first.Fail("this key has a command already");
            }
            table.push_back(entry);
        });
        if (table.empty())
            start.Fail("an accelerator table cannot be empty");
        return table;
    }

    AcceleratorTemplate Accelerator() {
        const Token& key = *m_next;
        if (AtText() && key.text.size() != 1)
            Expected("one character or a key code");
        AcceleratorTemplate entry;
        entry.key = AtText() ? static_cast<unsigned char>(Text().front()) : Word();
        Expect(",");
        entry.command = Word();
        entry.flags = static_cast<BYTE>(Flags(kAcceleratorFlags));
        const bool isVirtual = entry.flags & AcceleratorTemplate::kVirtualKey;
        if (!isVirtual && (entry.flags & (AcceleratorTemplate::kShift | AcceleratorTemplate::kControl)))
            key.Fail("SHIFT and CONTROL need VIRTKEY");
        const bool namesKey = (entry.key >= 'A' && entry.key <= 'Z') || (entry.key >= '0' && entry.key <= '9');
        if (isVirtual && key.kind == Token::Kind::Text && !namesKey)
            key.Fail("a virtual key in quotes is a capital letter or a digit");
        return entry;
    }

    Lexer& m_script;
    std::vector<Token>::const_iterator m_next;
    ResourceLibrary m_library;
};

} // namespace

ResourceLibrary Compile(Lexer& script) {
    return Parser(script).Run();
}

ResourceLibrary Compile(std::string_view script, const std::filesystem::path& path,
                        const std::filesystem::path& includeRoot) {
    Lexer lexer(script, path, includeRoot);
    return Compile(lexer);
}

} // namespace resc
