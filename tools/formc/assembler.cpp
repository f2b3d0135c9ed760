/*
 * Translates handwritten bytecode, one statement at a time, into a routine's code and notes in its
 * usage which fields it reads and writes. A statement holds an optional label, then a declaration,
 * an instruction or raw data. The instruction tables give each opcode a string of operand letters,
 * and ReadOperand reads and emits one operand for each letter, in that order. Names are resolved
 * along the way, except that a jump may name a label placed further down, so labels are checked
 * after the last statement. Many operands also take a plain number, which goes out as written and
 * leaves no trace in the usage.
 */
#include "tools/formc/assembler.h"

#include "tools/formc/instructions.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

// Labels, variables and parameters belong to one body, so each body needs an instance of its own.
// It keeps references to the form and the routine, which must outlive it.
class Assembler {
public:
    Assembler(Definition& form, Routine& routine, zfdCodeKind kind, const std::vector<Parameter>& parameters)
        : m_form(form),
          m_usage(routine.usage),
          m_code(routine.code),
          m_conversion(kind == zfdCodeKind::Conversion || kind == zfdCodeKind::ConversionSubroutine) {
        // A parameter's number is its position, counted from 0. Should two share a name, the later
        // one wins.
        for (size_t i = 0; i < parameters.size(); ++i)
            m_parameters[parameters[i].name] = static_cast<uint16_t>(i);
    }

    void Run(std::span<const Statement> body) {
        for (const Statement& statement : body) {
            // A label may stand alone on its line or in front of an instruction.
            Arguments arguments(statement, 0);
            if (arguments.At(":", 1))
                PlaceLabel(arguments);
            if (!arguments.AtEnd())
                ReadLine(arguments);
            arguments.End();
        }
        // This has to wait for the end of the body, since a label may be used before it is placed.
        // The error points to its first mention.
        for (const auto& [name, label] : m_labels) {
            if (!m_code.IsPlaced(label.first))
                throw CompileError(label.second, "label '" + name + "' is not defined");
        }
    }

private:
    using Numbering = std::map<std::string, uint16_t>;

    void ReadLine(Arguments& arguments) {
        if (arguments.Accept("var")) {
            DeclareVariable(arguments);
        } else if (arguments.Accept("reads")) {
            // "reads" and "writes" emit no code. They record fields that the instructions reach in
            // ways the assembler cannot see, such as by number.
            while (!arguments.AtEnd())
                DeclareInput(arguments);
        } else if (arguments.Accept("writes")) {
            while (!arguments.AtEnd())
                m_usage.Write(m_form.ReadField(arguments));
        } else if (const std::optional<Instruction> instruction = AcceptInstruction(arguments)) {
            m_code.Emit(instruction->opcode);
            for (const char operand : instruction->operands)
                ReadOperand(arguments, operand);
        } else if (const std::optional<Bytes> data = ReadRawData(arguments)) {
            m_code.Instructions().Append(*data);
        } else {
            arguments.Expected("an instruction");
        }
    }

    // The core table is tried first. Which of the two others applies depends on the kind of code,
    // so a field instruction is unknown in a conversion and the reverse.
    std::optional<Instruction> AcceptInstruction(Arguments& arguments) const {
        if (const auto core = AcceptOneOf(arguments, kCoreInstructions))
            return core;
        return m_conversion ? AcceptOneOf(arguments, kConversionInstructions)
                            : AcceptOneOf(arguments, kFieldInstructions);
    }

    void DeclareVariable(Arguments& arguments) {
        const std::string name = arguments.Identifier();
        const uint8_t type = ReadFieldType(arguments);
        // Zero elements means a plain variable, and a count in brackets makes it an array.
        uint16_t elements = 0;
        if (arguments.Accept("[")) {
            elements = arguments.U16();
            arguments.Expect("]");
        }
        if (!m_variables.emplace(name, m_code.AddLocal(type, elements)).second)
            arguments.Fail("'" + name + "' is defined twice");
    }

    void DeclareInput(Arguments& arguments) {
        if (!arguments.At(".", 1)) {
            m_usage.ReadOwn(m_form.ReadField(arguments));
            return;
        }
        // A form or field that is not known here is no error: the pair is kept by name in
        // otherInputs.
        const Target target = ReadTarget(arguments);
        const Definition* other = m_form.FindForm(target.form);
        if (const Field* field = other ? other->FindField(target.member) : nullptr)
            m_usage.ReadOther(m_form, *other, *field);
        else
            m_usage.otherInputs.emplace(target.form, target.member);
    }

    Code::Label ReadLabel(Arguments& arguments) {
        // The place must be taken before Word() moves on, as the order in which the arguments of
        // the call below are evaluated is not fixed. For a label already known, try_emplace keeps
        // the old entry and with it the first place.
        const Location where = arguments.Peek().where;
        return m_labels.try_emplace(arguments.Word(), m_code.NewLabel(), where).first->second.first;
    }

    void PlaceLabel(Arguments& arguments) {
        const Code::Label label = ReadLabel(arguments);
        if (m_code.IsPlaced(label))
            arguments.Fail("label is defined twice");
        m_code.Place(label);
        arguments.Expect(":");
    }

