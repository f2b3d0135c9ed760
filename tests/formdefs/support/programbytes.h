#pragma once

// Builds the bytes of expression values and programs.

#include "foundation/zccNameKey.h"
#include "platform/kernel/bytes.h"

namespace programbytes {

inline Bytes Join(const std::vector<Bytes>& parts) {
    ByteWriter joined;
    for (const Bytes& part : parts)
        joined.Append(part);
    return joined.Data();
}

inline Bytes Word(size_t number) {
    return ByteWriter().U16(static_cast<uint32_t>(number)).Data();
}

inline Bytes Counted(std::string_view text) {
    return ByteWriter().U8(static_cast<uint32_t>(text.size())).Text(text).Data();
}

inline Bytes List(const std::vector<Bytes>& elements) {
    return Join({Word(elements.size()), Join(elements)});
}

inline Bytes Named(const zccNameKey& name, const Bytes& index = {}) {
    return ByteWriter().Text(name.Padded()).U8(!index.empty()).Append(index).Data();
}

inline Bytes Constant(uint8_t kind, std::string_view text) {
    return Join({{0, kind}, Counted(text)});
}

inline Bytes Number(std::string_view text) {
    return Constant(1, text);
}

inline Bytes Field(const Bytes& field, const Bytes& path) {
    return Join({{1}, field, path});
}

inline Bytes Variable(uint8_t key) {
    return {2, key};
}

inline Bytes Operator(uint32_t code, const std::vector<Bytes>& operands) {
    return ByteWriter().U8(3).U32(code).Append(List(operands)).Data();
}

inline Bytes Integer(uint16_t number) {
    return Join({{9, 0xAA, 0xBB}, Word(number)});
}

inline Bytes Program(const std::vector<Bytes>& statements) {
    const Bytes list = List(statements);
    return Join({Word(list.size()), list});
}

} // namespace programbytes
