// The order in which the cursor visits a form's fields, and the exceptions to it.

#include "formdefs/zfsLineBlockView.h"
#include "tools/formc/passes.h"
#include "tools/formc/records.h"

namespace formc {
namespace {

using Position = std::pair<uint16_t, uint16_t>; // field, row

// Collects the five parts that zfsLineBlockView.h describes.
class FieldOrder {
public:
    // Both answer false when a position is listed already.
    bool AddPosition(Position position) {
        const auto [field, row] = position;
        // An entry's number is its place in m_entries, counted from 0, so it is taken before the
        // push. The entry stays in the list even when the emplace below finds a repeat, so after a
        // false answer the order must not be encoded; AddWrittenOrder fails in that case.
        const size_t entry = m_entries.size();
        m_entries.push_back(Words({field, row}));
        // Row 0 stands for a position written without a row. Field 5 alone and row 2 of field 5
        // are therefore different positions, kept in different maps.
        if (row == 0)
            return m_byField.emplace(field, Words({field, entry})).second;
        return m_byRow.emplace(position, Words({field, row, entry})).second;
    }

    bool AddGroup(uint16_t line, const std::vector<uint16_t>& columns) {
        // The group's entry is pushed only after the loop, so m_entries.size() is already its
        // number here. With two entries before it, a group of fields 7 and 8 records {7, 2, 0} and
        // {8, 2, 1}. A field can be a column of one group only.
        for (size_t column = 0; column < columns.size(); ++column) {
            if (!m_byColumn.emplace(columns[column], Words({columns[column], m_entries.size(), column})).second)
                return false;
        }
        m_entries.push_back(Words({zfsLineBlockView::kGroupMarker, m_groups.size()}));
        m_groups.push_back(ByteWriter().U16(line).Append(NumberList(columns)).Data());
        return true;
    }

    Bytes Encode() const {
        return PartsAtOffsets({RecordList(m_entries), IndexedRecordList(m_groups), SortedList(m_byField),
                               SortedList(m_byRow), SortedList(m_byColumn)},
                              Words({zfsLineBlockView::kFormatWord}));
    }

private:
    std::vector<Bytes> m_entries;
    std::vector<Bytes> m_groups;
    // The maps serve twice: a failed emplace reveals a repeat, and iteration gives ascending keys
    // in whatever order the source lists the positions.
    std::map<uint16_t, Bytes> m_byField;
    std::map<Position, Bytes> m_byRow;
    std::map<uint16_t, Bytes> m_byColumn;
};

Position ReadPosition(const Definition& form, Arguments& arguments) {
    const Field& field = form.ReadField(arguments);
    if (!arguments.Accept("["))
        return {field.index, 0};
    if (!field.line)
        arguments.Fail("field " + field.name + " has no rows");
    const auto row = static_cast<uint16_t>(arguments.Integer(1, form.LineOf(field).rows));
    arguments.Expect("]");
    return {field.index, row};
}

// A list in parentheses replaces the line's visible columns, and its order becomes the order of
// the columns in the group. Empty parentheses fail just as a line without visible columns does.
bool ReadGroup(const Definition& form, Arguments& arguments, FieldOrder& order) {
    const Line& line = form.ReadLine(arguments);
    std::vector<uint16_t> columns = form.VisibleColumns(line);
    if (arguments.Accept("(")) {
        columns.clear();
        while (!arguments.Accept(")"))
            columns.push_back(form.ReadFieldOn(line, arguments).index);
    }
    if (columns.empty())
        arguments.Fail("line " + line.name + " has no column to visit");
    return order.AddGroup(line.index, columns);
}

void AddWrittenOrder(const Definition& form, const Statement& statement, FieldOrder& order) {
    Arguments arguments(statement);
    while (!arguments.AtEnd()) {
        const bool added = arguments.Accept("line") ? ReadGroup(form, arguments, order)
                                                    : order.AddPosition(ReadPosition(form, arguments));
        if (!added)
            arguments.Fail("a position is listed twice in the order");
    }
    arguments.End();
}

void AddDeclarationOrder(const Definition& form, FieldOrder& order) {
    // A line enters the order once, as a group, when the loop meets its first field, even if that
    // field is hidden. With field 1, a line of fields 2 to 4 and field 5, the entries are field 1,
    // the group and field 5.
    for (const Field& field : form.fields) {
        if (!field.line && field.IsVisible())
            order.AddPosition({field.index, 0});
        if (field.line && form.LineOf(field).firstField == field.index) {
            const std::vector<uint16_t> columns = form.VisibleColumns(form.LineOf(field));
            if (!columns.empty())
                order.AddGroup(field.line, columns);
        }
    }
}

// field, row, next field, next row
void AddExceptions(Definition& form) {
    std::map<Position, Bytes> exceptions;
    for (const Statement* statement : form.Take({"after"})) {
        Arguments arguments(*statement);
        const Position from = ReadPosition(form, arguments);
        arguments.Expect("goto");
        const Position to = ReadPosition(form, arguments);
        arguments.End();
        // A position has at most one successor, though several positions may lead to the same one.
        if (!exceptions.emplace(from, Words({from.first, from.second, to.first, to.second})).second)
            statement->Fail("this position has a successor already");
    }
    if (!exceptions.empty())
        form.AddBlock(zfdBlockType::kOrderExceptions, SortedList(exceptions));
}

} // namespace

void CompileFieldOrder(Definition& form) {
    FieldOrder order;
    const std::vector<const Statement*> statements = form.Take({"order"});
    for (const Statement* statement : statements)
        AddWrittenOrder(form, *statement, order);
    // Any order statement, even one without positions, switches the declaration order off, and
    // visible fields it leaves out are not added. Several statements continue one list.
    if (statements.empty())
        AddDeclarationOrder(form, order);
    form.AddBlock(zfdBlockType::kFieldOrder, order.Encode());
    AddExceptions(form);
}

} // namespace formc
