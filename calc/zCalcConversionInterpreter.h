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
    explicit zCalcConversionInterpreter(zCalcConversionJob& job) : m_job(job) {}

    // The frame is null for a program and holds the parameters of a subroutine.
    void Prepare(zfdConversionProgramBlock* block, zCalcCallFrame* frame, zCalcCancelHook cancelHook);

protected:
    bool ShouldStop() override { return CallHookIfSet(m_cancelHook); }
    zccStatus ExecuteExtendedOpcode(const zfdInstruction& instruction, const zfdDecodedCode& code) override;
    zccStatus ConvertParameter(zCalcVariable& parameter, const zfsValueCell& value, bool marked) override;

private:
    // Only ExecuteExtendedOpcode calls it, and without a call of its own.
    [[gnu::always_inline]] inline zccStatus ExecuteHostOpcode(const zfdInstruction& instruction,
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
