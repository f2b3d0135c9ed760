// Reads the field and line statements of a form.

#include "tools/formc/passes.h"

#include <algorithm>

namespace formc {
namespace {

// The decimal words count on from kDecimal1, and ScaleOfType turns the distance from kDecimal1
// back into a number of decimal places, so the two must change together. A type that has no word
// here can be written as a number, which ReadFieldType accepts.
constexpr Spelling<uint8_t> kTypeWords[] = {
    {"one_of", zfdFieldType::kOneChoiceGroup},
    {"any_of", zfdFieldType::kSeveralChoiceGroup},
    {"check", zfdFieldType::kCheckMark},
    {"date", zfdFieldType::kDate},
    {"day_month", zfdFieldType::kDayMonth},
    {"month_year", zfdFieldType::kMonthYear},
    {"text", zfdFieldType::kText},
    {"id_number", zfdFieldType::kIdNumber},
    {"short_id", zfdFieldType::kShortIdNumber},
    {"integer", zfdFieldType::kInteger},
    {"money", zfdFieldType::kAmount},
    {"amount", zfdFieldType::kWholeAmount},
    {"decimal1", zfdFieldType::kDecimal1},
    {"decimal2", zfdFieldType::kDecimal1 + 1},
    {"decimal3", zfdFieldType::kDecimal1 + 2},
    {"decimal4", zfdFieldType::kDecimal1 + 3},
    {"decimal5", zfdFieldType::kDecimal1 + 4},
    {"decimal6", zfdFieldType::kDecimal1 + 5},
    {"decimal7", zfdFieldType::kDecimal1 + 6},
    {"decimal8", zfdFieldType::kDecimal8},
    {"phone", zfdFieldType::kPhoneNumber},
    {"link", zfdFieldType::kLink},
    {"button", zfdFieldType::kButton},
};

constexpr Spelling<uint16_t> kFlagWords[] = {
    {"round_up", zfdFieldRecord::kRoundUp},     {"round_down", zfdFieldRecord::kRoundDown},
    {"summable", zfdFieldRecord::kSummable},    {"itemized", zfdFieldRecord::kItemized},
    {"print_zero", zfdFieldRecord::kPrintZero},
};

// So many records of 14 bytes still fit one block.
constexpr size_t kMaxFields = 4000;

// Reads one option. Options take effect in the order written: "output" clears the input bit and
// "flags" adds bits, so the later of the two decides that bit. The field's type must be set before
// the call, because "min" and "max" are read with its number of decimal places.
void ReadFieldOption(Arguments& arguments, Field& field) {
    if (arguments.At(Token::Kind::Text))
        field.description = arguments.Text();
    else if (const auto flag = AcceptOneOf(arguments, kFlagWords))
        field.flags |= *flag;
    else if (arguments.Accept("output"))
        field.flags &= ~zfdFieldRecord::kInput;
    else if (arguments.Accept("hidden"))
        field.hidden = true;
    else if (arguments.Accept("flags"))
        field.flags |= arguments.U16();
    else if (arguments.Accept("attribute"))
        field.attribute = arguments.U8();
    else if (arguments.Accept("extra"))
        field.extraValue = arguments.U16();
    else if (arguments.Accept("min"))
        field.minimum = arguments.Scaled(ScaleOfType(field.type));
    else if (arguments.Accept("max"))
        field.maximum = arguments.Scaled(ScaleOfType(field.type));
    else if (arguments.Accept("length"))
        field.maxLength = arguments.U16();
    else if (arguments.Accept("help"))
        field.helpFlags = arguments.U8();
    else if (arguments.Accept("opens"))
        field.opens = ReadTarget(arguments);
    else
        arguments.Expected("an option of a field");
}

// A choice with a single text uses it both as the value and as what is shown. The flag is set even
// when the body has no entries; CheckField then rejects the field.
void ReadChoices(const Statement& statement, Field& field) {
    for (const Statement& entry : statement.Body()) {
        Arguments arguments(entry, 0);
        arguments.Expect("choice");
        Choice choice;
        choice.value = arguments.Text();
        choice.display = arguments.AtEnd() ? choice.value : arguments.Text();
        arguments.End();
        field.choices.push_back(std::move(choice));
    }
    field.flags |= zfdFieldRecord::kHasChoiceList;
}

// Runs when the whole statement has been read, because options may come in any order and a
// conflict shows only once both sides are known. A minimum equal to the maximum passes, and a
// limit without its counterpart is not compared.
void CheckField(const Statement& statement, const Field& field) {
    if ((field.flags & zfdFieldRecord::kRoundUp) && (field.flags & zfdFieldRecord::kRoundDown))
        statement.Fail("field " + field.name + " cannot round both up and down");
    if (field.minimum && field.maximum && *field.minimum > *field.maximum)
        statement.Fail("minimum of field " + field.name + " is above its maximum");
    if (field.secondPart && field.attribute != 0)
        statement.Fail("a field of the second part has no attribute");
    if (statement.body && field.choices.empty())
        statement.Fail("field " + field.name + " has an empty list of choices");
}

// Numbers fields and lines from 1 in the order they are read, which leaves 0 free to mean no line
// or no group head. A field's number is its place in the form's list plus one, so fields must only
// ever be appended.
class FieldReader {
public:
    explicit FieldReader(Definition& form) : m_form(form) {}

