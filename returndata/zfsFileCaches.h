#pragma once

#include "returndata/zfdFieldRef.h"
#include "returndata/zfsForm.h"
#include "returndata/zfsImageStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the saves of one product environment keep for the saves after them.
//
// Owner and lifetime: the environment's zfsProductContext makes one with itself and drops it with itself, so a
// return of another environment, or of the next test, never meets what it holds. It has two parts, each kept because
// the save benchmarks show that it pays:
// - `image`: the memory of the largest binary image saved so far, into which the next binary save writes
//   (zfsImageStream) instead of growing a new one by doubling and copying. Nobody reads the bytes it holds.
// - GetTextSave(): what a text save has learnt of the fields whose cell lines it wrote (names, row labels, line
//   heads), for the next forms of the same save. It knows definitions by their address, so it lasts one text save of
//   one form set: BeginTextSave makes it anew, and only that save reads it.
class zfsFileCaches {
public:
    // The head of a cell line, its address up to and with the "=", for one row of one field: made once for all forms
    // whose field has the same name, number and row labels, for the type and display kind of the cell with a value
    // that came first, and made again when a cell of another comes to it. It is copied as a block of kShort bytes,
    // whose first `size` are the head; a longer address is not kept. The shape of the type says how the value is put.
    struct LineHead {
        static constexpr size_t kShort = 32;
        // The type and display kind in one word, with a bit that a head once made has.
        static uint32_t KeyOf(uint8_t type, uint8_t attribute) {
            return uint32_t{1} << 16 | type | uint32_t{attribute} << 8;
        }

        std::array<char, kShort> text{};
        uint32_t key = 0;
        uint8_t size = 0;
        zfdFieldRef::Shape shape = zfdFieldRef::Shape::kShaped;
    };
    // The heads of one field's rows, by row, for its name's number among the names seen (`nameNumbers`), its field
    // number and the first label of its line and one (0 where the rows are not labelled from it, and then only row 0
    // has a head). The name and the label are thus known by numbers and never compared character by character. A
    // map's entries stay where they are made.
    struct FieldHeads {
        static uint64_t KeyOf(uint32_t nameNumber, uint16_t field, int labelLine) {
            return uint64_t{nameNumber} | uint64_t{field} << 32 | static_cast<uint64_t>(labelLine) << 48;
        }
        std::vector<LineHead> rows;
    };
    // The heads found last, by a hash of their key, each place holding the last that came to it, so that a form's
    // fields mostly find theirs without a look into the map. The top bit of a key that is kept is set.
    struct FoundHeads {
        uint64_t key = 0;
        FieldHeads* heads = nullptr;
    };
    // The text and number of names met before, by a hash of the name's bytes, each place holding the last name that
    // came to it.
    struct KnownName {
        uint64_t bytes = 0;
        bool known = false;
        uint32_t number = 0;
        std::string_view text; // in `nameNumbers`
    };
    // What the cell lines know of one field of a definition. The name's text lies in `nameNumbers`, which keeps it.
    struct FieldText {
        bool known = false;
        zccNameKey name;
        std::string_view nameText;
        uint32_t nameNumber = 0;
        zfsForm::RowLabels labels;
        // The first label of the line and one once the labels are made, when the rows are labelled for all forms;
        // else 0.
        int labelLine = 0;
        // The heads of the field's rows for its name, number and labelLine, once a line of it has needed them, and
        // the label line they were found for; `rows` and `rowCount` are those of heads->rows, for the walk.
        FieldHeads* heads = nullptr;
        int headsLine = 0;
        const LineHead* rows = nullptr;
        size_t rowCount = 0;
    };
    // The texts of the fields of a definition, found for its first form of the save; `headsGrown` is the count of
    // heads grown when they were last taken.
    struct DefinitionFields {
        const zfdFormDef* definition = nullptr;
        uint64_t used = 0;
        uint64_t headsGrown = 0;
        std::vector<FieldText> fields;
    };

    static constexpr size_t kFoundHeadsKept = 256;
    static constexpr size_t kNamesKept = 256;
    static constexpr size_t kDefinitionsKept = 8;
    // Rows further down are rare enough to be labelled each time, and have no kept heads.
    static constexpr uint16_t kRowLabelsKept = 1024;

    struct TextSave {
        // The kept texts of the definition's fields, or a cleared place for them, the one used longest ago. The heads
        // of any field may have grown since the texts were taken last, and moved: then the texts take them again.
        std::vector<FieldText>& FieldsOf(const zfdFormDef* definition);

        std::unordered_map<uint64_t, FieldHeads> fieldHeads;
        std::array<FoundHeads, kFoundHeadsKept> foundHeads{};
        // A name never leaves the table during the save, so that its number never stands for another.
        std::unordered_map<std::string, uint32_t> nameNumbers;
        std::array<KnownName, kNamesKept> knownNames{};
        // The labels of rows, by the first label of their line and the row; a label is never empty.
        std::array<std::vector<std::string>, 256> rowLabels;
        // The count of the times that the heads of a field have grown, and of the definitions' uses.
        uint64_t headsGrown = 0;
        uint64_t definitionsUsed = 0;
        std::array<DefinitionFields, kDefinitionsKept> definitionFields{};
    };

    void BeginTextSave() { m_textSave = std::make_unique<TextSave>(); }
    TextSave& GetTextSave() {
        if (!m_textSave)
            BeginTextSave();
        return *m_textSave;
    }

    zfsImageStream::Memory image;

private:
    std::unique_ptr<TextSave> m_textSave;
};
