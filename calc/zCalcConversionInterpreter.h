#pragma once

#include "calc/zCalcConversionJob.h"
#include "calc/zCalcHostInterpreter.h"
#include "formdefs/zfdConversionProgramBlock.h"

#include <functional>

// Answers true to stop the conversion.
using zCalcCancelHook = std::function<bool()>;

inline bool CallHookIfSet(const zCalcCancelHook& hook) {
    return hook && hook();
}

// The host of conversion programs (zfdConversionOp). It reaches the two returns through its job only.
class zCalcConversionInterpreter final : public zCalcHostInterpreter {
public:
    explicit zCalcConversionInterpreter(zCalcConversionJob& job) : m_job(job) { SetHostOpcodes(kHostOpcodes); }

    // The frame is null for a program and holds the parameters of a subroutine.
    void Prepare(zfdConversionProgramBlock* block, zCalcCallFrame* frame, zCalcCancelHook cancelHook);

protected:
    bool ShouldStop() override { return CallHookIfSet(m_cancelHook); }
    zccStatus ExecuteExtendedOpcode(const zfdInstruction& instruction, const zfdDecodedCode& code) override;
    zccStatus ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool marked) override;

private:
    // Each opcode has a function of its own, which the loop calls directly; ExecuteExtendedOpcode takes the rest.
    friend class zCalcHostInterpreter;
    static const HostOpcodes kHostOpcodes;
    // Only those call it, and without a call of their own: for an opcode known where it is called, only its case
    // is left.
    [[gnu::always_inline]] inline zccStatus ExecuteHostOpcode(zfdConversionOp op, const zfdInstruction& instruction,
                                                              const zfdDecodedCode& code);
    void PushWithOrigin(zfsValuePtr value, const zCalcValueOrigin& origin);
    void ReadField(zCalcOperand& operand, bool withPath);
    void SumRows(uint16_t field, bool withPath);
    void ReadRowInfo(int mode, zCalcOperand& operand);
    void PushReference(zCalcOperand& operand, bool withPath);
    zccStatus Store(bool itemized, bool clearFlag);
    zccStatus Clear();
    zccStatus Select();
    zccStatus CallProgram(uint16_t number);

    zCalcConversionJob& m_job;
    zCalcCancelHook m_cancelHook;
};
