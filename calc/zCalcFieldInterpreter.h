#pragma once

#include "calc/zCalcFieldContext.h"
#include "calc/zCalcHostInterpreter.h"
#include "formdefs/zfdFormulaBlock.h"

// The host of calculation items (zfdFieldOp). It works on the current form of the current zCalcFieldContext, whose
// tables and cells the caller keeps locked:
//
//     block.Bind(item, &names, formKinds);
//     interpreter.Prepare(&block, nullptr, yieldAllowed);
//     status = interpreter.Run();
class zCalcFieldInterpreter : public zCalcHostInterpreter {
public:
    // The frame is null for an item and holds the parameters of a subroutine.
    void Prepare(zfdFormulaBlock* block, zCalcCallFrame* frame, bool yieldAllowed);

protected:
    bool ShouldStop() override { return m_yieldAllowed && CalcYield(); }
    zccStatus ExecuteHostOpcode(uint8_t opcode, ByteReader operand) override;
    zccStatus ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool marked) override {
        return parameter.Store(&value, marked);
    }

private:
    bool m_yieldAllowed = true;
};