    void Read(const Statement& statement) {
        if (statement.Keyword() == "field") {
            ReadField(statement, 0);
        } else if (statement.Keyword() == "line") {
            ReadLine(statement);
        } else {
            // The statement takes no arguments. It holds for all fields and lines read after it,
            // and nothing switches back to the first part.
            Arguments(statement).End();
            m_secondPart = true;
        }
    }

private:
    void ReadField(const Statement& statement, uint16_t line) {
        Arguments arguments(statement, 0);
        arguments.Expect("field");
        Field field;
        field.name = arguments.Name();
        if (m_form.FindField(field.name))
            statement.Fail("field " + field.name + " is defined twice");
        if (m_form.fields.size() >= kMaxFields)
            statement.Fail("form " + m_form.name + " has too many fields");
        field.where = statement.Where();
        field.index = static_cast<uint16_t>(m_form.fields.size() + 1);
        field.line = line;
        field.secondPart = m_secondPart;
        field.type = ReadFieldType(arguments);
        field.flags = line ? zfdFieldRecord::kInput | zfdFieldRecord::kOnLine : zfdFieldRecord::kInput;
        while (!arguments.AtEnd() && !arguments.At("="))
            ReadFieldOption(arguments, field);
        // Nothing after the equals sign is read here; the formula keeps the reader at its present
        // place. Options must therefore stand before the sign. A field with a formula loses the
        // input bit even if "flags" has set it.
        if (arguments.Accept("=")) {
            field.formula = arguments;
            field.flags &= ~zfdFieldRecord::kInput;
        }
        if (statement.body)
            ReadChoices(statement, field);
        CheckField(statement, field);
        // This has to come before the push, because HeadOfNextCheckBox takes the last field in the
        // list for the one just before the check box.
        if (field.type == zfdFieldType::kCheckMark)
            field.head = HeadOfNextCheckBox(statement, line);
        m_form.fields.push_back(std::move(field));
    }

    // The program takes the nearest head before a check box for its group, however far back that is.
    uint16_t HeadOfNextCheckBox(const Statement& statement, uint16_t line) const {
        const auto& fields = m_form.fields;
        const auto head = std::find_if(fields.rbegin(), fields.rend(), [](const Field& f) { return f.IsGroupHead(); });
        // Without any head before it, a check box belongs to no group.
        if (head == fields.rend())
            return 0;
        // With a one_of as field 1 and a check as field 2, another check gets head 1. If field 3
        // is a text, a check after it fails: the nearest head is still field 1, but the field
        // before is neither that head nor a check box. A head on another line, or off the line,
        // fails too.
        if (head->line != line ||
            (fields.back().index != head->index && fields.back().type != zfdFieldType::kCheckMark))
            statement.Fail("a check box must follow the head of its group (one_of or any_of) or another check box");
        return head->index;
    }

