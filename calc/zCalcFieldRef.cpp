/*
 * Writes and reads a field reference as three lines of text, number, form name and field name, in
 * the same order both ways.
 */
#include "calc/zCalcFieldRef.h"

#include "calc/numberlines.h"
#include "foundation/zccTextRecordIO.h"

void zCalcFieldRef::WriteText(zccStatus& status, zccStream& stream) const {
    WriteNumberLine(status, stream, m_number);
    if (status == kStatusOk)
        status = stream.PutString(m_formName).PutChar('\n').PutString(m_fieldName).PutChar('\n').Status();
}

void zCalcFieldRef::ReadText(zccStatus& status, zccStream& stream) {
    constexpr uint16_t kLineBufferSize = 2000;
    zccTextRecordIO lines(status, stream, kLineBufferSize);
    const uint16_t number = ReadNumberLine(status, stream);
    if (status == kStatusOk)
        m_number = number;
    // A name is replaced only once its line has been read, so a failure leaves its old value.
    for (zccString* name : {&m_formName, &m_fieldName}) {
        const zccString line = lines.ReadLine(status);
        if (status == kStatusOk)
            *name = line;
    }
}
