#pragma once

#include "calc/zCalcStack.h"
#include "foundation/zccNameKey.h"

// Where a value of the source return was read. The form is the job's own object.
struct zCalcValueOrigin {
    zccObject* form = nullptr;
    uint16_t field = 0;
    uint16_t row = 0;
};

// What a conversion program does to the two returns. The job knows the current source and target form, resolves paths
// (each carries its side) against the program's name table, and maps the program's field numbers to fields.
// The operations without a path work on the current source form when they read, and on the current target form when
// they write. Values handed to the job stay the caller's and may be empty.
class zCalcConversionJob {
public:
    virtual ~zCalcConversionJob() = default;

    virtual zfsValuePtr CalcConvFieldValue(zCalcValueOrigin& origin, uint16_t field, uint16_t row) = 0;
    virtual zfsValuePtr CalcConvFieldValueAt(zCalcValueOrigin& origin, uint16_t field, uint16_t row,
                                             const zCalcCodePath& path) = 0;
    virtual zfsValuePtr CalcConvSumField(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                                         uint16_t lastRow) = 0;
    virtual zfsValuePtr CalcConvSumFieldAt(zCalcValueOrigin& origin, uint16_t field, uint16_t firstRow,
                                           uint16_t lastRow, const zCalcCodePath& path) = 0;

    // The path of these two is null for the current target form.
    virtual zccStatus CalcConvStoreField(const zfsValueCell* value, uint16_t field, uint16_t row,
                                         const zCalcCodePath* path, bool clearFlag) = 0;
    virtual zccStatus CalcConvStoreItemized(const zfsValueCell* value, const zCalcValueOrigin& origin, uint16_t field,
                                            uint16_t row, const zCalcCodePath* path, bool clearFlag) = 0;
    virtual zccStatus CalcConvClearField(uint16_t field, uint16_t row) = 0;
    virtual zccStatus CalcConvClearFieldAt(const zCalcCodePath& path, uint16_t field, uint16_t row) = 0;

    // Makes the form at the path the current source form, or the current target form, which it creates if need be.
    virtual zccStatus CalcConvSelectForms(const zCalcCodePath& path, bool asTarget) = 0;
    virtual bool CalcConvFormExists(const zCalcCodePath& path) = 0;
    virtual int32_t CalcConvGetCopyCount(const zCalcCodePath& path) = 0;
    // Mode 1 to 3.
    virtual int32_t CalcConvRowInfo(int mode, const zccNameKey& name, const zCalcCodePath& path) = 0;
    // The label of the first row of the field's line in the current target form; 0 for a field on no line.
    virtual char GetTargetLineCode(uint16_t field) = 0;

    virtual uint16_t GetState() const = 0;
    virtual void SetState(uint16_t state) = 0;
    virtual void SetOption(bool option) = 0;
};

inline zccStatus CalcConvRequire(const zfsValueCell* value) {
    return value ? kStatusOk : kStatusItemMissing;
}
