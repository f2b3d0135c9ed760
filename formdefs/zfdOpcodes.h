#pragma once

// The instruction set of compiled formulas. An instruction is an opcode byte and its operand; numbers in operands
// are stored low byte first, and jump targets count from the start of the code part (see zfdCodeBlock.h).
// Each comment gives "operand; stack before -> stack after", with the top of the stack on the right.

#include "platform/kernel/bytes.h"

#include <array>

enum class zfdCoreOp : uint8_t {
    None = 0,
    Jump = 1,        // u16 target
    JumpIfTrue = 2,  // u16 target; c ->
    JumpIfFalse = 3, // u16 target; c ->
    OrElse = 4,      // u16 target; c -> c and jumps when c is true
    AndThen = 5,     // u16 target; c -> c and jumps when c is false
    In = 6,          // u16 n, n bytes (non-zero: a range, lower upper), nearest first; candidates v -> truth
    StoreLocal = 7,  // reference value ->
    UnsetLocal = 8,  // reference ->
    Add = 9,         // left right -> result, as all binary operators
    Subtract = 10,
    Multiply = 11,
    Divide = 12,
    Remainder = 13,
    Less = 14,
    Greater = 15,
    Equal = 16,
    NotEqual = 17,
    GreaterOrEqual = 18,
    LessOrEqual = 19,
    Not = 20,
    Negate = 21,
    Concat = 22, // u16 n; n values -> text
    Length = 23,
    Substring = 24, // text start length -> text
    UpperCase = 25,
    Abs = 26,
    DigitAt = 27,
    Maximum = 28,
    Minimum = 29,
    ToDate = 30,
    IsPresent = 31,
    Increment = 32,       // u16 slot
    Decrement = 33,       // u16 slot
    Case = 34,            // u16 n, n targets, nearest candidate first; candidates selector ->
    CaseWithDefault = 35, // u16 n, default target, n targets; candidates selector ->
    Position = 36,        // text search -> number
    LowerCase = 37,
    StepMidpoint = 38,
    ClampedRatio = 39,
    Round = 40,
    Floor = 41,
    Ceiling = 42,
    AddMonths = 43,
    AddYears = 44,
    Today = 45,
    TimeOfDay = 46,
    DaysInMonth = 47,
    DaysInYear = 48,
    NoDateOperation = 49, // x -> a value without a type
    Age = 50,             // whole years from right to left, 0 when left is earlier
    Day = 51,
    Weekday = 52,
    Month = 53,
    Year = 54,
    YearsBetween = 56,
    End = 57,
    SumArray = 58,         // u16 slot; first last -> sum
    PushText = 71,         // zero-terminated text
    PushInteger = 72,      // i32
    PushDecimal = 73,      // i32 mantissa, u16 scale
    PushTruth = 74,        // a character; '0' is false
    PushMarkedByte = 75,   // u8; as a row it means a printed line number
    LocalReference = 76,   // u16 slot
    ElementReference = 77, // u16 slot; index -> reference
    LoadLocal = 78,        // u16 slot
    LoadElement = 79,      // u16 slot; index -> value
};

// Of calculation items and their subroutines. A name is 8 bytes.
enum class zfdFieldOp : uint8_t {
    EnsureForms = 86,  // path ->
    CopyCount = 87,    // path -> number
    Lookup = 88,       // u8 named; [name] table x -> value
    Check = 89,        // u8 rule, u8 operand count; field row [c] [d] ->
    CheckAndTest = 90, // the same -> truth
    Message = 91,      // field row text ->
    CopyNumber = 92,
    HasRows = 93,       // u8 unused, line name
    UsedRows = 94,      // u8 has path, line name; [path] -> number
    FilledRows = 95,    // the same
    StoreInParent = 96, // value ->
    Discard = 97,
    ClearField = 98, // reference ->
    StoreField = 99, // reference value ->
    StoreFieldIfPresent = 100,
    SumField = 101,           // u16 field; first last -> sum
    SumFieldAt = 102,         // field name; first last path -> sum
    Call = 103,               // u16 subroutine; arguments -> result
    HasData = 104,            // u16 has path; [path] -> truth
    LoadField = 116,          // u16 field, u8 has row; [row] -> value
    DefaultReference = 117,   // the same -> a reference that spares an entered value
    FieldReference = 118,     // the same -> reference
    LoadFieldAt = 119,        // field name (or 0xFFFF, u16 field, 4 unused), u8 has row; path [row] -> value
    LoadParentField = 120,    // field name, u8 has row; [row] -> value
    Name = 121,               // u16 index into the form's name table
    Path = 122,               // u16 n; n times name [copy] -> path
    StoreParameter = 126,     // reference value ->
    UnsetParameter = 127,     // reference ->
    SetResult = 128,          // x ->
    LoadParameter = 129,      // u16 parameter
    ParameterReference = 130, // u16 parameter
};

// Of conversion programs and their subroutines.
enum class zfdConversionOp : uint8_t {
    CopyCount = 86,     // path -> number
    Require = 87,       // x ->
    ClearField = 88,    // reference ->
    StoreItemized = 89, // reference value ->
    StoreItemizedFlagged = 90,
    StoreField = 91, // reference value ->
    StoreFieldFlagged = 92,
    SelectForms = 93, // target-path source-path ->
    Nothing = 94,
    FormExists = 95, // path -> truth
    GetState = 96,
    SetOption = 97,  // x ->
    SumField = 98,   // u16 field; first last -> sum
    SumFieldAt = 99, // u16 field; path first last -> sum
    Call = 100,      // u16 subroutine; arguments -> result
    SetState = 101,
    RowInfo1 = 102, // name; path -> number
    RowInfo2 = 103,
    RowInfo3 = 104,
    LoadField = 116,          // u16 field, u8 has row; [row] -> value
    LoadFieldAt = 117,        // the same; path [row] -> value
    FieldReference = 118,     // the same; [row] -> reference
    FieldReferenceAt = 119,   // the same; path [row] -> reference
    Name = 120,               // u16 index into the program's name table
    Path = 121,               // u16 n, u8 side; n times name [copy] -> path
    StoreParameter = 122,     // reference value ->
    UnsetParameter = 123,     // reference ->
    SetResult = 124,          // x ->
    LoadParameter = 125,      // u16 parameter
    ParameterReference = 126, // u16 parameter
};

// Which opcodes a block knows besides the core ones.
enum class zfdCodeKind { Core, Item, Subroutine, Conversion, ConversionSubroutine };

// The number of operand bytes of an opcode. `following` is the code behind the opcode byte, which tells the size of
// counted operands and texts; the answer can exceed its length when the code is cut short.
size_t OperandSize(zfdCodeKind kind, uint8_t opcode, ByteSpan following, ByteOrder order = ByteOrder::Little);
// The sizes of the opcodes whose operands do not say their own size, and kCountedOperand for those that do, for which
// OperandSize answers.
inline constexpr uint8_t kCountedOperand = 0xFF;
const std::array<uint8_t, 256>& FixedOperandSizes(zfdCodeKind kind);
