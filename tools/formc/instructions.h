#pragma once

// The mnemonics of the assembler.

#include "formdefs/zfdOpcodes.h"
#include "tools/formc/syntax.h"

namespace formc {

// One letter for each operand:
//   b  byte             o  byte, 0 when left out   0  a zero byte, not written   w  16-bit number
//   i  32-bit number    d  decimal number          t  text                       c  true or false
//   l  label            L  labels, counted         D  default label and labels   B  bytes, counted
//   v  variable         a  parameter               s  subroutine                 n  name
//   f  field that is read     F  field that is written     N  form
//   r  the word "row" or nothing       p  the word "path" or nothing
struct Instruction {
    template <typename Opcode>
    constexpr Instruction(Opcode code, std::string_view letters = "")
        : opcode(static_cast<uint8_t>(code)), operands(letters) {}

    uint8_t opcode;
    std::string_view operands;
};

constexpr Spelling<Instruction> kCoreInstructions[] = {
    {"jump", {zfdCoreOp::Jump, "l"}},
    {"jump_if_true", {zfdCoreOp::JumpIfTrue, "l"}},
    {"jump_if_false", {zfdCoreOp::JumpIfFalse, "l"}},
    {"or_else", {zfdCoreOp::OrElse, "l"}},
    {"and_then", {zfdCoreOp::AndThen, "l"}},
    {"in", {zfdCoreOp::In, "B"}},
    {"store_local", {zfdCoreOp::StoreLocal}},
    {"unset_local", {zfdCoreOp::UnsetLocal}},
    {"add", {zfdCoreOp::Add}},
    {"subtract", {zfdCoreOp::Subtract}},
    {"multiply", {zfdCoreOp::Multiply}},
    {"divide", {zfdCoreOp::Divide}},
    {"remainder", {zfdCoreOp::Remainder}},
    {"less", {zfdCoreOp::Less}},
    {"greater", {zfdCoreOp::Greater}},
    {"equal", {zfdCoreOp::Equal}},
    {"not_equal", {zfdCoreOp::NotEqual}},
    {"greater_or_equal", {zfdCoreOp::GreaterOrEqual}},
    {"less_or_equal", {zfdCoreOp::LessOrEqual}},
    {"not", {zfdCoreOp::Not}},
    {"negate", {zfdCoreOp::Negate}},
    {"concat", {zfdCoreOp::Concat, "w"}},
    {"length", {zfdCoreOp::Length}},
    {"substring", {zfdCoreOp::Substring}},
    {"upper_case", {zfdCoreOp::UpperCase}},
    {"abs", {zfdCoreOp::Abs}},
    {"digit_at", {zfdCoreOp::DigitAt}},
    {"maximum", {zfdCoreOp::Maximum}},
    {"minimum", {zfdCoreOp::Minimum}},
    {"to_date", {zfdCoreOp::ToDate}},
    {"is_present", {zfdCoreOp::IsPresent}},
    {"increment", {zfdCoreOp::Increment, "v"}},
    {"decrement", {zfdCoreOp::Decrement, "v"}},
    {"case", {zfdCoreOp::Case, "L"}},
    {"case_with_default", {zfdCoreOp::CaseWithDefault, "D"}},
    {"position", {zfdCoreOp::Position}},
    {"lower_case", {zfdCoreOp::LowerCase}},
    {"step_midpoint", {zfdCoreOp::StepMidpoint}},
    {"clamped_ratio", {zfdCoreOp::ClampedRatio}},
    {"round", {zfdCoreOp::Round}},
    {"floor", {zfdCoreOp::Floor}},
    {"ceiling", {zfdCoreOp::Ceiling}},
    {"add_months", {zfdCoreOp::AddMonths}},
    {"add_years", {zfdCoreOp::AddYears}},
    {"today", {zfdCoreOp::Today}},
    {"time_of_day", {zfdCoreOp::TimeOfDay}},
    {"days_in_month", {zfdCoreOp::DaysInMonth}},
    {"days_in_year", {zfdCoreOp::DaysInYear}},
    {"no_date_operation", {zfdCoreOp::NoDateOperation}},
    {"age", {zfdCoreOp::Age}},
    {"day", {zfdCoreOp::Day}},
    {"weekday", {zfdCoreOp::Weekday}},
    {"month", {zfdCoreOp::Month}},
    {"year", {zfdCoreOp::Year}},
    {"years_between", {zfdCoreOp::YearsBetween}},
    {"end", {zfdCoreOp::End}},
    {"sum_array", {zfdCoreOp::SumArray, "v"}},
    {"push_text", {zfdCoreOp::PushText, "t"}},
    {"push_integer", {zfdCoreOp::PushInteger, "i"}},
    {"push_decimal", {zfdCoreOp::PushDecimal, "d"}},
    {"push_truth", {zfdCoreOp::PushTruth, "c"}},
    {"push_marked_byte", {zfdCoreOp::PushMarkedByte, "b"}},
    {"local_reference", {zfdCoreOp::LocalReference, "v"}},
    {"element_reference", {zfdCoreOp::ElementReference, "v"}},
    {"load_local", {zfdCoreOp::LoadLocal, "v"}},
    {"load_element", {zfdCoreOp::LoadElement, "v"}},
};

constexpr Spelling<Instruction> kFieldInstructions[] = {
    {"ensure_forms", {zfdFieldOp::EnsureForms}},
    {"copy_count", {zfdFieldOp::CopyCount}},
    {"lookup", {zfdFieldOp::Lookup, "p"}},
    {"check", {zfdFieldOp::Check, "bo"}},
    {"check_and_test", {zfdFieldOp::CheckAndTest, "bo"}},
    {"message", {zfdFieldOp::Message}},
    {"copy_number", {zfdFieldOp::CopyNumber}},
    {"has_rows", {zfdFieldOp::HasRows, "0n"}},
    {"used_rows", {zfdFieldOp::UsedRows, "pn"}},
    {"filled_rows", {zfdFieldOp::FilledRows, "pn"}},
    {"store_in_parent", {zfdFieldOp::StoreInParent}},
    {"discard", {zfdFieldOp::Discard}},
    {"clear_field", {zfdFieldOp::ClearField}},
    {"store_field", {zfdFieldOp::StoreField}},
    {"store_field_if_present", {zfdFieldOp::StoreFieldIfPresent}},
    {"sum_field", {zfdFieldOp::SumField, "f"}},
    {"sum_field_at", {zfdFieldOp::SumFieldAt, "n"}},
    {"call", {zfdFieldOp::Call, "s"}},
    {"has_data", {zfdFieldOp::HasData, "p0"}},
    {"load_field", {zfdFieldOp::LoadField, "fr"}},
    {"default_reference", {zfdFieldOp::DefaultReference, "Fr"}},
    {"field_reference", {zfdFieldOp::FieldReference, "Fr"}},
    {"load_field_at", {zfdFieldOp::LoadFieldAt, "nr"}},
    {"load_parent_field", {zfdFieldOp::LoadParentField, "nr"}},
    {"name", {zfdFieldOp::Name, "N"}},
    {"path", {zfdFieldOp::Path, "w"}},
    {"store_parameter", {zfdFieldOp::StoreParameter}},
    {"unset_parameter", {zfdFieldOp::UnsetParameter}},
    {"set_result", {zfdFieldOp::SetResult}},
    {"load_parameter", {zfdFieldOp::LoadParameter, "a"}},
    {"parameter_reference", {zfdFieldOp::ParameterReference, "a"}},
};

constexpr Spelling<Instruction> kConversionInstructions[] = {
    {"copy_count", {zfdConversionOp::CopyCount}},
    {"require", {zfdConversionOp::Require}},
    {"clear_field", {zfdConversionOp::ClearField}},
    {"store_itemized", {zfdConversionOp::StoreItemized}},
    {"store_itemized_flagged", {zfdConversionOp::StoreItemizedFlagged}},
    {"store_field", {zfdConversionOp::StoreField}},
    {"store_field_flagged", {zfdConversionOp::StoreFieldFlagged}},
    {"select_forms", {zfdConversionOp::SelectForms}},
    {"nothing", {zfdConversionOp::Nothing}},
    {"form_exists", {zfdConversionOp::FormExists}},
    {"get_state", {zfdConversionOp::GetState}},
    {"set_option", {zfdConversionOp::SetOption}},
    {"sum_field", {zfdConversionOp::SumField, "w"}},
    {"sum_field_at", {zfdConversionOp::SumFieldAt, "w"}},
    {"call", {zfdConversionOp::Call, "w"}},
    {"set_state", {zfdConversionOp::SetState}},
    {"row_info1", {zfdConversionOp::RowInfo1, "n"}},
    {"row_info2", {zfdConversionOp::RowInfo2, "n"}},
    {"row_info3", {zfdConversionOp::RowInfo3, "n"}},
    {"load_field", {zfdConversionOp::LoadField, "wr"}},
    {"load_field_at", {zfdConversionOp::LoadFieldAt, "wr"}},
    {"field_reference", {zfdConversionOp::FieldReference, "wr"}},
    {"field_reference_at", {zfdConversionOp::FieldReferenceAt, "wr"}},
    {"name", {zfdConversionOp::Name, "w"}},
    {"path", {zfdConversionOp::Path, "wS"}},
    {"store_parameter", {zfdConversionOp::StoreParameter}},
    {"unset_parameter", {zfdConversionOp::UnsetParameter}},
    {"set_result", {zfdConversionOp::SetResult}},
    {"load_parameter", {zfdConversionOp::LoadParameter, "a"}},
    {"parameter_reference", {zfdConversionOp::ParameterReference, "a"}},
};

} // namespace formc