    // A number is written as the target itself; a name is left for the code object to fill in.
    void ReadJumpTarget(Arguments& arguments) {
        if (arguments.At(Token::Kind::Number))
            m_code.Instructions().U16(arguments.U16());
        else
            m_code.AddTarget(ReadLabel(arguments));
    }

    // The rest of the line, behind the number of its entries less those that the count leaves out.
    template <typename ReadEntry>
    void ReadCounted(Arguments& arguments, uint32_t uncounted, ReadEntry readEntry) {
        // The count comes first in the code but is known last, so a zero holds its place. With
        // uncounted 1 and three labels, the count becomes 2 and three targets follow it. The loop
        // asks for at least the uncounted entries, which keeps the subtraction from going below
        // zero.
        ByteWriter& out = m_code.Instructions();
        const size_t countPosition = out.Size();
        out.U16(0);
        uint32_t count = 0;
        for (; !arguments.AtEnd() || count < uncounted; ++count)
            readEntry();
        out.PatchU16(countPosition, count - uncounted);
    }

    static uint16_t ReadNumbered(Arguments& arguments, const Numbering& numbering) {
        if (arguments.At(Token::Kind::Number))
            return arguments.U16();
        const auto found = numbering.find(arguments.Identifier());
        if (found == numbering.end())
            arguments.Fail("unknown variable or parameter");
        return found->second;
    }

    uint16_t ReadOwnField(Arguments& arguments, bool written) {
        if (arguments.At(Token::Kind::Number))
            return arguments.U16();
        const Field& field = m_form.ReadField(arguments);
        if (written)
            m_usage.Write(field);
        else
            m_usage.ReadOwn(field);
        return field.index;
    }

    uint16_t ReadSubroutine(Arguments& arguments) {
        if (arguments.At(Token::Kind::Number))
            return arguments.U16();
        const Routine* called = m_form.calculation.FindSubroutine(arguments.Identifier());
        if (!called)
            arguments.Fail("unknown function");
        // The caller depends on all that the called routine reads and writes. A call by number
        // skips this.
        m_usage.Merge(called->usage);
        return called->number;
    }

    void ReadOperand(Arguments& arguments, char operand) {
        ByteWriter& out = m_code.Instructions();
        switch (operand) {
        case 'b':
            out.U8(arguments.U8());
            break;
        case 'S':
            out.U8(arguments.Accept("source") ? 0 : arguments.Accept("target") ? 1 : arguments.U8());
            break;
        case 'o':
            // The operand may be left out at the end of the line, which gives 0.
            out.U8(arguments.AtEnd() ? 0 : arguments.U8());
            break;
        case '0':
            out.U8(0);
            break;
        case 'w':
            out.U16(arguments.U16());
            break;
        case 'i':
            // Negative numbers keep their two's complement bits: -1 is written as 0xFFFFFFFF.
            out.U32(static_cast<uint32_t>(arguments.Integer(INT32_MIN, INT32_MAX)));
            break;
        case 'd': {
            const Decimal number = arguments.Number();
            out.U32(static_cast<uint32_t>(number.mantissa)).U16(static_cast<uint32_t>(number.scale));
            break;
        }
        case 't':
            out.ZeroTerminated(arguments.Text());
            break;
        case 'c':
            out.U8(ExpectOneOf(arguments, kTruthWords, "true or false"));
            break;
        case 'l':
            ReadJumpTarget(arguments);
            break;
        case 'L':
        case 'D':
            // 'L' counts all its targets, 'D' all but one.
            ReadCounted(arguments, operand == 'D', [&] { ReadJumpTarget(arguments); });
            break;
        case 'B':
            ReadCounted(arguments, 0, [&] { out.U8(arguments.U8()); });
            break;
        case 'v':
        case 'a':
            out.U16(ReadNumbered(arguments, operand == 'v' ? m_variables : m_parameters));
            break;
        case 's':
            out.U16(ReadSubroutine(arguments));
            break;
        case 'n':
            out.Text(PaddedName(arguments.Name()));
            break;
        case 'f':
        case 'F':
            out.U16(ReadOwnField(arguments, operand == 'F'));
            break;
        case 'N':
            if (arguments.At(Token::Kind::Number))
                out.U16(arguments.U16());
            else
                m_code.AddFormIndex(arguments.Name());
            break;
        default:
            // An optional word becomes a flag, 1 if present and 0 if not. A letter without a case
            // of its own ends up here too and is read as "path".
            out.U8(arguments.Accept(operand == 'r' ? "row" : "path"));
        }
    }

    // The operand is the character '0' or '1', not the value 0 or 1.
    static constexpr Spelling<uint8_t> kTruthWords[] = {{"false", '0'}, {"true", '1'}};

    Definition& m_form;
    Usage& m_usage;
    Code& m_code;
    bool m_conversion;
    // Variables and parameters are numbered apart and may share a name, because the operand letter
    // picks the map.
    Numbering m_variables;
    Numbering m_parameters;
    std::map<std::string, std::pair<Code::Label, Location>> m_labels; // with the place of the first mention
};

} // namespace

void Assemble(Definition& form, Routine& routine, zfdCodeKind kind, const std::vector<Parameter>& parameters,
              std::span<const Statement> body) {
    Assembler(form, routine, kind, parameters).Run(body);
}

} // namespace formc
