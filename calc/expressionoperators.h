#pragma once

#include "calc/zCalcValue.h"

// Applies an operator of the expression language. The high word of the code is its class, the low word the operator:
//
//     0  general; the number of operands says which set of codes applies
//     1  zCalcDateOp      2  zCalcArithOp      4  zCalcTextOp      5  zCalcCompareOp
//     3  questions about the operand's cell and about the return
//
// An unknown operator gives the empty value, and surplus operands are ignored.
zfsValuePtr CalcApplyExpressionOperator(zccStatus& status, uint32_t code, std::span<const zCalcValue> operands);
