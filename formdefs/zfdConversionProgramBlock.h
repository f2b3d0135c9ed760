#pragma once

#include "formdefs/zfdCodeBlock.h"

// A program that fills a return from one of another version or year.
class zfdConversionProgramBlock : public zfdCodeBlock {
public:
    zfdConversionProgramBlock(const zfdDefinition* definition, uint16_t program, bool bigEndian = false)
        : zfdConversionProgramBlock(zfdCodeKind::Conversion, definition, program, bigEndian) {}

protected:
    zfdConversionProgramBlock(zfdCodeKind kind, const zfdDefinition* definition, uint16_t program, bool bigEndian)
        : zfdCodeBlock(kind, definition, static_cast<uint16_t>(zfdBlockType::kConversionProgramBase + program),
                       bigEndian) {}
};

// A subroutine of such a program. Its first byte is non-zero when it leaves a result.
class zfdConversionCodeBlock : public zfdConversionProgramBlock, public zfdParameterList {
public:
    zfdConversionCodeBlock(const zfdDefinition* definition, uint16_t program, bool bigEndian = false)
        : zfdConversionProgramBlock(zfdCodeKind::ConversionSubroutine, definition, program, bigEndian) {}

protected:
    ByteSpan LocateCode(ByteSpan data) override { return ReadParameterList(data, GetByteOrder()); }
};
