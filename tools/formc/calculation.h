#pragma once

// The compiled calculation of a form, from which its code and dependency blocks are written.

#include "tools/formc/code.h"

#include <variant>

namespace formc {

class Definition;
struct Field;

// Stands for the parent of an itemization form, which can be any form.
constexpr std::string_view kItemizedFormName = "__STFM__";

// The fields that a piece of code touches. The program recalculates by these lists alone, never by the code.
struct Usage {
    void Merge(const Usage& other);
    void ReadOwn(const Field& field);
    void ReadOther(const Definition& form, const Definition& other, const Field& field);
    // A dependency on the creation and deletion of copies; gives the other form the two fields that announce them.
    void WatchCopies(const Definition& form, Definition& other);
    void Write(const Field& field);

    std::set<uint16_t> inputs;
    std::set<uint16_t> outputs;
    std::set<std::pair<std::string, std::string>> otherInputs; // form, field
    std::set<uint16_t> countedLines;                           // of the own form: the code asks how many rows they have
};

// An item, a subroutine or a free-standing block of code.
struct Routine {
    std::string name;
    Location where;
    uint16_t number = 0; // from 1 among the form's items or its subroutines; a free-standing block's type
    Code code;
    Usage usage;
    size_t parameterCount = 0;
    int stackDepth = 0;
};

struct Parameter {
    std::string name;
    uint8_t type = 0;
};

// "(name type, ...)"
std::vector<Parameter> ReadParameters(Arguments& arguments);

// An item that is declared not to depend on an item whose results it reads.
struct Independence {
    std::string item;
    std::string sourceForm;
    std::string sourceItem;
    Location where;
};

struct Calculation {
    const Routine* FindItem(std::string_view name) const;
    const Routine* FindSubroutine(std::string_view name) const;

    std::map<std::string, std::variant<Decimal, std::string>> constants;
    std::map<std::string, uint16_t> tables;
    std::vector<Routine> items;
    std::vector<Routine> subroutines;
    std::vector<Routine> freeBlocks;
    std::vector<Independence> independences;
};

} // namespace formc