    void ReadLine(const Statement& statement) {
        Arguments arguments(statement);
        Line line;
        line.name = arguments.Name();
        // Only names that are not empty must be unique, so a form can have several lines without a
        // name.
        if (!line.name.empty() && m_form.FindLine(line.name))
            statement.Fail("line " + line.name + " is defined twice");
        line.index = static_cast<uint16_t>(m_form.lines.size() + 1);
        line.secondPart = m_secondPart;
        // Columns go into the same list as all other fields, so a line is a range of field
        // numbers. After four fields, a line with two columns runs from 5 to 6; one without
        // columns would run from 5 to 4, which the check below catches.
        line.firstField = static_cast<uint16_t>(m_form.fields.size() + 1);
        // The columns are read before the line's own arguments, because "sort" and "continued"
        // refer to fields that must be in the list by then. The line itself is appended last, so
        // until then its columns carry the number of a line that is not yet in the form's list.
        for (const Statement& column : statement.Body())
            ReadField(column, line.index);
        line.lastField = static_cast<uint16_t>(m_form.fields.size());
        if (line.lastField < line.firstField)
            statement.Fail("line " + line.name + " has no fields");

        arguments.Expect("rows");
        // "unlimited" is stored as the highest row count allowed, so writing that number means the
        // same.
        line.rows = arguments.Accept("unlimited")
                        ? zfdLineRecord::kUnlimitedRows
                        : static_cast<uint16_t>(arguments.Integer(1, zfdLineRecord::kUnlimitedRows));
        while (!arguments.AtEnd())
            ReadLineOption(arguments, line);
        m_form.lines.push_back(std::move(line));
    }

    void ReadLineOption(Arguments& arguments, Line& line) {
        if (arguments.Accept("label")) {
            const std::string label = arguments.Text();
            // The size counts bytes, so a character that takes more than one byte in the source is
            // refused.
            if (label.size() != 1)
                arguments.Fail("the label of the first row is one character");
            line.label = label.front();
        } else if (arguments.Accept("continued")) {
            // The program looks a line's continuation form up under the line's first field.
            std::optional<Target>& opens = m_form.fields[line.firstField - 1u].opens;
            // The place may be taken by the column's own "opens" option or by an earlier
            // "continued" of the same line.
            if (opens)
                arguments.Fail("the first field of a continued line cannot open another form");
            opens = ReadTarget(arguments);
        } else if (arguments.Accept("sort")) {
            // This is the field's number in the form, not its place within the line; 0 means that
            // no field to sort by was given.
            line.sortField = m_form.ReadFieldOn(line, arguments).index;
        } else if (arguments.Accept("removable")) {
            line.removable = true;
        } else if (arguments.Accept("framed")) {
            line.framed = true;
        } else if (arguments.Accept("title")) {
            line.title = arguments.Text();
        } else if (arguments.Accept("continuation_title")) {
            line.continuationTitle = arguments.Text();
        } else {
            arguments.Expected("an option of a line");
        }
    }

    Definition& m_form;
    bool m_secondPart = false;
};

} // namespace

uint8_t ReadFieldType(Arguments& arguments) {
    return arguments.At(Token::Kind::Number) ? arguments.U8() : ExpectOneOf(arguments, kTypeWords, "a type");
}

// Gives the number of decimal places: 2 for "money", 3 for "decimal3" (kDecimal1 + 2, less
// kDecimal1, plus 1), and 0 for types that have none, such as "amount" and "integer".
int ScaleOfType(uint8_t type) {
    if (type == zfdFieldType::kAmount)
        return 2;
    return type >= zfdFieldType::kDecimal1 && type <= zfdFieldType::kDecimal8 ? type - zfdFieldType::kDecimal1 + 1 : 0;
}

void DeclareFields(Definition& form) {
    FieldReader reader(form);
    // The three keywords are taken in one call because their order among each other matters: it
    // decides the numbers of the fields and which of them fall into the second part.
    for (const Statement* statement : form.Take({"field", "line", "second_part"}))
        reader.Read(*statement);
}

} // namespace formc
