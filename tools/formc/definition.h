#pragma once

// What the compiler knows about the definitions while its passes run.

#include "formdefs/zfdFormSetDef.h"
#include "platform/kernel/bytes.h"
#include "tools/formc/calculation.h"
#include "tools/formc/syntax.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace formc {

// "FORM" or "FORM.MEMBER", where the member is a field or a line.
struct Target {
    std::string form;
    std::string member;
    Location where;
};

Target ReadTarget(Arguments& arguments);

struct Choice {
    std::string value;
    std::string display;
};

struct Field {
    std::string name;
    uint16_t index = 0; // from 1, across both parts of the table
    uint16_t line = 0;  // 0 on no line
    uint16_t head = 0;  // of a check box: the field that heads its group
    bool secondPart = false;
    bool hidden = false;
    uint8_t type = 0;
    uint8_t attribute = 0;
    uint16_t flags = 0;
    uint16_t extraValue = 0;
    std::optional<std::string> description;
    std::optional<int32_t> minimum;
    std::optional<int32_t> maximum;
    std::optional<uint16_t> maxLength;
    std::optional<uint8_t> helpFlags;
    std::vector<Choice> choices;
    std::optional<Target> opens;
    std::optional<Arguments> formula; // at the first token after "="
    Location where;

    bool IsGroupHead() const {
        return type == zfdFieldType::kOneChoiceGroup || type == zfdFieldType::kSeveralChoiceGroup;
    }
    bool IsInput() const { return (flags & zfdFieldRecord::kInput) != 0; }
    // Fields such as __POR__ carry state of the program and are never shown.
    bool IsPseudoField() const { return name.starts_with("__"); }
    // It has a box in the layout and a place in the order of entry.
    bool IsVisible() const { return !hidden && !IsGroupHead() && !IsPseudoField(); }
};

struct Line {
    std::string name;
    uint16_t index = 0; // from 1, across both parts of the table
    uint16_t firstField = 0;
    uint16_t lastField = 0;
    uint16_t rows = 0;
    char label = '1';
    bool secondPart = false;
    bool removable = false;
    bool framed = false;
    uint16_t sortField = 0;
    std::optional<std::string> title;
    std::optional<std::string> continuationTitle;
};

class Project;

// A form or a form set.
class Definition {
public:
    Definition(const Project& project, const Statement& statement);

    // The statements of the body with one of these keywords, in source order. A statement that no pass takes is
    // reported as unknown.
    std::vector<const Statement*> Take(std::initializer_list<std::string_view> keywords);
    // The arguments of a statement that may occur only once.
    std::optional<Arguments> TakeOne(std::string_view keyword);
    void RefuseUntaken() const;

    // Fails when the block is there already or outgrows its 16-bit offsets.
    // A file holds one block of a type for a definition, so the volumes from 1 on go into files of their own.
    void AddBlock(uint16_t type, Bytes data, size_t volume = 0);

    const Field* FindField(std::string_view fieldName) const;
    const Line* FindLine(std::string_view lineName) const;
    // A form of the same set, or else of the set "ALL".
    Definition* FindForm(std::string_view formName) const;
    // These fail at the given place when there is none.
    const Field& GetField(const std::string& fieldName, const Location& where) const;
    const Line& GetLine(const std::string& lineName, const Location& where) const;
    Definition& GetForm(const std::string& formName, const Location& where) const;
    // Read a name and look it up.
    const Field& ReadField(Arguments& arguments) const;
    const Line& ReadLine(Arguments& arguments) const;
    Definition& ReadForm(Arguments& arguments) const;
    const Field& ReadFieldOn(const Line& line, Arguments& arguments) const;

    // The indexes of the line's fields that are shown.
    std::vector<uint16_t> VisibleColumns(const Line& line) const;
    const Field& FieldAt(uint16_t index) const { return fields[index - 1u]; }
    const Line& LineOf(const Field& field) const { return lines[field.line - 1u]; }
    const Definition* Parent() const { return FindForm(parentName); }
    [[noreturn]] void Fail(const std::string& message) const { statement.Fail(message); }

    const Project& project;
    const Statement& statement;
    bool isSet = false;
    std::string name;
    std::string setName;  // of a set: its own name
    std::string fileName; // the definition file it goes into
    uint16_t revision = 1;
    uint16_t kind = 0;
    uint16_t maxCopies = 0;
    uint16_t flags = 0;
    std::string parentName;
    std::deque<Field> fields;
    std::vector<Line> lines;
    Calculation calculation;
    // Written once all passes have run, so that any of them can contribute a text.
    std::map<uint16_t, std::map<uint16_t, std::string>> textLists;
    std::map<uint16_t, Bytes> blocks;
    std::map<size_t, std::map<uint16_t, Bytes>> furtherVolumes;
    // The statements whose bodies count as its own: its own, then those that extend it.
    std::vector<const Statement*> parts{&statement};

private:
    std::set<const Statement*> m_taken;
};

class Project {
public:
    Definition* FindSet(std::string_view name) const;
    Definition* FindForm(std::string_view setName, std::string_view name) const;

    std::vector<std::unique_ptr<Definition>> definitions; // in source order
};

} // namespace formc
